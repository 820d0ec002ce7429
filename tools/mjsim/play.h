// mjsim play / mjsim replay: complete computer games and their replays.
#pragma once

int PlayMain(int argc, char** argv);
int ReplayMain(int argc, char** argv);
