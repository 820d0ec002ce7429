#pragma once
// gamedata grow: one coaching result applied to a copy of a status file, the record printed
// before and after. The status code, or -1 when argv is not the command (2 for wrong arguments).
int RunGrowCommand(int argc, char** argv);
// Its usage lines.
const char* GrowUsage();
