// The sample tree's table lists number their pictures the way the table draws them, and its
// number tiles show their pips apart at every tile size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace {

// Checks the sample tree's picture lists and tile bitmaps against what the table's drawing expects
// of them. Entries turns a list into names whose position is the picture number, and the first
// test looks up known numbers there. The second test loads tiles through TilePicture and has
// CountMarks count the separate groups of ink, which must match the tile's number. The tree is
// read from the build directory and must exist before the tests run; a missing file gives an empty
// list or picture, which fails the checks.
std::vector<std::string> Entries(const std::string& list) {
    std::ifstream in(std::string(NUPIRA_BINARY_DIR) + "/sample/kelo/interface/cfg/" + list + ".txt", std::ios::binary);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary, so the carriage return of a Windows line end is still
        // there and would spoil the comparison of name endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank and comment lines take no number, so adding one does not shift the pictures after
        // it.
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        out.push_back(line.substr(0, line.find_first_of("\t ")));
    }
    return out;
}

// The picture is a zero-based position among the entries, the file a name without folder or
// extension.
struct Expect {
    const char* list;
    int picture;
    const char* file;
};

TEST(TablePictures, ListsNumberThePicturesAsTheTableDrawsThem) {
    const Expect cases[] = {
        {"hai", 1, "s3_m1"},       {"hai", 35, "s3_back"},    {"hai", 37, "s1_m1"},   {"hai", 71, "s1_back"},
        {"hai", 73, "s0_m1"},      {"hai", 106, "s0_chun"},   {"hai", 107, "s0_back"}, {"hai", 109, "s2_m1"},
        {"hai", 143, "s2_back"},   {"hai", 145, "l_m1"},      {"hai", 178, "l_chun"}, {"hai", 179, "hand2"},
        {"hai", 181, "hand3"},     {"hai", 182, "hand1"},     {"hai", 187, "s3_p5red"}, {"hai", 188, "s1_p5red"},
        {"hai", 189, "s0_p5red"},  {"hai", 190, "s2_p5red"},  {"hai", 191, "l_p5red"},
        {"hai_button", 1, "kan0"}, {"hai_button", 3, "reach0"}, {"hai_button", 5, "tsumo0"}, {"hai_button", 7, "ron0"},
        {"hai_button", 14, "wind_ton0"}, {"hai_button", 17, "wind_sha0"}, {"hai_button", 20, "wind_nan0"},
        {"hai_button", 23, "wind_pei0"}, {"hai_button", 27, "round_ton"}, {"hai_button", 34, "uradora"},
        {"hai_button", 36, "die1"}, {"hai_button", 41, "die6"}, {"hai_button", 47, "dora"},
        {"hai_button", 53, "ryukyoku"}, {"hai_button", 57, "tsumo_banner"}, {"hai_button", 58, "ron_banner"},
        {"kazu", 13, "a0"}, {"kazu", 32, "b9"}, {"kazu", 33, "a_minus"}, {"kazu", 37, "pt0_0"}, {"kazu", 53, "pt3_0"},
        {"kazu", 63, "pt1_0"}, {"kazu", 92, "pt0_minus"}, {"kazu", 93, "pt1_minus"}, {"kazu", 94, "pt3_minus"},
        {"kekka", 0, "place1"}, {"kekka", 4, "frame"}, {"syaku", 0, "yaku0"}, {"syaku", 51, "yaku51"},
        {"syaku", 60, "han0"}, {"syaku", 70, "han"}, {"syaku", 71, "yakuman"}, {"syaku", 84, "value13"},
        {"syaku", 89, "value_double"}, {"siji", 1, "pointer"},
    };
    for (const Expect& e : cases) {
        const std::vector<std::string> entries = Entries(e.list);
        // Ends the test before the entry is indexed below if the list is too short.
        ASSERT_GT(int(entries.size()), e.picture) << e.list;
        // The leading slash makes the whole file name count, so a longer name with the same ending
        // does not match.
        const std::string want = std::string("/") + e.file + ".bmp";
        const std::string& got = entries[size_t(e.picture)];
        // The length is tested first because the subtraction is unsigned: a shorter entry would
        // wrap round and make compare throw.
        EXPECT_TRUE(got.size() >= want.size() && got.compare(got.size() - want.size(), want.size(), want) == 0)
            << e.list << " " << e.picture << ": " << got;
    }
}

