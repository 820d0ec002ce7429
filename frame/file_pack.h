#pragma once
// Writing and inspecting the packed archives that CFile reads (for the pack tool and fixtures).
// Layout, little-endian: magic "rofupack" or "rofupkEx" (8 bytes), entry count (4), then the
// entries: name (32, zero-terminated), offset (4), size (4) and, for "rofupkEx", stored size (4);
// then the member data. A "rofupkEx" member whose stored size differs from its size is LZSS-packed.
#include <cstdint>
#include <string>
#include <vector>

struct SPackMember {
    std::string name;  // file name without folder, at most 31 bytes
    std::vector<uint8_t> data;
};

struct SPackEntry {
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;    // unpacked size
    uint32_t stored = 0;  // bytes stored at offset (= size for "rofupack")
};

// Builds an archive of the members in their order. With `extended` each member is LZSS-packed
// when that makes it smaller, else stored raw. False when a name is empty, longer than 31 bytes
// or holds a separator, or when the archive would pass 4 GiB.
bool BuildPackedArchive(const std::vector<SPackMember>& members, bool extended, std::vector<uint8_t>& out);

// Reads the header and entry table of an archive file (through the path boundary).
// 0 read; 1 cannot open or not an archive; 2 the table is cut short.
int ReadPackedArchiveIndex(const std::string& path, bool& extended, std::vector<SPackEntry>& entries);
