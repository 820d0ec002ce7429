// The galleries' pictures: event pictures composed from the club's backgrounds and the cast's
// standing pictures, their thumbnails, and the buttons, captions and title strips of the
// event-picture, recollection and music galleries, lettered in the IPA fonts.
#include "gallery_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/zpx.h"
#include "platform/picture.h"
#include "sample_files.h"
#include "sample_painter.h"

namespace fs = std::filesystem;

namespace {

using namespace sample_painter;
using namespace sample_files;

const Rgb kWhite = {255, 255, 255};
const Rgb kNavy = {28, 34, 66};
const Rgb kGold = {232, 196, 96};
const Rgb kCream = {252, 246, 228};

// Multiplies the picture by a light colour (a time of day), keeping alpha.
void Light(Image& img, Rgb light) {
    // Each channel becomes value * light / 255, rounded down, so 255 leaves it unchanged and a
    // smaller light can only darken. A channel of 200 under a light of 150 becomes 117.
    for (uint32_t& p : img.px) {
        const uint32_t r = ((p >> 16) & 255) * uint32_t(light.r) / 255, g = ((p >> 8) & 255) * uint32_t(light.g) / 255,
                       b = (p & 255) * uint32_t(light.b) / 255;
        p = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
}

// ---- the event pictures ----

struct Figure {
    // A null stem marks an unused place. EventPicture skips it and goes on to the next, so a gap
    // in the middle of the array does no harm.
    const char* stem;
    int x;         // centre
    double scale;  // of the 200 x 400 standing picture
};

// One scene: background, light, who stands where, whether the club's table is in front, and a
// glow (sunset or lamp) at a point.
struct Scene {
    const char* background;
    Rgb light;
    Figure figures[3];
    // This also moves the figures: with a table they start at a fixed height, because DrawTable
    // later covers their lower part.
    bool table;
    Rgb glow;
    int glow_x, glow_y;
};

// kDay is full white, so Light with it changes nothing and the background keeps its own colours.
const Rgb kDay = {255, 255, 255}, kEvening = {255, 196, 150}, kNight = {130, 140, 200}, kWarm = {255, 226, 190};
const Scene kScenes[] = {
    {"clubroom", kDay, {{"hinata", 220, 1.05}, {"shizuku", 430, 1.0}, {nullptr, 0, 0}}, true, {255, 250, 220}, 540, 60},
    {"clubroom", kEvening, {{"kaede", 320, 1.15}, {nullptr, 0, 0}, {nullptr, 0, 0}}, true, {255, 150, 80}, 600, 80},
    {"gate", kDay, {{"hinata", 180, 1.0}, {"hero", 330, 1.05}, {"yuki", 480, 0.95}}, false, {255, 240, 250}, 320, 40},
    {"gate", kEvening, {{"shizuku", 300, 1.1}, {"hero", 440, 1.1}, {nullptr, 0, 0}}, false, {255, 130, 60}, 120, 120},
    {"clubroom", kNight, {{"yuki", 330, 1.1}, {nullptr, 0, 0}, {nullptr, 0, 0}}, true, {255, 220, 150}, 330, 120},
    {"clubroom", kWarm, {{"hinata", 160, 1.0}, {"kaede", 320, 1.0}, {"shizuku", 480, 1.0}}, true, {255, 240, 200}, 320, 30},
    {"gate", kNight, {{"kaede", 250, 1.05}, {"yuki", 400, 1.0}, {nullptr, 0, 0}}, false, {200, 210, 255}, 520, 70},
    {"clubroom", kDay, {{"hero", 200, 1.1}, {"hinata", 420, 1.15}, {nullptr, 0, 0}}, true, {255, 255, 230}, 100, 60},
    {"gate", kWarm, {{"yuki", 220, 1.1}, {"shizuku", 420, 1.05}, {nullptr, 0, 0}}, false, {255, 200, 210}, 330, 60},
    {"clubroom", kEvening, {{"shizuku", 240, 1.1}, {"kaede", 440, 1.05}, {nullptr, 0, 0}}, true, {255, 160, 90}, 560, 100},
    {"gate", kDay, {{"hinata", 320, 1.25}, {nullptr, 0, 0}, {nullptr, 0, 0}}, false, {255, 245, 250}, 480, 50},
    {"clubroom", kNight, {{"hero", 180, 1.0}, {"yuki", 330, 1.0}, {"hinata", 480, 1.0}}, true, {255, 210, 140}, 330, 150},
};
// This count sets how many ev and thumb files are written, and it is the divisor in SceneOf and in
// the recollection strips. Adding or removing a scene therefore changes which scene most picture
// numbers map to, not just those at the end.
constexpr int kSceneCount = int(sizeof kScenes / sizeof kScenes[0]);

// The club's table seen over its near edge: the felt, the edge, a row of tiles of each player.
void DrawTable(Image& img) {
    // The felt is drawn row by row as a trapezoid for perspective: at y 380 the inset is 120, so
    // the row runs from 120 to 520, and at y 479 the inset has shrunk to 1.
    for (int y = 380; y < 480; ++y) {
        const double t = (y - 380) / 100.0;
        const int inset = int(120 - 120 * t);
        img.Fill(inset, y, 640 - inset, y + 1, Mix({30, 110, 70}, {20, 80, 50}, t));
    }
    // The wooden rim goes over the bottom of the felt. The near tiles stand on its upper line at
    // 452, so the 420-452 range used for them below depends on this value.
    img.Fill(0, 452, 640, 480, {110, 70, 40});
    img.Fill(0, 452, 640, 455, {160, 110, 70});
    // The far row (backs), the near row (faces) and a few discards.
    for (int k = 0; k < 13; ++k) {
        const int x = 196 + k * 19;
        img.RoundRect(x, 384, x + 17, 398, 2, {236, 170, 60});
        img.Fill(x, 396, x + 17, 398, {250, 246, 232});
    }
    for (int k = 0; k < 14; ++k) {
        // The fourteenth tile is set 10 pixels apart from the other thirteen, like a freshly drawn
        // tile in mahjong: it starts at 510 where even spacing would give 500.
        const int x = 110 + k * 30 + (k == 13 ? 10 : 0);
        // The half-transparent shadow must come before the tile, so that only the strip sticking
        // out to the right and below remains visible.
        img.RoundRect(x + 2, 424, x + 30, 456, 3, {0, 0, 0}, 90);
        img.RoundRect(x, 420, x + 28, 452, 3, {250, 246, 232});
        img.Fill(x, 446, x + 28, 452, {236, 170, 60});
        const Rgb ink = k % 3 == 0 ? Rgb{40, 40, 120} : k % 3 == 1 ? Rgb{180, 30, 40} : Rgb{30, 110, 60};
        img.Disc(x + 14, 432, 5, ink);
    }
    for (int k = 0; k < 6; ++k) img.RoundRect(250 + k * 22, 404, 270 + k * 22, 418, 2, {246, 240, 224});
}

// Builds one scene from back to front: lit background, glow, figures, table, vignette. The order
// matters, since the table has to hide the legs of the figures and the vignette has to darken
// everything under it.
Image EventPicture(const fs::path& root, const Scene& s) {
    Image img = ReadPicture(root / "kelo/scn/bg" / (std::string(s.background) + ".bmp"));
    // Later steps assume a 640 x 480 picture, so a background of another size is replaced by a
    // plain grey-blue one instead of being scaled.
    if (img.w != 640 || img.h != 480) img = Image(640, 480, {120, 130, 150});
    Light(img, s.light);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The glow fades with distance from its centre: its alpha is 110 at the point itself
            // and about 40 at 160 pixels away.
            const double d = std::hypot(x - s.glow_x, y - s.glow_y);
            img.Blend(x, y, s.glow, int(110 * std::exp(-d / 160)));
        }
    for (const Figure& f : s.figures) {
        if (!f.stem) continue;
        Image fig = ReadPicture(root / "common/tati" / (std::string(f.stem) + "01.zpx"));
        // A figure whose picture comes back with no width is left out and the rest of the scene is
        // still drawn.
        if (fig.w == 0) continue;
        fig = Scale(fig, int(200 * f.scale), int(400 * f.scale));
        // The scene's light is softened towards white for the figures, so they are tinted less
        // strongly than the background and stand out from it.
        Light(fig, Mix(s.light, kWhite, 0.4));
        // x is the figure's centre, so half the scaled width is taken off. Without a table 8
        // percent of the figure falls below the frame: at scale 1.0 it is 400 high and starts at
        // 112, at 1.25 it is 500 high and starts at 20. With a table the top stays at 120 whatever
        // the scale.
        img.Draw(fig, f.x - fig.w / 2, s.table ? 120 : 480 - int(fig.h * 0.92));
    }
    if (s.table) DrawTable(img);
    // A soft vignette.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // The distance is measured in half-widths and half-heights, so the darkening follows
            // an ellipse. Inside 0.8 nothing changes; the middle of the left edge is at 1.0 and
            // gets alpha 24, the top left corner is at about 1.41 and gets 73.
            const double d = std::hypot((x - 320) / 320.0, (y - 240) / 240.0);
            img.Blend(x, y, {0, 0, 0}, int(std::clamp((d - 0.8) * 120, 0.0, 90.0)));
        }
    return img;
}

