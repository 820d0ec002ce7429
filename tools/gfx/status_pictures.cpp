// The status, trust and statistics pictures, drawn by program with lettering in the IPA fonts.
#include "status_pictures.h"

#include <filesystem>
#include <string>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"
#include "scenes/training/status.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_painter;
using namespace sample_files;

// Paints plates, labels, bars and digits and files each under a fixed entry number in one of
// several picture lists. The work goes through List: it is opened for one list, Put saves a
// picture and records its path, and Finish writes the list itself, so leaving out Finish loses the
// entries. Plate and Word do nearly all the lettering, and MenuButton builds on Plate. Some lists
// are started anew, others are read and extended so that entries from elsewhere survive.
// WriteStatusPictures runs the three groups in turn and reports failure if one of them fails.
const Rgb kWhite = {255, 255, 255};
const Rgb kInk = {24, 28, 52};
const Rgb kGold = {232, 196, 96};
const Rgb kNavy = {34, 56, 110};

// A list written entry by entry; entries never set are the spare picture.
class List {
public:
    // With `fresh` the old list is ignored and its entries are dropped; without it the current
    // lines are loaded and only the numbers passed to Put change.
    List(const fs::path& root, const std::string& name, const std::string& folder, bool fresh)
        : root_(root), name_(name), folder_(folder) {
        if (!fresh) lines_ = ReadList(Path());
        // A list read as empty gets the same heading line as a fresh one, so the entries always
        // have a line before them.
        if (lines_.empty()) lines_.push_back("// " + name);
    }
    // The extension in `file` and the `zpx` flag are given separately and must agree, since only
    // the flag chooses the format.
    void Put(int n, const std::string& file, const Image& img, bool zpx = false) {
        const std::string rel = folder_ + file;
        // A failure sticks: after it no further picture of this list is written.
        ok_ = ok_ && (zpx ? WriteZpx(root_ / rel, img) : WriteBmp(root_ / rel, img));
        // The entry is recorded even after a failure, which does no harm because Finish then
        // leaves the list file untouched.
        SetEntry(lines_, n, rel, spare_);
    }
    // Has to be called once all pictures are put, as no destructor writes the list. The result
    // covers every earlier Put as well.
    bool Finish() {
        Image s(8, 8, {0, 255, 0});
        // The spare must exist on disk before a list that may name it is written. All lists share
        // this one file, so each Finish writes it again with the same content.
        ok_ = ok_ && WriteBmp(root_ / spare_, s);
        return ok_ && WriteList(Path(), lines_);
    }

private:
    // Lists all live in the cfg folder, whatever folder their pictures go to.
    fs::path Path() const { return root_ / "kelo/interface/cfg" / (name_ + ".txt"); }
    fs::path root_;
    std::string name_, folder_;
    std::string spare_ = "kelo/interface/status/spare.bmp";
    std::vector<std::string> lines_;
    // Becomes false at the first write that fails and is never set back.
    bool ok_ = true;
};

// A plate with its text centred (or from text_x).
Image Plate(int w, int h, const std::string& text, int size, Rgb colour, int text_x = -1) {
    Image img(w, h, {0, 0, 0}, 0);
    // Three nested shapes make the plate: a lighter rim of 2 pixels, the face, and a slightly
    // lighter upper half as a shine. They have to be drawn from the outside in.
    img.RoundRect(0, 0, w, h, 6, Mix(colour, kWhite, 0.45));
    img.RoundRect(2, 2, w - 2, h - 2, 5, colour);
    img.RoundRect(3, 3, w - 3, h / 2, 4, Mix(colour, kWhite, 0.18));
    if (!text.empty()) {
        const Mask m = TextMask(text, size, 1, true);
        const int y = (h - m.h) / 2;
        // Any negative text_x means centred. A fixed start such as 10 keeps a column of plates
        // with different text aligned on the left.
        if (text_x < 0)
            LetterCentred(img, m, w / 2, y, kWhite, {230, 232, 245}, 1, Mix(colour, {0, 0, 0}, 0.5));
        else
            Letter(img, m, text_x, y, kWhite, {230, 232, 245}, 1, Mix(colour, {0, 0, 0}, 0.5));
    }
    return img;
}

