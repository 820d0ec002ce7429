// text: lays out and draws tagged text the way the game does. Names are relative to the current
// folder (the data tree), loose or in their folder's archive.
//
//   text render FILE.html OUT.bmp [--width N] [--size N] [--page K]
//        draws page K (from 1) of the file with the antialiased renderer at line width N
//        (default 640) and font size N (default 28) over a dark message-window colour, writes it
//        as a 24-bit BMP, and prints the page size, each glyph's rectangle and the page commands
//        the renderer collected for the scenario player.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/file.h"
#include "graphics/dib32.h"
#include "platform/charset.h"
#include "platform/picture.h"
#include "text/text_draw.h"

namespace {

constexpr int kMargin = 16;
constexpr uint32_t kBackground = 0x182038;  // 0xRRGGBB behind the text

int Usage() {
    std::fprintf(stderr, "usage: text render FILE.html OUT.bmp [--width N] [--size N] [--page K]\n");
    return 2;
}

bool ParseNumber(const char* s, int lo, int hi, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

const char* ResultText(int r) {
    switch (r) {
    case -1: return "a glyph that cannot be measured, or a GAIJI outside the sprite set";
    case 1: return "a GAIJI outside the sprite set";
    case 3: return "the text ends before <HR>, or malformed markup";
    case 4: return "the text ends inside a skipped <if> branch";
    default: return "unexpected result";
    }
}

// The glyph's text in UTF-8 for the listing.
std::string GlyphText(const char* at_start, size_t glyph_index, const std::vector<int>& codes) {
    (void)at_start;
    const int code = codes[glyph_index];
    if (code < 0) return "GAIJI " + std::to_string(~code);
    char bytes[3] = {char(code & 0xFF), char((code >> 8) & 0xFF), 0};
    return platform::SjisToUtf8(bytes);
}

// Collects the glyph codes of the page as the drawing pass reads them.
class ListingDraw : public CTextDrawDIB32A {
public:
    int DrawChar(const CTextDrawContext* c, int x, int y, int code) override {
        codes.push_back(code);
        return CTextDrawDIB32A::DrawChar(c, x, y, code);
    }
    int DrawGaiji(const SSPRITE_RECT* frame, int x, int y) override {
        codes.push_back(~0);
        return CTextDrawDIB32A::DrawGaiji(frame, x, y);
    }
    std::vector<int> codes;
};

int Render(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string in_name = argv[2];
    const std::string out_name = argv[3];
    int width = 640, size = 28, page = 1;
    for (int i = 4; i < argc; ++i) {
        const std::string opt = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        bool ok = false;
        if (opt == "--width") ok = ParseNumber(v, 1, 4096, width);
        else if (opt == "--size") ok = ParseNumber(v, 1, CTextDrawBase::kMaxFontSize, size);
        else if (opt == "--page") ok = ParseNumber(v, 1, 1000000, page);
        else return Usage();
        if (!ok) {
            std::fprintf(stderr, "text: bad value for %s: %s\n", opt.c_str(), v);
            return 2;
        }
    }

    CFile file;
    if (file.Read(in_name) != CFile::kReadOk) {
        std::fprintf(stderr, "text: cannot read %s\n", in_name.c_str());
        return 1;
    }
    const std::string text(static_cast<const char*>(file.GetMemory()), file.GetSize());

    ListingDraw draw;
    draw.SetProhibitString(kLineStartProhibited);
    draw.page_start.SetText(text.c_str());
    draw.page_start.SetFontSize(size);
    draw.page_start.width = width;
    draw.page_start.shadow_color = 0x000000;
    for (int k = 1; k < page; ++k) {
        if (draw.SkipPage() != 0) {
            std::fprintf(stderr, "text: %s has no page %d\n", in_name.c_str(), page);
            return 1;
        }
        draw.page_start = draw.next_page;
    }
    const int result = draw.UpdateText(true);
    if (result != 0) {
        std::fprintf(stderr, "text: page %d of %s: %s (result %d)\n", page, in_name.c_str(), ResultText(result),
                     result);
        return 1;
    }

    CPlaneBase* plane = draw.GetPlane();
    int pw = 0, ph = 0;
    plane->GetSize(&pw, &ph);
    std::printf("page %d: %dx%d, %zu glyphs, %zu commands\n", page, pw, ph, draw.glyphs.size(),
                draw.commands.size());
    for (size_t i = 0; i < draw.glyphs.size(); ++i) {
        const Rect& r = draw.glyphs[i];
        std::printf("glyph %zu: %d,%d-%d,%d %s\n", i, r.left, r.top, r.right, r.bottom,
                    i < draw.codes.size() ? GlyphText(text.c_str(), i, draw.codes).c_str() : "");
    }
    for (const char* c : draw.commands) {
        const char* end = std::strchr(c, '>');
        std::printf("command: %s\n", platform::SjisToUtf8(std::string(c, end ? size_t(end - c) : std::strlen(c))).c_str());
    }

    // The page over the window colour, with a margin.
    const int w = pw + 2 * kMargin, h = ph + 2 * kMargin;
    std::vector<uint32_t> out(size_t(w) * size_t(h), kBackground);
    CDIB32Base* s = plane->GetDIB32Base();
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x) {
            const uint32_t p = s->GetPixel(x, y);
            const uint32_t a = p >> 24;
            uint32_t& d = out[size_t(y + kMargin) * size_t(w) + size_t(x + kMargin)];
            uint32_t mixed = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t sc = (p >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                mixed |= ((sc * a + dc * (255 - a)) / 255) << shift;
            }
            d = mixed;
        }
    }
    if (platform::SaveBmp24(out_name.c_str(), out.data(), w, h) != 0) {
        std::fprintf(stderr, "text: cannot write %s\n", out_name.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "render") == 0) return Render(argc, argv);
    return Usage();
}