// The still shown when no picture of a track has been seen: the empty club room at dusk.
Image DefaultPicture(const fs::path& root) {
    // With every figure place null, EventPicture draws just the background, the glow, the table
    // and the vignette.
    Scene still = {"clubroom", kEvening, {{nullptr, 0, 0}, {nullptr, 0, 0}, {nullptr, 0, 0}}, true, {255, 170, 90}, 560, 70};
    return EventPicture(root, still);
}

// Thumbnail looks: 0 normal, 1 lit, 2 pressed.
constexpr int kThumbW = 104, kThumbH = 78;
// The picture is scaled to 98 x 72 and laid at (3, 3), so the colour filled first stays visible as
// a 3 pixel frame, gold when lit and cream otherwise. Pressing darkens the scaled copy, never the
// caller's picture, which is reused for the other looks.
Image Thumbnail(const Image& cg, int look) {
    Image img(kThumbW, kThumbH, {0, 0, 0});
    Image small = Scale(cg, kThumbW - 6, kThumbH - 6);
    if (look == 2) Light(small, {190, 190, 200});
    img.Fill(0, 0, kThumbW, kThumbH, look == 1 ? kGold : kCream);
    img.Draw(small, 3, 3);
    // The veil of white covers the picture but not the gold frame, which keeps its full colour.
    if (look == 1) img.Fill(3, 3, kThumbW - 3, kThumbH - 3, kWhite, 40);
    return img;
}

// The size matches Thumbnail, so both can fill the same slot. Only look 1 differs, by its gold
// frame; looks 0 and 2 come out the same.
Image LockedThumbnail(int look) {
    Image img(kThumbW, kThumbH, {0, 0, 0});
    img.VGradient(0, 0, kThumbW, kThumbH, {70, 74, 96}, {40, 42, 60});
    img.Fill(0, 0, kThumbW, 2, look == 1 ? kGold : Rgb{130, 134, 160});
    img.Fill(0, kThumbH - 2, kThumbW, kThumbH, look == 1 ? kGold : Rgb{130, 134, 160});
    img.Fill(0, 0, 2, kThumbH, look == 1 ? kGold : Rgb{130, 134, 160});
    img.Fill(kThumbW - 2, 0, kThumbW, kThumbH, look == 1 ? kGold : Rgb{130, 134, 160});
    const Mask q = TextMask("？", 40, 2, true);
    LetterCentred(img, q, kThumbW / 2, (kThumbH - q.h) / 2, {200, 204, 230}, {150, 154, 190});
    return img;
}

