/*
 * Paints the quiz mode's pictures and writes them with the lists that name them. Small painters
 * return panels, lettering, buttons, time-bar strips and judgement marks; GsidouSet hands them to
 * a Set, which saves each picture, collects its list entry and writes the whole gsidou list at the
 * end. WriteQuizPictures then makes the result screen's panels and adds them to the shared save
 * and koumoku lists, where a picture already named is kept. A failed write stops the later ones
 * and gives the result 1.
 */
#include "quiz_pictures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_files;
using namespace sample_painter;

const Rgb kInk{16, 18, 30}, kGold{236, 196, 90}, kCream{255, 248, 226};

// A translucent dark panel with a gold rim.
Image Panel(int w, int h, int alpha = 200) {
    // alpha changes only the dark face; the gold rim has its own fixed value.
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, 12, kGold, 235);
    img.RoundRect(3, 3, w - 3, h - 3, 10, {14, 22, 44}, alpha);
    return img;
}

// Lettering on nothing, outlined.
Image Lettering(const std::string& text, int size, Rgb top, Rgb bottom, int pad = 4) {
    // The picture takes its size from the text, with pad pixels on each side as room for the
    // outline; too small a pad would cut the outline off.
    const Mask m = TextMask(text, size, 0, true);
    Image img(m.w + 2 * pad, m.h + 2 * pad, {0, 0, 0}, 0);
    Letter(img, m, pad, pad, top, bottom, 3, kInk, 2);
    return img;
}

// A panel with a heading and a second line, both centred.
Image Message(int w, int h, const std::string& head, const std::string& line) {
    Image img = Panel(w, h, 225);
    const Mask a = TextMask(head, 34, 0, true), b = TextMask(line, 20, 1, true);
    // Both lines are placed from the middle: the heading's mask ends 2 pixels below it and the
    // second line starts 12 below, so 10 pixels lie between them whatever the heading's height.
    LetterCentred(img, a, w / 2, h / 2 - a.h + 2, {255, 255, 255}, {255, 226, 150}, 2, kInk, 2);
    LetterCentred(img, b, w / 2, h / 2 + 12, kCream, {230, 230, 240}, 1, kInk);
    return img;
}

// A level button: look 0 lit, 1 normal, 2 pressed.
Image LevelButton(const std::string& label, const std::string& note, Rgb colour, int look) {
    const int w = 144, h = 88;
    Image img(w, h, {0, 0, 0}, 0);
    // Looks are numbered as for the main menu's buttons, lit first. The loop in GsidouSet relies
    // on this order for its entry numbers and file names.
    const Rgb face = look == 0 ? Mix(colour, {255, 255, 255}, 0.3) : look == 2 ? Mix(colour, {0, 0, 0}, 0.3) : colour;
    img.RoundRect(0, 0, w, h, 12, look == 0 ? Rgb{255, 220, 90} : Rgb{240, 240, 248});
    img.RoundRect(3, 3, w - 3, h - 3, 10, kInk);
    for (int y = 5; y < h - 5; ++y) {
        const Rgb c = Mix(Mix(face, {255, 255, 255}, 0.25), Mix(face, {0, 0, 0}, 0.3), double(y) / h);
        img.Fill(6, y, w - 6, y + 1, c);
    }
    const Mask m = TextMask(label, 32, 0, true), n = TextMask(note, 14, 1, true);
    LetterCentred(img, m, w / 2, 12, {255, 255, 255}, {236, 240, 255}, 2, kInk, 2);
    LetterCentred(img, n, w / 2, 58, {255, 240, 190}, {250, 225, 160}, 1, kInk);
    return img;
}

// A time-bar strip, w x h, light (remaining) or dark (used up), with notches.
Image Strip(int w, int h, bool remaining) {
    Image img(w, h, {0, 0, 0}, 255);
    const Rgb a = remaining ? Rgb{250, 210, 60} : Rgb{60, 64, 76}, b = remaining ? Rgb{230, 120, 30} : Rgb{36, 38, 46};
    // The longer side decides the direction: shading runs across the strip and the notches are
    // spaced along it.
    const bool upright = h > w;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Divides by the short side less one so that t reaches 1 on the last pixel; that side
            // must therefore be at least 2 pixels.
            const double t = upright ? double(x) / (w - 1) : double(y) / (h - 1);
            // Measures the distance to the nearer long edge. On a strip 24 wide, pixels 0 to 4 and
            // 19 to 23 lie below 0.2 and are lightened, but only on the remaining part.
            const double edge = std::min(t, 1.0 - t);
            img.Set(x, y, Mix(Mix(a, b, t), {255, 255, 255}, edge < 0.2 && remaining ? 0.25 : 0.0));
        }
    // A notch every 24 pixels, starting after the first 24: a length of 464 gets 19 of them, the
    // last at 456.
    for (int i = 24; i < (upright ? h : w); i += 24)
        for (int k = 0; k < (upright ? w : h); ++k) img.Set(upright ? k : i, upright ? i : k, Mix(a, kInk, 0.5));
    // The dark border is drawn last so that it covers the ends of the notches.
    img.Fill(0, 0, w, 1, kInk);
    img.Fill(0, h - 1, w, h, kInk);
    img.Fill(0, 0, 1, h, kInk);
    img.Fill(w - 1, 0, w, h, kInk);
    return img;
}

