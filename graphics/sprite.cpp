/*
 * Reads a text file of # commands, one a line, that fill three tables: planes, numbered rectangles
 * and sprites. The rectangles live only during Load; sprite commands copy them into frames, so a
 * rectangle's plane, edges and offset must be given on lines before the frames that use it. Frames
 * point at planes without owning them, and the planes stay until the destructor. Many unusable
 * lines are skipped, while an unknown command ends the reading.
 */
#include "graphics/sprite.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "frame/file.h"
#include "frame/line_parser.h"
#include "graphics/graphic_loader.h"
#include "graphics/plane_base.h"

namespace {

void ErrorLog(const char*) {}

// "CSpriteChara::Loadで%sの%d行に不明な命令" and "CSpriteChara::Loadで#SpriteMaxに失敗" (Shift-JIS).
const char kUnknownKey[] =
    "CSpriteChara::Load\x82\xC5%s\x82\xCC%d\x8Ds\x82\xC9\x95s\x96\xBE\x82\xC8\x96\xBD\x97\xDF";
const char kSpriteMaxFailed[] = "CSpriteChara::Load\x82\xC5#SpriteMax\x82\xC9\x8E\xB8\x94s";
const char kReadingEnded[] = "CSpriteChara::Load: reading of %s ended at line %d";

bool ValidRect(int n) { return n >= 0 && n < CSpriteChara::kRects; }

// Reads `count` numbers; false when one is missing.
bool ReadInts(CLineParser& p, int* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (p.ReadInt(values[i]) != 0) return false;
    }
    return true;
}

// A rectangle whose edges all fit 32 bits.
bool MakeRect(int64_t l, int64_t t, int64_t r, int64_t b, Rect& out) {
    // Callers pass 64-bit sums, so a left edge of 2147483647 with a width of 1 is refused here
    // instead of wrapping.
    for (int64_t e : {l, t, r, b}) {
        if (e < INT32_MIN || e > INT32_MAX) return false;
    }
    out = Rect{int32_t(l), int32_t(t), int32_t(r), int32_t(b)};
    return true;
}

}  // namespace

void CSpriteChara::AddFrames(CLineParser& p, std::vector<SSPRITE_RECT>& rects, bool opaque) {
    int s = 0;
    if (p.ReadInt(s) != 0) return;
    CSpriteBase* sprite = GetSprite(s);
    int r = 0;
    // Runs until no number follows. Unusable rectangle numbers are read and passed over, so the
    // later ones on the line still count.
    while (p.ReadInt(r) == 0) {
        if (!sprite || !ValidRect(r)) continue;
        rects[size_t(r)].value = 32;
        rects[size_t(r)].opaque = opaque;
        // The frame is a copy, so later rectangle commands do not change it.
        sprite->frames.push_back(rects[size_t(r)]);
    }
}

bool CSpriteChara::AddWholePlanes(CLineParser& p, bool opaque) {
    int first = 0;
    // A line with no numbers at all counts as done; one that stops after the first answers false,
    // and Load then ends its reading.
    if (p.ReadInt(first) != 0) return true;
    int plane = 0;
    int count = 0;
    if (p.ReadInt(plane) != 0 || p.ReadInt(count) != 0) return false;
    if (count > kMaxSprites) count = kMaxSprites;
    // k numbers the sprite and is also added to the plane: first 2, plane 10 and count 3 give
    // planes 12, 13 and 14 to sprites 2, 3 and 4. The 64-bit sums cannot overflow, and a negative
    // count adds nothing.
    for (int64_t k = first; k < int64_t(first) + count; ++k) {
        CSpriteBase* sprite = k >= 0 && k < sprite_count ? GetSprite(int(k)) : nullptr;
        const int64_t pn = int64_t(plane) + k;
        CPlaneBase* pl = pn >= 0 && pn < int64_t(planes.size()) ? GetPlane(int(pn)) : nullptr;
        if (!sprite || !pl) continue;
        int w = 0;
        int h = 0;
        pl->GetSize(&w, &h);
        SSPRITE_RECT f;
        f.plane = pl;
        f.rect = Rect{0, 0, w, h};
        f.value = 32;
        f.opaque = opaque;
        sprite->frames.push_back(f);
    }
    return true;
}

void CSpriteChara::KeyRange(const int* v, bool by_colour) {
    const int first = v[0];
    const int last = v[1];
    // A range reaching past the last plane number is refused whole, not shortened. A first above
    // last still creates the planes up to last but sets no key.
    if (first < 0 || last < 0 || last >= kMaxPlanes) return;
    EnsurePlanes(last);
    for (int k = first; k <= last; ++k) {
        if (by_colour) {
            planes[size_t(k)].plane->SetColorKey(v[2], v[3], v[4]);
        } else {
            planes[size_t(k)].plane->SetColorKeyPos(v[2], v[3]);
        }
    }
}

CSpriteChara::~CSpriteChara() {
    for (PlaneEntry& e : planes) {
        if (e.owns) delete e.plane;
    }
    planes.clear();
    sprites.Release();
}

// Fills gaps too: asking for plane 5 in an empty table creates 0 to 5, so every number up to n can
// be used at once. n must not be negative, because the cast would make it huge.
void CSpriteChara::EnsurePlanes(int n) {
    while (planes.size() <= size_t(n)) planes.push_back(PlaneEntry{true, CreatePlane()});
}