// A shadow of a size (drawn keyed under buttons and thumbnails).
Image Shadow(int w, int h) {
    Image img(w, h, {0, 0, 0}, 0);
    img.Fill(0, 0, w, h, {18, 20, 36});
    return img;
}

// ---- buttons, captions and bars ----

// A rounded plate with a label; look 0 normal, 1 lit or selected, 2 pressed.
Image Plate(int w, int h, const std::string& label, int size, int look, Rgb colour) {
    // Starts fully transparent, so the corners outside the rounded shape stay clear. The layers
    // are then drawn inwards, each smaller than the last: a light rim, a dark line, a brighter
    // upper half and the plain lower half, which together give a raised look.
    Image img(w, h, {0, 0, 0}, 0);
    const Rgb face = look == 1 ? Mix(colour, kGold, 0.55) : look == 2 ? Mix(colour, {0, 0, 0}, 0.3) : colour;
    img.RoundRect(0, 0, w, h, 6, look == 1 ? Rgb{255, 236, 170} : Rgb{200, 210, 236});
    img.RoundRect(2, 2, w - 2, h - 2, 5, Mix(face, {0, 0, 0}, 0.2));
    img.RoundRect(3, 3, w - 3, h / 2, 4, Mix(face, kWhite, 0.25));
    img.RoundRect(3, h / 2, w - 3, h - 3, 4, face);
    // ArrowButton and PlayerButton pass an empty label and draw their own sign on the bare plate,
    // so their size argument has no effect.
    if (!label.empty()) {
        const Mask m = TextMask(label, size, 1, true);
        LetterCentred(img, m, w / 2, (h - m.h) / 2, kWhite, {236, 238, 250}, 1, Mix(face, {0, 0, 0}, 0.55));
    }
    return img;
}

// The height is fixed at 44 and the gold line runs from 12 to w - 12, so a width above 24 is
// needed for it to show. The text is centred but not fitted: the caller must choose a width that
// holds it.
Image Caption(const std::string& text, int w) {
    Image img(w, 44, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, 44, 10, {0, 0, 0}, 255);
    img.RoundRect(2, 2, w - 2, 42, 9, kNavy);
    img.Fill(12, 36, w - 12, 38, kGold);
    const Mask m = TextMask(text, 24, 2, true);
    LetterCentred(img, m, w / 2, 6, kWhite, {250, 226, 160}, 1, {0, 0, 0});
    return img;
}

Image HelpBar() {
    Image img(640, 32, {0, 0, 0});
    img.VGradient(0, 0, 640, 32, {40, 46, 84}, {18, 22, 44});
    img.Fill(0, 0, 640, 2, kGold);
    return img;
}

// A row label: the chapter number over a paper plate.
Image ChapterLabel(const std::string& number) {
    Image img(92, 64, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 92, 64, 8, {120, 60, 40});
    img.RoundRect(2, 2, 90, 62, 7, kCream);
    const Mask m = TextMask(number, 22, 2, true);
    LetterCentred(img, m, 46, (64 - m.h) / 2, {120, 40, 40}, {80, 30, 30});
    return img;
}

Image TitleLabel(const std::string& title) {
    Image img(112, 28, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 112, 28, 5, kNavy);
    const Mask m = TextMask(title, 14, 1, true);
    LetterCentred(img, m, 56, (28 - m.h) / 2, kWhite, {250, 230, 180});
    return img;
}

// The order is that of the tabs in PutGalleryFrame: index 0 gives entries 3 and 4, index 1 entries
// 5 and 6.
const char* const kStories[2] = {"桜ヶ丘編", "星嵐編"};
// Two runs of four, which is why the numbers start again at the fifth. kChapterTitles runs
// parallel to it, so index 4 pairs 第一章 with 転校生; a change in one needs the same change in the
// other.
const char* const kChapters[8] = {"第一章", "第二章", "第三章", "第四章", "第一章", "第二章", "第三章", "第四章"};
const char* const kChapterTitles[8] = {"入部の春", "はじめての対局", "夏の合宿", "県大会へ", "転校生", "雀荘「南風」", "文化祭", "決勝の卓"};

// The shared parts of both picture galleries: caption 1, bar 2, tabs 3-6, row buttons 7-10 and
// the row labels 11-26.
struct PictureSet {
    std::vector<std::string> lines;
    // Must be set before the first Put and must end in a slash, because file names are appended to
    // it directly.
    std::string dir;
    bool ok = true;
    // Writes the picture and notes its path as entry n. After a first failure ok stays false and
    // no further picture is written, though entries are still noted; the callers test ok before
    // writing the list, so a list is not saved for an incomplete set.
    void Put(const fs::path& root, int n, const std::string& name, const Image& img) {
        ok = ok && WriteBmp(root / (dir + name), img);
        SetEntry(lines, n, dir + name, dir + "spare.bmp");
    }
};

