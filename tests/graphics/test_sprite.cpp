// Sprite definition files: keys, rectangle grids, whole-plane sprites, keys on planes, bad lines.
#include <gtest/gtest.h>

#include <string>

#include "frame/file.h"
#include "graphics/dib32.h"
#include "graphics/sprite.h"
#include "test_load_fixtures.h"

namespace {

// Each test writes its definition file through LoadLines and then inspects the CSpriteChara it
// filled. The set belongs to the test, not to the fixture, so the test decides whether a second
// load meets an empty set or a filled one.
class Sprite : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fixture::Scratch("sprite");
        // Definition files and the pictures they name are given relative to this directory, so it
        // has to be set before the first Load.
        CFile::SetStartupDirectory(dir_.string() + "/");
        // A 128 x 64 sheet and a 5 x 3 picture; their top-left pixels give their keys.
        fixture::WriteFile(dir_ / "spr/sheet.bmp", fixture::Bmp(128, 64, 24));
        fixture::WriteFile(dir_ / "spr/small.bmp", fixture::Bmp(5, 3, 8));
    }
    // Writes the lines (CR LF each) and loads them into `set`.
    int LoadLines(CSpriteChara& set, const std::string& lines, const std::string& name = "spr/def.txt") {
        // Closes the last line even when it has no newline: two lines "a" and "b" are both written
        // with CR LF. An empty line becomes a bare CR LF, so line numbers stay those of the
        // literal.
        std::string text;
        size_t start = 0;
        while (start < lines.size()) {
            size_t nl = lines.find('\n', start);
            if (nl == std::string::npos) nl = lines.size();
            text += lines.substr(start, nl - start) + "\r\n";
            start = nl + 1;
        }
        fixture::WriteText(dir_ / name, text);
        return set.Load(name.c_str());
    }
    // The cast is unchecked and holds only while the planes are CDIB32 objects. Tests also call
    // this on planes with no picture loaded, so those need a surface as well.
    static uint32_t Key(CPlaneBase* p) { return static_cast<CDIB32*>(p)->GetSurface()->GetColorKey(); }
    std::filesystem::path dir_;
};

TEST_F(Sprite, ReadsACompleteTileFile) {
    CSpriteChara set;
    ASSERT_EQ(LoadLines(set,
                        "// tiles\n"
                        "#SpriteMax 6\n"
                        "#Plane 0 \"spr/sheet.bmp\"\n"
                        "#plane 1 \"spr/small.bmp\"\n"
                        "#RectA 10 0 0 0 32 32 4 2\n"
                        "#Rect 3 1 1 1 2 2\n"
                        "#RectOffset 12 13 -4 7\n"
                        "#sprite 0 10 11 12\n"
                        "#SpriteF 1 3 13\n"
                        "#spritefoo 0 1\n"
                        "#Sprite 9 10\n"
                        "#Sprite 2 300 -1 17\n"
                        "\n"
                        "#ColorKey 1 2 1\n"),
              0);
    ASSERT_EQ(set.sprite_count, 6);
    ASSERT_EQ(set.planes.size(), 2u);
    EXPECT_TRUE(set.GetPlane(0)->IsLoaded());

    const auto& s0 = set.GetSprite(0)->frames;
    // Rectangles 10, 11 and 12 are the first three cells of the grid that #RectA numbers from 10.
    // The lower-case #sprite line works like #Sprite, so the case of a key does not matter.
    ASSERT_EQ(s0.size(), 3u) << "#SpriteFoo appends nothing";
    EXPECT_EQ(s0[0].plane, set.GetPlane(0));
    EXPECT_EQ(s0[1].rect.left, 32);
    EXPECT_EQ(s0[1].rect.right, 64);
    EXPECT_EQ(s0[2].offset_x, -4);
    EXPECT_EQ(s0[2].offset_y, 7);
    for (const SSPRITE_RECT& f : s0) {
        EXPECT_EQ(f.value, 32);
        EXPECT_FALSE(f.opaque);
    }
    const auto& s1 = set.GetSprite(1)->frames;
    ASSERT_EQ(s1.size(), 2u);
    // The F in the key makes the frame opaque. Rectangle 3 starts at (1, 1) and measures 2 x 2, so
    // its exclusive right and bottom edges are 1 + 2 = 3.
    EXPECT_TRUE(s1[0].opaque);
    EXPECT_EQ(s1[0].plane, set.GetPlane(1));
    EXPECT_EQ(s1[0].rect.left, 1);
    EXPECT_EQ(s1[0].rect.bottom, 3);
    // Out-of-range rectangle numbers are skipped; rectangle 17 is the last of the grid.
    const auto& s2 = set.GetSprite(2)->frames;
    ASSERT_EQ(s2.size(), 1u);
    // 17 - 10 = 7 is column 3, row 1 of the 4 x 2 grid, hence (96, 32, 128, 64).
    EXPECT_EQ(s2[0].rect.left, 96);
    EXPECT_EQ(s2[0].rect.top, 32);
    EXPECT_EQ(s2[0].rect.right, 128);
    EXPECT_EQ(s2[0].rect.bottom, 64);
    // #ColorKey 1 2 1 names plane 1 and its pixel (2, 1); the colour found there replaces the key
    // that loading took from the top-left pixel.
    EXPECT_EQ(Key(set.GetPlane(1)), fixture::PaletteColour(fixture::PaletteIndex(2, 1, 8)));
}

