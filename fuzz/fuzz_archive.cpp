// Packed archives: the index as CFile, CDir and the pack tool read it, and every member read
// through the archive (raw or LZSS, scrambled or not) and then line by line.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/dir.h"
#include "frame/file.h"
#include "frame/file_pack.h"
#include "fuzz/fuzz_support.h"

namespace {

void ReadMember(const std::string& name) {
    CFile f;
    if (f.Read(name) != CFile::kReadOk) return;
    std::string line;
    for (uint32_t i = 0; i <= f.GetSize() && f.ReadLine(line) == CFile::kLine; ++i) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = fuzz::Scratch::Dir();
    fuzz::WriteFile("a.dat", data, size);

    bool extended = false;
    std::vector<SPackEntry> entries;
    ReadPackedArchiveIndex(dir + "/a.dat", extended, entries);

    // Members by the names the index holds, and by names it may not hold.
    for (size_t i = 0; i < entries.size() && i < 64; ++i) ReadMember("a/" + entries[i].name);
    ReadMember("a/x.txt");
    ReadMember("A/X.TXT");

    CDir listing;
    listing.SetFolder(dir);
    listing.SetPattern("*");
    std::string path;
    for (int i = 0; i < 256 && listing.NextEntry(path) == 0; ++i) {
        if (path.compare(0, dir.size() + 1, dir + "/") == 0) ReadMember(path.substr(dir.size() + 1));
    }
    return 0;
}
