#pragma once
// gamedata check: the import's checks on exchange files (raised players "ic*.dat", replays
// "ir*.dat"). The status code, or -1 when argv is not this command.
int RunCheckCommand(int argc, char** argv);
