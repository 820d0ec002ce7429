// LZSS: unpacking any stream to any length, in place and allocating, and packing round trips.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame/lzss.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const size_t length = in.U16();
    const uint8_t* src = in.Here();
    const size_t src_size = in.Left();
    CLzss lzss;
    std::vector<uint8_t> out(length + 1, 0xCC);
    uint8_t* dst = out.data();
    lzss.Decode(src, src_size, &dst, length, false);
    if (out[length] != 0xCC) std::abort();  // wrote past the length
    uint8_t* block = nullptr;
    if (lzss.Decode(src, src_size, &block, length, true) == CLzss::kDecoded) {
        if (length && std::memcmp(block, out.data(), length) != 0) std::abort();
    }
    delete[] block;
    // Packing the whole input and unpacking it gives it back.
    const std::vector<uint8_t> packed = CLzss::Encode(data, size);
    if (size > CLzss::MaxUnpackedSize(packed.size())) std::abort();
    std::vector<uint8_t> back(size ? size : 1);
    uint8_t* b = back.data();
    const int rc = lzss.Decode(packed.data(), packed.size(), &b, size, false);
    if (size && (rc != CLzss::kDecoded || std::memcmp(back.data(), data, size) != 0)) std::abort();
    return 0;
}
