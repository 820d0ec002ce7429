/*
 * Checks how CTextDrawBase turns scenario markup into placed glyphs, choices, commands and page
 * state, and what the two DIB renderers paint from it. Most tests use FakeDraw, whose fixed glyph
 * sizes let expected positions be worked out by hand and whose drawing calls are only recorded. A
 * test puts text into page_start, calls UpdateText and compares the answer and the public fields.
 * After a page succeeds, next_page holds the state behind its <HR>; copying it to page_start
 * continues with the following page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/dib32.h"
#include "graphics/sprite.h"
#include "text/text_draw.h"

namespace {

// Fixed metrics: every glyph measures 20 x 20, except 'T' (20 x 31) and 'W' (40 x 20). Drawing
// records the glyph and the font size it was drawn with.
class FakeDraw : public CTextDrawBase {
public:
    CPlaneBase* GetPlane() override { return &plane; }
    // The metrics ignore the font size, so layout stays the same whatever <FONT> says; size
    // changes show up only in measured_sizes.
    int MeasureChar(const CTextDrawContext* c, int glyph, int* w, int* h) override {
        measured_sizes.push_back(c->size);
        *w = glyph == 'W' ? 40 : 20;
        *h = glyph == 'T' ? 31 : 20;
        return 0;
    }
    int DrawChar(const CTextDrawContext* c, int, int, int glyph) override {
        drawn.push_back(glyph);
        drawn_bold.push_back(c->bold);
        return 0;
    }
    // Makes no surface. page stays "" until this is called, which is how tests see that a failed
    // page never got a plane.
    int CreatePage(int w, int h) override {
        page = std::to_string(w) + "x" + std::to_string(h);
        return 0;
    }
    int DrawGaiji(const SSPRITE_RECT*, int x, int y) override {
        // Packs the position into one number, unambiguous while y is under 1000: 20,6 becomes
        // 20006.
        gaiji_at.push_back(x * 1000 + y);
        return 0;
    }
    // "left,top" of each glyph.
    std::string Positions() const {
        std::string s;
        for (const Rect& r : glyphs) {
            if (!s.empty()) s += ' ';
            s += std::to_string(r.left) + "," + std::to_string(r.top);
        }
        return s;
    }
    // Does not clear the records: drawn keeps growing over several UpdateText calls, so a test
    // that compares a second page empties it first.
    void Start(const char* text, int width = 100) {
        page_start.SetText(text);
        page_start.width = width;
    }

    CDIB32 plane;
    std::string page;
    std::vector<int> drawn;
    std::vector<bool> drawn_bold;
    std::vector<int> measured_sizes;
    std::vector<int> gaiji_at;
};

// One page of markup laid out at width 100. In SixthWraps A to E fill 0 to 100, F would end at 120
// and so moves to the second line, whose top is 32, giving 0,42. Two lines of 32 make the page 64
// high.
struct LayoutCase {
    const char* name;
    const char* text;
    // Characters that may hang over the right edge instead of starting a line. Only one hangs per
    // line: with "FG", F sits at 100 and G still wraps. Double-byte characters are listed as byte
    // pairs.
    const char* prohibit;
    // 0 for a finished page, 3 when the text ends before <HR>.
    int result;
    const char* positions;  // "left,top" per glyph
    const char* page;       // the page plane made, "" for none
};

// Lines are 30 high (the pitch), 20-high glyphs sit at the bottom (top + 10), lines advance by
// 30 + the gap 2. Glyph rectangles end 4 left of the advance.
const LayoutCase kLayout[] = {
    {"SixthWraps", "ABCDEF<HR>", "", 0, "0,10 20,10 40,10 60,10 80,10 0,42", "100x64"},
    {"FiveFill", "ABCDE<HR>", "", 0, "0,10 20,10 40,10 60,10 80,10", "100x32"},
    {"ProhibitedHangs", "ABCDEFG<HR>", "F", 0, "0,10 20,10 40,10 60,10 80,10 100,10 0,42", "120x64"},
    {"TwoProhibitedInARow", "ABCDEFG<HR>", "FG", 0, "0,10 20,10 40,10 60,10 80,10 100,10 0,42",
     "120x64"},
    {"HangIsPerLine", "ABCDEF<BR>GHIJKLM<HR>", "FL", 0,
     "0,10 20,10 40,10 60,10 80,10 100,10 0,42 20,42 40,42 60,42 80,42 100,42 0,74", "120x96"},
    {"DoubleByteProhibited", "ABCDE\x81\x42<HR>", "\x81\x41\x81\x42", 0,
     "0,10 20,10 40,10 60,10 80,10 100,10", "120x32"},
    {"Centre", "<P align=\"center\">AB</P>CD<HR>", "", 0, "30,10 50,10 0,42 20,42", "70x64"},
    {"Right", "<P align=\"right\">AB<HR>", "", 0, "60,10 80,10", "100x32"},
    {"TallestGlyphSetsTheLine", "AT<HR>", "", 0, "0,11 20,0", "40x33"},
    {"MiddleAndTop", "T<Middle>A<Top>B<HR>", "", 0, "0,0 20,5 40,0", "60x33"},
    {"EmptyLineAdvancesByThePitch", "A<BR><BR>B<HR>", "", 0, "0,10 0,72", "20x94"},
    {"WideGlyphOnAnEmptyLine", "W<HR>", "", 0, "0,10", "40x32"},
    {"IndentAfterBracket", "<IndentForBracket>ABCDEFGHIJ<HR>", "", 0,
     "0,10 20,10 40,10 60,10 80,10 20,42 40,42 60,42 80,42 20,74", "100x96"},
    {"HrLowerCase", "AB<hr>", "", 0, "0,10 20,10", "40x32"},
    {"PageWithoutHr", "AB", "", 3, "0,0 0,0", ""},
    {"HrAlone", "<HR>", "", 0, "", "1x1"},
    {"CommentsAndHtml", "<html><head><title>x</title></head><body><!-- note -->A</body></html><HR>", "", 0,
     "0,10", "20x32"},
    {"Entities", "&lt;&gt;&amp;<HR>", "", 0, "0,10 20,10 40,10", "60x32"},
    {"LeadByteBeforeTheEnd", "A\x82", "", 3, "0,0", ""},
    {"LineFeedsAndReturnsAreSkipped", "A\r\nB<HR>", "", 0, "0,10 20,10", "40x32"},
};

// gtest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, Glyphs) {
    const LayoutCase& c = GetParam();
    FakeDraw d;
    d.SetProhibitString(c.prohibit);
    d.Start(c.text);
    EXPECT_EQ(d.UpdateText(true), c.result);
    // Glyph tops follow the line rules. In EmptyLineAdvancesByThePitch the first line advances by
    // 32 and the empty one by 30 without the gap, so B's line starts at 62 and B at 72. In
    // MiddleAndTop the 31-high T leaves A (31 - 20) / 2 = 5 down. A page that fails keeps its
    // glyphs at 0,0, as they were never placed.
    EXPECT_EQ(d.Positions(), c.positions);
    EXPECT_EQ(d.page, c.page);
    // Drawing starts only after the whole page has parsed, so a failed page has collected glyphs
    // but drawn none.
    if (c.result == 0) {
        EXPECT_EQ(d.drawn.size(), d.glyphs.size());
    } else {
        EXPECT_TRUE(d.drawn.empty());
    }
}

// gtest accepts only unique names of letters, digits and underscores here, which new cases must
// respect.
INSTANTIATE_TEST_SUITE_P(Cases, Layout, ::testing::ValuesIn(kLayout),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST(TextDraw, FontSizesFromTheBaseAndTheirRestore) {
    FakeDraw d;
    d.Start("A<FONT size=\"-1\">B<FONT size=\"7\" color=\"#FF8000\">C</FONT>D</FONT>E"
            "<FONT size=\"100000\">F</FONT><FONT size=\"-4\">G</FONT><HR>", 1000);
    ASSERT_EQ(d.UpdateText(false), 0);
    // One size per glyph, A to G. Size 7 multiplies the base, 7 x 28 = 196; 100000 is capped at
    // 512. D returns to B's 18 and E to 28 because each </FONT> pops one saved size.
    EXPECT_EQ(d.measured_sizes, (std::vector<int>{28, 18, 196, 18, 28, 512, 7}));
    EXPECT_EQ(d.next_page.size, 28);
    EXPECT_TRUE(d.next_page.size_stack.empty());
}

TEST(TextDraw, FontColourAndFaceAndStrayClose) {
    FakeDraw d;
    const std::string text = std::string("<FONT color=\"#FF8000\" face=\"") + kFontFaceNames[2] +
                             "\">A<HR></FONT></FONT>B<HR>";
    d.Start(text.c_str());
    ASSERT_EQ(d.UpdateText(false), 0);
    // The context stores red in the lowest byte, so #FF8000 becomes 0x0080FF. The <HR> lies inside
    // the <FONT>, so colour and face carry over to the next page.
    EXPECT_EQ(d.next_page.color, 0x0080FFu);
    EXPECT_EQ(d.next_page.face, 2);
    d.page_start = d.next_page;
    ASSERT_EQ(d.UpdateText(false), 0);  // the second </FONT> has nothing to pop
    EXPECT_EQ(d.next_page.color, 0xFFFFFFu);
    EXPECT_EQ(d.next_page.face, 0);
}

// Some of these fail on range rather than form: <Select 8000> is one past the highest accepted
// number, and <ReplaceString 0> has no strings to pick from.
TEST(TextDraw, MalformedMarkupAnswersThree) {
    const char* bad[] = {
        "<FONT size=7>A<HR>",       "<FONT weight=\"1\">A<HR>", "<P align=\"center>A<HR>",
        "<VDATA=\"16,1\">A<HR>",    "<VDATA=\"1\">A<HR>",       "<GAIJI -1>A<HR>",
        "<ReplaceString 0>A<HR>",   "<Select -1>A<HR>",         "<Select 8000>A<HR>",
        "<Select 2000000000>A<HR>", "<if -1>A<HR>",             "<UNKNOWN",
        "<!-- open",                "<head>A<HR>",              "<FONT size=\"1\"",
    };
    for (const char* text : bad) {
        FakeDraw d;
        d.Start(text);
        EXPECT_EQ(d.UpdateText(true), 3) << text;
        EXPECT_EQ(d.page, "") << text;
    }
}

// A positive number is the indent in glyph advances; a negative n reads table entry -n - 1, so -1
// is entry 0 and -16 entry 15. With entry 0 set to 2, the indent is 2 x 20 = 40.
TEST(TextDraw, IndentTableAndItsBounds) {
    const struct { const char* tag; int table0; int expected_left; } cases[] = {
        {"<IndentForBracket -1>", 2, 40},
        {"<IndentForBracket -16>", 2, 0},   // entry 15 is 0
        {"<IndentForBracket -17>", 2, 0},   // outside the table: no indent
        {"<IndentForBracket 2>", 0, 40},
        {"<IndentForBracket 99>", 0, 0},    // 16 advances is more than the width: empty line first
    };
    for (const auto& c : cases) {
        FakeDraw d;
        d.indent_table[0] = c.table0;
        const std::string text = std::string(c.tag) + "ABCDEF<HR>";
        d.Start(text.c_str(), 1000);
        d.page_start.width = 100;
        ASSERT_EQ(d.UpdateText(false), 0) << c.tag;
        ASSERT_EQ(d.glyphs.size(), 6u);
        if (std::string(c.tag) != "<IndentForBracket 99>") {
            // Five glyphs fill the width of 100, so glyph 5 opens the second line and its left
            // edge is the indent.
            EXPECT_EQ(d.glyphs[5].left, c.expected_left) << c.tag;
        } else {
            EXPECT_EQ(d.glyphs[5].left, 16 * 20);  // clamped at 16 advances
        }
    }
}

TEST(TextDraw, ChoicesMarkGlyphIndexes) {
    FakeDraw d;
    d.Start("AB<Select 1>CDE</Select 1>F<HR>", 1000);
    ASSERT_EQ(d.UpdateText(true), 0);
    // Choice n uses entries 2n and 2n + 1 for its first glyph and the one after its last; -1 marks
    // an unused choice. C is glyph 2 and E glyph 4, so choice 1 holds 2 and 5.
    EXPECT_EQ(d.choices, (std::vector<int32_t>{-1, -1, 2, 5}));
    // A branch talk of the second story: its choices are event rows above 150.
    d.Start("<Select 161>A</Select 161><HR>", 1000);
    ASSERT_EQ(d.UpdateText(false), 0);
    // The vector grows to fit the highest choice number: 2 x (161 + 1) = 324.
    EXPECT_EQ(d.choices.size(), 324u);
    d.Start("<Select 7999>A</Select 7999><HR>", 1000);
    ASSERT_EQ(d.UpdateText(false), 0);
    EXPECT_EQ(d.choices.size(), 16000u);
}

TEST(TextDraw, UnknownTagsAreCollectedOrDrawn) {
    FakeDraw d;
    d.Start("A<BG 3>B<SE 1>C<HR>", 1000);
    ASSERT_EQ(d.UpdateText(true), 0);
    ASSERT_EQ(d.commands.size(), 2u);
    // A command points into the scenario text just behind its '<' and has no terminator of its
    // own, hence the explicit length.
    EXPECT_EQ(std::string(d.commands[0], 5), "BG 3>");
    EXPECT_EQ(std::string(d.commands[1], 5), "SE 1>");
    EXPECT_EQ(d.drawn, (std::vector<int>{'A', 'B', 'C'}));

    FakeDraw off;
    off.commands_enabled = false;
    off.Start("A<BG 3>B<HR>", 1000);
    ASSERT_EQ(off.UpdateText(true), 0);
    EXPECT_TRUE(off.commands.empty());
    // With commands off, the tag's own characters become glyphs, brackets included.
    EXPECT_EQ(off.drawn, (std::vector<int>{'A', '<', 'B', 'G', ' ', '3', '>', 'B'}));
}

TEST(TextDraw, ReplaceStrings) {
    FakeDraw d;
    // Double-byte glyphs keep the lead byte in the low half: "\x82\xA0" is drawn as 0xA082.
    smart_ptr<std::vector<std::string>> strings(new std::vector<std::string>{"", "<B>", "\x82\xA0", "x\x82"});
    d.SetReplaceStrings(strings);
    d.Start("A<ReplaceString 0>B<ReplaceString 1>C<ReplaceString 2><ReplaceString 3>D<HR>", 1000);
    ASSERT_EQ(d.UpdateText(true), 0);
    // The empty string inserts nothing, "<B>" is text, a lead byte at the end of one is dropped.
    EXPECT_EQ(d.drawn, (std::vector<int>{'A', 'B', '<', 'B', '>', 'C', 0xA082, 'x', 'D'}));
    // If inserted text were parsed as markup, the "<B>" would switch bold on.
    for (bool b : d.drawn_bold) EXPECT_FALSE(b);
    // Index 4 is one past the last of the four strings.
    d.Start("<ReplaceString 4>A<HR>");
    EXPECT_EQ(d.UpdateText(false), 3);
}

TEST(TextDraw, GaijiWithoutASpriteSetAnswersMinusOne) {
    FakeDraw d;
    d.Start("A<GAIJI 0>B<HR>");
    EXPECT_EQ(d.UpdateText(true), -1);
}

TEST(TextDraw, GaijiFromTheSpriteSet) {
    FakeDraw d;
    smart_ptr<CSpriteChara> set(new CSpriteChara);
    set->sprites.Allocate(1);
    set->sprite_count = 1;
    SSPRITE_RECT frame;
    // No plane is set, since FakeDraw only records where a sprite would go; the layout needs just
    // the rectangle.
    frame.rect = Rect{0, 0, 24, 24};
    set->sprites[0].frames.push_back(frame);
    d.SetGaijiSprite(set);
    d.Start("A<GAIJI 0>B<GAIJI 1><HR>");
    EXPECT_EQ(d.UpdateText(true), -1);  // sprite 1 is outside the set
    d.Start("A<GAIJI 0>B<HR>");
    ASSERT_EQ(d.UpdateText(true), 0);
    // The sprite glyph is 24 + 2 wide and makes the line 24 + 2 high... at least the pitch 30.
    EXPECT_EQ(d.Positions(), "0,10 20,6 46,10");
    EXPECT_EQ(d.gaiji_at, (std::vector<int>{20 * 1000 + 6}));
    // A sprite's rectangle ends 2 left of its advance, here at 44, where an ordinary glyph's ends
    // 4 left.
    EXPECT_EQ(d.glyphs[1].right, 20 + 26 - 2);
}

TEST(TextDraw, DataVectorsAndComment) {
    FakeDraw d;
    d.Start("<VDATA=\" 3 , 10, -2 ,7 \"><!-- a note -->A<HR>");
    ASSERT_EQ(d.UpdateText(false), 0);
    // The first number picks the slot, the rest become its values, and blanks around them are
    // ignored.
    EXPECT_EQ(d.data[3], (std::vector<int32_t>{10, -2, 7}));
    EXPECT_STREQ(d.comment, "-- a note --");
    // The comment keeps at most 255 characters; the rest of a longer one is dropped without
    // failing the page.
    const std::string long_comment = "<!" + std::string(400, 'c') + ">A<HR>";
    d.Start(long_comment.c_str());
    ASSERT_EQ(d.UpdateText(false), 0);
    EXPECT_EQ(std::string(d.comment), std::string(255, 'c'));
}

class Conditions : public CScenarioIfListener {
public:
    // Even numbers hold, so <if 1> takes the else branch and <if 2> the first.
    bool IsTrue(int n) override { return n % 2 == 0; }
};

TEST(TextDraw, Conditions) {
    // In the nested case the outer condition fails, so the inner block is skipped with its own
    // <else> and <endif>, leaving C and D. Without a listener a condition counts as true. A
    // missing <endif> answers 4, not 3, and draws nothing.
    const struct { const char* text; bool listener; int result; std::vector<int> drawn; } cases[] = {
        {"<if 1>A<else>B<endif>C<HR>", true, 0, {'B', 'C'}},
        {"<if 2>A<else>B<endif>C<HR>", true, 0, {'A', 'C'}},
        {"<if 1>A<if 2>X<else>Y<endif>B<else>C<endif>D<HR>", true, 0, {'C', 'D'}},
        {"<if 1>A<else>B<endif>C<HR>", false, 0, {'A', 'C'}},
        {"<if 1>A", true, 4, {}},
        {"<if 2>A<else>B", true, 4, {}},
    };
    for (const auto& c : cases) {
        FakeDraw d;
        if (c.listener) d.SetIfListener(smart_ptr<CScenarioIfListener>(new Conditions));
        d.Start(c.text, 1000);
        EXPECT_EQ(d.UpdateText(true), c.result) << c.text;
        EXPECT_EQ(d.drawn, c.drawn) << c.text;
    }
}

TEST(TextDraw, PagesFollowEachOther) {
    FakeDraw d;
    d.Start("AB<HR>\r\nC<BG>D<HR>E");
    ASSERT_EQ(d.UpdateText(true), 0);
    EXPECT_EQ(d.drawn, (std::vector<int>{'A', 'B'}));
    // The copy carries the read position and the whole text state, so this call starts right after
    // the first <HR>.
    d.page_start = d.next_page;
    d.drawn.clear();
    ASSERT_EQ(d.UpdateText(true), 0);
    EXPECT_EQ(d.drawn, (std::vector<int>{'C', 'D'}));
    EXPECT_EQ(d.next_page.line_number, 2);
    d.page_start = d.next_page;
    // Only "E" is left, with no <HR> to close the page.
    EXPECT_EQ(d.SkipPage(), 3);

    d.page_start.SetText("AB<HR>CD<HR>");
    // Offset 7 is the D: A and B take 0 and 1, <HR> 2 to 5 and C 6. The seek stops exactly there,
    // inside the page, so only D is drawn. An offset beyond the 12 bytes answers 1.
    EXPECT_EQ(d.SeekPageStart(7), 0);
    EXPECT_EQ(d.page_start.GetReadOffset(), 7);
    d.drawn.clear();
    ASSERT_EQ(d.UpdateText(true), 0);
    EXPECT_EQ(d.drawn, (std::vector<int>{'D'}));
    EXPECT_EQ(d.SeekPageStart(100), 1);

    d.page_start.SetText("<B>A<HR>B<HR>");
    EXPECT_EQ(d.SkipPage(), 0);
    // SkipPage draws nothing but still applies tags, so bold reaches the next page, which starts
    // at 3 + 1 + 4 = 8.
    EXPECT_TRUE(d.next_page.bold);
    EXPECT_EQ(d.next_page.GetReadOffset(), 8);
}

TEST(TextDraw, PercentIsAGlyph) {
    FakeDraw d;
    d.Start("%d%s<HR>");
    ASSERT_EQ(d.UpdateText(true), 0);
    EXPECT_EQ(d.drawn, (std::vector<int>{'%', 'd', '%', 's'}));
}

TEST(TextDraw, ContextDefaults) {
    CTextDrawContext c;
    EXPECT_EQ(c.width, 640);
    EXPECT_EQ(c.line_gap, 2);
    EXPECT_EQ(c.line_pitch, 30);
    EXPECT_EQ(c.letter_gap, 4);
    EXPECT_EQ(c.base_size, 28);
    EXPECT_EQ(c.color, 0xFFFFFFu);
    // Sets the size and the base together and puts the line pitch 2 above them, the same distance
    // as between the defaults 28 and 30.
    c.SetFontSize(20);
    EXPECT_EQ(c.size, 20);
    EXPECT_EQ(c.base_size, 20);
    EXPECT_EQ(c.line_pitch, 22);
}

// The real renderers with the IPA fonts.
TEST(TextDrawDIB32, AntialiasedPageHasAlpha) {
    CTextDrawDIB32A d;
    d.page_start.SetText("\x93\xFA\x96\x7B<HR>");  // 日本
    ASSERT_EQ(d.UpdateText(true), 0);
    CPlaneBase* page = d.GetPlane();
    EXPECT_TRUE(page->HasAlpha());
    int w = 0, h = 0;
    page->GetSize(&w, &h);
    EXPECT_GT(w, 50);
    EXPECT_EQ(h, 28 + 3 + 2);  // a glyph measures its size + 3, then the line gap
    CDIB32Base* s = page->GetDIB32Base();
    int opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (s->GetPixel(x, y) == 0xFFFFFFFFu) ++opaque;
    // A lower bound, not an exact count, because how many pixels are fully covered depends on how
    // the font is rasterised.
    EXPECT_GT(opaque, 40);

    d.page_start.SetText("<HR>");
    ASSERT_EQ(d.UpdateText(true), 0);
    page->GetSize(&w, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
}

TEST(TextDrawDIB32, PlainPageIsKeyedGlyphsWithoutAlpha) {
    CTextDrawDIB32 d;
    d.page_start.SetText("<FONT color=\"#FF0000\">\x81\xA1</FONT>A<HR>");  // ■A
    // Without a shadow the page can hold only background 0 and the two text colours, so any other
    // value in the loop below means edges were blended.
    d.page_start.shadow_color = kNoColor;
    ASSERT_EQ(d.UpdateText(true), 0);
    CPlaneBase* page = d.GetPlane();
    EXPECT_FALSE(page->HasAlpha());
    CDIB32Base* s = page->GetDIB32Base();
    const Rect& g = d.glyphs[0];
    int red = 0;
    for (int y = 0; y < s->Height(); ++y)
        for (int x = 0; x < s->Width(); ++x) {
            const uint32_t p = s->GetPixel(x, y);
            EXPECT_TRUE(p == 0 || p == 0xFF0000u || p == 0xFFFFFFu) << std::hex << p;
            if (p == 0xFF0000u) {
                ++red;
                // Red must end with the first glyph, allowing the 4-pixel letter gap; red further
                // right would mean </FONT> did not restore the colour.
                EXPECT_LT(x, g.right + 4);
            }
        }
    EXPECT_GT(red, 100);
}

TEST(TextDrawDIB32, KeyedGaijiGetsFullAlpha) {
    CTextDrawDIB32A d;
    smart_ptr<CSpriteChara> set(new CSpriteChara);
    CDIB32* pic = new CDIB32;
    ASSERT_EQ(pic->CreateSurface(4, 4), 0);
    pic->GetSurface()->Clear(0x00FF00FFu);
    pic->SetColorKey(255, 0, 255);
    // One pixel that differs from the key, with a zero top byte. The page must show it as
    // 0xFF123456, so drawing has to supply the alpha itself.
    pic->GetSurface()->Row(1)[1] = 0x00123456u;
    set->planes.push_back({true, pic});
    set->sprites.Allocate(1);
    set->sprite_count = 1;
    SSPRITE_RECT frame;
    frame.plane = pic;
    frame.rect = Rect{0, 0, 4, 4};
    set->sprites[0].frames.push_back(frame);
    d.SetGaijiSprite(set);
    d.page_start.SetText("<GAIJI 0><HR>");
    ASSERT_EQ(d.UpdateText(true), 0);
    CDIB32Base* page = d.GetPlane()->GetDIB32Base();
    const Rect& g = d.glyphs[0];
    EXPECT_EQ(page->GetPixel(g.left + 1, g.top + 1), 0xFF123456u);
    EXPECT_EQ(page->GetPixel(g.left, g.top), 0u);  // keyed out: the page's clear pixel stays
}

}  // namespace
