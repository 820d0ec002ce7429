#include "system_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_files;
using namespace sample_painter;

constexpr Rgb kInk = {14, 16, 34};
constexpr Rgb kGold = {236, 196, 84};
constexpr Rgb kWhite = {255, 255, 255};

// A rounded panel with a dark rim, a light inner line and a top-lit face. look: 0 lit,
// 1 normal, 2 pressed (darker, gold line).
Image Panel(int w, int h, Rgb colour, int look, int radius) {
    Image img(w, h, {0, 0, 0}, 0);
    const Rgb face = look == 0 ? Mix(colour, kWhite, 0.28) : look == 2 ? Mix(colour, {0, 0, 0}, 0.32) : colour;
    img.RoundRect(0, 0, w, h, radius, kInk);
    img.RoundRect(2, 2, w - 2, h - 2, radius - 1, look == 1 ? Rgb{214, 220, 236} : kGold);
    img.RoundRect(4, 4, w - 4, h - 4, std::max(2, radius - 2), face);
    for (int y = 5; y < h / 2; ++y) {
        const double t = double(y - 5) / std::max(1, h / 2 - 5);
        for (int x = 6; x < w - 6; ++x) img.Blend(x, y, kWhite, int(70 * (1.0 - t)));
    }
    return img;
}

// Lettering centred in the panel, two lines when `small` is not empty.
void Label(Image& img, const std::string& text, int size, const std::string& small = "", int shift = 0) {
    const Mask m = TextMask(text, size, 1, true);
    if (small.empty()) {
        LetterCentred(img, m, img.w / 2 + shift, (img.h - m.h) / 2 + shift, kWhite, {226, 232, 255}, 2, kInk);
        return;
    }
    const Mask s = TextMask(small, size * 5 / 9, 1, true);
    const int top = (img.h - m.h - s.h) / 2;
    LetterCentred(img, s, img.w / 2 + shift, top + shift, {255, 236, 180}, {250, 220, 150}, 1, kInk);
    LetterCentred(img, m, img.w / 2 + shift, top + s.h + shift, kWhite, {226, 232, 255}, 2, kInk);
}

Image LabelledPanel(int w, int h, Rgb colour, int look, const std::string& text, int size,
                    const std::string& small = "") {
    Image img = Panel(w, h, colour, look, std::min(12, h / 3));
    Label(img, text, size, small, look == 2 ? 1 : 0);
    return img;
}

Image Shadow(int w, int h, int radius) {
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, radius, {0, 0, 0}, 110);
    return img;
}

// A small square button with a triangle pointing up or down.
Image ScrollButton(bool up, int look) {
    Image img = Panel(28, 26, {52, 84, 168}, look, 6);
    const double cx = 14, cy = 13;
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 28; ++x) {
            const double v = up ? y + 0.5 - cy : cy - (y + 0.5);
            const double u = std::fabs(x + 0.5 - cx);
            if (v > -6 && v < 5 && u < (v + 6) * 0.7) img.Set(x, y, kWhite);
        }
    return img;
}

// A dark translucent board with a gold rule.
Image Board(int w, int h, int radius, Rgb face) {
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, radius, kInk, 230);
    img.RoundRect(3, 3, w - 3, h - 3, radius - 2, kGold);
    img.RoundRect(5, 5, w - 5, h - 5, radius - 4, face, 240);
    return img;
}

// The comment frame: a board with a lighter face well.
Image CommentFrame() {
    constexpr int w = 484, h = 145;  // a view of five 23-pixel lines (h - 30)
    Image img = Board(w, h, 14, {20, 28, 64});
    img.RoundRect(6, 6, 120, 122, 6, {44, 52, 96});
    for (int x = 130; x < w - 40; x += 4) img.Set(x, h - 16, {120, 130, 180});
    return img;
}

// A caption of the upper left: a ribbon with the title.
Image Ribbon(const std::string& title) {
    const Mask m = TextMask(title, 26, 1, true);
    const int w = std::max(190, m.w + 64);
    Image img(w, 48, {0, 0, 0}, 0);
    img.RoundRect(0, 2, w, 46, 8, kInk);
    img.VGradient(3, 5, w - 3, 43, {170, 60, 70}, {120, 36, 50});
    for (int y = 5; y < 43; ++y) img.Set(10, y, kGold), img.Set(11, y, kGold), img.Set(w - 12, y, kGold);
    Letter(img, m, 32, (48 - m.h) / 2, kWhite, {255, 228, 210}, 2, {40, 8, 16});
    return img;
}

