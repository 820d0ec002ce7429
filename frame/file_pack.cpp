/*
 * Builds packed archives in memory and reads them back from disk. Writing lays down the header and
 * a zeroed entry table first, then fills in each entry as its data is appended. Reading starts
 * with Open, which works out how many table entries the file really holds; NextEntry then hands
 * them out from a buffer that FillTable refills, and an entry it yields can go to CheckMember or
 * ReadMember. Table and member reads share one file position, so both seek before they read.
 */
#include "frame/file_pack.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "frame/lzss.h"
#include "platform/fs_sjis.h"
#include "platform/little_endian.h"

namespace {

constexpr char kMagicPlain[8] = {'r', 'o', 'f', 'u', 'p', 'a', 'c', 'k'};
constexpr char kMagicEx[8] = {'r', 'o', 'f', 'u', 'p', 'k', 'E', 'x'};
constexpr size_t kEntrySizePlain = 40;
constexpr size_t kEntrySizeEx = 44;
constexpr size_t kEntriesPerRead = 256;

// The 32-byte name, the offset and the size make 40 bytes; the stored size adds 4. Writer and
// reader both take their stride from here.
size_t EntrySize(bool extended) { return extended ? kEntrySizeEx : kEntrySizePlain; }

// Whether every '\' of the name is the trail byte of a double-byte character under `is_lead`.
bool BackslashesAreTrailBytes(const std::string& name, bool (*is_lead)(uint8_t)) {
    for (size_t i = 0; i < name.size(); ++i) {
        if (is_lead(uint8_t(name[i]))) {
            // Stepping over the trail byte keeps a '\' there from being judged: the bytes 83 5C
            // pass when 83 is a lead byte. A lead byte at the very end just ends the loop.
            ++i;
        } else if (name[i] == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsPackMemberName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return false;
    return BackslashesAreTrailBytes(name, platform::IsCp932LeadByte) &&
           BackslashesAreTrailBytes(name, platform::IsCp932LeadByteOrUndefined);
}

bool BuildPackedArchive(const std::vector<SPackMember>& members, bool extended, std::vector<uint8_t>& out) {
    const size_t entry_size = EntrySize(extended);
    // The table gets its full size at once, so member data starts right behind it: with two
    // extended members the first data lies at 12 + 2 * 44 = 100.
    out.assign(kPackHeaderSize + members.size() * entry_size, 0);
    std::memcpy(out.data(), extended ? kMagicEx : kMagicPlain, 8);
    if (members.size() > UINT32_MAX) return false;
    platform::StoreLe32(out.data() + 8, uint32_t(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        const SPackMember& m = members[i];
        if (m.name.size() > kPackMaxNameLength || !IsPackMemberName(m.name)) return false;
        std::vector<uint8_t> packed;
        const std::vector<uint8_t>* stored = &m.data;
        if (extended) {
            packed = CLzss::Encode(m.data.data(), m.data.size());
            // Stored = size means raw to the reader, so only a strictly smaller packing is used.
            if (packed.size() < m.data.size()) stored = &packed;
        }
        const uint64_t offset = out.size();
        if (offset + stored->size() > UINT32_MAX || m.data.size() > UINT32_MAX) return false;
        // Taken anew for each member, since the insert below may move the buffer.
        uint8_t* e = out.data() + kPackHeaderSize + i * entry_size;
        std::copy(m.name.begin(), m.name.end(), e);  // the rest of the 32 bytes stays 0
        platform::StoreLe32(e + 32, uint32_t(offset));
        platform::StoreLe32(e + 36, uint32_t(m.data.size()));
        if (extended) platform::StoreLe32(e + 40, uint32_t(stored->size()));
        out.insert(out.end(), stored->begin(), stored->end());
    }
    return true;
}

bool CPackedArchiveReader::Open(const std::string& path) {
    Close();
    if (!in_.Open(path)) return false;
    uint8_t header[kPackHeaderSize];
    if (!in_.Size(file_size_) || file_size_ < kPackHeaderSize || !in_.ReadExact(header, sizeof header)) {
        Close();
        return false;
    }
    if (std::memcmp(header, kMagicPlain, 8) == 0) {
        extended_ = false;
    } else if (std::memcmp(header, kMagicEx, 8) == 0) {
        extended_ = true;
    } else {
        Close();
        return false;
    }
    count_ = platform::LoadLe32(header + 8);
    // Only whole entries count: a plain file of 100 bytes holds (100 - 12) / 40 = 2, so a declared
    // count of 3 leaves readable_ at 2 and sets cut_short_.
    readable_ = std::min<uint64_t>(count_, (file_size_ - kPackHeaderSize) / EntrySize(extended_));
    cut_short_ = readable_ < count_;
    return true;
}

int CPackedArchiveReader::Close() {
    const int rc = in_.Close();
    extended_ = false;
    count_ = 0;
    file_size_ = 0;
    readable_ = 0;
    next_ = 0;
    cut_short_ = false;
    table_.clear();
    table_pos_ = 0;
    return rc;
}

bool CPackedArchiveReader::FillTable() {
    const size_t entry_size = EntrySize(extended_);
    const size_t n = size_t(std::min<uint64_t>(readable_ - next_, kEntriesPerRead));
    table_.resize(n * entry_size);
    table_pos_ = 0;
    // Member reads move the file position: every run of entries is read from its own place.
    if (!in_.Seek(kPackHeaderSize + next_ * entry_size) || !in_.ReadExact(table_.data(), table_.size())) {
        table_.clear();
        // Ending the table here makes later NextEntry calls return false instead of trying the
        // read again.
        readable_ = next_;
        cut_short_ = true;
        return false;
    }
    return true;
}

bool CPackedArchiveReader::NextEntry(SPackEntry& entry) {
    if (!in_.IsOpen() || next_ >= readable_) return false;
    // An empty table_ after Open meets this condition too, so the first call loads the first run.
    if (table_pos_ >= table_.size() && !FillTable()) return false;
    const uint8_t* e = table_.data() + table_pos_;
    const char* name = reinterpret_cast<const char*>(e);
    entry.name.assign(name, strnlen(name, kPackNameSize));  // a name fills at most its 32 bytes
    entry.offset = platform::LoadLe32(e + 32);
    entry.size = platform::LoadLe32(e + 36);
    entry.stored = extended_ ? platform::LoadLe32(e + 40) : entry.size;
    table_pos_ += EntrySize(extended_);
    ++next_;
    return true;
}

int CPackedArchiveReader::CheckMember(const SPackEntry& entry) const {
    const uint64_t offset = entry.offset, stored = entry.stored;
    // An offset equal to the file size passes, so an empty member may sit at the very end.
    if (offset > file_size_) return kMemberPastEnd;
    // The sum is taken in 64 bits, so two large 32-bit values cannot wrap round to a small one.
    if (offset + stored > file_size_) return kMemberCut;
    if (entry.IsPacked() && entry.size > CLzss::MaxUnpackedSize(stored)) return kMemberCut;  // no stream that short makes it
    return kMemberOk;
}

bool CPackedArchiveReader::ReadMember(const SPackEntry& entry, uint8_t* out) {
    if (CheckMember(entry) != kMemberOk || !in_.Seek(entry.offset)) return false;
    // For a raw member size equals stored, so CheckMember has already bounded this read.
    if (!entry.IsPacked()) return in_.ReadExact(out, entry.size);
    std::unique_ptr<uint8_t[]> temp(new (std::nothrow) uint8_t[entry.stored ? entry.stored : 1]);
    if (!temp || !in_.ReadExact(temp.get(), entry.stored)) return false;
    CLzss lzss;
    const int rc = lzss.Decode(temp.get(), entry.stored, &out, entry.size, false);
    return rc == CLzss::kDecoded || rc == CLzss::kEmpty;
}

int ReadPackedArchiveIndex(const std::string& path, bool& extended, std::vector<SPackEntry>& entries) {
    entries.clear();
    CPackedArchiveReader archive;
    if (!archive.Open(path)) return 1;
    extended = archive.IsExtended();
    SPackEntry entry;
    while (archive.NextEntry(entry)) entries.push_back(entry);
    // Entries read before the cut stay in the vector when the result is 2.
    return archive.IsCutShort() ? 2 : 0;
}
