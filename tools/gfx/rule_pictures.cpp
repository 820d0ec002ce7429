// The rule screens', tournament choice's, caption card's and match screens' pictures.
#include "rule_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "sample_files.h"
#include "sample_painter.h"
#include "text/text_dib32.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_files;
using namespace sample_painter;

// ---- parts ----

const Rgb kGold{236, 196, 90};

// A plate button: 0 normal, 1 lit, 2 on (pressed in).
Image Plate(int w, int h, const std::string& label, int look, Rgb base, int size, int text_x = -1) {
    Image img(w, h, {0, 0, 0}, 0);
    // All shades come from the one base colour, so a caller picks a single colour for the three
    // looks.
    const Rgb lit = Mix(base, {255, 255, 255}, 0.35), dark = Mix(base, {0, 0, 0}, 0.4);
    img.RoundRect(0, 0, w, h, 6, look == 2 ? Rgb{250, 214, 100} : Rgb{16, 16, 28});
    // Normal and lit plates run from light to dark. The pressed plate turns this round, dark at
    // the top and nearly the base colour at the foot, which makes it look sunk.
    const Rgb top = look == 1 ? lit : look == 2 ? dark : base;
    const Rgb bottom = look == 2 ? Mix(base, {0, 0, 0}, 0.15) : dark;
    for (int y = 2; y < h - 2; ++y) {
        const Rgb c = Mix(top, bottom, double(y) / h);
        for (int x = 2; x < w - 2; ++x) {
            // The face stays 2 pixels inside the edge colour and is rounded about centres 6 pixels
            // in. The corner pixel (2, 2) is 4.95 away and is left out, while (3, 2) at 4.30 is
            // kept. A plate must be at least 12 pixels on each side for the clamp bounds to hold.
            const double cx = std::clamp(x + 0.5, 6.0, w - 6.0), cy = std::clamp(y + 0.5, 6.0, h - 6.0);
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 4.5) img.Set(x, y, c);
        }
    }
    if (look == 2) img.RoundRect(2, 2, w - 2, 4, 2, {0, 0, 0}, 90);
    const Mask m = TextMask(label, size, 1, true);
    // A pressed plate moves its label one pixel right and down, in step with the sunken look.
    const int d = look == 2 ? 1 : 0;
    // A negative text_x, the default, centres the label; otherwise it is the label's left edge,
    // which lines up a column of buttons.
    const int x = text_x < 0 ? (w - m.w) / 2 : text_x;
    Letter(img, m, x + d, (h - m.h) / 2 + d, {255, 255, 255}, {230, 232, 240}, 1, {16, 16, 28});
    return img;
}

// A title banner: a dark ribbon with a gold rim and the lettering.
Image Banner(int w, int h, const std::string& text, int size, Rgb colour = {120, 30, 40}) {
    Image img(w, h, {0, 0, 0}, 0);
    // Three shapes inside one another leave the dark edge and the gold rim showing. All radii
    // follow the height: 17, 15 and 13 for a banner 52 high.
    img.RoundRect(0, 0, w, h, h / 3, {40, 20, 10});
    img.RoundRect(2, 2, w - 2, h - 2, h / 3 - 2, kGold);
    img.RoundRect(5, 5, w - 5, h - 5, h / 3 - 4, colour);
    // A faint white veil over the upper half only, laid before the lettering so that the text
    // keeps its colours.
    for (int y = 5; y < h / 2; ++y) img.Fill(12, y, w - 12, y + 1, {255, 255, 255}, 18);
    const Mask m = TextMask(text, size, 0, true);
    LetterCentred(img, m, w / 2, (h - m.h) / 2, {255, 250, 220}, {250, 210, 120}, 2, {50, 20, 10}, 2);
    return img;
}

