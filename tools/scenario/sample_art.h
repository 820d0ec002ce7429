#pragma once
#include <string>

// Writes the scenario player's sample pictures and sounds under `root`: the message window, the
// window buttons and next cursor, three backgrounds, two standing characters with their faces,
// the name plates, two sound effects and two pieces of music. 0, or 1 when a file cannot be
// written.
int WriteScenarioSamples(const std::string& root);