TEST_F(Sprite, RectAGridFillsRowsThenColumns) {
    CSpriteChara set;
    ASSERT_EQ(LoadLines(set,
                        "#SpriteMax 8\n"
                        "#Plane 0 \"spr/sheet.bmp\"\n"
                        "#RectA 10 0 0 0 32 32 4 2\n"
                        "#Sprite 0 10 11 12 13 14 15 16 17\n"),
              0);
    const auto& f = set.GetSprite(0)->frames;
    ASSERT_EQ(f.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        // Cells are numbered along a row first. Rectangle 15 has k = 5, so it is column 1, row 1:
        // (32, 32, 64, 64).
        EXPECT_EQ(f[k].rect.left, (k % 4) * 32) << k;
        EXPECT_EQ(f[k].rect.top, (k / 4) * 32) << k;
        EXPECT_EQ(f[k].rect.right, (k % 4 + 1) * 32) << k;
        EXPECT_EQ(f[k].rect.bottom, (k / 4 + 1) * 32) << k;
    }
}

TEST_F(Sprite, ColorKeyBMakesThePlanesAndALaterLoadTakesItsOwnKey) {
    CSpriteChara set;
    ASSERT_EQ(LoadLines(set, "#ColorKeyB 0 2 255 0 255\n"), 0);
    // The range 0 to 2 includes both ends, so three planes appear although no picture was named.
    // They can hold a key before anything is loaded into them.
    ASSERT_EQ(set.planes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(set.GetPlane(i)->IsLoaded());
        EXPECT_EQ(Key(set.GetPlane(i)), 0xFF00FFu);
    }
    // A second file adds to the same planes.
    ASSERT_EQ(LoadLines(set, "#Plane 1 \"spr/small.bmp\"\n", "spr/def2.txt"), 0);
    EXPECT_EQ(Key(set.GetPlane(1)), fixture::PaletteColour(0));
    EXPECT_EQ(Key(set.GetPlane(0)), 0xFF00FFu);
}

TEST_F(Sprite, SpritePlaneGivesWholePlanes) {
    CSpriteChara set;
    ASSERT_EQ(LoadLines(set,
                        "#SpriteMax 6\n"
                        "#Plane 2 \"spr/small.bmp\"\n"
                        "#Plane 3 \"spr/sheet.bmp\"\n"
                        "#Plane 4 \"spr/small.bmp\"\n"
                        "#SpritePlane 2 0 3\n"
                        "#SpritePlaneF 5 0 1\n"
                        "#SpritePlaneF 1 0 1\n"),
              0);
    // The first number is both the first sprite and the first plane, the last is the count: 2 0 3
    // gives sprites 2, 3 and 4 the plane of their own number.
    for (int k = 2; k <= 4; ++k) {
        const auto& f = set.GetSprite(k)->frames;
        ASSERT_EQ(f.size(), 1u) << k;
        EXPECT_EQ(f[0].plane, set.GetPlane(k));
        EXPECT_FALSE(f[0].opaque);
        EXPECT_EQ(f[0].value, 32);
    }
    EXPECT_EQ(set.GetSprite(3)->frames[0].rect.right, 128);
    EXPECT_EQ(set.GetSprite(3)->frames[0].rect.bottom, 64);
    EXPECT_EQ(set.GetSprite(2)->frames[0].rect.right, 5);
    EXPECT_TRUE(set.GetSprite(0)->frames.empty());
    EXPECT_TRUE(set.GetSprite(5)->frames.empty()) << "plane 5 does not exist";
    // Planes 0 and 1 exist (empty) once plane 2 was made: "F" gives an opaque whole-plane frame.
    const auto& f1 = set.GetSprite(1)->frames;
    ASSERT_EQ(f1.size(), 1u);
    EXPECT_EQ(f1[0].plane, set.GetPlane(1));
    EXPECT_TRUE(f1[0].opaque);
    EXPECT_EQ(f1[0].value, 32);
    // An unloaded plane still gives a frame, but its rectangle has no width.
    EXPECT_EQ(f1[0].rect.right, 0);
}

