// Whole-file reading from loose files and packed archives, line reading, whole-file writing.
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

#include "frame/file.h"
#include "frame/file_pack.h"
#include "platform/fs.h"

namespace {

struct MemoryBlock {
    const void* data;
    uint32_t size;
};

struct MemoryRegistry {
    std::mutex mu;
    std::map<int, MemoryBlock> blocks;
    int next = 1;
};

MemoryRegistry& Registry() {
    // Built on first use, so blocks can be registered during the static initialisation of other
    // files.
    static MemoryRegistry r;
    return r;
}

}  // namespace

void CFile::Scramble(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) data[i] ^= kScrambleKey;
}

void CFile::Unscramble(uint8_t* data, size_t size) {
    // XOR with a constant undoes itself: 0x00 becomes 0xA7 and then 0x00 again.
    for (size_t i = 0; i < size; ++i) data[i] ^= kScrambleKey;
}

CFile::~CFile() { Close(); }

int CFile::RegisterMemoryBlock(const void* data, uint32_t size) {
    if (!data) return 0;
    MemoryRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mu);
    // Counting starts at 1, which leaves 0 to mean failure. Ids are not reused after an erase.
    const int id = r.next++;
    r.blocks[id] = MemoryBlock{data, size};
    return id;
}

void CFile::UnregisterMemoryBlock(int id) {
    MemoryRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mu);
    // A CFile that has already taken the block keeps its pointer, so the memory must outlast that
    // use too.
    r.blocks.erase(id);
}

std::string CFile::MemoryBlockName(int id) { return "!" + std::to_string(id); }

int CFile::TakeMemoryBlock(const std::string& name) {
    // "!" followed by the decimal id, nothing else.
    if (name.size() < 2 || name.size() > 11) return kReadBadMemoryName;
    // Up to ten digits get here, which can exceed an int but not a long long.
    long long id = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return kReadBadMemoryName;
        id = id * 10 + (name[i] - '0');
    }
    MemoryRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mu);
    // The cast can wrap: 4294967297 becomes 1 and may find a block. The range test on the next
    // line rejects such an id before the entry is used.
    auto it = r.blocks.find(int(id));
    if (id <= 0 || id > INT32_MAX || it == r.blocks.end()) return kReadBadMemoryName;
    data_ = static_cast<uint8_t*>(const_cast<void*>(it->second.data));
    size_ = it->second.size;
    cursor_ = 0;
    has_cursor_ = true;
    scrambled_ = false;
    // Keeps Close from calling delete[] on memory the object does not own.
    memory_block_ = true;
    return kReadOk;
}

int CFile::Read(const std::string& name) {
    if (name.empty()) return kReadEmptyName;
    Close();
    if (name[0] == '!') return TakeMemoryBlock(name);

    const std::string full = MakeFullName(name);
    platform::FileReader in;
    // A loose file wins over an archive member; the archive is tried whenever the open fails,
    // whatever the reason.
    if (!in.Open(full)) return ReadFromArchive(full);

    uint64_t size = 0;
    if (!in.Size(size)) return kReadNoSize;
    // From here the object owns a block, so a failure has to go through Close to free it and reset
    // the fields.
    if (!AllocateBlock(size)) return kReadNoMemory;
    if (!in.ReadExact(data_, size_)) {
        Close();
        return kReadFailed;
    }
    return FinishRead(in.Close());
}

int CFile::ReadFromArchive(const std::string& full) {
    SArchiveMember place;
    if (!SplitArchiveName(full, place)) return kReadNotFound;
    CPackedArchiveReader archive;
    if (!archive.Open(place.archive)) return kReadNotFound;

    // The first entry whose name equals the member's without regard to ASCII case.
    std::string& member = place.member;
    ToLower(member);
    SPackEntry entry;
    bool found = false;
    // found is tested first, so NextEntry does not overwrite the matching entry.
    while (!found && archive.NextEntry(entry)) {
        ToLower(entry.name);
        found = entry.name == member;
    }
    if (!found) return kReadNotFound;

    // Checked before the allocation, so the size of a rejected member is not used.
    switch (archive.CheckMember(entry)) {
        case CPackedArchiveReader::kMemberOk: break;
        case CPackedArchiveReader::kMemberPastEnd: return kReadNotFound;
        default: return kReadFailed;
    }
    if (!AllocateBlock(entry.size)) return kReadNoMemory;
    if (!archive.ReadMember(entry, data_)) {
        Close();
        return kReadFailed;
    }
    return FinishRead(archive.Close());
}