// A translucent panel with a light rim (for zpx).
Image Frame(int w, int h, Rgb fill, int alpha, Rgb rim) {
    Image img(w, h, {0, 0, 0}, 0);
    // The rim colour covers the full shape first and the fill then goes 3 pixels inside it, so the
    // order of the two cannot be swapped.
    img.RoundRect(0, 0, w, h, 10, rim, 230);
    img.RoundRect(3, 3, w - 3, h - 3, 8, fill, alpha);
    return img;
}

// Plain lettering on nothing (keyed), with an outline.
Image Lettering(const std::string& text, int size, Rgb top, Rgb bottom, int face = 0, int pad = 4) {
    // The lettering is measured first because it decides the picture's size: a mask of 100 x 30
    // with the default pad gives 108 x 38. Pictures of different words therefore differ in width.
    const Mask m = TextMask(text, size, face, true);
    Image img(m.w + 2 * pad, m.h + 2 * pad, {0, 0, 0}, 0);
    Letter(img, m, pad, pad, top, bottom, 3, {20, 16, 30}, 2);
    return img;
}

// Gathers one folder's pictures under their entry numbers and then writes the list that names
// them. Put and Name may come in any order and leave gaps; Finish comes once, at the end, because
// it appends the entries to the lines already held. A failed write is remembered and makes Finish
// return false.
class ListWriter {
public:
    ListWriter(const fs::path& root, const std::string& folder, const std::string& comment)
        : root_(root), folder_(folder) {
        // The comment becomes the first line of the list; it is not an entry, so entry 0 is the
        // line after it.
        lines_.push_back("// " + comment);
    }
    // Entry n := a picture written under the folder (a .zpx keeps its alpha).
    void Put(int n, const std::string& file, const Image& img) {
        const std::string name = folder_ + file;
        // The file name's ending alone picks the format, and anything other than .zpx is written
        // as a bitmap.
        const bool zpx = file.size() > 4 && file.substr(file.size() - 4) == ".zpx";
        // Once a write has failed the later ones are skipped, but their names are still entered.
        ok_ = ok_ && (zpx ? WriteZpx(root_ / name, img) : WriteBmp(root_ / name, img));
        Name(n, name);
    }
    // Entry n := a file that exists elsewhere.
    void Name(int n, const std::string& name) {
        // Grows the table up to n and leaves the entries between empty for Finish to fill. A
        // second call with the same n replaces the name. n must not be negative.
        if (int(entries_.size()) <= n) entries_.resize(size_t(n) + 1);
        entries_[size_t(n)] = name;
    }
    bool Finish(const std::string& list) {
        // The spare stands in the set's own folder and is written only when some entry is empty.
        // In \"rsettei\", for example, entries 1 and 5 to 7 have no picture, and without a line of
        // their own each later entry would move up.
        const std::string spare = folder_ + "spare.bmp";
        bool need_spare = false;
        for (const std::string& e : entries_) need_spare |= e.empty();
        if (need_spare) {
            Image s(16, 16, {90, 90, 110});
            s.Fill(2, 2, 14, 14, {150, 150, 170});
            ok_ = ok_ && WriteBmp(root_ / spare, s);
        }
        for (const std::string& e : entries_) lines_.push_back(e.empty() ? spare : e);
        // The list goes out last and only if all pictures were written, so a failed run does not
        // replace the old list.
        return ok_ && WriteList(root_ / "kelo/interface/cfg" / (list + ".txt"), lines_);
    }

private:
    fs::path root_;
    // Joined straight to the file names, so it has to end in a slash; relative to root_, as are
    // the names in the list.
    std::string folder_;
    std::vector<std::string> lines_;
    // Index is the entry number; an empty string marks a gap.
    std::vector<std::string> entries_;
    bool ok_ = true;
};

// Indexed by preset number, in step with kPresetColours; the same number goes into the button's
// file name.
const char* const kPresetNames[13] = {"標準ルール", "連荘なし", "トビ終了まで", "ドラ増量", "全役一飜",
                                      "一万点単位", "鳴きなし", "場代あり", "沈み倍払い", "偶然役三飜",
                                      "単騎倍", "親倍", "飾りなし"};
