/*
 * Draws the title, dialog and menu pictures in memory as Image objects and writes them to disk,
 * together with the text lists that number them. WriteGamePictures drives it all; the drawing
 * helpers touch no files and build their images from shapes and text masks. The one piece of
 * changing state they share is g_seed, which TitleArt restarts before it asks Random for
 * positions. A picture's place in its list is its number, so the order in which names are pushed
 * matters as much as the pixels.
 */
#include "game_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// ---- mahjong tiles ----

// An upright tile of w x h at (x, y): ivory face over a green back, with its face drawn.
void Tile(Image& img, int x, int y, int w, int h, const std::string& face, Rgb ink, int alpha = 255) {
    // The layers go from back to front: a shadow at a third of the opacity, the green back, the
    // ivory body, then a lighter inset. Back and body are offset by h / 10, so the green shows
    // only as a strip along the bottom. For h = 70 that strip is 7 pixels high.
    img.RoundRect(x + 2, y + 3, x + w + 2, y + h + 5, w / 8, {0, 0, 0}, alpha / 3);
    img.RoundRect(x, y + h / 10, x + w, y + h, w / 8, {30, 110, 70}, alpha);
    img.RoundRect(x, y, x + w, y + h - h / 10, w / 8, {236, 230, 210}, alpha);
    img.RoundRect(x + 2, y + 2, x + w - 2, y + h - h / 10 - 2, w / 10, {250, 247, 236}, alpha);
    if (face == "pin") {
        const int face_h = h - h / 10;  // the ivory part, above the green back
        img.Ring(x + w / 2.0, y + face_h / 2.0, w * 0.34, w * 0.08, {40, 60, 140}, alpha);
        img.Disc(x + w / 2.0, y + face_h / 2.0, w * 0.18, {200, 40, 40}, alpha);
        img.Ring(x + w / 2.0, y + face_h / 2.0, w * 0.24, w * 0.05, {30, 120, 70}, alpha);
        return;
    }
    // An empty face leaves a blank ivory tile, which is how the white dragon is drawn.
    if (face.empty()) return;
    const Mask m = TextMask(face, int(h * 0.52), 2, true);
    const Rgb c = ink;
    // The glyph is centred on the ivory part, not on the full height, so it does not sit too low
    // over the green strip.
    const int lx = x + (w - m.w) / 2, ly = y + (h - h / 10 - m.h) / 2;
    // Glyph coverage is scaled by the tile's own alpha, so the lettering of a see-through tile
    // fades with its body. At alpha 210 a fully covered pixel is blended at 210, a half covered
    // one (128) at 105.
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i) img.Blend(lx + i, ly + j, c, m.At(i, j) * alpha / 255);
}

// State of the number sequence behind Random. Each call advances it, so adding or removing a call
// shifts the values that later calls get.
uint32_t g_seed = 12345;
// Returns 0 to n - 1; n must be positive, since it is the divisor. The multiplication wraps in
// unsigned arithmetic, which is well defined, and the result comes from the upper 16 bits because
// the low bits of such a generator repeat after short periods.
int Random(int n) {
    g_seed = g_seed * 1103515245u + 12345u;
    return int((g_seed >> 16) % uint32_t(n));
}

// ---- the title ----

struct Palette {
    Rgb sky_top, sky_bottom, glow, felt, felt_edge, accent;
};

// Indexed by the title variant, 0 for the night sky and 1 for the evening one.
const Palette kTitlePalettes[2] = {
    {{10, 16, 52}, {70, 36, 110}, {130, 170, 255}, {24, 96, 64}, {14, 52, 36}, {250, 240, 180}},
    {{120, 40, 70}, {250, 160, 90}, {255, 230, 170}, {28, 104, 76}, {16, 58, 40}, {255, 250, 230}},
};

