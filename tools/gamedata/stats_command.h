#pragma once
// gamedata stats: the statistics pages of a raised player's status file.

// -1 when argv is not this command; 2 for a usage error; else the exit status.
int RunStatsCommand(int argc, char** argv);
const char* StatsUsage();
