#pragma once
// What every gamedata subcommand does with files: read one whole, and refuse in one line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gamedata {

// "gamedata: SUBJECT: WHAT" on stderr; the status 1.
inline int Fail(const std::string& subject, const std::string& what) {
    std::fprintf(stderr, "gamedata: %s: %s\n", subject.c_str(), what.c_str());
    return 1;
}

// A whole decimal number within [lo, hi].
inline bool ParseInt(const char* text, long lo, long hi, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*end || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// The bytes of a regular file; false when it is not one or cannot be read.
inline bool ReadWhole(const std::string& path, std::vector<uint8_t>& out) {
    if (!std::filesystem::is_regular_file(path)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

}  // namespace gamedata