// Pictures of the sample tree's tile set by file stem.
platform::Picture TilePicture(const std::string& stem) {
    std::ifstream in(std::string(NUPIRA_BINARY_DIR) + "/sample/kelo/interface/hai/" + stem + ".bmp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    platform::Picture p;
    // A failed decode is turned into an empty picture, so the caller sees width 0 and not
    // half-filled data.
    if (platform::DecodeBmp(bytes.data(), bytes.size(), p) != 0) p = platform::Picture{};
    return p;
}

// The separate marks on a tile's top face (above its thickness): groups of touching ink pixels
// (eight neighbours), leaving out a group that lies inside another's bounds (the core of a ring).
int CountMarks(const platform::Picture& p, int thick) {
    // Leaves out the rows of the tile's thickness at the bottom and one more, so only the top face
    // is searched.
    const int w = p.width, h = p.height - thick - 1;
    auto ink = [&](int x, int y) {
        const uint32_t c = p.pixels[size_t(y) * p.width + x] & 0xFFFFFF;
        // Sums how far the three channels lie from the face colour. A pixel 40 off in each gives
        // 120 and is still face; 60 off in each gives 180 and is ink.
        const int d = std::abs(int(c >> 16) - 0xF6) + std::abs(int((c >> 8) & 0xFF) - 0xF1) + std::abs(int(c & 0xFF) - 0xE2);
        return d > 150;
    };
    struct Bounds {
        int x0, y0, x1, y1;
    };
    // -1 means not yet reached; otherwise the number of the group the pixel belongs to.
    std::vector<int> group(size_t(w) * h, -1);
    std::vector<Bounds> groups;
    // Inside the face's edge line.
    for (int y = 2; y < h - 1; ++y)
        for (int x = 2; x < w - 2; ++x) {
            if (!ink(x, y) || group[size_t(y) * w + x] >= 0) continue;
            Bounds b{x, y, x, y};
            std::vector<std::pair<int, int>> todo{{x, y}};
            // Pixels are marked when they are put on the stack, not when they are taken off, so
            // none is put there twice.
            group[size_t(y) * w + x] = int(groups.size());
            while (!todo.empty()) {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                b = {std::min(b.x0, cx), std::min(b.y0, cy), std::max(b.x1, cx), std::max(b.y1, cy)};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = cx + dx, ny = cy + dy;
                        // The same limits as the outer loops. They keep the edge line from joining
                        // marks together and the index within the picture.
                        if (nx < 2 || ny < 2 || nx >= w - 2 || ny >= h - 1 || !ink(nx, ny)) continue;
                        int& g = group[size_t(ny) * w + nx];
                        if (g >= 0) continue;
                        g = int(groups.size());
                        todo.push_back({nx, ny});
                    }
            }
            groups.push_back(b);
        }
    int marks = 0;
    // A ring spanning 2 to 8 both ways with a core spanning 4 to 6 counts once: the core's bounds
    // lie within the ring's.
    for (size_t i = 0; i < groups.size(); ++i) {
        bool inside = false;
        for (size_t j = 0; j < groups.size(); ++j)
            inside = inside || (j != i && groups[j].x0 <= groups[i].x0 && groups[j].y0 <= groups[i].y0 &&
                                groups[j].x1 >= groups[i].x1 && groups[j].y1 >= groups[i].y1);
        if (!inside) ++marks;
    }
    return marks;
}

TEST(TablePictures, EveryPipOfTheNumberTilesStandsApartAtEveryTileSize) {
    // The hand's large tiles and the small tiles of the four seats' views.
    const struct {
        const char* prefix;
        int thick;
    } sizes[] = {{"l_", 6}, {"s0_", 4}, {"s1_", 4}, {"s2_", 4}, {"s3_", 4}};
    for (const auto& size : sizes) {
        // Starts at 2, so the ones are not checked.
        for (int n = 2; n <= 9; ++n)
            for (const char* suit : {"p", "s"}) {
                const std::string stem = size.prefix + std::string(suit) + std::to_string(n);
                const platform::Picture p = TilePicture(stem);
                ASSERT_GT(p.width, 0) << stem;
                // The eight of bamboo's M and W (the slanted pair of each meets, as on real
                // tiles); tiles on their side are too narrow for it and show two rows of four.
                const bool m_and_w = n == 8 && suit[0] == 's' && size.prefix[1] != '1' && size.prefix[1] != '3';
                // Two pairs meet, so eight sticks leave six groups.
                EXPECT_EQ(CountMarks(p, size.thick), m_and_w ? 6 : n) << stem;
            }
        const std::string red = size.prefix + std::string("p5red");
        // The red five has a file name of its own outside the loop's pattern, but must show the
        // same five marks.
        EXPECT_EQ(CountMarks(TilePicture(red), size.thick), 5) << red;
    }
}

}  // namespace
