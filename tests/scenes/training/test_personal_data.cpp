// Personal statistics: every rate page and yaku group against a fixture block, the exact two
// decimals, the number glyphs, the stacked bar and the item menu's click sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/training/personal_data.h"

namespace {

// Every counter group holds 3, 1, 0, 0 (rows 75, 25, 0, 0) and the extras' counters chosen so
// that each extra has a value worth checking to the last digit.
CPlayData Fixture() {
    CPlayData d;
    // One group for each of the 21 rate pages, 8 counters apart. With 3 and 1 the group's sum is
    // 4, which gives 3 / 4 = 75 and 1 / 4 = 25 percent.
    for (int first : {40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 144, 152, 160, 168, 176, 184, 192, 200}) {
        d[first] = 3;
        d[first + 1] = 1;
    }
    // The games and kyoku counters serve as divisors for several extras, and 5 and 20 keep those
    // results easy to check by hand.
    d[CScenePersonalData::kGamesCounter] = 5;
    d[CScenePersonalData::kKyokuCounter] = 20;
    d[44] = -123;
    d[60] = 23;
    d[92] = 23;
    d[99] = 46;
    d[116] = 23;
    d[123] = 70;
    d[148] = 9;
    d[155] = 50;
    d[180] = 1;
    d[188] = 29;
    d[195] = 6;
    return d;
}

// The number of labels is also the number of rows expected on the page. Kind 0 means that the page
// has no extra value.
struct PageCase {
    int second, third;
    std::vector<int> labels;
    int kind;
    int64_t extra;  // kind 1: the integer; kind 2: hundredths
};

// The extras follow from the fixture: -123 × 100 / 5 games = -2460 on the first page, (3 × 1 + 1 ×
// 2) / 4 = 1.25 on the second, 23 / 20 kyoku = 1.15 on page 1, 0. Some divide by another page's
// counter: 70 × 100 / 23 = 304 and 6 / 29 = 0.20, both cut and not rounded.
const PageCase kPages[] = {
    {0, 0, {222, 223, 225, 224}, 1, -2460}, {0, 1, {24, 25, 26, 27}, 2, 125}, {0, 2, {33, 34, 35, 36}, 1, 460},
    {0, 3, {37, 39, 38, 40}, 0, 0},         {0, 4, {41, 42, 40}, 0, 0},        {0, 5, {43, 45, 44}, 0, 0},
    {1, 0, {46, 47, 48, 49}, 2, 115},       {1, 1, {50, 51, 52}, 2, 1150},     {1, 2, {53, 54, 55, 56}, 0, 0},
    {2, 0, {46, 47, 48, 49}, 2, 460},       {2, 1, {57, 58, 59}, 1, 304},      {2, 2, {60, 61, 62}, 0, 0},
    {2, 3, {63, 64, 65}, 0, 0},             {3, 0, {46, 47, 48, 49}, 2, 45},   {3, 1, {57, 58, 59}, 1, 555},
    {3, 2, {41, 66, 42}, 0, 0},             {3, 3, {67, 68}, 0, 0},            {3, 4, {46, 47, 48, 49}, 2, 20},
    {4, 0, {69, 70, 71, 72}, 2, 145},       {4, 1, {50, 51, 52}, 2, 20},       {4, 2, {67, 68, 55, 38}, 0, 0},
};

TEST(PersonalDataPages, EveryRatePageOfTheFixture) {
    const CPlayData d = Fixture();
    int pages = 0;
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(testing::Message() << "page " << c.second << ", " << c.third);
        StatPage page;
        ASSERT_TRUE(CScenePersonalData::CalcPage(d, c.second, c.third, page));
        EXPECT_EQ(page.labels, c.labels);
        // Pages with two or three labels show only the first rows of the group, so the expected
        // list is cut to match.
        std::vector<int> rows = {75, 25, 0, 0};
        rows.resize(c.labels.size());
        EXPECT_EQ(page.values, rows);
        EXPECT_EQ(page.extra_kind, c.kind);
        if (c.kind == 1) {
            EXPECT_EQ(page.extra_int, c.extra);
        } else if (c.kind == 2) {
            EXPECT_EQ(page.Hundredths(), c.extra);
        }
        ++pages;
    }
    int listed = 0;
    // Comparing the table's length with the class's own page counts makes a page added to the
    // class fail here until it gets a case.
    for (int s = 0; s < CScenePersonalData::kRateGroups; ++s) listed += CScenePersonalData::kRatePages[s];
    EXPECT_EQ(pages, 21);
    EXPECT_EQ(listed, 21);
}

