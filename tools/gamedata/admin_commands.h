#pragma once
// The story administrator's subcommands of gamedata: where a save game stands in the story, and
// the story calendar day by day. The status code, or -1 when argv is none of them (2 for one of
// them with wrong arguments).
int RunAdminCommand(int argc, char** argv);
// Their usage lines.
const char* AdminUsage();