TEST_F(Sprite, ResultsOfBadFiles) {
    // The two counts are taken after Load returns, so they show how far a file was read before it
    // stopped, not just its result.
    struct Case {
        const char* what;
        std::string lines;
        int expected;
        int sprite_count;
        size_t planes;
    };
    // The line is 2 + 298 = 300 characters. Reading stops there without an error: the result is 0,
    // yet the #Plane line after it makes no plane.
    const std::string long_comment = "//" + std::string(298, 'x');
    // Row 0 is loaded again by index after the loop, so it must stay first. Its count stays 2, not
    // 9, because nothing after the unknown key is read. In the grid row, 17 x 16 = 272 passes the
    // limit of 256.
    const Case cases[] = {
        {"unknown key on line 5 after four good lines",
         "#SpriteMax 2\n#Plane 0 \"spr/small.bmp\"\n#Rect 0 0 0 0 1 1\n#Sprite 0 0\n#Frame 1\n#SpriteMax 9\n", 1, 2, 1},
        {"a line longer than the buffer ends the reading", "#SpriteMax 3\n" + long_comment + "\n#Plane 0 \"spr/small.bmp\"\n",
         0, 3, 0},
        {"#SpritePlane without its count ends the reading", "#SpriteMax 3\n#SpritePlane 0 1\n#Plane 0 \"x.bmp\"\n", 0, 3, 0},
        {"#SpriteMax without a number", "#SpriteMax\n", 2, 0, 0},
        {"#SpriteMax negative", "#SpriteMax -1\n", 2, 0, 0},
        {"#SpriteMax beyond the cap", "#SpriteMax 100000000\n", 2, 0, 0},
        {"negative plane numbers are ignored",
         "#Plane -1 \"spr/small.bmp\"\n#ColorKey -5 0 0\n#ColorKeyA -3 0 0 0\n#ColorKeyB -1 1 1 2 3\n", 0, 0, 0},
        {"huge plane numbers are ignored", "#Plane 100000000 \"spr/small.bmp\"\n#ColorKeyB 0 5000 1 2 3\n", 0, 0, 0},
        {"a grid beyond 256 rectangles is ignored", "#SpriteMax 1\n#Plane 0 \"spr/small.bmp\"\n#RectA 0 0 0 0 1 1 17 16\n#Sprite 0 0\n",
         0, 1, 1},
        {"a rectangle on a missing plane is ignored", "#SpriteMax 1\n#Rect 0 7 0 0 1 1\n#Sprite 0 0\n", 0, 1, 0},
        {"missing file", "", 1, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh set for each row, since a load adds to the planes already there and would spoil
        // the counts.
        CSpriteChara set;
        const std::string name = "spr/bad" + std::to_string(n++) + ".txt";
        int result;
        // Empty lines mark the missing-file row: nothing is written and a name that does not exist
        // is loaded.
        if (c.lines.empty()) {
            result = set.Load("spr/none.txt");
        } else {
            result = LoadLines(set, c.lines, name);
        }
        EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_EQ(set.sprite_count, c.sprite_count) << c.what;
        EXPECT_EQ(set.planes.size(), c.planes) << c.what;
    }
    // The unknown-key file kept line 4's frame.
    CSpriteChara set;
    ASSERT_EQ(LoadLines(set, cases[0].lines, "spr/again.txt"), 1);
    EXPECT_EQ(set.GetSprite(0)->frames.size(), 1u);
}

}  // namespace
