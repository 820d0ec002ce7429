#pragma once
#include <string>
#include <vector>

// gfx transition N OLD NEW OUT.bmp [--mode M]: a contact sheet of effect N between two pictures.
int TransitionSheet(const std::vector<std::string>& args);