// Every divisor is zero here, so each rate and extra has to come out as 0 instead of dividing. The
// bar then has no segments, which a left edge of -1 stands for.
TEST(PersonalDataPages, NoGamesGiveZerosAndNoBar) {
    const CPlayData empty;
    for (const PageCase& c : kPages) {
        StatPage page;
        ASSERT_TRUE(CScenePersonalData::CalcPage(empty, c.second, c.third, page));
        EXPECT_EQ(page.values, std::vector<int>(c.labels.size(), 0));
        EXPECT_EQ(page.extra_int, 0);
        EXPECT_EQ(page.Hundredths(), 0);
        EXPECT_EQ(page.extra_double, 0.0);
        for (auto [left, right] : CScenePersonalData::BarSegments(page.values)) EXPECT_EQ(left, -1) << right;
    }
}

TEST(PersonalDataPages, PairsWithoutARowAreRefused) {
    StatPage page;
    // A leftover label shows that a refused call clears the page too, so a caller cannot draw old
    // rows by mistake.
    page.labels = {1};
    // The pairs lie just outside the table: group 0 has pages 0 to 5, groups 1 and 4 have 0 to 2,
    // and there is no group 5.
    for (auto [s, t] : {std::pair{0, -1}, {0, 6}, {1, 3}, {4, 3}, {5, 0}, {-1, 0}}) {
        EXPECT_FALSE(CScenePersonalData::CalcPage(Fixture(), s, t, page)) << s << ", " << t;
        EXPECT_TRUE(page.labels.empty());
    }
}

TEST(PersonalDataPages, TwoDecimalsAreExact) {
    // Binary floating point truncates 23 / 5 × 100 to 459 and 0.29 × 100 to 28.
    for (auto [num, den, want] : {std::tuple{23, 5, 460}, {29, 100, 29}, {1, 20, 5}, {5, 2, 250}, {7, 3, 233},
                                  {0, 0, 0}, {3, 0, 0}}) {
        // The value is kept as a numerator and a divisor until the end, so the hundredths can be
        // cut exactly: 7 / 3 gives 233. A divisor of 0 gives 0, whatever the numerator.
        StatPage page;
        page.extra_num = num;
        page.extra_den = den;
        EXPECT_EQ(page.Hundredths(), want) << num << " / " << den;
    }
    // The same 23 / 5 through the whole path, from the counters to the glyphs of 4.60.
    CPlayData d;
    d[CScenePersonalData::kGamesCounter] = 5;
    d[116] = 23;
    StatPage page;
    CScenePersonalData::CalcPage(d, 2, 0, page);
    EXPECT_EQ(CScenePersonalData::Fixed2Glyphs(page.Hundredths()), (std::vector<int>{27, 226, 29, 23}));
}

// Fixed2Glyphs takes hundredths and keeps a zero before the point and two digits after it, so 5
// reads 0.05. Larger values get as many leading digits as they need, as 12345 reads 123.45.
TEST(PersonalDataPages, NumberGlyphs) {
    // "kojin" 23 + d digits, 226 the point, 228 the minus.
    EXPECT_EQ(CScenePersonalData::Fixed2Glyphs(5), (std::vector<int>{23, 226, 23, 28}));
    EXPECT_EQ(CScenePersonalData::Fixed2Glyphs(250), (std::vector<int>{25, 226, 28, 23}));
    EXPECT_EQ(CScenePersonalData::Fixed2Glyphs(460), (std::vector<int>{27, 226, 29, 23}));
    EXPECT_EQ(CScenePersonalData::Fixed2Glyphs(0), (std::vector<int>{23, 226, 23, 23}));
    EXPECT_EQ(CScenePersonalData::Fixed2Glyphs(12345), (std::vector<int>{24, 25, 26, 226, 27, 28}));
    EXPECT_EQ(CScenePersonalData::NumberGlyphs(-123), (std::vector<int>{228, 24, 25, 26}));
    EXPECT_EQ(CScenePersonalData::NumberGlyphs(0), (std::vector<int>{23}));
    EXPECT_EQ(CScenePersonalData::NumberGlyphs(100), (std::vector<int>{24, 23, 23}));
    EXPECT_EQ(CScenePersonalData::NumberGlyphs(-2460), (std::vector<int>{228, 25, 27, 29, 23}));
}

