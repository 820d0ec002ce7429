// The coaching screens' pictures, drawn by program with lettering in the IPA fonts.
#include "coach_pictures.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_painter;
using namespace sample_files;

// Paints the coaching screens' pictures in memory, writes them under the root and enters them in
// the status and caption lists. The helpers return finished images on clear canvases, and
// WriteCoachPictures numbers and stores them, composing the larger panels in place. Each list is
// read first, changed in memory and written after its pictures. A single success flag runs through
// all of this: after the first failed write, no further picture or list is written and the result
// is 1.
const Rgb kNight = {14, 18, 42};
const Rgb kNavy = {36, 52, 112};
const Rgb kWhite = {255, 255, 255};
const Rgb kCream = {255, 238, 200};
const Rgb kGold = {236, 198, 80};

constexpr int kBandW = 200;  // the gauge's width: values 0-100 span it

// A rounded panel: dark rim, a navy body with a lighter top.
Image Panel(int w, int h, int alpha = 235) {
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, 10, kNight, alpha);
    img.RoundRect(3, 3, w - 3, h - 3, 8, kNavy, alpha);
    // The highlight normally ends at row 22. The minimum keeps it inside the body of a panel less
    // than 28 pixels high.
    img.VGradient(6, 6, w - 6, std::min(h - 6, 22), {70, 92, 170}, kNavy);
    return img;
}

void Title(Image& img, const std::string& text, int size, int y) {
    const Mask m = TextMask(text, size, 1, true);
    LetterCentred(img, m, img.w / 2, y, kWhite, kCream, 2, kNight);
}

Image Caption(const std::string& label) {
    const Mask m = TextMask(label, 28, 1, true);
    // The lettering starts at x 36, so the 56 extra pixels leave 20 free at its right. A text 200
    // wide gives 256, and one 100 wide gets the minimum of 220.
    const int w = std::max(220, m.w + 56);
    Image img(w, 52, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, 46, 10, {12, 16, 40});
    img.RoundRect(2, 2, w - 2, 44, 9, {40, 40, 110});
    img.VGradient(4, 4, w - 4, 24, {96, 80, 190}, {48, 44, 130});
    img.Fill(14, 46, w - 14, 50, kGold);
    img.Disc(20, 23, 6, kGold);
    // Centred on the 46-pixel plate, not the full 52, because the gold rule takes up the rows
    // below it.
    Letter(img, m, 36, (46 - m.h) / 2, kWhite, {232, 232, 255}, 2, {8, 10, 30});
    return img;
}

// The trough every gauge lies in.
Image Trough() {
    Image img(kBandW, 22, {0, 0, 0}, 0);
    img.RoundRect(0, 0, kBandW, 22, 5, {10, 12, 22});
    img.RoundRect(2, 2, kBandW - 2, 20, 4, {52, 56, 76});
    // Draws marks at x 50, 100 and 150. With 200 pixels spanning 0 to 100, these stand for the
    // values 25, 50 and 75.
    for (int x = kBandW / 4; x < kBandW; x += kBandW / 4) img.Fill(x, 4, x + 1, 18, {90, 96, 120});
    return img;
}

// The yellow band of the rooms an ability may move in.
Image Band() {
    Image img(kBandW, 22, {0, 0, 0}, 0);
    // Only rows 4 to 17 are painted, the same height as the trough's marks, so the trough's edges
    // stay visible when the band lies over it. Rows 4 to 7 are paler, as a highlight.
    for (int x = 0; x < kBandW; ++x)
        for (int y = 4; y < 18; ++y) img.Set(x, y, Mix({255, 226, 60}, {255, 250, 190}, y < 8 ? 0.6 : 0.0), 220);
    return img;
}

// Large digit for the experience count-down.
Image LargeDigit(int d) {
    // The canvas is the same for every digit and the glyph is centred in it, so changing the digit
    // does not shift its place.
    Image img(110, 130, {0, 0, 0}, 0);
    const Mask m = TextMask(std::to_string(d), 120, 0, true);
    LetterCentred(img, m, 55, (130 - m.h) / 2, {255, 250, 210}, {250, 190, 60}, 4, kNight, 3);
    return img;
}

// Digit of the compatibility panel.
Image PairDigit(const std::string& text, int w) {
    Image img(w, 44, {0, 0, 0}, 0);
    const Mask m = TextMask(text, 40, 0, true);
    LetterCentred(img, m, w / 2, (44 - m.h) / 2, {255, 255, 255}, {255, 200, 220}, 2, {60, 10, 40});
    return img;
}

// Whether entry n of a list names a picture other than the spare.
bool HasEntry(const std::vector<std::string>& lines, int n, const std::string& spare) {
    // Counts entries as the list numbers them, from 0, passing over comments and blank lines: in
    // "// x", "a", "", "b", entry 1 is "b". An entry that begins with the spare's path counts as
    // free, and so does a number past the end.
    int count = 0;
    for (const std::string& l : lines) {
        if (l.rfind("//", 0) == 0 || l.empty()) continue;
        if (count++ == n) return l.rfind(spare, 0) != 0;
    }
    return false;
}

Image Label(const std::string& text, int size, int w, int h) {
    Image img(w, h, {0, 0, 0}, 0);
    const Mask m = TextMask(text, size, 1, true);
    LetterCentred(img, m, w / 2, (h - m.h) / 2, kWhite, kCream, 2, kNight);
    return img;
}

}  // namespace

