// CFile::ReadLine over loose files (plain or scrambled "RPK1") and registered memory blocks, with
// buffers of every small size and with strings.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/file.h"
#include "fuzz/fuzz_support.h"

namespace {

void ReadAllLines(CFile& f, size_t buffer) {
    std::vector<char> buf(buffer ? buffer : 1);
    // Every call consumes a byte or more, so the data bounds the calls.
    for (size_t i = 0; i <= size_t(f.GetSize()) + 8; ++i) {
        const int rc = f.ReadLine(buffer ? buf.data() : nullptr, buffer);
        if (rc != CFile::kLine && rc != CFile::kLineBufferFull) break;
        if (buffer && std::char_traits<char>::length(buf.data()) >= buffer) std::abort();
        if (buffer == 0 || buffer == 1) break;  // no progress can be made with no room
    }
    f.ResetReadLine();
    std::string line;
    for (size_t i = 0; i <= size_t(f.GetSize()) + 8 && f.ReadLine(line) == CFile::kLine; ++i) {
        if (line.size() > f.GetSize()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const size_t buffer = in.Byte() % 40;
    const std::vector<uint8_t> text = in.Rest();
    fuzz::Scratch::Dir();

    fuzz::WriteFile("t.txt", text);
    CFile loose;
    if (loose.Read("t.txt") == CFile::kReadOk) ReadAllLines(loose, buffer);

    const int id = CFile::RegisterMemoryBlock(text.empty() ? "" : reinterpret_cast<const char*>(text.data()),
                                              uint32_t(text.size()));
    {
        CFile memory;
        if (memory.Read(CFile::MemoryBlockName(id)) == CFile::kReadOk) ReadAllLines(memory, buffer);
    }
    CFile::UnregisterMemoryBlock(id);
    return 0;
}