// The slot list's board: column headings over five row bands.
Image SlotBoard() {
    constexpr int w = 544, h = 336;
    Image img = Board(w, h, 16, {18, 30, 60});
    const struct {
        const char* text;
        int x;
    } heads[] = {{"番号", 24}, {"保存した日", 112}};
    for (const auto& hd : heads) Letter(img, TextMask(hd.text, 18, 1, true), hd.x, 30, {255, 236, 180}, {250, 220, 150}, 1, kInk);
    for (int x = 16; x < w - 16; ++x) img.Set(x, 54, kGold);
    for (int k = 0; k < 5; ++k) {
        const int y = 64 + 56 * k;
        img.RoundRect(20, y - 4, 524, y + 28, 6, {36, 52, 96}, 220);
    }
    return img;
}

// A page tab with its number; current tabs are lit gold.
Image Tab(int page, bool current) {
    Image img(32, 28, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 32, 34, 7, kInk);
    img.RoundRect(2, 2, 30, 34, 6, current ? kGold : Rgb{80, 100, 160});
    const Mask m = TextMask(std::to_string(page + 1), 18, 0, true);
    LetterCentred(img, m, 16, (28 - m.h) / 2 + 1, current ? kInk : kWhite, current ? kInk : kWhite);
    return img;
}

// A 24 x 24 cell of the slot rows: a unit after a number.
Image Glyph(const std::string& text, int size) {
    Image img(24, 24, {0, 0, 0}, 0);
    const Mask m = TextMask(text, size, 0, true);
    LetterCentred(img, m, 12, (24 - m.h) / 2, kWhite, {255, 236, 170}, 2, kInk);
    return img;
}

// The settings screen's emblem of the lower right.
Image SettingsEmblem() {
    Image img(264, 96, {0, 0, 0}, 0);
    img.RoundRect(0, 8, 264, 88, 20, kInk, 200);
    img.RoundRect(3, 11, 261, 85, 18, {34, 44, 92}, 220);
    // Three mahjong tiles, the middle one raised.
    for (int i = 0; i < 3; ++i) {
        const int x = 16 + 30 * i, y = i == 1 ? 20 : 28;
        img.RoundRect(x, y, x + 26, y + 36, 4, {240, 236, 222});
        img.Fill(x, y + 30, x + 26, y + 36, {60, 150, 110});
        img.Disc(x + 13, y + 14, 6, i == 1 ? Rgb{200, 40, 50} : Rgb{30, 80, 160});
    }
    const Mask m = TextMask("システム設定", 26, 1, true);
    Letter(img, m, 108, (96 - m.h) / 2, kWhite, {226, 232, 255}, 2, kInk, 2);
    return img;
}

class Writer {
public:
    explicit Writer(const fs::path& root) : root_(root) {}
    bool ok = true;

    // Writes a picture and names it in entry n of the list.
    void Put(std::vector<std::string>& list, int n, const std::string& name, const Image& img) {
        ok = ok && WriteZpx(root_ / name, img);
        SetEntry(list, n, name, kSpare);
    }
    // Three looks (lit, normal, pressed) from base.
    template <class Make>
    void PutLooks(std::vector<std::string>& list, int base, const std::string& stem, Make make) {
        for (int look = 0; look < 3; ++look) Put(list, base + look, stem + "_" + std::to_string(look) + ".zpx", make(look));
    }
    std::vector<std::string> List(const std::string& set, const std::string& comment) {
        std::vector<std::string> lines = ReadList(Cfg(set));
        if (lines.empty()) lines.push_back("// " + comment);
        return lines;
    }
    void Save(const std::string& set, const std::vector<std::string>& lines) { ok = ok && WriteList(Cfg(set), lines); }
    bool Spare() {
        Image s(24, 24, {90, 90, 110});
        return WriteBmp(root_ / kSpare, s);
    }

private:
    fs::path Cfg(const std::string& set) const { return root_ / "kelo/interface/cfg" / (set + ".txt"); }
    static constexpr const char* kSpare = "kelo/interface/system/spare.bmp";
    fs::path root_;
};

constexpr Rgb kSakura = {214, 92, 142}, kSeiran = {52, 96, 186}, kYes = {46, 136, 90}, kNo = {150, 70, 60},
              kOption = {60, 84, 150}, kAction = {78, 88, 120}, kLabel = {34, 48, 100};

}  // namespace