// The expected ends fit 552 pixels for 100 percent plus 2 at the start: 75 gives 414 + 2 = 416,
// and 33 gives 182 + 2 = 184, then 184 + 182 = 366. The last row above zero is stretched to 560,
// which hides what the cut percentages lose. Rows of zero get no segment.
TEST(PersonalDataPages, BarEndsAt560OnTheLastNonZeroRow) {
    using Seg = std::vector<std::pair<int, int>>;
    EXPECT_EQ(CScenePersonalData::BarSegments({75, 25, 0, 0}), (Seg{{0, 416}, {416, 560}, {-1, -1}, {-1, -1}}));
    // 33 × 3 = 99: the last row still closes the bar.
    EXPECT_EQ(CScenePersonalData::BarSegments({33, 33, 33}), (Seg{{0, 184}, {184, 366}, {366, 560}}));
    EXPECT_EQ(CScenePersonalData::BarSegments({0, 50, 49, 0}), (Seg{{-1, -1}, {0, 278}, {278, 560}, {-1, -1}}));
    EXPECT_EQ(CScenePersonalData::BarSegments({100}), (Seg{{0, 560}}));
}

TEST(PersonalDataPages, YakuGroups) {
    CPlayData d;
    // Wins hold 100 + y and deal-ins y, so a value on a page tells both which list and which
    // counter it was read from.
    for (int y = 0; y < 53; ++y) {
        d[CPlayData::PD_WIN_YAKU + y] = 100 + y;
        d[CPlayData::PD_DEALIN_YAKU + y] = y;
    }
    const size_t rows[4] = {12, 11, 5, 13};
    StatPage page;
    // Item 1 shows the wins and item 2 the deal-ins, each with the same four groups of rows.
    for (int item = 1; item <= 2; ++item)
        for (int g = 0; g < 4; ++g) {
            ASSERT_TRUE(CScenePersonalData::CalcYakuPage(d, item, g, page));
            EXPECT_EQ(page.labels.size(), rows[g]);
            EXPECT_EQ(page.values.size(), rows[g]);
        }
    CScenePersonalData::CalcYakuPage(d, 1, 0, page);
    EXPECT_EQ(page.labels[0], 177);
    EXPECT_EQ(page.values[0], 101);  // riichi, yaku 1
    EXPECT_EQ(page.labels[10], 229);
    EXPECT_EQ(page.values[10], 147 + 148);  // dora and ura dora, counters 255 and 256
    CScenePersonalData::CalcYakuPage(d, 2, 3, page);
    EXPECT_EQ(page.values.front(), 41);  // tenhou dealt into
    EXPECT_EQ(page.values.back(), 46);
    // Item 0 has no yaku pages, and group 4 is one past the last.
    EXPECT_FALSE(CScenePersonalData::CalcYakuPage(d, 0, 0, page));
    EXPECT_FALSE(CScenePersonalData::CalcYakuPage(d, 1, 4, page));
    EXPECT_EQ(CScenePersonalData::ShownYakuCount(150), 99);
    EXPECT_EQ(CScenePersonalData::ShownYakuCount(101), 99);
    EXPECT_EQ(CScenePersonalData::ShownYakuCount(100), 100);
}

// Clicks on a scene without an application: the menu's rules alone.
struct Click {
    int level;  // 1-3, 0 for a slide that ends
    int item;
    bool acts;
};
// The depth counts the submenus that are open, and a choice of -1 means that nothing is chosen on
// that level.
struct MenuCase {
    const char* name;
    std::vector<Click> clicks;
    int depth;
    int first, second, third;
    int kind;
};