// The caller sets the directory first and adds its own pictures from entry 27 on, since this takes
// 0-26. Entry 0 is the small green spare picture, whose path is also handed to SetEntry with each
// entry.
void PutGalleryFrame(const fs::path& root, PictureSet& set, const std::string& caption) {
    set.ok = set.ok && WriteBmp(root / (set.dir + "spare.bmp"), Image(4, 4, {0, 255, 0}));
    set.Put(root, 0, "spare.bmp", Image(4, 4, {0, 255, 0}));
    set.Put(root, 1, "caption.bmp", Caption(caption, 232));
    set.Put(root, 2, "helpbar.bmp", HelpBar());
    for (int t = 0; t < 2; ++t)
        for (int look = 0; look < 2; ++look)
            set.Put(root, 3 + 2 * t + look, "tab" + std::to_string(t) + std::to_string(look) + ".bmp",
                    Plate(128, 40, kStories[t], 18, look, {60, 80, 150}));
    const char* const rows[2] = {"ＣＧ", "回想"};
    for (int b = 0; b < 2; ++b)
        for (int look = 0; look < 2; ++look)
            set.Put(root, 7 + 2 * b + look, "row" + std::to_string(b) + std::to_string(look) + ".bmp",
                    Plate(44, 28, rows[b], 13, look, b ? Rgb{150, 70, 110} : Rgb{50, 120, 110}));
    for (int k = 0; k < 8; ++k) {
        // Number and title alternate, so chapter k has entries 11 + 2k and 12 + 2k: chapter 3 gets
        // 17 and 18.
        set.Put(root, 11 + 2 * k, "chapter" + std::to_string(k) + ".bmp", ChapterLabel(kChapters[k]));
        set.Put(root, 12 + 2 * k, "title" + std::to_string(k) + ".bmp", TitleLabel(kChapterTitles[k]));
    }
}

// The event-picture gallery's thumbnails follow the scene of the slot's first picture.
int FirstCG(int g, int s) {
    // One row for each group and one column for each slot. The groups with eleven pictures end in
    // -1, which the caller must test for before it asks for a scene. The indexes are not checked:
    // g must be 0-7 and s 0-11.
    static const int kFirst[8][12] = {
        {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, -1},
        {62, 61, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72},
        {73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84},
        {85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96},
        {97, 98, 99, 102, 104, 107, 110, 111, 112, 113, 114, 116},
        {117, 118, 119, 121, 123, 127, 129, 131, 132, 135, 137, -1},
        {138, 140, 142, 144, 147, 150, 152, 153, 156, 158, 160, -1},
        {161, 162, 163, 165, 168, 170, 173, 176, 178, 180, 182, -1},
    };
    return kFirst[g][s];
}

// The scene an event picture is drawn from.
int SceneOf(int cg) { return cg % kSceneCount; }

// Recollection titles by group.
const std::vector<std::vector<const char*>> kRecollections = {
    {"部室の扉", "役がないと上がれない", "はじめてのリーチ", "雨宿りの放課後", "しずくの牌譜", "ひなたの宿題", "部長の条件",
     "五人目の部員", "春の練習試合", "桜の下の約束"},
    {"再会", "不器用な先輩", "東一局の緊張", "鳴くか、鳴かないか", "満貫の重み", "かえでの涙", "帰り道の反省会", "点棒の数え方",
     "ゆきの読み", "はじめての勝利"},
    {"合宿の朝", "浜辺の東風戦", "夜更けの牌効率", "肝だめし", "花火と三色", "寝不足の対局", "ひなたの成長", "しずくの本音",
     "合宿最後の夜", "帰りのバス"},
    {"予選前夜", "県大会の会場", "流星会との対局", "オーラス", "逆転の一打", "ふたりの聴牌", "表彰式"},
    {"転校生", "白い牌の少女", "第一印象", "部室の合鍵", "放課後の特訓", "雀荘の常連", "ゆきの秘密", "雨の日の電話",
     "わだかまり", "番外編・部長の休日", "仲直り"},
    {"南風の暖簾", "マスターの一言", "大人の対局", "負けの悔しさ", "深夜の牌譜検討", "常連さんの昔話", "迷いの河", "一人の帰り道",
     "もう一度、卓へ", "南風での勝利", "また来な"},
    {"文化祭の企画", "麻雀教室を開こう", "看板づくり", "はじめてのお客さん", "子どもたちと", "ひなたの説明", "にぎわう教室",
     "しずくの着物", "後夜祭", "屋上の花火", "片づけの夕暮れ"},
    {"決勝前夜", "控室", "東場の攻防", "南入", "しずくの一手", "ひなたの守り", "かえでの覚悟", "ゆきの涙", "最後の一牌",
     "優勝旗", "桜、ふたたび"},
};

// A recollection strip: a little picture of the scene and the title; look 0 normal, 1 lit,
// 2 pressed.
constexpr int kStripW = 288, kStripH = 40;
// The scene is shrunk to 44 x 33, which keeps the 4:3 shape, and laid at (4, 4). It ends at x 48,
// and both lines of text start at 56 to stay clear of it. The texts are not shortened, so a long
// title has to fit in the remaining 232 pixels.
Image Strip(const Image& scene, const std::string& number, const std::string& title, int look) {
    Image img(kStripW, kStripH, {0, 0, 0});
    const Rgb face = look == 1 ? Rgb{70, 60, 120} : look == 2 ? Rgb{30, 28, 60} : Rgb{44, 48, 92};
    img.VGradient(0, 0, kStripW, kStripH, Mix(face, kWhite, 0.15), face);
    img.Fill(0, 0, kStripW, 2, look == 1 ? kGold : Rgb{150, 160, 210});
    img.Fill(0, kStripH - 2, kStripW, kStripH, look == 1 ? kGold : Rgb{150, 160, 210});
    Image small = Scale(scene, 44, 33);
    if (look == 2) Light(small, {190, 190, 200});
    img.Draw(small, 4, 4);
    const Mask n = TextMask(number, 12, 1, true);
    Letter(img, n, 56, 4, kGold, kGold);
    const Mask t = TextMask(title, 16, 1, true);
    Letter(img, t, 56, 18, kWhite, {236, 236, 250});
    return img;
}