// The first nine also colour the tournament buttons, there by the button's place and not by its
// rule, so one rule can have different colours on the two screens.
const Rgb kPresetColours[13] = {{50, 100, 180}, {60, 130, 90},  {170, 80, 50},  {170, 130, 40}, {120, 80, 160},
                                {180, 60, 80},  {70, 120, 140}, {150, 100, 60}, {100, 60, 120}, {60, 90, 160},
                                {40, 130, 130}, {170, 70, 120}, {100, 100, 110}};

// The order fixes each label's file name and entry number through the mapping in RuleSwitchSet, so
// a new label put in the middle would move all that follow.
const char* const kSwitchLabels[22] = {"喰いタン", "ツモ平和", "ノーテン罰符", "南場ノーテン親", "二飜縛り",
                                       "ダブロン", "トリプルロン", "包（パオ）", "裏ドラ", "カンドラ",
                                       "カン裏ドラ", "フリテンリーチ", "ダブルリーチ", "一発", "八連荘",
                                       "飛び賞", "割れ目", "赤ドラ", "流し満貫", "予備の設定",
                                       "トビ", "トップ同点続行"};

// Sets entries of a list that other writers fill too (comment lines are not entries; missing
// entries become the spare picture).
bool PatchList(const fs::path& root, const std::string& list, const std::vector<std::pair<int, std::string>>& entries) {
    const fs::path p = root / "kelo/interface/cfg" / (list + ".txt");
    std::vector<std::string> lines = ReadList(p);
    // Gives an empty list a heading line, which does not count as an entry.
    if (lines.empty()) lines.push_back("// " + list);
    const std::string spare = "kelo/interface/rule/spare.bmp";
    Image s(16, 16, {90, 90, 110});
    s.Fill(2, 2, 14, 14, {150, 150, 170});
    // The filler picture is written on each call, needed or not, and before the list that may name
    // it.
    if (!WriteBmp(root / spare, s)) return false;
    // Unlike ListWriter, this keeps the entries it is not given. It does not ask whether an entry
    // already has a picture.
    for (const auto& [n, name] : entries) SetEntry(lines, n, name, spare);
    return WriteList(p, lines);
}

// The rule preset screen.
bool RulePresetSet(const fs::path& root) {
    ListWriter set(root, "kelo/interface/rsettei/", "Rule presets: 0 panel, button i from {2, 8, 11, ..., 41} (normal, lit, on), 44 description frame");
    Image panel = Frame(576, 176, {14, 22, 50}, 200, {120, 150, 210});
    const Mask cap = TextMask("ルールを選んでください", 14, 1, true);
    Letter(panel, cap, 214, 150, {220, 230, 255}, {190, 200, 240});
    set.Put(0, "panel.zpx", panel);
    // Button 0 stands apart at 2, the others start at 8 and go up by 3, one entry per look. The
    // last button takes 41 to 43, just below the frame at 44.
    const int bases[13] = {2, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 41};
    const char* const looks[3] = {"", "_lit", "_on"};
    for (int i = 0; i < 13; ++i)
        for (int l = 0; l < 3; ++l) {
            char file[40];
            std::snprintf(file, sizeof file, "preset%02d%s.bmp", i, looks[l]);
            set.Put(bases[i] + l, file, Plate(170, 28, kPresetNames[i], l, kPresetColours[i], 16));
        }
    // The description text is white: a darker frame inside keeps it readable.
    Image frame = Frame(616, 136, {18, 26, 56}, 215, {200, 170, 90});
    frame.RoundRect(8, 7, 118, 129, 6, {0, 0, 0}, 90);
    set.Put(44, "frame.zpx", frame);
    bool ok = set.Finish("rsettei");
    // Written directly because it lies outside the writer's folder; no list is changed for it
    // here.
    ok = ok && WriteBmp(root / "kelo/interface/koumoku/kou46.bmp", Banner(320, 52, "ルール選択", 28));
    return ok;
}