// Answers 0 at the end of the file and also when reading stops early on an overlong line or an
// incomplete whole-plane command, 1 for an unreadable file or unknown command, and 2 for a bad
// sprite count. What earlier lines built stays in place in each case.
int CSpriteChara::Load(const char* file_name) {
    const std::string name = file_name ? file_name : "";
    CFile file;
    if (file.Read(name) != 0) return 1;
    // The planes of one file share one picture budget.
    CPictureBudget budget;
    std::vector<SSPRITE_RECT> rects(kRects);
    char line[256];
    CLineParser p;
    for (int line_no = 1;; ++line_no) {
        const int got = file.ReadLine(line, sizeof line);
        if (got == CFile::kLineBufferFull) {
            char text[600];
            std::snprintf(text, sizeof text, kReadingEnded, name.c_str(), line_no);
            ErrorLog(text);
            return 0;
        }
        if (got != CFile::kLine) return 0;
        p.SetLine(line);
        int v[8] = {};
        // Longer keywords are tried before the shorter ones they begin with (#SpriteF before
        // #Sprite, #RectA before #Rect), so that a shorter word cannot claim their lines.
        if (p.MatchKeyword("#SpriteMax")) {
            int n = 0;
            if (p.ReadInt(n) != 0 || n < 0 || n > kMaxSprites) {
                ErrorLog(kSpriteMaxFailed);
                return 2;
            }
            // Drops the existing sprites with their frames, so this command belongs before the
            // ones that add frames.
            sprites.Release();
            if (n > 0) sprites.Allocate(size_t(n));
            sprite_count = n;
        } else if (p.MatchKeyword("#SpriteF")) {
            AddFrames(p, rects, true);
        } else if (p.MatchKeyword("#SpritePlaneF") || p.MatchKeyword("#SpritePlane")) {
            const char* word_end = p.GetCursor();
            // The cursor stands just past the matched word, so the word's last character tells
            // which of the two spellings it was.
            const bool opaque = word_end[-1] == 'F' || word_end[-1] == 'f';
            if (!AddWholePlanes(p, opaque)) {
                char text[600];
                std::snprintf(text, sizeof text, kReadingEnded, name.c_str(), line_no);
                ErrorLog(text);
                return 0;
            }
        } else if (p.MatchKeyword("#Sprite")) {
            AddFrames(p, rects, false);
        } else if (p.MatchKeyword("#Plane")) {
            int n = 0;
            if (p.ReadInt(n) != 0 || n < 0 || n >= kMaxPlanes) continue;
            std::string file_of_plane;
            const int quoted = p.ReadQuoted(file_of_plane);
            EnsurePlanes(n);
            // The plane exists even without a quoted name, and the load's answer is not looked at,
            // so later lines can still refer to it.
            if (quoted == 0) planes[size_t(n)].plane->Load(file_of_plane.c_str(), false);
        } else if (p.MatchKeyword("#ColorKeyA")) {
            // Takes first plane, last plane, then the x and y of the key pixel; the B form takes a
            // red, green and blue value instead.
            if (ReadInts(p, v, 4)) KeyRange(v, false);
        } else if (p.MatchKeyword("#ColorKeyB")) {
            if (ReadInts(p, v, 5)) KeyRange(v, true);
        } else if (p.MatchKeyword("#ColorKey")) {
            if (!ReadInts(p, v, 3)) continue;
            if (v[0] < 0 || v[0] >= kMaxPlanes) continue;
            EnsurePlanes(v[0]);
            planes[size_t(v[0])].plane->SetColorKeyPos(v[1], v[2]);
        } else if (p.MatchKeyword("#RectOffset")) {
            if (!ReadInts(p, v, 4)) continue;
            // Both ends are included and cut to the table. The offset survives later #Rect and
            // #RectA lines, which set only plane and edges.
            for (int k = v[0] < 0 ? 0 : v[0]; k <= v[1] && k < kRects; ++k) {
                rects[size_t(k)].offset_x = v[2];
                rects[size_t(k)].offset_y = v[3];
            }
        } else if (p.MatchKeyword("#RectA")) {
            if (!ReadInts(p, v, 8)) continue;
            const int base = v[0], cols = v[6], rows = v[7];
            CPlaneBase* pl = GetPlane(v[1]);
            // The 64-bit product cannot overflow, and its limit keeps the loops within the table's
            // size.
            if (!pl || cols <= 0 || rows <= 0 || int64_t(cols) * rows > kRects) continue;
            const int64_t x = v[2], y = v[3], w = v[4], h = v[5];
            for (int g = 0; g < rows; ++g) {
                for (int i = 0; i < cols; ++i) {
                    // Cells are numbered row by row: base 10 with 4 columns makes row 1, column 2
                    // rectangle 16. With 32 by 48 cells from (0, 0) its edges are 64, 48, 96, 96.
                    const int64_t n = int64_t(base) + int64_t(g) * cols + i;
                    Rect r;
                    if (n < 0 || n >= kRects || !MakeRect(x + i * w, y + g * h, x + (i + 1) * w, y + (g + 1) * h, r)) {
                        continue;
                    }
                    rects[size_t(n)].plane = pl;
                    rects[size_t(n)].rect = r;
                }
            }
        } else if (p.MatchKeyword("#Rect")) {
            if (!ReadInts(p, v, 6)) continue;
            CPlaneBase* pl = GetPlane(v[1]);
            Rect r;
            // The line gives a size but the table keeps edges: 10, 20, 30, 40 becomes left 10, top
            // 20, right 40, bottom 60.
            if (!ValidRect(v[0]) || !pl ||
                !MakeRect(v[2], v[3], int64_t(v[2]) + v[4], int64_t(v[3]) + v[5], r)) {
                continue;
            }
            rects[size_t(v[0])].plane = pl;
            rects[size_t(v[0])].rect = r;
        } else if (p.SkipSeparators() == '#') {
            // Only a line whose first character after separators is # gets here; other text is
            // passed over.
            char text[600];
            std::snprintf(text, sizeof text, kUnknownKey, name.c_str(), line_no);
            ErrorLog(text);
            return 1;
        }
    }
}