// Item 0 leads through three levels to a rate page, while items 1 and 2 show a yaku page on the
// second click. A new choice drops those below it, and a repeated one does nothing. Clicks are
// refused while a submenu slides out, which is why a level 0 step follows each opening before the
// next level is used.
const MenuCase kMenuCases[] = {
    {"first item", {{1, 0, true}, {0, 0, true}}, 1, 0, -1, -1, CScenePersonalData::kNoPage},
    {"second level of item 0", {{1, 0, true}, {0, 0, true}, {2, 1, true}}, 2, 0, 1, -1, CScenePersonalData::kNoPage},
    {"rate page", {{1, 0, true}, {0, 0, true}, {2, 1, true}, {0, 0, true}, {3, 2, true}}, 2, 0, 1, 2,
     CScenePersonalData::kRatePage},
    {"another second item hides the rate page",
     {{1, 0, true}, {0, 0, true}, {2, 1, true}, {0, 0, true}, {3, 2, true}, {2, 3, true}}, 2, 0, 3, -1,
     CScenePersonalData::kNoPage},
    {"yaku page", {{1, 1, true}, {0, 0, true}, {2, 2, true}}, 1, 1, 2, -1, CScenePersonalData::kYakuPage},
    {"second-level re-click on another item", {{1, 2, true}, {0, 0, true}, {2, 0, true}, {2, 3, true}}, 1, 2, 3, -1,
     CScenePersonalData::kYakuPage},
    {"re-click of the current choice", {{1, 1, true}, {0, 0, true}, {2, 2, true}, {2, 2, false}, {1, 1, false}}, 1,
     1, 2, -1, CScenePersonalData::kYakuPage},
    {"a click while sliding", {{1, 0, true}, {2, 1, false}}, 1, 0, -1, -1, CScenePersonalData::kNoPage},
    {"another first item", {{1, 1, true}, {0, 0, true}, {2, 2, true}, {1, 0, true}}, 1, 0, -1, -1,
     CScenePersonalData::kNoPage},
    {"status item", {{1, 3, true}}, 0, -1, -1, -1, CScenePersonalData::kNoPage},
    {"third level past its items", {{1, 0, true}, {0, 0, true}, {2, 4, true}, {0, 0, true}, {3, 3, false}}, 2, 0, 4,
     -1, CScenePersonalData::kNoPage},
};

TEST(PersonalDataMenu, ClickSequences) {
    for (const MenuCase& c : kMenuCases) {
        SCOPED_TRACE(c.name);
        CScenePersonalData s;
        for (const Click& k : c.clicks) {
            // A slide step reports nothing, so it counts as acted and its table entries say true.
            bool acted = true;
            switch (k.level) {
            case 0: s.AdvanceSlide(true); break;
            case 1: acted = s.ClickFirst(k.item); break;
            case 2: acted = s.ClickSecond(k.item); break;
            case 3: acted = s.ClickThird(k.item); break;
            }
            EXPECT_EQ(acted, k.acts) << "level " << k.level << " item " << k.item;
        }
        EXPECT_EQ(s.GetDepth(), c.depth);
        EXPECT_EQ(s.GetChoice(0), c.first);
        EXPECT_EQ(s.GetChoice(1), c.second);
        EXPECT_EQ(s.GetChoice(2), c.third);
        EXPECT_EQ(s.GetPageKind(), c.kind);
    }
}

TEST(PersonalDataMenu, SlideAndPush) {
    CScenePersonalData s;
    ASSERT_TRUE(s.ClickFirst(0));
    ASSERT_TRUE(s.IsSliding());
    // Held by reference, so the positions checked below are the live ones after each step.
    const std::vector<CMovePosition>& second = s.GetLevelPositions(2);
    ASSERT_EQ(second.size(), 5u);
    // 8n pixels a frame from y 24 to 24 + 40n: five frames.
    for (int frame = 0; frame < 4; ++frame) s.AdvanceSlide(false);
    EXPECT_TRUE(s.IsSliding());
    // Item 4 moves 8 × 4 = 32 pixels a frame, so after four frames it stands at 24 + 128 = 152.
    // The fifth brings it to its place at 24 + 160 = 184.
    EXPECT_EQ(second[4].y.value, 24 + 32 * 4);
    EXPECT_EQ(second[4].x.value, 456);
    s.AdvanceSlide(false);
    EXPECT_FALSE(s.IsSliding());
    EXPECT_EQ(second[4].y.value, 184);

    ASSERT_TRUE(s.ClickSecond(0));
    ASSERT_TRUE(s.IsSliding());
    // With true the slide ends in a single call, and the items must still stand at their final
    // places: 24 + 40 × 5 = 224 for the last of six.
    s.AdvanceSlide(true);
    EXPECT_FALSE(s.IsSliding());
    const std::vector<CMovePosition>& third = s.GetLevelPositions(3);
    ASSERT_EQ(third.size(), 6u);
    EXPECT_EQ(third[5].y.value, 224);
    EXPECT_EQ(third[5].x.value, 552);
}

}  // namespace
