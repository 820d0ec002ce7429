// The tagged-text reader and layout on arbitrary bytes: every page of the input is laid out and
// "drawn" with fixed glyph metrics (no font, no plane), then skipped and sought again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/sprite.h"
#include "text/text_draw.h"

namespace {

// Metrics depend only on the character code and the context's size, so a given input lays out the
// same way on each run. The width is 8 plus the low four bits of the code, so 8 to 23: code 0x41
// is 9 wide.
class FixedDraw : public CTextDrawBase {
public:
    CPlaneBase* GetPlane() override { return nullptr; }
    int MeasureChar(const CTextDrawContext* c, int code, int* w, int* h) override {
        *w = 8 + (code & 15);
        *h = c->size;
        return 0;
    }
    int DrawChar(const CTextDrawContext*, int x, int y, int) override { return x < -100000 || y < -100000; }
    int CreatePage(int w, int h) override { return w <= 0 || h <= 0; }
};

class Odd : public CScenarioIfListener {
public:
    bool IsTrue(int n) override { return n & 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);  // ends with its own zero

    FixedDraw d;
    d.SetProhibitString(kLineStartProhibited);
    // The entries cover an empty replacement, one that holds a tag itself, a whole two-byte
    // character and a lone lead byte.
    d.SetReplaceStrings(smart_ptr<std::vector<std::string>>(
        new std::vector<std::string>{"", "<B>x", "\x82\xA0", "\x82"}));
    smart_ptr<CSpriteChara> sprites(new CSpriteChara);
    sprites->sprites.Allocate(1);
    sprites->sprite_count = 1;
    SSPRITE_RECT frame;
    frame.rect = Rect{0, 0, 12, 12};
    sprites->sprites[0].frames.push_back(frame);
    d.SetGaijiSprite(sprites);
    // The first two bytes choose the set-up and stay part of the text. An odd first byte installs
    // the listener; an odd second byte turns commands off.
    if (size > 0 && (data[0] & 1)) d.SetIfListener(smart_ptr<CScenarioIfListener>(new Odd));
    d.commands_enabled = size < 2 || !(data[1] & 1);
    d.indent_table[0] = 3;

    d.page_start.SetText(text.c_str());
    d.page_start.width = 200;
    // At most 64 pages are laid out, each starting where the last one ended.
    for (int page = 0; page < 64; ++page) {
        if (d.UpdateText(true) != 0) break;
        d.page_start = d.next_page;
    }
    d.page_start.SetText(text.c_str());
    while (d.SkipPage() == 0) d.page_start = d.next_page;
    d.page_start.SetText(text.c_str());
    d.SeekPageStart(int(size / 2));
    return 0;
}