// The judgement over the whole screen: a red ring or a blue cross with its word.
Image Mark(bool right) {
    Image img(640, 480, {0, 0, 0}, 0);
    if (right) {
        // The wider white ring goes first, and the red one is laid over it.
        img.Ring(320, 168, 112, 30, {255, 255, 255}, 230);
        img.Ring(320, 168, 106, 18, {220, 40, 40}, 240);
    } else {
        // Two bars of 24 pixels crossing at the centre.
        for (int y = 60; y < 276; ++y)
            for (int x = 212; x < 428; ++x) {
                // u and v are the pixel's distances from the two diagonals through (320, 168);
                // 1.4142 is the square root of 2. Pixel (330, 168) is about 7.1 from both and
                // turns blue, while (340, 168) is about 14.1 away and falls in the white edge.
                const double u = std::abs((x - 320) - (y - 168)) / 1.4142, v = std::abs((x - 320) + (y - 168)) / 1.4142;
                if (u < 14 || v < 14) img.Blend(x, y, {40, 80, 220}, 240);
                else if (u < 18 || v < 18) img.Blend(x, y, {255, 255, 255}, 230);
            }
    }
    const Mask m = TextMask(right ? "正解！" : "不正解…", 44, 0, true);
    LetterCentred(img, m, 320, 250, right ? Rgb{255, 240, 200} : Rgb{220, 235, 255}, right ? Rgb{255, 170, 90} : Rgb{140, 180, 255},
                  3, kInk, 3);
    return img;
}

// Entry-numbered list writer for one folder.
class Set {
public:
    // The folder is joined to file names as plain text, so it has to end in a slash. Call Put for
    // the pictures first and Finish once at the end.
    Set(const fs::path& root, std::string folder) : root_(root), folder_(std::move(folder)) {}
    void Put(int n, const std::string& file, const Image& img) {
        const std::string name = folder_ + file;
        // The ending of the file name picks the format. Once a write has failed, ok_ stays false
        // and later pictures are skipped.
        ok_ = ok_ && (file.ends_with(".zpx") ? WriteZpx(root_ / name, img) : WriteBmp(root_ / name, img));
        SetEntry(lines_, n, name, folder_ + "spare.bmp");
    }
    bool Finish(const std::string& list, const std::string& comment) {
        // Put already names spare.bmp as the filler, so the file itself has to be made here before
        // the list is saved.
        Image spare(8, 8, {0, 255, 0});
        ok_ = ok_ && WriteBmp(root_ / (folder_ + "spare.bmp"), spare);
        lines_.insert(lines_.begin(), "// " + comment);
        // The list starts from nothing and replaces the one on disk, but only if all pictures were
        // written.
        return ok_ && WriteList(root_ / "kelo/interface/cfg" / (list + ".txt"), lines_);
    }

private:
    fs::path root_;
    std::string folder_;
    std::vector<std::string> lines_;
    bool ok_ = true;
};