// Paints one 640 x 480 title scene from back to front: sky, table, tiles, then lettering. The
// variant must be 0 or 1, as it indexes the palettes directly.
Image TitleArt(int variant) {
    const Palette& pal = kTitlePalettes[variant];
    Image img(640, 480, {0, 0, 0});
    img.VGradient(0, 0, 640, 480, pal.sky_top, pal.sky_bottom);
    // Restarting the sequence makes a variant's picture independent of what was drawn before it.
    // The seeds are 777 and 1777, so the two scenes scatter their details differently.
    g_seed = 777u + uint32_t(variant) * 1000u;
    if (variant == 0) {
        for (int i = 0; i < 140; ++i) {
            const int x = Random(640), y = Random(300);
            img.Disc(x + 0.5, y + 0.5, 0.6 + Random(10) / 10.0, {255, 255, 240}, 120 + Random(130));
        }
        img.Disc(520, 86, 46, {250, 246, 220});
        // A second disc in the sky's colour, shifted right and up, covers most of the moon and
        // leaves a crescent at the lower left.
        img.Disc(540, 74, 42, pal.sky_top, 230);
    } else {
        img.Disc(150, 120, 70, pal.glow, 180);
        for (int i = 0; i < 90; ++i) {
            // The radius runs from 2.0 to 4.9, and the second, paler disc scales its offset and
            // size with it, so small and large petals keep one shape.
            const double x = Random(640), y = Random(480), r = 2 + Random(30) / 10.0;
            img.Disc(x, y, r, {255, 190, 210}, 150);
            img.Disc(x + r * 0.8, y + r * 0.4, r * 0.7, {255, 215, 225}, 150);
        }
    }
    // The playing table: a felt arc across the bottom with its rim.
    for (int y = 300; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Distance from the centre (320, 560) of an ellipse with half axes 420 and 250, where
            // 1.0 is the felt's edge. The felt tops out at y = 560 - 250 = 310 and the rim at 560
            // - 1.04 * 250 = 300, which is why the loop can start at row 300.
            const double dx = (x - 320) / 420.0, dy = (y - 560) / 250.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < 1.0) img.Blend(x, y, Mix(pal.felt, pal.felt_edge, d), 255);
            else if (d < 1.04) img.Blend(x, y, {120, 70, 30}, 255);
        }
    // A wall of tiles on the felt and a few tiles thrown in the air.
    const char* const honours[] = {"東", "南", "西", "北", "白", "發", "中"};
    // Runs parallel to honours: one index picks both the character and its ink.
    const Rgb inks[] = {{30, 30, 40}, {30, 30, 40}, {30, 30, 40}, {30, 30, 40}, {0, 0, 0}, {20, 120, 60}, {200, 30, 30}};
    for (int i = 0; i < 7; ++i) {
        // The second variant starts the row three faces later, so its first tile is index 3, the
        // north wind, and the row wraps round after index 6.
        const int face = (i + variant * 3) % 7;
        // The middle tile stands lowest at y = 404 and the row rises by 6 pixels per step to 386
        // at both ends, following no other measure than the distance from i = 3. The pitch of 62
        // leaves 10 pixels between tiles 52 wide.
        Tile(img, 110 + i * 62, 404 - std::abs(3 - i) * 6, 52, 70, face == 4 ? "" : honours[face], inks[face]);
    }
    // Each row holds x, y and the base face, which the variant then shifts by one.
    const int air[][3] = {{40, 60, 0}, {560, 210, 5}, {70, 230, 6}, {20, 320, 2}};
    for (int k = 0; k < 4; ++k) {
        const int face = (air[k][2] + variant) % 7;
        if (face == 4) Tile(img, air[k][0], air[k][1], 40, 54, "pin", inks[0], 210);
        else Tile(img, air[k][0], air[k][1], 40, 54, honours[face], inks[face], 210);
    }
    // A faint large watermark behind it all.
    const Mask w = TextMask("麻雀", 150, 2, true);
    for (int j = 0; j < w.h; ++j)
        for (int i = 0; i < w.w; ++i) img.Blend(170 + i, 70 + j, pal.accent, w.At(i, j) / 10);
    return img;
}

// The logo: "ヌピラ" in big lettering with the reading under it; 532 wide, alpha outside.
Image TitleLogo() {
    // The last argument starts the image fully transparent, so the picture beneath shows wherever
    // no lettering is drawn.
    Image img(532, 118, {0, 0, 0}, 0);
    const Mask m = TextMask("ヌピラ", 84, 0, true);
    LetterCentred(img, m, 266, 2, {255, 236, 120}, {236, 120, 30}, 4, {60, 20, 10}, 4);
    const Mask sub = TextMask("N U P I R A", 20, 1, true);
    LetterCentred(img, sub, 266, 92, {255, 255, 255}, {210, 220, 255}, 2, {40, 30, 80});
    return img;
}