// Text and picture box sit where Strip puts its own, so a locked row lines up with an open one.
Image LockedStrip(int look) {
    Image img(kStripW, kStripH, {0, 0, 0});
    img.VGradient(0, 0, kStripW, kStripH, {84, 86, 98}, {54, 56, 66});
    img.Fill(0, 0, kStripW, 2, look == 1 ? Rgb{170, 170, 180} : Rgb{120, 122, 136});
    img.Fill(4, 4, 48, 37, {40, 40, 48});
    const Mask q = TextMask("？", 20, 2, true);
    LetterCentred(img, q, 26, 8, {170, 170, 190}, {130, 130, 150});
    const Mask t = TextMask("まだ見ていない場面", 15, 1, false);
    Letter(img, t, 56, 12, {180, 182, 196}, {160, 162, 176});
    return img;
}

// A square button with an arrow: up (-1) or down (+1).
Image ArrowButton(int dir, int look) {
    Image img(40, 40, {0, 0, 0}, 0);
    img.Draw(Plate(40, 40, "", 10, look, {60, 80, 150}), 0, 0);
    for (int y = 0; y < 14; ++y) {
        // half is the reach to either side of the centre column, so a row is 2 * half + 1 wide.
        // For an upward arrow it grows from 1 pixel at the top row to 27 at the bottom; for a
        // downward one the order is reversed.
        const int half = dir < 0 ? y : 13 - y;
        img.Fill(20 - half, 13 + y, 20 + half + 1, 14 + y, kWhite);
    }
    return img;
}

// ---- the music gallery ----

const char* const kTrackTitles[27] = {
    "ヌピラのテーマ", "放課後の部室", "春風のリーチ", "通学路", "ひなたの笑顔", "雨の日の牌譜", "しずくの横顔", "対局開始",
    "静かな卓", "逆転の一打", "夕焼けの屋上", "雀荘「南風」", "迷いの河", "かえでの決意", "ゆきの午後", "緊迫の南場",
    "夜の帰り道", "合宿の朝", "大会の朝", "流星会の影", "ライバル", "聴牌", "決勝の卓", "思い出の牌",
    "桜、ふたたび", "エピローグ", "またね"};

Image MusicFrame() {
    // The area that the borders leave open keeps the same green as the spare picture. The two
    // borders are 3 pixels wide and nested, so the gold one starts at 3 where the navy one ends.
    Image img(640, 480, {0, 255, 0});
    auto border = [&](int x0, int y0, int x1, int y1, Rgb c) {
        img.Fill(x0, y0, x1, y0 + 3, c);
        img.Fill(x0, y1 - 3, x1, y1, c);
        img.Fill(x0, y0, x0 + 3, y1, c);
        img.Fill(x1 - 3, y0, x1, y1, c);
    };
    border(0, 0, 640, 352, {28, 34, 66});
    border(3, 3, 637, 349, kGold);
    return img;
}

Image MusicPanel() {
    Image img(640, 96, {0, 0, 0});
    img.VGradient(0, 0, 640, 96, {44, 50, 92}, {20, 24, 48});
    img.Fill(0, 0, 640, 2, kGold);
    img.RoundRect(12, 20, 420, 56, 6, {10, 12, 26});
    img.RoundRect(440, 14, 628, 90, 8, {32, 38, 74});
    const Mask m = TextMask("♪ ＭＵＳＩＣ ＲＯＯＭ", 14, 1, true);
    LetterCentred(img, m, 534, 24, kGold, kGold);
    const Mask h = TextMask("右クリックで戻る", 13, 1, false);
    LetterCentred(img, h, 534, 60, {200, 206, 236}, {200, 206, 236});
    return img;
}

// The five player buttons: 0 play, 1 pause, 2 stop, 3 next, 4 previous.
Image PlayerButton(int k, int look) {
    Image img = Plate(56, 32, "", 10, look, {60, 80, 150});
    const Rgb ink = kWhite;
    // Draws a triangle of twelve columns centred on row 16. Pointing right, the first column is 12
    // pixels high and the last 2; pointing left, the heights run the other way. x is the left edge
    // in both cases.
    auto tri = [&](int x, int dir) {
        for (int i = 0; i < 12; ++i) {
            const int half = dir > 0 ? (11 - i) / 2 : i / 2;
            img.Fill(x + i, 16 - half - 1, x + i + 1, 16 + half + 1, ink);
        }
    };
    switch (k) {
    case 0: tri(23, 1); break;
    case 1:
        img.Fill(21, 9, 26, 23, ink);
        img.Fill(30, 9, 35, 23, ink);
        break;
    case 2: img.Fill(21, 9, 35, 23, ink); break;
    case 3:
        // The two triangles start 10 pixels apart though each is 12 wide, so they overlap a little
        // and read as one sign with the bar.
        tri(17, 1);
        tri(27, 1);
        img.Fill(38, 9, 41, 23, ink);
        break;
    default:
        img.Fill(15, 9, 18, 23, ink);
        tri(18, -1);
        tri(28, -1);
        break;
    }
    return img;
}

