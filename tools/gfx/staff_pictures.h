#pragma once
#include <string>

// The staff roll's pictures under `root`: seventeen sepia scenes of the story for the left half
// ("sepia"), and the right half's frame, heading, credit lines and closing card ("staff"), both
// lists written whole. The scenes use the club's backgrounds and the cast's standing pictures,
// so it runs after their writers. 0, or 1 when a file cannot be written.
int WriteStaffPictures(const std::string& root);