// Lettering alone on a transparent ground.
Image Word(const std::string& text, int size, Rgb top, Rgb bottom, int w = 0, int h = 0) {
    const Mask m = TextMask(text, size, 1, true);
    // A width or height of 0 is taken from the lettering plus 4, which leaves 2 pixels on each
    // side for the outline. Given sizes are used as they are, and the text still starts at x = 2
    // and is centred only vertically.
    Image img(w > 0 ? w : m.w + 4, h > 0 ? h : m.h + 4, {0, 0, 0}, 0);
    Letter(img, m, 2, (img.h - m.h) / 2, top, bottom, 1, kInk);
    return img;
}

// Menu button looks by image offset: 0 under the pointer, 1 normal, 2 chosen.
Image MenuButton(int w, const std::string& text, int look, Rgb colour) {
    // Look 0 is lightened and look 2 shifted towards orange, both from the button's own colour, so
    // groups stay recognisable in all three looks.
    const Rgb face = look == 0 ? Mix(colour, kWhite, 0.3) : look == 2 ? Mix(colour, {250, 190, 60}, 0.6) : colour;
    return Plate(w, 32, text, 15, face);
}

// The number is both the entry in the "kojin" list and part of the file name, so it must be unique
// across this table and the other entries of that list. The text need not be: two labels here read
// the same under 38 and 56.
const std::vector<std::pair<int, const char*>> kRowLabels = {
    {222, "+10000点以上"}, {223, "+0〜9900点"}, {225, "-100〜-10000点"}, {224, "-10000点未満"},
    {33, "+5000点以上"},   {34, "+0〜4900点"},  {35, "-100〜-5000点"},  {36, "-5000点未満"},
    {37, "和了"},          {39, "放銃"},        {38, "流局"},           {40, "その他"},
    {41, "リーチ"},        {42, "鳴き"},        {43, "リーチ聴牌"},     {45, "聴牌"},
    {44, "ノーテン"},      {46, "6回以上"},     {47, "4〜5回"},         {48, "2〜3回"},
    {49, "0〜1回"},        {50, "7巡目以内"},   {51, "8〜13巡目"},      {52, "14巡目以降"},
    {53, "ツモ和了"},      {54, "ロン和了"},    {55, "他家和了"},       {56, "流局"},
    {57, "16000点以上"},   {58, "8000点以上"},  {59, "8000点未満"},     {60, "リーチ者へ"},
    {61, "門前手へ"},      {62, "副露手へ"},    {63, "リーチ中"},       {64, "聴牌中"},
    {65, "ノーテン"},      {66, "門前"},        {67, "ツモ"},           {68, "ロン"},
    {69, "4副露"},         {70, "3副露"},       {71, "2副露"},          {72, "1副露"},
};

// These numbers are entries of "kojin" too, unlike the engine ids in the next table. Gaps are
// allowed: 189 and 197 are set nowhere and become the spare picture.
const std::vector<std::pair<int, const char*>> kYakuLabels = {
    {177, "リーチ"},   {172, "ツモ"},     {174, "タンヤオ"},     {173, "平和"},     {176, "一盃口"},
    {175, "翻牌"},     {180, "河底自模"}, {181, "河底撈魚"},     {179, "嶺上開花"}, {221, "イッパツ"},
    {229, "ドラ"},     {178, "槍槓"},     {186, "三色同順"},     {185, "一気通貫"}, {190, "三色同刻"},
    {187, "三暗刻"},   {191, "三槓子"},   {195, "小三元"},       {184, "対々和"},   {183, "チャンタ"},
    {196, "混老頭"},   {182, "七対子"},   {188, "ダブリー"},     {192, "二盃口"},   {193, "混一色"},
    {194, "ジュンチャン"}, {198, "清一色"}, {210, "人和"},       {208, "天和"},     {209, "地和"},
    {201, "四暗刻"},   {202, "大三元"},   {205, "字一色"},       {199, "緑一色"},   {200, "国士無双"},
    {207, "四槓子"},   {203, "小四喜"},   {206, "清老頭"},       {211, "九連宝燈"}, {204, "大四喜"},
    {212, "大車輪"},
};