Image TrackTitle(int t) {
    // The background is the colour of the long sunken field in MusicPanel, and at 400 x 32 the
    // strip is smaller than that 408 x 36 field, so it can lie in it without a visible edge.
    Image img(400, 32, {10, 12, 26});
    // Numbers are shown from 1 and padded to two digits: t = 8 gives 09 and t = 9 gives 10.
    const Mask n = TextMask((t + 1 < 10 ? "0" : "") + std::to_string(t + 1), 20, 1, true);
    Letter(img, n, 6, 6, kGold, {220, 170, 60});
    const Mask m = TextMask(kTrackTitles[t], 20, 1, true);
    Letter(img, m, 44, 6, kWhite, {226, 230, 250}, 1, {0, 0, 0});
    return img;
}

// Besides writing the files it appends the finished scenes to `scenes` in the order of kScenes.
// The other gallery writers index that vector by scene number, so it has to arrive empty, and they
// can run only after this has succeeded.
bool WriteEventPictures(const fs::path& root, std::vector<Image>& scenes) {
    const std::string dir = "kelo/scn/cg/";
    bool ok = true;
    for (int k = 0; k < kSceneCount && ok; ++k) {
        scenes.push_back(EventPicture(root, kScenes[k]));
        ok = WriteBmp(root / (dir + "ev" + std::to_string(k) + ".bmp"), scenes.back());
    }
    ok = ok && WriteBmp(root / (dir + "still.bmp"), DefaultPicture(root));
    std::vector<std::string> lines = {"// 背景とイベントＣＧ: 番号 n がＣＧ n (1 は音楽鑑賞の既定の絵)"};
    // Many numbers share one file, as SceneOf wraps round: 13 and 25 both name ev1.bmp. Number 1
    // is the exception and names the still. The heading already takes the first line, so number n
    // stands at index n + 1.
    for (int n = 0; n <= 201; ++n)
        lines.push_back(n == 1 ? dir + "still.bmp" : dir + "ev" + std::to_string(SceneOf(n)) + ".bmp");
    return ok && WriteList(root / "kelo/cfg/bg_define.txt", lines);
}

bool WriteCGModeSet(const fs::path& root, const std::vector<Image>& scenes) {
    PictureSet set;
    set.dir = "kelo/interface/cgmode/";
    PutGalleryFrame(root, set, "イベントＣＧ鑑賞");
    set.Put(root, 27, "shadow.bmp", Shadow(kThumbW, kThumbH));
    for (int look = 0; look < 3; ++look) set.Put(root, 28 + look, "locked" + std::to_string(look) + ".bmp", LockedThumbnail(look));
    // The thumbnails are written once for each scene and look, 36 files in all, and not through
    // Put, because one file serves several slots and has no single entry number.
    for (int k = 0; k < kSceneCount; ++k)
        for (int look = 0; look < 3; ++look)
            set.ok = set.ok && WriteBmp(root / (set.dir + "thumb" + std::to_string(k) + "_" + std::to_string(look) + ".bmp"),
                                        Thumbnail(scenes[size_t(k)], look));
    for (int g = 0; g < 8; ++g)
        for (int s = 0; s < 12; ++s) {
            const int cg = FirstCG(g, s);
            for (int look = 0; look < 3; ++look) {
                // An empty slot still gets its three entries, pointing to the spare picture, so
                // the numbering of the slots after it does not shift.
                const std::string name = cg < 0 ? "spare.bmp" : "thumb" + std::to_string(SceneOf(cg)) + "_" + std::to_string(look) + ".bmp";
                // A slot takes three entries in a row, and a group takes 36. Group 1, slot 2, look
                // 1 is 31 + 3 * 14 + 1 = 74; its picture 63 belongs to scene 3, so the entry names
                // thumb3_1.bmp.
                SetEntry(set.lines, 31 + 3 * (12 * g + s) + look, set.dir + name, set.dir + "spare.bmp");
            }
        }
    return set.ok && WriteList(root / "kelo/interface/cfg/cgkansho2.txt", set.lines);
}

bool WriteRecollectionSet(const fs::path& root, const std::vector<Image>& scenes) {
    PictureSet set;
    set.dir = "kelo/interface/kaisou2/";
    PutGalleryFrame(root, set, "回想鑑賞");
    for (int look = 0; look < 3; ++look) {
        // Each arrow takes three looks followed by its shadow: 27-29 and 30 for up, 31-33 and 34
        // for down.
        set.Put(root, 27 + look, "up" + std::to_string(look) + ".bmp", ArrowButton(-1, look));
        set.Put(root, 31 + look, "down" + std::to_string(look) + ".bmp", ArrowButton(1, look));
    }
    set.Put(root, 30, "arrow_shadow.bmp", Shadow(40, 40));
    set.Put(root, 34, "arrow_shadow.bmp", Shadow(40, 40));
    set.Put(root, 35, "strip_shadow.bmp", Shadow(kStripW, kStripH));
    set.Put(root, 36, "locked1.bmp", LockedStrip(0));
    set.Put(root, 37, "locked2.bmp", LockedStrip(1));
    for (int g = 0; g < 8; ++g)
        for (size_t s = 0; s < kRecollections[size_t(g)].size(); ++s) {
            const std::string number = "回想 " + std::to_string(g + 1) + "-" + std::to_string(s + 1);
            // The strip's picture is chosen by position alone: group 2, title 3 gives 25 % 12 = 1,
            // the second scene.
            const Image& scene = scenes[size_t((g * 11 + int(s)) % kSceneCount)];
            for (int look = 0; look < 3; ++look)
                set.Put(root, 39 + 33 * g + 3 * int(s) + look,
                        "r" + std::to_string(g) + "_" + std::to_string(s) + "_" + std::to_string(look) + ".bmp",
                        Strip(scene, number, kRecollections[size_t(g)][s], look));
        }
    return set.ok && WriteList(root / "kelo/interface/cfg/Kaisou2.txt", set.lines);
}

