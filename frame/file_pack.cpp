#include "frame/file_pack.h"

#include <cstring>

#include "frame/lzss.h"
#include "platform/fs.h"

namespace {

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
    out[at + 2] = uint8_t(v >> 16);
    out[at + 3] = uint8_t(v >> 24);
}

uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

bool BuildPackedArchive(const std::vector<SPackMember>& members, bool extended, std::vector<uint8_t>& out) {
    const size_t entry_size = extended ? 44 : 40;
    out.assign(12 + members.size() * entry_size, 0);
    std::memcpy(out.data(), extended ? "rofupkEx" : "rofupack", 8);
    if (members.size() > UINT32_MAX) return false;
    Put32(out, 8, uint32_t(members.size()));
    for (size_t i = 0; i < members.size(); ++i) {
        const SPackMember& m = members[i];
        if (m.name.empty() || m.name.size() > 31 || m.name.find_first_of("/\\") != std::string::npos ||
            m.name.find('\0') != std::string::npos)
            return false;
        std::vector<uint8_t> packed;
        const std::vector<uint8_t>* stored = &m.data;
        if (extended) {
            packed = CLzss::Encode(m.data.data(), m.data.size());
            // Stored = size means raw to the reader, so only a strictly smaller packing is used.
            if (packed.size() < m.data.size()) stored = &packed;
        }
        const uint64_t offset = out.size();
        if (offset + stored->size() > UINT32_MAX || m.data.size() > UINT32_MAX) return false;
        const size_t e = 12 + i * entry_size;
        std::memcpy(out.data() + e, m.name.data(), m.name.size());
        Put32(out, e + 32, uint32_t(offset));
        Put32(out, e + 36, uint32_t(m.data.size()));
        if (extended) Put32(out, e + 40, uint32_t(stored->size()));
        out.insert(out.end(), stored->begin(), stored->end());
    }
    return true;
}

int ReadPackedArchiveIndex(const std::string& path, bool& extended, std::vector<SPackEntry>& entries) {
    entries.clear();
    platform::FileReader in;
    if (!in.Open(path)) return 1;
    uint8_t header[12];
    if (!in.ReadExact(header, sizeof header)) return 1;
    if (std::memcmp(header, "rofupack", 8) == 0) {
        extended = false;
    } else if (std::memcmp(header, "rofupkEx", 8) == 0) {
        extended = true;
    } else {
        return 1;
    }
    const uint32_t count = Get32(header + 8);
    const size_t entry_size = extended ? 44 : 40;
    uint8_t e[44];
    for (uint32_t i = 0; i < count; ++i) {
        if (!in.ReadExact(e, entry_size)) return 2;
        SPackEntry entry;
        const char* n = reinterpret_cast<const char*>(e);
        entry.name.assign(n, strnlen(n, 32));
        entry.offset = Get32(e + 32);
        entry.size = Get32(e + 36);
        entry.stored = extended ? Get32(e + 40) : entry.size;
        entries.push_back(std::move(entry));
    }
    return 0;
}
