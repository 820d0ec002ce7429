#pragma once
// Reading, writing and inspecting the packed archives of the data tree: CFile, CDir and the pack
// tool all read them through CPackedArchiveReader.
// Layout, little-endian: magic "rofupack" or "rofupkEx" (8 bytes), entry count (4), then the
// entries: name (32, zero-terminated), offset (4), size (4) and, for "rofupkEx", stored size (4);
// then the member data. A "rofupkEx" member whose stored size differs from its size is LZSS-packed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs.h"

struct SPackMember {
    std::string name;  // file name without folder, at most 31 bytes
    std::vector<uint8_t> data;
};

struct SPackEntry {
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;    // unpacked size
    uint32_t stored = 0;  // bytes stored at offset (= size for "rofupack")
    bool IsPacked() const { return stored != size; }
};

constexpr size_t kPackHeaderSize = 12;
constexpr size_t kPackNameSize = 32;
constexpr size_t kPackMaxNameLength = kPackNameSize - 1;

// Whether `name` is one plain file name, as every member's must be: not empty, no zero, not "."
// or "..", and no separator: no '/' at all, and a '\' only as the trail byte of a double-byte
// character (under the file system's lead-byte rule and under that of the path functions
// alike), so that the member is one file name to the reader and to the file system.
bool IsPackMemberName(const std::string& name);

// Builds an archive of the members in their order. With `extended` each member is LZSS-packed
// when that makes it smaller, else stored raw. False when a name is no member name
// (IsPackMemberName) or longer than kPackMaxNameLength, or when the archive would pass 4 GiB.
bool BuildPackedArchive(const std::vector<SPackMember>& members, bool extended, std::vector<uint8_t>& out);

// An archive file opened for reading: its header, its entry table one entry after the other,
// and the data of a member. Only entries that lie inside the file are ever read.
class CPackedArchiveReader {
public:
    // Results of CheckMember.
    enum : int {
        kMemberOk = 0,
        kMemberPastEnd = 1,  // the offset lies past the archive's end
        kMemberCut = 2,      // the data runs past the end, or is packed shorter than its size needs
    };

    // Opens the archive (through the path boundary) and reads its header: false when the file
    // cannot be opened, is shorter than the header or has neither magic.
    bool Open(const std::string& path);
    // Closes the file: 0, or -1 when closing failed or nothing was open.
    int Close();
    bool IsExtended() const { return extended_; }
    // The entry count the header declares.
    uint32_t GetCount() const { return count_; }
    uint64_t GetFileSize() const { return file_size_; }

    // The next entry of the table: false after the last one, or where the table is cut short.
    bool NextEntry(SPackEntry& entry);
    // Whether the header declares more entries than the file holds (or the table failed to read).
    bool IsCutShort() const { return cut_short_; }

    // Whether the entry's data lies inside the archive.
    int CheckMember(const SPackEntry& entry) const;
    // Reads the entry's data, unpacked, into `out` of entry.size bytes: false when the data
    // cannot be read, its temporary block not had, or the packed stream ends too early.
    bool ReadMember(const SPackEntry& entry, uint8_t* out);

private:
    bool FillTable();

    platform::FileReader in_;
    bool extended_ = false;
    uint32_t count_ = 0;
    uint64_t file_size_ = 0;
    uint64_t readable_ = 0;  // entries that lie inside the file
    uint64_t next_ = 0;      // index of the next entry
    bool cut_short_ = false;
    std::vector<uint8_t> table_;  // a run of entries read ahead
    size_t table_pos_ = 0;
};

// Reads the header and entry table of an archive file.
// 0 read; 1 cannot open or not an archive; 2 the table is cut short.
int ReadPackedArchiveIndex(const std::string& path, bool& extended, std::vector<SPackEntry>& entries);