bool WriteMusicSet(const fs::path& root) {
    PictureSet set;
    set.dir = "kelo/interface/music2/";
    // Entry 0 is the frame here, unlike in the other sets, so the spare picture is written
    // directly and gets no number of its own.
    set.ok = WriteBmp(root / (set.dir + "spare.bmp"), Image(4, 4, {0, 255, 0}));
    set.Put(root, 0, "frame.bmp", MusicFrame());
    set.Put(root, 1, "panel.bmp", MusicPanel());
    set.Put(root, 2, "caption.bmp", Caption("音楽鑑賞", 200));
    set.Put(root, 3, "helpbar.bmp", HelpBar());
    for (int k = 0; k < 5; ++k)
        for (int look = 0; look < 2; ++look)
            set.Put(root, 4 + 2 * k + look, "button" + std::to_string(k) + std::to_string(look) + ".bmp", PlayerButton(k, look));
    // The tracks take entries 14-40, right after the ten button pictures at 4-13. The count 27 is
    // also the size of kTrackTitles, so the two must change together.
    for (int t = 0; t < 27; ++t) set.Put(root, 14 + t, "title" + std::to_string(t + 1) + ".bmp", TrackTitle(t));
    return set.ok && WriteList(root / "kelo/interface/cfg/music2.txt", set.lines);
}


// ---- the next-work preview ----

// The coming work's six: the standing pictures of cast members drawn in new colours.
const struct {
    const char* stem;
    const char* name;
    Rgb colour;
} kNextCast[6] = {
    {"rin", "テブラ", {90, 170, 220}},   {"akane", "ルシ", {220, 80, 90}},     {"mio", "トーヴェ", {120, 110, 200}},
    {"kaori", "ダレス", {200, 140, 60}}, {"tomoe", "フェナウィ", {90, 160, 110}}, {"nozomi", "ルペック", {230, 130, 170}},
};

// A character picture: the figure large over a starry sea; `rough` a sepia pencil look.
Image NextPicture(const fs::path& root, int c, bool rough, int w, int h) {
    Image img(w, h, {0, 0, 0});
    img.VGradient(0, 0, w, h, Mix(kNextCast[c].colour, {10, 16, 50}, 0.7), Mix(kNextCast[c].colour, kWhite, 0.3));
    // The seed depends on the character alone, so repeated runs place the stars identically, and
    // the clean and rough pictures of one size share the same sky. The unsigned products below may
    // overflow; they wrap, which is well defined.
    uint32_t seed = uint32_t(c * 977 + 13);
    // The number of stars follows the area: 119 at 384 x 280 and 341 at 640 x 480.
    for (int k = 0; k < w * h / 900; ++k) {
        seed = seed * 1664525u + 1013904223u;
        const int x = int(seed % uint32_t(w));
        seed = seed * 1664525u + 1013904223u;
        // Stars stay in the upper half, above the sea that starts at three quarters of the height.
        // The max keeps the divisor from being zero for a picture less than 2 pixels high.
        const int y = int(seed % uint32_t(std::max(1, h / 2)));
        img.Disc(x, y, 1.2, kWhite, 200);
    }
    img.Fill(0, h * 3 / 4, w, h, Mix(kNextCast[c].colour, {20, 40, 90}, 0.6));
    Image fig = ReadPicture(root / "common/tati" / (std::string(kNextCast[c].stem) + "01.zpx"));
    if (fig.w > 0) {
        // The figure is made 5 percent taller than the picture and starts a twelfth of the way
        // down, so its feet are cut off. At height 480 it is about 504 tall and starts at 40. It
        // stands an eighth of the width right of centre, leaving room for the name at the lower
        // left.
        const double scale = h * 1.05 / 400.0;
        fig = Scale(fig, int(200 * scale), int(400 * scale));
        img.Draw(fig, w / 2 - fig.w / 2 + w / 8, h / 12);
    }
    const Mask m = TextMask(kNextCast[c].name, std::max(16, h / 10), 2, true);
    Letter(img, m, w / 16, h - m.h - h / 16, kWhite, Mix(kNextCast[c].colour, kWhite, 0.6), 2, {20, 20, 40});
    if (rough) {
        for (uint32_t& p : img.px) {
            const int r = int((p >> 16) & 255), g = int((p >> 8) & 255), b = int(p & 255);
            // Weighted grey, then contrast cut to three quarters so that black rises to 64 while
            // white stays 255. Raising red by 12 and lowering blue by 24 gives the paper tone:
            // black becomes (76, 64, 40) and white (255, 255, 231).
            const int l = (r * 3 + g * 6 + b) / 10;
            const int v = 255 - (255 - l) * 3 / 4;
            p = 0xFF000000u | (uint32_t(std::min(255, v + 12)) << 16) | (uint32_t(v) << 8) | uint32_t(std::max(0, v - 24));
        }
        // Lettered after the conversion, so the mark keeps its own brown instead of being toned
        // with the picture.
        const Mask r = TextMask("ラフ", std::max(12, h / 16), 1, true);
        Letter(img, r, w - r.w - w / 20, h / 20, {120, 80, 40}, {120, 80, 40});
    }
    return img;
}

// The gold line starts 12 pixels in from each side, so a panel must be wider than 24. The middle
// gradient lies within the dark plate and leaves a margin of it around the edge.
Image Panel(int w, int h) {
    Image img(w, h, {0, 0, 0}, 0);
    img.RoundRect(0, 0, w, h, 10, {200, 206, 236}, 255);
    img.RoundRect(3, 3, w - 3, h - 3, 8, {24, 30, 64}, 255);
    img.VGradient(6, 12, w - 6, h - 6, {34, 40, 80}, {18, 22, 48});
    img.Fill(12, 8, w - 12, 10, kGold);
    return img;
}

