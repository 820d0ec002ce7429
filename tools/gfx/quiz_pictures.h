#pragma once
#include <string>

// Writes the quiz screens' pictures under `root`: the "gsidou" set (frames, question-number
// digits, time-bar strips, right and wrong marks, level buttons, ready and end panels, numbered
// answer buttons), "save" 0-1 (face and score panels, kept when the list names them already)
// and "koumoku" 35 (the result's caption). 0, or 1 when a file cannot be written.
int WriteQuizPictures(const std::string& root);
