// The name entry's word lists on arbitrary bytes: the input is written as "kelo/cfg/map/x.dat"
// and a name of its first bytes is looked up in it (the other lists are missing).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "scenes/story/scene_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 14) return 0;
    fuzz::Input in(data, size);
    // A name of 1-5 places; each place takes a two-byte reading off the input.
    CSceneName::Name name;
    name.length = 1 + in.Byte() % CSceneName::kMaxLength;
    for (int i = 0; i < name.length; ++i) {
        const char c[2] = {char(in.Byte()), char(in.Byte())};
        name.reading[i].assign(c, 2);
        name.chars[i] = name.reading[i];
    }
    const std::vector<uint8_t> list = in.Rest();
    fuzz::WriteFile("kelo/cfg/map/x.dat", list);
    const int code = CSceneName::ClassifyName(name);
    if (code < CSceneName::kCodeDefault || code > CSceneName::kCodeLatin) __builtin_trap();
    return 0;
}
