// The path functions every file name from data goes through.
#include <cstdint>
#include <string>

#include "frame/file.h"
#include "fuzz/fuzz_support.h"

// Runs arbitrary bytes, embedded NULs included, through each path function; nothing is checked
// beyond the calls returning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch::Dir();
    std::string name(reinterpret_cast<const char*>(data), size);
    const std::string full = CFile::MakeFullName(name);
    std::string parent = full;
    // Climbs until no parent is reported, with 64 steps as the bound.
    for (int i = 0; i < 64 && CFile::GetParentDirectory(parent) == 0; ++i) {
    }
    CFile::GetPureFileName(name);
    CFile::GetSuffix(name);
    std::string lower = name;
    CFile::ToLower(lower);
    std::string z = name;
    // Exercises the overload that lowers a character buffer in place.
    CFile::ToLower(z.data());
    return 0;
}