// Engine yaku ids with names, for the favourite-yaku pictures.
const std::vector<std::pair<int, const char*>> kYakuNames = {
    {0, "ダブリー"},  {1, "リーチ"},     {2, "イッパツ"},   {3, "ツモ"},     {4, "平和"},     {5, "翻牌"},
    {10, "タンヤオ"}, {11, "一盃口"},    {12, "嶺上開花"},  {13, "河底自模"}, {14, "河底撈魚"}, {15, "槍槓"},
    {16, "チャンタ"}, {17, "混老頭"},    {18, "一気通貫"},  {19, "対々和"},   {20, "三暗刻"},   {22, "三槓子"},
    {23, "七対子"},   {24, "三色同順"},  {25, "三色同刻"},  {26, "小三元"},   {27, "ジュンチャン"}, {28, "混一色"},
    {29, "二盃口"},   {31, "清一色"},    {32, "字一色"},    {33, "緑一色"},   {34, "九連宝燈"}, {35, "四暗刻"},
    {36, "四槓子"},   {37, "大三元"},    {38, "大四喜"},    {39, "小四喜"},   {40, "清老頭"},   {41, "天和"},
    {42, "地和"},     {43, "人和"},      {44, "国士無双"},  {46, "大車輪"},   {47, "ドラ"},     {48, "裏ドラ"},
};

// Indexed by bar row; a legend and its segment take the same colour.
const Rgb kSegments[4] = {{220, 80, 70}, {70, 150, 220}, {90, 190, 100}, {230, 190, 60}};

bool Kojin(const fs::path& root) {
    // Started fresh, so everything the list should hold has to be put in this function.
    List k(root, "kojin", "kelo/interface/kojin/", true);
    // Legends and bar segments of rows 0-3.
    const int legend[4] = {0, 15, 22, 1}, segment[4] = {2, 4, 5, 3};
    // The two arrays tie row f to entry numbers that follow no pattern: row 2 has its legend at 22
    // and its segment at 5, both in the third colour.
    for (int f = 0; f < 4; ++f) {
        Image l(32, 24, {0, 0, 0}, 0);
        l.RoundRect(0, 0, 32, 24, 5, kWhite);
        // The coloured field is inset by 2, leaving a white rim.
        l.RoundRect(2, 2, 30, 22, 4, kSegments[f]);
        k.Put(legend[f], "legend" + std::to_string(f) + ".zpx", l, true);
        Image s(560, 32, kSegments[f]);
        s.VGradient(0, 0, 560, 32, Mix(kSegments[f], kWhite, 0.35), Mix(kSegments[f], {0, 0, 0}, 0.2));
        k.Put(segment[f], "segment" + std::to_string(f) + ".bmp", s);
    }
    k.Put(6, "games.bmp", Plate(160, 28, "対局数", 16, kNavy));
    k.Put(7, "extra.bmp", Plate(160, 28, "平均", 16, {110, 60, 130}));
    for (int d = 0; d < 10; ++d)
        k.Put(23 + d, "d" + std::to_string(d) + ".zpx", Word(std::to_string(d), 17, kWhite, {255, 230, 160}, 16, 22), true);
    // Point and minus use the same 16 x 22 cell as the digits, so a number can be set with one
    // step per character.
    k.Put(226, "point.zpx", Word(".", 17, kWhite, {255, 230, 160}, 16, 22), true);
    k.Put(228, "minus.zpx", Word("-", 17, kWhite, {255, 230, 160}, 16, 22), true);
    k.Put(227, "games_unit.zpx", Word("戦", 16, kWhite, {230, 230, 240}, 24, 22), true);
    k.Put(73, "place_unit.zpx", Word("位", 16, kWhite, {230, 230, 240}, 24, 22), true);
    k.Put(74, "percent.zpx", Word("%", 16, kWhite, {230, 230, 240}, 24, 22), true);
    // Width 0 lets each label be as wide as its text, while the common height of 22 matches the
    // digits.
    for (const auto& [n, text] : kRowLabels)
        k.Put(n, "label" + std::to_string(n) + ".zpx", Word(text, 15, kWhite, {225, 230, 245}, 0, 22), true);
    // Text starts at 10 instead of being centred, so the names line up when stacked.
    for (const auto& [n, text] : kYakuLabels)
        k.Put(n, "yaku" + std::to_string(n) + ".bmp", Plate(200, 30, text, 16, {40, 90, 70}, 10));
    k.Put(171, "times.zpx", Word("×", 18, kWhite, {230, 230, 240}, 24, 30), true);
    // The frame has the segments' size of 560 x 32, so both can be drawn at the same position.
    Image frame(560, 32, {0, 0, 0}, 0);
    frame.RoundRect(0, 0, 560, 32, 4, {200, 205, 220});
    frame.RoundRect(2, 2, 558, 30, 3, {30, 34, 56});
    k.Put(230, "bar_frame.bmp", frame);
    Image shadow(88, 32, {0, 0, 0}, 0);
    // A half-transparent black shape of 88 x 32, the size of the menu buttons.
    shadow.RoundRect(0, 0, 88, 32, 6, {0, 0, 0}, 110);
    k.Put(214, "shadow.zpx", shadow, true);
    // The menu: first, second and third levels, three looks each.
    struct Item {
        // First of three consecutive entries, one per look, so bases must be at least 3 apart.
        int base;
        const char* text;
        Rgb colour;
    };
    const Item items[] = {
        {75, "成績", {40, 90, 170}},     {78, "和了役", {170, 70, 60}}, {81, "放銃役", {70, 120, 70}},
        {84, "能力", {120, 70, 150}},    {87, "総合", {40, 90, 170}},   {90, "リーチ", {40, 90, 170}},
        {93, "放銃", {40, 90, 170}},     {96, "和了", {40, 90, 170}},   {99, "鳴き", {40, 90, 170}},
        {102, "1-2飜", {150, 80, 60}},   {105, "3-4飜", {150, 80, 60}}, {108, "5-6飜", {150, 80, 60}},
        {111, "役満", {150, 80, 60}},    {114, "収支", {50, 110, 150}}, {117, "順位", {50, 110, 150}},
        {120, "南入時", {50, 110, 150}}, {123, "局結果", {50, 110, 150}}, {126, "宣言", {50, 110, 150}},
        {129, "流局時", {50, 110, 150}}, {132, "回数", {50, 110, 150}}, {135, "巡目", {50, 110, 150}},
        {215, "結果", {50, 110, 150}},   {138, "回数", {50, 110, 150}}, {141, "打点", {50, 110, 150}},
        {144, "相手", {50, 110, 150}},   {147, "状態", {50, 110, 150}}, {150, "回数", {50, 110, 150}},
        {153, "打点", {50, 110, 150}},   {156, "手役", {50, 110, 150}}, {159, "ツモ/ロン", {50, 110, 150}},
        {162, "連続", {50, 110, 150}},   {165, "副露数", {50, 110, 150}}, {168, "巡目", {50, 110, 150}},
        {218, "結果", {50, 110, 150}},
    };
    // Entry base + look follows MenuButton's numbering: base 75 gives 75 under the pointer, 76
    // normal and 77 chosen.
    for (const Item& it : items)
        for (int look = 0; look < 3; ++look)
            k.Put(it.base + look, "menu" + std::to_string(it.base + look) + ".bmp", MenuButton(88, it.text, look, it.colour));
    return k.Finish();
}

