// The scanning functions of define, list, CSV and tag files, the line parser of define and
// sprite files, and wildcard matching, each run over the text from every place another left off.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/dir.h"
#include "frame/line_parser.h"
#include "frame/scan.h"
#include "fuzz/fuzz_support.h"

namespace {

const char* const kWords[] = {"#Plane", "#spritemax", "\x83\x41", "\x95\x5C", "", "a"};

// One scanner chosen by `which`; the cursor must stay inside the text.
void ScanOnce(int which, const char** c) {
    int n = 0;
    uint32_t colour = 0;
    char buf[16];
    switch (which % 17) {
        case 0: ScanKeyword(c, kWords[(which / 17) % 6]); break;
        case 1: SkipPast(c, ","); break;
        case 2: SkipPast(c, "\r\n"); break;
        case 3: CopyUntil(c, "\"", buf, sizeof buf); break;
        case 4: CopyUntil(c, ",", buf, 1 + (which / 17) % 15); break;
        case 5: SkipSpace(c); break;
        case 6: SkipSpaceComma(c); break;
        case 7: ScanInt(c, n); break;
        case 8: ScanQuotedInt(c, n); break;
        case 9: ScanQuotedColor(c, colour); break;
        case 10: ScanUntilChar(c, '>'); break;
        case 11: ScanWord(c); break;
        case 12: ScanString(c); break;
        case 13: ScanIntField(c, n, false); break;
        case 14: ScanIntField(c, n, true); break;
        case 15: ScanStringField(c); break;
        default: ScanKeyword(c, "\x82\xA0"); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t seed = in.Byte();
    const std::vector<uint8_t> rest = in.Rest();
    std::string text(rest.begin(), rest.end());
    const char* const begin = text.c_str();
    const char* const end = begin + std::strlen(begin);

    // Every scanner from the start, then a sequence of them chained by the seed.
    for (int which = 0; which < 17 * 6; ++which) {
        const char* c = begin;
        ScanOnce(which, &c);
        if (c < begin || c > end) std::abort();
    }
    const char* c = begin;
    for (int step = 0; step < 4 * int(text.size()) + 8 && c < end; ++step) {
        const char* before = c;
        ScanOnce(seed + step * 7, &c);
        if (c < begin || c > end) std::abort();
        if (c == before) ++c;
    }

    CLineParser p;
    p.SetLine(begin);
    for (int step = 0; step < 2 * int(text.size()) + 8; ++step) {
        const char* before = p.GetCursor();
        int n = 0;
        std::string q;
        switch ((seed + step) % 4) {
            case 0: p.MatchKeyword("#Rect"); break;
            case 1: p.ReadInt(n); break;
            case 2: p.ReadQuoted(q); break;
            default: p.SkipSeparators(); break;
        }
        if (p.GetCursor() < begin || p.GetCursor() > end) std::abort();
        if (p.GetCursor() == end) break;
        if (p.GetCursor() == before) p.SetLine(before + 1);
    }

    // Wildcards: the text up to its first newline is the pattern, the rest the name.
    const size_t nl = text.find('\n');
    if (nl != std::string::npos) {
        const std::string pattern = text.substr(0, nl);
        const std::string name = text.substr(nl + 1);
        CDir::MatchWildcard(name.c_str(), pattern.c_str());
    }
    return 0;
}