Image Digit(int d) {
    // An opaque square in the colour of Panel's dark plate, not a transparent one like most of the
    // buttons.
    Image img(16, 16, {24, 30, 64});
    const Mask m = TextMask(std::to_string(d), 15, 1, true);
    LetterCentred(img, m, 8, 0, kGold, kGold);
    return img;
}

bool WriteJikaiSet(const fs::path& root) {
    PictureSet set;
    set.dir = "kelo/interface/jikai/pic/";
    set.ok = WriteBmp(root / (set.dir + "spare.bmp"), Image(4, 4, {0, 255, 0}));
    set.Put(root, 0, "spare.bmp", Image(4, 4, {0, 255, 0}));
    set.Put(root, 1, "caption1.bmp", Caption("次回作資料", 352));
    set.Put(root, 2, "caption2.bmp", Caption("キャラクター紹介", 352));
    set.Put(root, 3, "top_panel.bmp", Panel(352, 292));
    set.Put(root, 4, "synopsis_frame.bmp", Panel(352, 432));
    set.Put(root, 5, "comment_frame.bmp", Panel(208, 320));
    set.Put(root, 6, "picture_frame.bmp", Panel(400, 312));
    {
        Image deco = Plate(104, 64, "", 10, 0, {40, 50, 110});
        const Mask m = TextMask("近日公開", 18, 2, true);
        LetterCentred(deco, m, 52, 20, kGold, {250, 240, 200}, 1, {40, 30, 20});
        set.Put(root, 7, "decoration.bmp", deco);
    }
    set.Put(root, 8, "lower_frame.bmp", Panel(488, 80));
    const char* const top[4] = {"あらすじ", "設定画", "ラフ画", "戻る"};
    for (int k = 0; k < 4; ++k) set.Put(root, 9 + k, "top" + std::to_string(k) + ".bmp", Plate(240, 56, top[k], 22, 0, {60, 80, 150}));
    const struct {
        int picture;
        int w;
        const char* label;
    } small[] = {{13, 28, "▲"}, {15, 52, "戻る"}, {17, 28, "▼"}, {26, 28, "＜"}, {28, 28, "＞"}};
    for (const auto& b : small)
        for (int look = 0; look < 2; ++look)
            set.Put(root, b.picture + look, "small" + std::to_string(b.picture) + "_" + std::to_string(look) + ".bmp",
                    Plate(b.w, 28, b.label, 13, look ? 2 : 0, {60, 80, 150}));
    for (int c = 0; c < 6; ++c)
        set.Put(root, 19 + c, "chara" + std::to_string(c) + ".bmp", Plate(192, 48, kNextCast[c].name, 20, 0, kNextCast[c].colour));
    set.Put(root, 25, "list_back.bmp", Plate(192, 40, "戻る", 18, 0, {60, 80, 150}));
    for (int d = 0; d < 10; ++d) set.Put(root, 30 + d, "digit" + std::to_string(d) + ".bmp", Digit(d));
    set.Put(root, 246, "list_panel.bmp", Panel(400, 296));
    for (int c = 0; c < 6; ++c) {
        set.Put(root, 40 + c, "list" + std::to_string(c) + ".bmp", NextPicture(root, c, false, 384, 280));
        for (int series = 0; series < 2; ++series) {
            const std::string tag = std::to_string(c) + (series ? "lough" : "sen");
            // These files are written without entry numbers, because one picture stands for many
            // pages; the loops below assign the numbers. The names built here must match the ones
            // built there.
            set.ok = set.ok && WriteBmp(root / (set.dir + "thumb" + tag + ".bmp"), NextPicture(root, c, series == 1, 384, 280)) &&
                     WriteBmp(root / (set.dir + "full" + tag + ".bmp"), NextPicture(root, c, series == 1, 640, 480));
        }
    }
    // Thumbnails and full pictures by running sums of the pages (Sen 10, 9, 8, 5, 5, 3; Lough
    // 10, 18, 15, 6, 8, 3), all pages of a character's series on its own pair of pictures.
    const int pages[2][6] = {{10, 9, 8, 5, 5, 3}, {10, 18, 15, 6, 8, 3}};
    // The counter runs through thumbnails and then full pictures of one series before the next
    // series begins: 46-85 and 86-125 for the 40 pages of the first, 126-185 and 186-245 for the
    // 60 of the second. It ends at 246, the number of the list panel, so a changed page count
    // moves the later blocks and must not make them run into it.
    int n = 46;
    for (int series = 0; series < 2; ++series) {
        for (const char* kind : {"thumb", "full"})
            for (int c = 0; c < 6; ++c)
                for (int p = 0; p < pages[series][c]; ++p)
                    SetEntry(set.lines, n++, set.dir + kind + std::to_string(c) + (series ? "lough" : "sen") + ".bmp", set.dir + "spare.bmp");
    }
    SetEntry(set.lines, 246, set.dir + "list_panel.bmp", set.dir + "spare.bmp");
    return set.ok && WriteList(root / "kelo/interface/cfg/Jikai2.txt", set.lines);
}

}  // namespace

int WriteGalleryPictures(const std::string& root_text) {
    const fs::path root = root_text;
    std::vector<Image> scenes;
    // The event pictures come first because they fill `scenes`, which the next two writers index
    // without checking. The chain stops at the first failure and returns 1; files written up to
    // then stay on disk. The music and preview sets do not use the scenes.
    const bool ok = WriteEventPictures(root, scenes) && WriteCGModeSet(root, scenes) && WriteRecollectionSet(root, scenes) &&
                    WriteMusicSet(root) && WriteJikaiSet(root);
    return ok ? 0 : 1;
}