bool StatusAdditions(const fs::path& root) {
    // Opened without `fresh`, so the entries of this list not named below stay as they were.
    List s(root, "status", "kelo/interface/status/", false);
    s.Put(24, "bar_frame.bmp", Plate(208, 22, "", 12, {30, 34, 56}));
    Image range(200, 14, {0, 0, 0}, 0);
    range.VGradient(0, 0, 200, 14, {120, 220, 140}, {40, 150, 70});
    s.Put(26, "range.bmp", range);
    s.Put(25, "abilities.bmp", Plate(232, 30, "能力", 17, {40, 60, 140}));
    s.Put(29, "titles.bmp", Plate(144, 30, "優勝大会", 17, {140, 90, 30}));
    const char* tabs[2] = {"個人", "ペア"};
    // Tabs take 30 to 33: the tab picks the pair and the look the one within it, so tab 1 with
    // look 1 is 33.
    for (int t = 0; t < 2; ++t)
        for (int look = 0; look < 2; ++look)
            s.Put(30 + 2 * t + look, "tab" + std::to_string(t) + std::to_string(look) + ".bmp",
                  Plate(64, 24, tabs[t], 14, look ? Rgb{200, 120, 40} : Rgb{80, 86, 110}));
    s.Put(34, "yaku_title.bmp", Plate(208, 30, "得意役", 17, {40, 110, 80}));
    const char* nums[3] = {"１", "２", "３"};
    for (int i = 0; i < 3; ++i) s.Put(35 + i, "slot_no" + std::to_string(i) + ".bmp", Plate(56, 28, nums[i], 16, {40, 110, 80}));
    s.Put(38, "slot_open.bmp", Plate(160, 28, "", 12, {28, 60, 48}));
    s.Put(57, "slot_closed.bmp", Plate(160, 28, "未修得", 14, {70, 70, 78}));
    // The plate is made without text because its two pieces of lettering need places of their own;
    // they are added by hand before it is stored.
    Image next = Plate(112, 48, "", 12, {110, 60, 130});
    const Mask m = TextMask("次のレベルまで", 13, 1, true);
    Letter(next, m, 6, 3, kWhite, {235, 235, 245}, 1, kInk);
    const Mask pt = TextMask("点", 14, 1, true);
    Letter(next, pt, 52, 23, kWhite, {235, 235, 245}, 1, kInk);
    s.Put(51, "next_level.bmp", next);
    bool ok = s.Finish();

    List y(root, "status_yaku", "kelo/interface/status_yaku/", true);
    // Marks the picture numbers already taken, so that each is drawn once.
    std::vector<bool> done(64, false);
    for (const auto& [id, name] : kYakuNames) {
        const int p = CLoadCacheListenerYakuS::Translate(id);
        // Ids with no picture number in 0..63 are skipped. If two ids translate to one number, the
        // earlier in the table gives the name.
        if (p < 0 || p >= 64 || done[size_t(p)]) continue;
        done[size_t(p)] = true;
        y.Put(p, "yaku" + std::to_string(p) + ".bmp", Plate(160, 28, name, 15, {40, 90, 70}, 10));
    }
    // Finish stands before `ok` so that it runs even when an earlier list failed; the other way
    // round, && would skip it and this list would not be written.
    ok = y.Finish() && ok;

    List t(root, "taikai", "kelo/interface/taikai/", false);
    t.Put(29, "no_title.bmp", Plate(208, 32, "―", 16, {60, 62, 76}));
    ok = t.Finish() && ok;

    List k(root, "koumoku", "kelo/interface/koumoku/", false);
    k.Put(17, "chara_data.bmp", Plate(224, 52, "雀士データ", 28, {30, 70, 130}));
    k.Put(18, "trust.bmp", Plate(224, 52, "信頼度", 28, {40, 120, 80}));
    ok = k.Finish() && ok;

    List c(root, "common", "kelo/interface/common/", false);
    const char* arrows[2][2] = {{"▲", "▲"}, {"▼", "▼"}};
    // Up arrows take entries 9 and 10 and down arrows 13 and 14, the lit one second in each pair.
    // Other entries of the list are kept.
    for (int a = 0; a < 2; ++a)
        for (int lit = 0; lit < 2; ++lit)
            c.Put((a == 0 ? 9 : 13) + lit, std::string("scroll") + (a == 0 ? "_up" : "_down") + (lit ? "_lit" : "") + ".bmp",
                  Plate(48, 40, arrows[a][lit], 20, lit ? Rgb{70, 120, 200} : Rgb{40, 70, 140}));
    return c.Finish() && ok;
}