int WriteCoachPictures(const std::string& root_text) {
    const fs::path root = root_text;
    const fs::path cfg = root / "kelo/interface/cfg";
    const std::string spare = "kelo/interface/menu/spare.bmp";
    const std::string st = "kelo/interface/status/";
    bool ok = true;
    std::vector<std::string> status = ReadList(cfg / "status.txt");
    if (status.empty()) status.push_back("// Interface pictures");
    // Writes the picture and sets its entry in one step. The entry is set even when the write
    // fails, but the list is then never saved, because its own write also depends on ok.
    auto put = [&](int n, const std::string& name, const Image& img) {
        ok = ok && WriteZpx(root / (st + name), img);
        SetEntry(status, n, st + name, spare);
    };

    // The status panel behind the four rows and the knowledge plate.
    {
        Image p = Panel(376, 168, 200);
        const Mask m = TextMask("雀士パラメータ", 16, 1, true);
        Letter(p, m, 16, 8, kWhite, kCream, 1, kNight);
        put(25, "coach_panel.zpx", p);
        Image k(128, 28, {0, 0, 0}, 0);
        k.RoundRect(0, 0, 128, 28, 6, kNight, 230);
        k.RoundRect(2, 2, 126, 26, 5, {120, 70, 160}, 235);
        const Mask km = TextMask("知識レベル", 14, 1, true);
        Letter(k, km, 10, (28 - km.h) / 2, kWhite, kCream, 1, kNight);
        put(20, "coach_level.zpx", k);
    }
    put(24, "coach_trough.zpx", Trough());
    put(26, "coach_band.zpx", Band());

    // The experience panel, its large digits and the points label.
    {
        Image p = Panel(400, 250);
        Title(p, "次の知識レベルまで", 26, 16);
        p.RoundRect(120, 52, 380, 194, 10, {20, 24, 60}, 230);
        put(49, "coach_exp_panel.zpx", p);
        // The digits fill entries 39 to 48, directly before the panel at 49, so the entry for a
        // digit is 39 plus its value.
        for (int d = 0; d < 10; ++d) put(39 + d, "coach_big" + std::to_string(d) + ".zpx", LargeDigit(d));
        put(50, "coach_exp_points.zpx", Label("ポイント", 22, 120, 34));
        Image need = Panel(120, 44);
        const Mask m = TextMask("次のレベルまで", 12, 1, true);
        LetterCentred(need, m, 60, 4, kWhite, kCream, 1, kNight);
        const Mask pt = TextMask("pt", 14, 0, true);
        // The unit stands in the lower right, leaving the space to its left free.
        Letter(need, pt, 68, 22, kGold, kGold, 1, kNight);
        put(51, "coach_needed.zpx", need);
    }
    {
        Image up(340, 90, {0, 0, 0}, 0);
        up.RoundRect(0, 0, 340, 90, 18, {110, 30, 20}, 240);
        up.RoundRect(4, 4, 336, 86, 15, {230, 120, 40}, 240);
        up.VGradient(8, 8, 332, 40, {255, 210, 90}, {230, 120, 40});
        const Mask m = TextMask("知識レベルアップ！", 34, 1, true);
        LetterCentred(up, m, 170, (90 - m.h) / 2, kWhite, {255, 245, 200}, 3, {90, 20, 10}, 2);
        put(52, "coach_level_up.zpx", up);
    }

    // The compatibility panel: frame, digits 0-9, "100" and the percent sign.
    {
        Image p(160, 140, {0, 0, 0}, 0);
        p.RoundRect(0, 0, 160, 140, 14, {60, 10, 40}, 235);
        p.RoundRect(3, 3, 157, 137, 12, {170, 60, 110}, 235);
        p.VGradient(6, 6, 154, 30, {240, 130, 170}, {170, 60, 110});
        Title(p, "相性", 22, 6);
        p.RoundRect(24, 42, 136, 94, 10, {40, 8, 28}, 220);
        put(28, "coach_compat.zpx", p);
        // Here the digit is itself the entry number, so these must stay at 0 to 9.
        for (int d = 0; d < 10; ++d) put(d, "coach_pair" + std::to_string(d) + ".zpx", PairDigit(std::to_string(d), 32));
        // "100" is a single picture 80 pixels wide, narrower than the 96 that three separate
        // digits would take.
        put(55, "coach_pair100.zpx", PairDigit("100", 80));
        put(56, "coach_percent.zpx", Label("%", 20, 24, 28));
    }
    ok = ok && WriteList(cfg / "status.txt", status);

    std::vector<std::string> koumoku = ReadList(cfg / "koumoku.txt");
    if (koumoku.empty()) koumoku.push_back("// Page captions by number");
    const struct {
        int n;
        const char* label;
    } captions[] = {{21, "指導の説明"}, {22, "実践指導の結果"}, {25, "ペア指導の結果"}, {35, "学習指導の結果"}};
    // Captions drawn by an earlier run of this writer also count as taken and are not redrawn,
    // while the status pictures above are painted anew each time.
    for (const auto& c : captions) {
        // A caption another screen's writer already drew (the quiz result shares 35) is kept.
        if (HasEntry(koumoku, c.n, spare)) continue;
        const std::string name = "kelo/interface/koumoku/coach" + std::to_string(c.n) + ".bmp";
        ok = ok && WriteBmp(root / name, Caption(c.label));
        SetEntry(koumoku, c.n, name, spare);
    }
    // Saved even if every caption was skipped, provided that all earlier writes succeeded.
    ok = ok && WriteList(cfg / "koumoku.txt", koumoku);
    return ok ? 0 : 1;
}