// The rule switches screen.
bool RuleSwitchSet(const fs::path& root) {
    ListWriter set(root, "kelo/interface/rule/", "Rule switches: on 0 / off 30 (kind 0), 33 / 36 (row 3), 42 / 39 (row 20); labels 6-25, 27, 28; 29 title, 45 banner, 46 help bar");
    const char* const looks[3] = {"", "_lit", "_on"};
    // One value's button in three looks: `base` is the entry of the normal look, and lit and on
    // follow at base + 1 and base + 2.
    struct Pair {
        int base;
        const char* stem;
        const char* text;
        Rgb colour;
    };
    const Pair pairs[] = {{0, "on", "有", {200, 70, 60}},      {30, "off", "無", {80, 90, 120}},
                          {33, "on1", "続", {200, 70, 60}},    {36, "off1", "流", {80, 90, 120}},
                          {42, "on3", "無", {200, 70, 60}},    {39, "off3", "有", {80, 90, 120}}};
    // The pair's own colour shows only in the on look; normal and lit share one grey blue, so the
    // chosen value is the one that stands out.
    for (const Pair& p : pairs)
        for (int l = 0; l < 3; ++l)
            set.Put(p.base + l, std::string(p.stem) + looks[l] + ".bmp", Plate(24, 28, p.text, l, l == 2 ? p.colour : Rgb{90, 96, 120}, 16));
    for (int k = 0; k < 22; ++k) {
        // Labels 0 to 19 go to entries 6 to 25, then 20 and 21 to entries 27 and 28. Entry 26 gets
        // no picture and is filled with the spare.
        const int n = k < 20 ? 6 + k : k == 20 ? 27 : 28;
        char file[32];
        std::snprintf(file, sizeof file, "label%02d.bmp", k);
        Image label(160, 28, {0, 0, 0}, 0);
        label.RoundRect(0, 0, 160, 28, 6, {16, 16, 28});
        // Labels 18 and 19 have a grey ground and, below, grey text in place of the blue and
        // white.
        label.RoundRect(2, 2, 158, 26, 5, k == 18 || k == 19 ? Rgb{74, 74, 84} : Rgb{34, 56, 110});
        const Mask m = TextMask(kSwitchLabels[k], 15, 1, true);
        Letter(label, m, 10, (28 - m.h) / 2, k == 18 || k == 19 ? Rgb{200, 200, 200} : Rgb{255, 255, 255},
               {225, 228, 240}, 1, {10, 10, 20});
        set.Put(n, file, label);
    }
    set.Put(29, "title.bmp", Lettering("ルールの詳細", 24, {255, 250, 220}, {250, 210, 120}));
    set.Put(45, "banner.zpx", Frame(380, 48, {120, 30, 40}, 235, kGold));
    set.Put(46, "helpbar.zpx", Frame(640, 32, {10, 14, 30}, 210, {90, 110, 160}));
    return set.Finish("rule");
}

const char* const kTourNames[9] = {"基本ルール杯", "連荘なし杯", "全役一飜杯", "一万点単位杯", "場代総取り杯",
                                   "沈み倍払い杯", "偶然役三飜杯", "単騎倍杯", "親倍杯"};