bool TrustSets(const fs::path& root) {
    List s(root, "sinrai", "kelo/interface/sinrai/", true);
    Image row(280, 144, {0, 0, 0}, 0);
    // A gold shape with a dark one inset by 3 leaves a gold frame; both are slightly transparent,
    // so the background shows through.
    row.RoundRect(0, 0, 280, 144, 10, kGold, 220);
    row.RoundRect(3, 3, 277, 141, 8, {20, 28, 56}, 225);
    s.Put(0, "row.zpx", row, true);
    bool ok = s.Finish();
    List j(root, "jyun", "kelo/interface/jyun/", true);
    // Ranks count from 1 and entries from 0, so rank 1 is entry 0 and rank 8 entry 7. First place
    // alone is gold.
    for (int r = 1; r <= 8; ++r)
        j.Put(r - 1, "rank" + std::to_string(r) + ".zpx",
              Word(std::to_string(r) + "位", 30, r == 1 ? kGold : kWhite, r == 1 ? Rgb{220, 150, 40} : Rgb{200, 210, 230}, 96, 44),
              true);
    return j.Finish() && ok;
}

}  // namespace

int WriteStatusPictures(const std::string& root_name) {
    const fs::path root(root_name);
    // The groups run in this order and a failed one stops those after it, whereas the lists inside
    // StatusAdditions and TrustSets are each still finished.
    const bool ok = Kojin(root) && StatusAdditions(root) && TrustSets(root);
    return ok ? 0 : 1;
}
