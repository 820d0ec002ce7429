#pragma once
// The story subcommands of gamedata: the events a save game's day offers, and the balloons of a
// table-talk event. The status code, or -1 when argv is none of them (2 for one of them with
// wrong arguments).
int RunStoryCommand(int argc, char** argv);
// Their usage lines.
const char* StoryUsage();