// The tournament choice and the match screens' titles.
bool TournamentSets(const fs::path& root) {
    ListWriter taikai(root, "kelo/interface/taikai/", "Tournaments: 0 description frame, button i from 1 + 3i (normal, lit, on), 28 button frame, 30 won mark");
    Image frame = Frame(624, 136, {18, 26, 56}, 215, {200, 170, 90});
    frame.RoundRect(6, 6, 118, 128, 6, {0, 0, 0}, 90);
    taikai.Put(0, "frame.zpx", frame);
    const char* const looks[3] = {"", "_lit", "_on"};
    for (int i = 0; i < 9; ++i)
        for (int l = 0; l < 3; ++l) {
            char file[32];
            std::snprintf(file, sizeof file, "tour%d%s.bmp", i, looks[l]);
            // Button 8 in its on look lands on 1 + 24 + 2 = 27, right before the button frame at
            // 28. The fixed text position 38 makes all the names start at the same x.
            taikai.Put(1 + 3 * i + l, file, Plate(208, 32, kTourNames[i], l, kPresetColours[i], 17, 38));
        }
    Image glow(208, 32, {0, 0, 0}, 0);
    glow.RoundRect(0, 0, 208, 32, 8, kGold, 120);
    glow.RoundRect(3, 3, 205, 29, 6, {0, 0, 0}, 0);
    taikai.Put(28, "glow.zpx", glow);
    Image mark(22, 18, {0, 0, 0}, 0);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 22; ++x) {
            // A solid band of rows 6 to 14 carries three points around x 3, 11 and 18. Their half
            // width is (y + 1) / 2 in whole numbers: one pixel wide at row 0 and seven at row 5,
            // which just fits the 22 columns.
            const bool crown = (y >= 6 && y < 15 && x >= 2 && x < 20) ||
                               (y < 6 && (std::abs(x - 3) <= (y + 1) / 2 || std::abs(x - 11) <= (y + 1) / 2 ||
                                          std::abs(x - 18) <= (y + 1) / 2));
            if (crown) mark.Set(x, y, y >= 12 ? Rgb{200, 140, 30} : kGold);
        }
    mark.Disc(11, 10, 2.2, {200, 30, 40});
    taikai.Put(30, "won.zpx", mark);
    bool ok = taikai.Finish("taikai");

    // "koumoku" 16 and 24 join the page captions written by the menus.
    const std::string k = "kelo/interface/koumoku/";
    // The steps run in order and stop at the first failure, so the list is patched only when both
    // banners are on disk.
    ok = ok && WriteBmp(root / (k + "tour.bmp"), Banner(320, 52, "大会選択", 28, {30, 70, 130})) &&
         WriteBmp(root / (k + "result.bmp"), Banner(272, 112, "対局結果", 44, {120, 30, 40})) &&
         PatchList(root, "koumoku", {{16, k + "tour.bmp"}, {24, k + "result.bmp"}});
    return ok;
}

// The caption card.
bool TelopSet(const fs::path& root) {
    ListWriter set(root, "kelo/interface/telop/", "Caption card: 0-8 digits 1-9, 8 also the band, rule names by preset, headings, 23 / 26 / 27 date words, 25 the hint, 28 free play, 29-34 weekdays");
    const Rgb top{255, 255, 255}, bottom{255, 226, 150};
    const char* const digits[9] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
    // Digit d + 1 goes to entry d, so 1 to 8 take entries 0 to 7; entry 8 is set to the band
    // below.
    for (int d = 0; d < 9; ++d)
        if (d != 8) set.Put(d, "digit" + std::to_string(d + 1) + ".bmp", Lettering(digits[d], 40, top, bottom));
    Image band = Frame(352, 176, {8, 10, 24}, 190, {220, 190, 110});
    // A thin gold line across the middle, at half of the height 176, blended so that the band
    // shows through.
    for (int x = 20; x < 332; ++x) band.Blend(x, 88, kGold, 140);
    set.Put(8, "band.zpx", band);
    struct Word {
        int n;
        const char* file;
        const char* text;
        int size;
    };
    // The number in a rule file's name is the preset's index in kPresetNames, while its entry
    // follows the caption card's own order: rule 9 stands at entry 12. Entry 24 is in neither this
    // table nor the calls around it and becomes the spare.
    const Word words[] = {
        {9, "rule1.bmp", "連荘なし杯", 34},     {10, "free.bmp", "フリー対局", 36},   {11, "rule0.bmp", "基本ルール杯", 34},
        {12, "rule9.bmp", "偶然役三飜杯", 34},  {13, "lesson.bmp", "授業", 36},       {14, "practice.bmp", "実戦練習", 36},
        {15, "rule11.bmp", "親倍杯", 34},       {16, "rule10.bmp", "単騎倍杯", 34},   {17, "rule4.bmp", "全役一飜杯", 34},
        {18, "rule8.bmp", "沈み倍払い杯", 34},  {19, "tour.bmp", "大会", 40},         {20, "tourday.bmp", "大会当日", 36},
        {21, "rule7.bmp", "場代総取り杯", 34},  {22, "rule5.bmp", "一万点単位杯", 34}, {23, "dai.bmp", "第", 40},
        {26, "shuu.bmp", "週", 40},             {27, "tsuki.bmp", "月", 40},          {28, "freeplay.bmp", "フリープレイ", 38},
        {29, "mon.bmp", "月曜日", 34},          {30, "tue.bmp", "火曜日", 34},        {31, "wed.bmp", "水曜日", 34},
        {32, "thu.bmp", "木曜日", 34},          {33, "fri.bmp", "金曜日", 34},        {34, "sat.bmp", "土曜日", 34},
    };
    for (const Word& w : words) set.Put(w.n, w.file, Lettering(w.text, w.size, top, bottom));
    set.Put(25, "hint.bmp", Lettering("― クリックで進む ―", 18, {255, 255, 255}, {210, 220, 255}, 1));
    return set.Finish("telop");
}