bool CFile::AllocateBlock(uint64_t size) {
    if (size >= UINT32_MAX) return false;  // size and its trailing 0 must fit the 32-bit size
    // The nothrow form turns a failed allocation into kReadNoMemory instead of an exception.
    data_ = new (std::nothrow) uint8_t[size_t(size) + 1];
    if (!data_) return false;
    size_ = uint32_t(size);
    data_[size_] = 0;
    return true;
}

int CFile::FinishRead(int close_result) {
    // Data that was read in full is still discarded when closing its source fails.
    if (close_result != 0) {
        Close();
        return kReadCloseFailed;
    }
    memory_block_ = false;
    has_cursor_ = true;
    // The magic stays in the block, so cursor_ and size_ count it while GetMemory and GetSize
    // leave it out: a 20-byte file yields 16 usable bytes. The size test also keeps size_ - 4 from
    // wrapping below zero.
    if (size_ >= 4 && std::memcmp(data_, "RPK1", 4) == 0) {
        scrambled_ = true;
        Unscramble(data_ + 4, size_ - 4);
        cursor_ = 4;
    } else {
        scrambled_ = false;
        cursor_ = 0;
    }
    return kReadOk;
}

void* CFile::GetMemory() const {
    if (!data_) return nullptr;
    return scrambled_ ? data_ + 4 : data_;
}

uint32_t CFile::GetSize() const { return scrambled_ ? size_ - 4 : size_; }

char* CFile::ResetReadLine() {
    if (!data_) return nullptr;
    cursor_ = scrambled_ ? 4 : 0;
    has_cursor_ = true;
    return reinterpret_cast<char*>(data_ + cursor_);
}

int CFile::ReadLine(char* buf, size_t size) {
    if (!has_cursor_) return kLineNothingHeld;
    if (cursor_ + 1 >= size_) return kLineEnd;
    if (!buf || size == 0) return kLineBufferFull;
    size_t n = 0;
    for (;;) {
        // Tested before the line end, so a line that exactly fills the buffer counts as full: with
        // size 4, "abc" gives kLineBufferFull and the next call an empty line.
        if (n == size - 1) {
            buf[n] = 0;
            return kLineBufferFull;
        }
        if (cursor_ >= size_) break;
        // A CR or LF on its own is ordinary text and is copied.
        if (data_[cursor_] == '\r' && cursor_ + 1 < size_ && data_[cursor_ + 1] == '\n') break;
        buf[n++] = char(data_[cursor_++]);
    }
    buf[n] = 0;
    // Steps over CR LF. An unterminated last line puts the cursor past the end, 4 for the two
    // bytes "ab", and the next call returns kLineEnd.
    cursor_ += 2;
    return kLine;
}

int CFile::ReadLine(std::string& line) {
    if (!has_cursor_) return kLineNothingHeld;
    // On this return the caller's string keeps its old text.
    if (cursor_ + 1 >= size_) return kLineEnd;
    const size_t start = cursor_;
    while (cursor_ < size_ && !(data_[cursor_] == '\r' && cursor_ + 1 < size_ && data_[cursor_ + 1] == '\n'))
        ++cursor_;
    line.assign(reinterpret_cast<const char*>(data_ + start), cursor_ - start);
    cursor_ += 2;
    return kLine;
}

int CFile::Write(const std::string& name, const void* data, size_t size) {
    if (!data && size != 0) return kWriteFailed;
    // Null data with size 0 is allowed and writes an empty file; the "" keeps the pointer passed
    // on from being null.
    switch (platform::ReplaceFile(MakeFullName(name), data ? data : "", size)) {
        case platform::kReplaceOk: return kWriteOk;
        case platform::kReplaceCannotCreate: return kWriteCannotOpen;
        case platform::kReplaceShortWrite: return kWriteFailed;
        default: return kWriteCloseFailed;
    }
}

// With nothing held this passes null and 0, which replaces the file with an empty one.
int CFile::Save(const std::string& name) { return Write(name, GetMemory(), GetSize()); }

int CFile::Open(const std::string& name, const char* mode) {
    Close();
    stream_ = platform::OpenStream(MakeFullName(name), mode);
    return stream_ ? 0 : 1;
}

int CFile::Close() {
    // Open and Read both call Close first, so a stream and a data block are not held together and
    // this branch can return early.
    if (stream_) {
        const int r = std::fclose(stream_);
        // Cleared even when fclose fails, because the stream may not be used again after that
        // call.
        stream_ = nullptr;
        return r;
    }
    if (!memory_block_) delete[] data_;
    data_ = nullptr;
    size_ = 0;
    cursor_ = 0;
    has_cursor_ = false;
    scrambled_ = false;
    memory_block_ = false;
    return 0;
}
