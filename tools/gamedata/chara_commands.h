#pragma once
// The character subcommands of gamedata: the status code, or -1 when argv is none of them
// (2 for one of them with wrong arguments).
int RunCharaCommand(int argc, char** argv);
// Their usage lines.
const char* CharaUsage();