// The match start screen's captions; 39-41 the talk's opening balloons.
bool StartCaptionSet(const fs::path& root) {
    ListWriter set(root, "kelo/interface/taikyoku/", "Match start: 0-7 entrants, 8-11 and 45 weeks, 12-15 months, 17, match kinds 20-27, 43, 44, rule captions, 39-41 balloons, 42 free play");
    const Rgb top{255, 255, 255}, bottom{255, 226, 150};
    // Eight plates, entry e for entrant e + 1; the number is drawn into the picture.
    for (int e = 0; e < 8; ++e) {
        Image plate(96, 48, {0, 0, 0}, 0);
        plate.RoundRect(0, 0, 96, 48, 10, {16, 16, 28}, 255);
        plate.RoundRect(2, 2, 94, 46, 8, {50, 70, 130});
        const Mask a = TextMask("エントリー", 12, 1, true);
        LetterCentred(plate, a, 48, 4, {220, 230, 255}, {200, 210, 240});
        const Mask n = TextMask(std::to_string(e + 1) + "番", 22, 0, true);
        LetterCentred(plate, n, 48, 20, top, bottom, 1, {16, 16, 28});
        set.Put(e, "entrant" + std::to_string(e + 1) + ".bmp", plate);
    }
    const char* const weeks[5] = {"第１週", "第２週", "第３週", "第４週", "第５週"};
    for (int w = 0; w < 4; ++w) set.Put(8 + w, "week" + std::to_string(w + 1) + ".bmp", Lettering(weeks[w], 32, top, bottom));
    // The fifth week does not fit after the others, since entries 12 to 15 hold the months.
    set.Put(45, "week5.bmp", Lettering(weeks[4], 32, top, bottom));
    const char* const months[4] = {"４月", "５月", "６月", "７月"};
    for (int m = 0; m < 4; ++m) set.Put(12 + m, "month" + std::to_string(m + 4) + ".bmp", Lettering(months[m], 32, top, bottom));
    set.Put(17, "match.bmp", Lettering("対局", 32, top, bottom));
    struct Word {
        int n;
        const char* file;
        const char* text;
    };
    // Rule captions again carry the preset's index in the file name, but at other entries than on
    // the caption card: rule 9 is 29 here and 12 there. The numbers left out, such as 16, 18 and
    // 21, are filled with the spare.
    const Word words[] = {{20, "kind1.bmp", "ランキング戦"},        {22, "kind3.bmp", "決勝大会"},
                          {25, "kind4.bmp", "ペア戦 第１・第２回戦"}, {26, "kind5.bmp", "ペア戦 第３回戦"},
                          {27, "kind6.bmp", "決勝大会 ペア戦"},      {43, "practice.bmp", "練習対局"},
                          {44, "free.bmp", "フリー対局"},           {24, "rule0.bmp", "基本ルール杯"},
                          {19, "rule1.bmp", "連荘なし杯"},          {32, "rule4.bmp", "全役一飜杯"},
                          {37, "rule5.bmp", "一万点単位杯"},        {36, "rule7.bmp", "場代総取り杯"},
                          {34, "rule8.bmp", "沈み倍払い杯"},        {29, "rule9.bmp", "偶然役三飜杯"},
                          {31, "rule10.bmp", "単騎倍杯"},           {30, "rule11.bmp", "親倍杯"}};
    // All of these share one banner size, so unlike the plain lettering their width does not
    // depend on the text.
    for (const Word& w : words) set.Put(w.n, w.file, Banner(500, 64, w.text, 34, {110, 30, 40}));
    set.Put(42, "freeplay.bmp", Lettering("フリープレイ", 30, top, bottom));
    // Only named, not drawn: these pictures lie in another set's folder and have to come from
    // elsewhere.
    for (int b = 0; b < 3; ++b)
        set.Name(39 + b, "kelo/interface/serifu/fukidasi_start" + std::to_string(b + 1) + ".bmp");
    return set.Finish("taikyoku");
}

