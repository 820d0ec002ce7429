#pragma once
#include <string>

// The pictures of the story's talk and name entry under `root`: the talk scene's button bar, the
// date card and their list "kelo/interface/cfg/cgkaiwa.txt", the talk's message window, back-log
// thumb, two backgrounds (the club room, the school gate) and the cast's name plates, and the
// name entry's buttons, panel and cursor ("name") with its caption ("koumoku" 10, the list's other
// entries kept). Runs after the other writers of "koumoku". 0, or 1 when a file cannot be written.
int WriteStoryPictures(const std::string& root);
