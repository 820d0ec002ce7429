#pragma once
// Failure texts of the sound classes. They go nowhere but are kept (the last one) for tests.
#include <string>

void SoundErrorLog(const std::string& text);
std::string LastSoundError();
void ClearSoundError();