Image TitleBadge() {
    Image img(206, 66, {0, 0, 0}, 0);
    img.RoundRect(0, 0, 206, 66, 10, {20, 20, 40}, 170);
    // The inset of 3 pixels leaves the darker, more transparent plate visible as a border.
    img.RoundRect(3, 3, 203, 63, 8, {200, 40, 50}, 230);
    const Mask a = TextMask("麻雀育成", 22, 2, true);
    LetterCentred(img, a, 103, 6, {255, 255, 255}, {255, 230, 200});
    const Mask b = TextMask("シミュレーション", 18, 1, true);
    LetterCentred(img, b, 103, 36, {255, 250, 220}, {255, 220, 160});
    return img;
}

Image StartMark() {
    Image img(232, 34, {0, 0, 0}, 0);
    const Mask m = TextMask("― クリックでスタート ―", 22, 1, true);
    LetterCentred(img, m, 116, 4, {255, 255, 255}, {255, 240, 180}, 2, {30, 20, 60});
    return img;
}

Image MakerLogo() {
    Image img(320, 160, {0, 0, 0});
    img.Ring(160, 58, 40, 6, {230, 200, 90});
    img.Disc(160, 58, 24, {200, 40, 40});
    const Mask m = TextMask("ぬぴら工房", 30, 2, true);
    LetterCentred(img, m, 160, 104, {255, 255, 255}, {220, 220, 220});
    const Mask s = TextMask("NUPIRA WORKS", 14, 1, false);
    LetterCentred(img, s, 160, 140, {200, 200, 200}, {160, 160, 160});
    return img;
}

// ---- dialogs ----

Image Panel(int w, int h, const std::string& title, const std::vector<std::string>& lines) {
    // The whole area is filled with the border colour first, and the inset fill leaves a frame 2
    // pixels wide.
    Image img(w, h, {24, 28, 60});
    img.Fill(2, 2, w - 2, h - 2, {236, 232, 218});
    img.VGradient(2, 2, w - 2, 28, {60, 80, 160}, {36, 50, 120});
    const Mask t = TextMask(title, 16, 1, true);
    LetterCentred(img, t, w / 2, 6, {255, 255, 255}, {220, 230, 255});
    // Text starts below the title bar, which ends at row 28. Lines are neither wrapped nor checked
    // against the panel's size, so callers split long questions themselves.
    int y = 40;
    for (const std::string& l : lines) {
        const Mask m = TextMask(l, 16, 1, true);
        LetterCentred(img, m, w / 2, y, {30, 30, 50}, {30, 30, 50});
        y += 22;
    }
    return img;
}

// Button pictures: 0 normal, 1 lit, 2 pressed.
Image Button(int w, int h, const std::string& label, int look, Rgb base) {
    Image img(w, h, {0, 0, 0}, 0);
    const Rgb lit = Mix(base, {255, 255, 255}, 0.35), dark = Mix(base, {0, 0, 0}, 0.35);
    // A normal button shades from base to dark and a lit one from lit to dark. A pressed one is
    // reversed, dark to base, so it looks sunken.
    const Rgb top = look == 1 ? lit : look == 2 ? dark : base;
    const Rgb bottom = look == 2 ? base : dark;
    img.RoundRect(0, 0, w, h, 8, {20, 20, 30});
    for (int y = 2; y < h - 2; ++y) {
        const Rgb c = Mix(top, bottom, double(y) / h);
        for (int x = 2; x < w - 2; ++x) {
            // Clamping finds the nearest point of an inner rectangle 8 pixels in, and the distance
            // to it rounds the corners. Pixel (2, 2) is about 7.8 from (8, 8), so it keeps the rim
            // colour, while a straight edge at x = 2 is 5.5 away and is filled. Width and height
            // must be at least 16, because std::clamp needs its lower bound not to exceed the
            // upper.
            const double cx = std::clamp(x + 0.5, 8.0, w - 8.0), cy = std::clamp(y + 0.5, 8.0, h - 8.0);
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 6.0) img.Set(x, y, c);
        }
    }
    const Mask m = TextMask(label, h / 2, 1, true);
    // The label of a pressed button moves one pixel right and down to match the sunken shading.
    LetterCentred(img, m, w / 2 + (look == 2 ? 1 : 0), (h - m.h) / 2 + (look == 2 ? 1 : 0), {255, 255, 255},
                  {235, 235, 235}, 1, {20, 20, 30});
    return img;
}