// The menu screens' backdrop ("bg" 0), unless the set already has pictures of its own.
bool Backdrop(const fs::path& root) {
    const fs::path list = root / "kelo/interface/cfg/bg.txt";
    // The first line that is neither empty nor a comment counts as a picture already there, and
    // the function returns true without drawing. After one good run the backdrop is therefore not
    // drawn again until its entry is removed.
    for (const std::string& line : ReadList(list))
        if (!line.empty() && line[0] != '/') return true;
    Image img(640, 480, {0, 0, 0});
    img.VGradient(0, 0, 640, 480, {24, 40, 86}, {10, 16, 40});
    // A faint grid of dots on every fourth row, 4 apart. Odd rows of the grid start at x 2 and
    // even ones at 0, so the dots are staggered.
    for (int y = 0; y < 480; y += 4)
        for (int x = (y / 4) % 2 * 2; x < 640; x += 4) img.Blend(x, y, {255, 255, 255}, 8);
    const Mask w = TextMask("麻雀", 180, 2, true);
    // The big word is only hinted at: dividing by 12 turns a mask value of 255 into an alpha of
    // 21.
    for (int j = 0; j < w.h; ++j)
        for (int i = 0; i < w.w; ++i) img.Blend(150 + i, 120 + j, {140, 170, 255}, w.At(i, j) / 12);
    const std::string name = "kelo/interface/bg/menu.bmp";
    return WriteBmp(root / name, img) && WriteList(list, {"// Backgrounds: 0 the menu screens'", name});
}

}  // namespace

// Runs the sets one after another and stops at the first that fails; what was written before stays
// on disk. Returns 0 or 1.
int WriteRulePictures(const std::string& root_text) {
    const fs::path root = root_text;
    bool ok = Backdrop(root) && RulePresetSet(root) && RuleSwitchSet(root) && TournamentSets(root) && TelopSet(root) &&
              StartCaptionSet(root);
    // The OK button, "common" 16-18.
    const char* const looks[3] = {"", "_lit", "_on"};
    std::vector<std::pair<int, std::string>> ok_button;
    for (int l = 0; l < 3; ++l) {
        const std::string name = std::string("kelo/interface/common/ok") + looks[l] + ".bmp";
        ok = ok && WriteBmp(root / name, Plate(64, 32, "ＯＫ", l, {40, 110, 200}, 16));
        // Looks 0 to 2 go to entries 16 to 18. The names are gathered even after a failed write,
        // but the patch below is then skipped.
        ok_button.push_back({16 + l, name});
    }
    // Patched and not written whole, because \"common\" also holds entries from other writers.
    ok = ok && PatchList(root, "common", ok_button);
    return ok ? 0 : 1;
}
