// Writing the sample tree's files: each makes the folder it goes in; lists are CR LF lines;
// pictures are 24-bit BMP (0x00RRGGBB pixels) or zpx.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sample_painter {
struct Image;
}

namespace sample_files {

// Makes the folder that the file p goes in.
bool MakeFolder(const std::filesystem::path& p);

bool WriteBytes(const std::filesystem::path& p, const std::string& bytes);
bool WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);

// Each line ended by CR LF, written as it is.
bool WriteList(const std::filesystem::path& p, const std::vector<std::string>& lines);

// The lines of a list that other writers fill too, without their CR; none when it is missing.
std::vector<std::string> ReadList(const std::filesystem::path& p);

// Entry n of a list := name (comment lines and empty lines are not entries); a shorter list is
// padded with spare.
void SetEntry(std::vector<std::string>& lines, int n, const std::string& name, const std::string& spare);

bool WriteBmp(const std::filesystem::path& p, const uint32_t* px, int w, int h);

// An opaque picture: the key colour, pure green, where alpha is under 128.
bool WriteBmp(const std::filesystem::path& p, const sample_painter::Image& img);

// The picture with its alpha, packed.
bool WriteZpx(const std::filesystem::path& p, const sample_painter::Image& img);

// A BMP or zpx picture of the tree as an image; empty (0 x 0) when it cannot be read.
sample_painter::Image ReadPicture(const std::filesystem::path& p);

}  // namespace sample_files