Image Shadow(int w, int h) {
    Image img(w, h, {0, 0, 0}, 0);
    // Uses the same corner radius as Button, so a shadow of equal size has the same outline.
    img.RoundRect(0, 0, w, h, 8, {0, 0, 0}, 110);
    return img;
}

// A picture for list entries no screen uses yet.
Image Spare() {
    Image img(32, 32, {90, 90, 110});
    img.Fill(2, 2, 30, 30, {150, 150, 170});
    return img;
}

// ---- menu background ----

Image BgTile(int background, int half) {
    static const Rgb kColours[6][2] = {
        {{40, 90, 160}, {60, 120, 190}}, {{40, 120, 80}, {70, 150, 100}}, {{150, 60, 70}, {180, 90, 90}},
        {{110, 70, 150}, {140, 100, 180}}, {{170, 120, 40}, {200, 150, 70}}, {{40, 110, 120}, {70, 140, 150}},
    };
    // The half must be 0 or 1; background numbers wrap after six. The pattern below repeats after
    // three, so backgrounds 0 and 3 share the circle but differ in colour.
    const Rgb c = kColours[background % 6][half];
    const Rgb line = Mix(c, {255, 255, 255}, 0.25);
    Image img(80, 80, c);
    switch (background % 3) {
    case 0:  // a circle of the pin suit
        img.Ring(40, 40, 26, 5, line);
        img.Disc(40, 40, 9, line);
        break;
    case 1:  // bamboo sticks
        for (int k = 0; k < 3; ++k) {
            img.RoundRect(20 + k * 16, 14, 28 + k * 16, 66, 4, line);
            // A strip in the ground colour cuts each stick at rows 38 to 40, which reads as the
            // bamboo's joint.
            img.Fill(20 + k * 16, 38, 28 + k * 16, 41, c);
        }
        break;
    default:  // a diamond lattice
        // Sets the pixels whose horizontal plus vertical distance from (40, 40) is 26 to 30. For
        // example (68, 40) gives 28 and lies on the middle of the line.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                if (std::abs(std::abs(x - 40) + std::abs(y - 40) - 28) < 3) img.Set(x, y, line);
        break;
    }
    // Darkening comes after the pattern, so ground and line change together.
    if (half == 1) img.Darken(92);
    return img;
}

// Rule masks: the low byte runs from 0 at one top corner to 255 at the opposite corner.
Image BgMask(bool from_left) {
    Image img(80, 80, {0, 0, 0});
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            // The sum runs from 0 to 79 + 79 = 158, hence the divisor below: the far corner gives
            // exactly 255 and a sum of 79 gives 127. Mirroring x moves the start to the top right
            // corner.
            const int d = (from_left ? x : 79 - x) + y;
            const int v = d * 255 / 158;
            img.Set(x, y, {v, v, v});
        }
    return img;
}

// Cursor of the character selection: a hand pointing up, its fingertip at the hot spot (0, 0).
Image PointingHand() {
    Image img(24, 24, {0, 0, 0}, 0);
    const Rgb edge = {30, 20, 20}, skin = {255, 238, 220}, crease = {190, 150, 130};
    // The outline first, then the hand over it one pixel in.
    img.RoundRect(0, 0, 8, 14, 3, edge);          // index finger
    img.RoundRect(0, 8, 20, 24, 4, edge);         // palm and folded fingers
    img.RoundRect(14, 11, 23, 18, 3, edge);       // thumb
    // The skin shapes overlap one another, so they paint over the outlines where finger, thumb and
    // palm meet. Drawing each part complete in turn would leave dark lines across the hand.
    img.RoundRect(1, 1, 7, 13, 2, skin);
    img.RoundRect(1, 9, 19, 23, 3, skin);
    img.RoundRect(15, 12, 22, 17, 2, skin);
    for (int k = 0; k < 2; ++k) img.Fill(8 + k * 5, 10, 9 + k * 5, 16, crease);
    img.Fill(2, 16, 14, 17, crease);
    return img;
}