int WriteSystemPictures(const std::string& root_text) {
    Writer out{fs::path(root_text)};
    out.ok = out.Spare();
    const std::string sd = "kelo/interface/save/", dd = "kelo/interface/data/", st = "kelo/interface/settei/",
                      kd = "kelo/interface/koumoku/";

    // "save": 0 the comment frame; scroll down 2-4 and its shadow 5; up 6-8 and 9.
    std::vector<std::string> save = out.List("save", "Save screen: comment frame, scroll buttons");
    out.Put(save, 0, sd + "frame.zpx", CommentFrame());
    out.PutLooks(save, 2, sd + "down", [](int look) { return ScrollButton(false, look); });
    out.Put(save, 5, sd + "down_shadow.zpx", Shadow(28, 26, 6));
    out.PutLooks(save, 6, sd + "up", [](int look) { return ScrollButton(true, look); });
    out.Put(save, 9, sd + "up_shadow.zpx", Shadow(28, 26, 6));
    out.Save("save", save);

    // "menu" 112-123: the two stories and the yes / no of the save screen, as large as the menu's.
    std::vector<std::string> menu = out.List("menu", "Menu buttons");
    const struct {
        int base;
        const char* text;
        const char* small;
        Rgb colour;
    } choices[] = {{112, "星嵐編", "星嵐女学院", kSeiran}, {115, "桜ヶ丘編", "桜ヶ丘高校", kSakura},
                   {118, "はい", "", kYes},                {121, "いいえ", "", kNo}};
    for (const auto& c : choices)
        out.PutLooks(menu, c.base, sd + "choice" + std::to_string(c.base), [&](int look) {
            return LabelledPanel(192, 120, c.colour, look, c.text, 30, c.small);
        });
    out.Save("menu", menu);

    // "data": tabs 0-7 (normal, current), the board 8.
    std::vector<std::string> data = out.List("data", "Data slots: page tabs, the board");
    for (int p = 0; p < 4; ++p)
        for (int current = 0; current < 2; ++current)
            out.Put(data, 2 * p + current, dd + "tab" + std::to_string(p) + "_" + std::to_string(current) + ".zpx",
                    Tab(p, current == 1));
    out.Put(data, 8, dd + "board.zpx", SlotBoard());
    out.Save("data", data);

    // "kazu" 47-52: the units of the slot rows, after the digits 37-46 that the table's points
    // use too.
    std::vector<std::string> kazu = out.List("kazu", "Digits");
    const char* const units[6] = {"回", "目", "年", "日", "番", "月"};
    for (int u = 0; u < 6; ++u) out.Put(kazu, 47 + u, dd + "unit" + std::to_string(47 + u) + ".zpx", Glyph(units[u], 18));
    out.Save("kazu", kazu);

    // "settei": group labels, options and actions (three looks each) and the two shadows.
    std::vector<std::string> settei = out.List("settei", "Settings");
    const struct {
        int n;
        const char* text;
    } labels[] = {{0, "表示モード"}, {13, "文字の速さ"}, {23, "ＢＧＭ"}, {30, "効果音"}};
    for (const auto& l : labels) {
        Image img = Panel(176, 40, kLabel, 1, 10);
        Label(img, l.text, 20);
        out.Put(settei, l.n, st + "label" + std::to_string(l.n) + ".zpx", img);
    }
    const struct {
        int base;
        const char* text;
        const char* small;
    } options[] = {{1, "16bit", "全画面"}, {4, "24bit", "全画面"}, {7, "32bit", "全画面"}, {10, "窓", "ウィンドウ"},
                   {14, "遅い", ""},      {17, "普通", ""},      {20, "速い", ""},      {24, "ON", ""},
                   {27, "OFF", ""}};
    for (const auto& o : options)
        out.PutLooks(settei, o.base, st + "option" + std::to_string(o.base),
                     [&](int look) { return LabelledPanel(96, 40, kOption, look, o.text, o.small[0] ? 18 : 20, o.small); });
    const struct {
        int base;
        const char* text;
    } actions[] = {{31, "データ初期化"}, {34, "パスワード"}, {37, "設定を終える"}, {40, "リプレイ"}, {51, "データ追加"}};
    for (const auto& a : actions)
        out.PutLooks(settei, a.base, st + "action" + std::to_string(a.base),
                     [&](int look) { return LabelledPanel(176, 40, kAction, look, a.text, 20); });
    out.Put(settei, 43, st + "plate_shadow.zpx", Shadow(176, 40, 10));
    out.Put(settei, 44, st + "option_shadow.zpx", Shadow(96, 40, 10));
    out.Save("settei", settei);

    // "koumoku": the captions of these screens and the settings emblem.
    std::vector<std::string> koumoku = out.List("koumoku", "Page captions by number");
    out.Put(koumoku, 11, kd + "save.zpx", Ribbon("セーブ"));
    out.Put(koumoku, 12, kd + "load.zpx", Ribbon("ロード"));
    out.Put(koumoku, 13, kd + "settings.zpx", SettingsEmblem());
    out.Put(koumoku, 26, kd + "confirm.zpx", Ribbon("確認"));
    out.Put(koumoku, 29, kd + "replay.zpx", Ribbon("リプレイ"));
    out.Save("koumoku", koumoku);
    return out.ok ? 0 : 1;
}
