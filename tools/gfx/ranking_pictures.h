#pragma once
#include <string>

// The pictures of the club ranking screens under `root`: the schedule's month headings and day
// items (the list "nittei" whole), the standings' rows and their rise and fall marks ("jyun"
// 8-11) and the captions of both screens ("koumoku" 19, 20 and 23); the other entries of "jyun"
// and "koumoku" are kept. Runs after the other writers of those lists. 0, or 1 when a file
// cannot be written.
int WriteRankingPictures(const std::string& root);