// Base names of the list files in the cfg folder. Sets that get real pictures, such as "title" and
// "common", are here too; their lists already exist when the loop reaches them and are left alone.
const char* const kInterfaceSets[] = {
    "bg",     "cgkaiwa", "cgkansho", "chara",    "common",  "data",  "gsidou", "hai",         "hai_button", "jyun",
    "kaisou", "kakunin", "kansen",   "kazu",     "kekka",   "kojin", "koumoku", "menu",       "music",      "name",
    "nittei", "rsettei", "rule",     "save",     "sentaku", "sepia", "serifu", "settei",      "siji",       "sinrai",
    "staff",  "status",  "taikai",   "taikyoku", "telop",   "title", "syaku",  "status_yaku", "replay"};

}  // namespace

// Every write is chained through ok, so the first failure stops all later writes, but files
// already written stay. A list follows the pictures it names, so it is not written when one of
// them failed. The kansen list is rewritten whole, so this has to run before WriteKansenPictures
// puts its own entries in.
int WriteGamePictures(const std::string& root_text) {
    const fs::path root = root_text;
    const fs::path cfg = root / "kelo/interface/cfg";
    bool ok = true;

    // Title: 0-4 and 9-13 the two variants (background, four strips), 5-8 shared.
    std::vector<std::string> title;
    for (int v = 0; v < 2; ++v) {
        Image art = TitleArt(v);
        // The background is a dimmed copy; the strips below are cut from the undimmed art, so the
        // darkening must not touch the original.
        Image back = art;
        back.Darken(25);
        const std::string base = "kelo/interface/title/";
        const std::string bname = base + "back" + std::to_string(v) + ".bmp";
        ok = ok && WriteBmp(root / bname, back);
        std::vector<std::string> strips;
        // Edges of the strips, one more than there are strips: widths 139, 161, 161 and 179 add up
        // to 640, so the strips cover the art without gap or overlap.
        const int xs[5] = {0, 139, 300, 461, 640};
        for (int s = 0; s < 4; ++s) {
            const std::string sname = base + "strip" + std::to_string(v) + std::to_string(s) + ".bmp";
            ok = ok && WriteBmp(root / sname, art.Crop(xs[s], 0, xs[s + 1] - xs[s], 480));
            strips.push_back(sname);
        }
        title.push_back(bname);
        title.insert(title.end(), strips.begin(), strips.end());
        // The shared pictures go in between the variants: five entries of the first, then these
        // four as 5 to 8, so the second variant begins at 9.
        if (v == 0) {
            title.push_back("kelo/interface/title/start.zpx");
            title.push_back("kelo/interface/title/badge.zpx");
            title.push_back("kelo/interface/title/logo.zpx");
            title.push_back("kelo/interface/title/maker.bmp");
        }
    }
    ok = ok && WriteZpx(root / "kelo/interface/title/start.zpx", StartMark()) &&
         WriteZpx(root / "kelo/interface/title/badge.zpx", TitleBadge()) &&
         WriteZpx(root / "kelo/interface/title/logo.zpx", TitleLogo()) &&
         WriteBmp(root / "kelo/interface/title/maker.bmp", MakerLogo());
    // Comment lines take no number, so putting this one in front leaves the entries where they
    // are.
    title.insert(title.begin(), "// Title: 0-4 and 9-13 background and strips of the two variants, 5 start mark, "
                                "6 badge, 7 logo, 8 maker");
    ok = ok && WriteList(cfg / "title.txt", title);

    // Spare picture for entries not used yet.
    const std::string spare = "kelo/interface/common/spare.bmp";
    // Written before the lists below, which use its name to fill numbers that have no picture.
    ok = ok && WriteBmp(root / spare, Spare());

    // Questions of the yes / no dialog.
    const std::string k = "kelo/interface/kakunin/";
    ok = ok && WriteBmp(root / (k + "q1.bmp"), Panel(200, 150, "確認", {"ゲームを終了しますか？"})) &&
         WriteBmp(root / (k + "q2.bmp"), Panel(200, 150, "確認", {"このデータを", "使いますか？"})) &&
         WriteBmp(root / (k + "q3.bmp"), Panel(200, 150, "削除の確認", {"データを削除しますか？"})) &&
         WriteBmp(root / (k + "q4.bmp"), Panel(200, 150, "確認", {"よろしいですか？"})) &&
         WriteBmp(root / (k + "q5.bmp"), Panel(200, 150, "最終確認", {"本当に削除しますか？", "元には戻せません"}));
    // The spare takes number 0, so question n is found at entry n.
    ok = ok && WriteList(cfg / "kakunin.txt", {"// Yes / no questions by number", spare, k + "q1.bmp", k + "q2.bmp",
                                               k + "q3.bmp", k + "q4.bmp", k + "q5.bmp"});

    // Common: 19 button shadow, 23-25 yes, 26-28 no (normal, lit, pressed).
    const std::string c = "kelo/interface/common/";
    ok = ok && WriteZpx(root / (c + "shadow.zpx"), Shadow(64, 32));
    std::vector<std::string> common = {"// Common interface pictures"};
    // Placeholders keep the later numbers fixed; dropping one would shift the shadow and every
    // button after it.
    for (int i = 0; i < 19; ++i) common.push_back(spare);
    common.push_back(c + "shadow.zpx");
    for (int i = 20; i < 23; ++i) common.push_back(spare);
    // The position here is also the look passed to Button, so name suffix and drawing must stay in
    // the same order. The kansen buttons below use the first two.
    const char* const looks[3] = {"", "_lit", "_on"};
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 3; ++l) {
            const std::string name = c + (b == 0 ? "yes" : "no") + looks[l] + ".bmp";
            ok = ok && WriteBmp(root / name, Button(64, 32, b == 0 ? "はい" : "いいえ", l,
                                                    b == 0 ? Rgb{40, 110, 200} : Rgb{190, 60, 60}));
            // The entry is 23 + 3b + l: the lit "no" button, b = 1 and l = 1, becomes 27.
            common.push_back(name);
        }
    ok = ok && WriteList(cfg / "common.txt", common);

    // Watching table's dialog: 19 panel, 20-21 yes, 22-23 no.
    const std::string kn = "kelo/interface/kansen/";
    std::vector<std::string> kansen = {"// Watching table"};
    // These hold entries 0 to 18 until WriteKansenPictures replaces them; it leaves the entries
    // from 19 on as written here.
    for (int i = 0; i < 19; ++i) kansen.push_back(spare);
    ok = ok && WriteBmp(root / (kn + "panel.bmp"), Panel(288, 160, "観戦", {"観戦を終了しますか？"}));
    kansen.push_back(kn + "panel.bmp");
    for (int b = 0; b < 2; ++b)
        for (int l = 0; l < 2; ++l) {
            const std::string name = kn + (b == 0 ? "yes" : "no") + looks[l] + ".bmp";
            ok = ok && WriteBmp(root / name, Button(112, 36, b == 0 ? "はい" : "いいえ", l,
                                                    b == 0 ? Rgb{40, 110, 200} : Rgb{190, 60, 60}));
            kansen.push_back(name);
        }
    ok = ok && WriteList(cfg / "kansen.txt", kansen);

    // Menu background: one group of six backgrounds, two tiles each, and the two rule masks.
    std::vector<std::string> tiles = {"// Menu background tiles: background b uses 2b and 2b + 1"};
    for (int b = 0; b < 6; ++b)
        for (int half = 0; half < 2; ++half) {
            const std::string name = "kelo/interface/bg/bg/tile" + std::to_string(b) + std::to_string(half) + ".bmp";
            ok = ok && WriteBmp(root / name, BgTile(b, half));
            // The nested loops give entry 2b + half, so the second tile of background 3 is number
            // 7. The two masks are written as files but do not appear in this list.
            tiles.push_back(name);
        }
    ok = ok && WriteList(cfg / "bgchange.txt", tiles) &&
         WriteBmp(root / "kelo/interface/bg/bg/lurd.bmp", BgMask(true)) &&
         WriteBmp(root / "kelo/interface/bg/bg/ruld.bmp", BgMask(false));

    // No list written here names the cursor; it is found by its path.
    ok = ok && WriteBmp(root / "kelo/interface/sentaku/pea.bmp", PointingHand());

    // Every other interface set starts as an empty list (a list written by another tool stays).
    for (const char* set : kInterfaceSets) {
        const fs::path p = cfg / (std::string(set) + ".txt");
        // The existence test makes a repeated run keep lists that have been filled since, unlike
        // the five lists above, which are written anew each time.
        if (!fs::exists(p)) ok = ok && WriteList(p, {"// No pictures yet"});
    }
    return ok ? 0 : 1;
}