bool GsidouSet(const fs::path& root) {
    Set set(root, "kelo/interface/gsidou/");
    // Digits sit at the entry of their own value. Entries 10 and 11 get no picture here.
    for (int d = 0; d < 10; ++d) set.Put(d, "d" + std::to_string(d) + ".zpx", Lettering(std::to_string(d), 32, kCream, {255, 200, 110}));
    set.Put(12, "frame_q.zpx", Panel(560, 288, 190));
    set.Put(13, "frame_a.zpx", Panel(544, 136, 190));
    set.Put(14, "label.zpx", Lettering("問", 30, {255, 255, 255}, {190, 220, 255}));
    // Used and remaining strips have equal sizes side by side (15 with 18, 16 with 19, 17 with
    // 20), so one can be drawn over the other as time runs out.
    set.Put(15, "used_l.bmp", Strip(24, 464, false));
    set.Put(16, "used_b.bmp", Strip(624, 24, false));
    set.Put(17, "used_r.bmp", Strip(24, 464, false));
    set.Put(18, "left_l.bmp", Strip(24, 464, true));
    set.Put(19, "left_b.bmp", Strip(624, 24, true));
    set.Put(20, "left_r.bmp", Strip(24, 464, true));
    set.Put(21, "right.zpx", Mark(true));
    set.Put(22, "wrong.zpx", Mark(false));
    Image caption = Panel(360, 52, 230);
    const Mask c = TextMask("麻雀クイズ　レベル選択", 26, 0, true);
    LetterCentred(caption, c, 180, (52 - c.h) / 2, {255, 255, 255}, {255, 226, 150}, 2, kInk, 2);
    set.Put(23, "caption.zpx", caption);
    const char* const labels[3] = {"初級", "中級", "上級"};
    const char* const notes[3] = {"基本問題", "待ち牌・何切る", "得点計算まで"};
    const Rgb colours[3] = {{40, 140, 90}, {40, 100, 180}, {170, 50, 60}};
    // File name endings in the order of LevelButton's looks: level 1 pressed is entry 24 + 3 + 2 =
    // 29, level1_on.zpx.
    const char* const looks[3] = {"_lit", "", "_on"};
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l)
            set.Put(24 + 3 * k + l, "level" + std::to_string(k) + looks[l] + ".zpx", LevelButton(labels[k], notes[k], colours[k], l));
    // Same size and corner radius as LevelButton; change them together.
    Image shadow(144, 88, {0, 0, 0}, 0);
    shadow.RoundRect(0, 0, 144, 88, 12, {0, 0, 0}, 120);
    set.Put(33, "shadow.zpx", shadow);
    set.Put(34, "ready.zpx", Message(496, 128, "授業を始めます", "クリックすると第1問が出題されます"));
    set.Put(35, "end.zpx", Message(496, 128, "授業終了", "クリックで結果発表へ"));
    const char* const numbers[4] = {"１番", "２番", "３番", "４番"};
    for (int k = 0; k < 4; ++k) {
        Image b(240, 48, {0, 0, 0}, 0);
        // A rim and a see-through face, so that the highlight of the chosen slot shows.
        b.RoundRect(0, 0, 240, 48, 10, kGold, 230);
        b.RoundRect(3, 3, 237, 45, 8, {0, 0, 0}, 0);
        // Gives the whole inner rectangle, corners included, one even alpha of 90.
        for (int y = 3; y < 45; ++y)
            for (int x = 3; x < 237; ++x) b.Set(x, y, {30, 60, 120}, 90);
        const Mask m = TextMask(numbers[k], 24, 0, true);
        LetterCentred(b, m, 120, (48 - m.h) / 2, {255, 255, 255}, {220, 232, 255}, 2, kInk);
        // Entries count from 36 with k = 0, file names from 1: answer1.zpx is entry 36.
        set.Put(36 + k, "answer" + std::to_string(k + 1) + ".zpx", b);
    }
    return set.Finish("gsidou", "Quiz: 0-9 digits, 12-13 frames, 14 label, 15-20 time bar, 21-22 marks, 23 caption, "
                                "24-32 level buttons, 33 shadow, 34 ready, 35 end, 36-39 answer buttons");
}

// Entry n of a list := name, unless the list names a picture there already.
bool AddEntry(const fs::path& root, const std::string& list, int n, const std::string& name) {
    const fs::path p = root / "kelo/interface/cfg" / (list + ".txt");
    std::vector<std::string> lines = ReadList(p);
    if (lines.empty()) lines.push_back("// " + list);
    // Counts real entries only, from 0, skipping blank and comment lines, so n does not depend on
    // headings.
    int entry = 0;
    for (const std::string& l : lines) {
        if (l.empty() || l.rfind("//", 0) == 0) continue;
        // A picture already at entry n is kept and the file is not written at all. If the entry is
        // missing or its path contains "spare", the loop runs on and the entry is set below.
        if (entry++ == n && l.find("spare") == std::string::npos) return true;
    }
    SetEntry(lines, n, name, "kelo/interface/common/spare.bmp");
    return WriteList(p, lines);
}

}  // namespace

int WriteQuizPictures(const std::string& root_text) {
    const fs::path root = root_text;
    bool ok = GsidouSet(root);
    const std::string q = "kelo/interface/gsidou/";
    Image face = Panel(496, 144, 210);
    face.RoundRect(6, 6, 120, 138, 8, {255, 255, 255}, 60);
    Image score = Panel(464, 96, 210);
    const Mask now = TextMask("今回の得点", 16, 1, true), best = TextMask("最高得点", 16, 1, true);
    Letter(score, now, 12, 6, kCream, {240, 220, 170}, 1, kInk);
    Letter(score, best, 236, 6, kCream, {240, 220, 170}, 1, kInk);
    // A gold divider between the two score columns, whose headings start at 12 and 236.
    score.Fill(224, 10, 226, 86, kGold);
    Image caption = Panel(300, 52, 230);
    const Mask c = TextMask("クイズ結果", 28, 0, true);
    LetterCentred(caption, c, 150, (52 - c.h) / 2, {255, 255, 255}, {255, 226, 150}, 2, kInk, 2);
    // The pictures come before the list entries that name them, so a failed write leaves no new
    // entry without its file. Entry 35 lies just past the 35 entries that WriteMenuPictures writes
    // to koumoku, and that function builds the list afresh, so it has to run before this one.
    ok = ok && WriteZpx(root / (q + "panel_face.zpx"), face) && WriteZpx(root / (q + "panel_score.zpx"), score) &&
         WriteZpx(root / (q + "result_caption.zpx"), caption) && AddEntry(root, "save", 0, q + "panel_face.zpx") &&
         AddEntry(root, "save", 1, q + "panel_score.zpx") && AddEntry(root, "koumoku", 35, q + "result_caption.zpx");
    return ok ? 0 : 1;
}
