#pragma once
// Helpers of the fuzz targets: a scratch folder of the process as the startup directory, and a
// reader that takes small values off the front of an input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/file.h"

namespace fuzz {

// A folder of this process (made on first use, removed at exit) that is also the startup
// directory, so that every name a target reads or writes lies inside it.
class Scratch {
public:
    static const std::string& Dir() {
        static Scratch s;
        return s.dir_;
    }

private:
    Scratch() {
        dir_ = (std::filesystem::temp_directory_path() / ("nupira-fuzz-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir_);
        CFile::SetStartupDirectory(dir_ + "/");
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
};

// Writes a file of the scratch folder (`name` relative to it).
inline void WriteFile(const std::string& name, const void* data, size_t size) {
    const std::filesystem::path p = std::filesystem::path(Scratch::Dir()) / name;
    std::filesystem::create_directories(p.parent_path());
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}
inline void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteFile(name, bytes.data(), bytes.size());
}

// Takes values off the front of the input; past its end every value is 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t U16() {
        const uint16_t lo = Byte();
        return uint16_t(lo | (Byte() << 8));
    }
    uint32_t U32() {
        const uint32_t lo = U16();
        return lo | (uint32_t(U16()) << 16);
    }
    bool Empty() const { return at_ >= size_; }
    size_t Left() const { return size_ - at_; }
    const uint8_t* Here() const { return data_ + at_; }
    // The rest of the input.
    std::vector<uint8_t> Rest() {
        std::vector<uint8_t> v(data_ + at_, data_ + size_);
        at_ = size_;
        return v;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Applies edits to a copy of a valid base (the rest of `in`): mode 1 byte edits (24-bit offset,
// value), mode 2 32-bit edits (24-bit offset, u32 value), mode 3 a cut to (24-bit length % size)
// bytes, then byte edits. Offsets wrap at the base's size.
inline std::vector<uint8_t> Edit(const std::vector<uint8_t>& base, int mode, Input& in) {
    std::vector<uint8_t> v = base;
    if (v.empty()) return v;
    auto u24 = [&in] {
        const uint32_t lo = in.U16();
        return lo | (uint32_t(in.Byte()) << 16);
    };
    if (mode == 3) v.resize(u24() % v.size());
    while (!in.Empty() && !v.empty()) {
        const size_t at = u24() % v.size();
        if (mode == 2) {
            const uint32_t x = in.U32();
            for (size_t i = 0; i < 4 && at + i < v.size(); ++i) v[at + i] = uint8_t(x >> (8 * i));
        } else {
            v[at] = in.Byte();
        }
    }
    return v;
}

}  // namespace fuzz
