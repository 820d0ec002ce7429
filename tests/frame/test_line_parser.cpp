/*
 * Feeds CLineParser single lines of text and checks after a read both its result and the cursor,
 * which shows how much was consumed. ReadInt, ReadQuoted and MatchKeyword move one shared cursor,
 * so calls must follow the order of the text, and SetLine starts over. Leading spaces, tabs and
 * commas are skipped first and stay skipped even when the read then fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/line_parser.h"

namespace {

TEST(LineParser, ReadInt) {
    struct C {
        const char* line;
        int rc;
        int value;
        const char* rest;
    } cases[] = {
        {", -7", 0, -7, ""},
        {"+7", 1, 99, "+7"},
        {"\t12,34", 0, 12, ",34"},
        {" - x", 0, 0, " x"},  // a lone '-' gives 0
        {" x", 1, 99, "x"},
        {"\r\n", 1, 99, "\r\n"},  // CR and LF are no separators
        {"4294967295", 0, -1, ""},
    };
    for (const C& c : cases) {
        CLineParser p;
        p.SetLine(c.line);
        // 99 marks an untouched output: for "+7" and " x" the read fails and the value must still
        // be 99.
        int v = 99;
        EXPECT_EQ(p.ReadInt(v), c.rc) << c.line;
        EXPECT_EQ(v, c.value) << c.line;
        EXPECT_STREQ(p.GetCursor(), c.rest) << c.line;
    }
    CLineParser none;
    int v = 0;
    EXPECT_EQ(none.ReadInt(v), 1);
    EXPECT_FALSE(none.MatchKeyword("#Rect"));
    EXPECT_EQ(none.SkipSeparators(), 0);
    std::string s;
    EXPECT_EQ(none.ReadQuoted(s), 1);
}

TEST(LineParser, MatchKeywordThenNumbers) {
    CLineParser p;
    p.SetLine("  #RectOffset 1");
    // The match is by prefix, so the keyword may end inside a longer word and leave "Offset 1"
    // behind.
    EXPECT_TRUE(p.MatchKeyword("#Rect"));
    EXPECT_STREQ(p.GetCursor(), "Offset 1");
    p.SetLine("  #Sprite");
    EXPECT_FALSE(p.MatchKeyword("#Rect"));
    EXPECT_STREQ(p.GetCursor(), "#Sprite");  // the separators stay consumed
    p.SetLine("#rect 1,2 , 3\t4");
    ASSERT_TRUE(p.MatchKeyword("#RECT"));
    int a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(p.ReadInt(a), 0);
    EXPECT_EQ(p.ReadInt(b), 0);
    EXPECT_EQ(p.ReadInt(c), 0);
    EXPECT_EQ(p.ReadInt(d), 0);
    // Each value has its own decimal place, 1 + 20 + 300 + 4000, so two swapped reads would change
    // the sum.
    EXPECT_EQ(a + b * 10 + c * 100 + d * 1000, 4321);
    p.SetLine(" \x83\x61 1");  // ッ, not ア: the trail byte is no letter
    EXPECT_FALSE(p.MatchKeyword("\x83\x41"));
    EXPECT_TRUE(p.MatchKeyword("\x83\x61"));
}

TEST(LineParser, ReadQuoted) {
    struct C {
        std::string line;
        // 2 means no opening quote, 3 no closing one; both keep the old text. 4 means text cut to
        // 255 bytes, with the cursor still moved past the closing quote.
        int rc;
        std::string text;
        std::string rest;
    } cases[] = {
        {", \"pic/a.bmp\" 3", 0, "pic/a.bmp", " 3"},
        {"\"\"", 0, "", ""},
        {" x\"a\"", 2, "old", "x\"a\""},
        {"\"open", 3, "old", ""},
        {"\"" + std::string(255, 'n') + "\"", 0, std::string(255, 'n'), ""},
        {"\"" + std::string(300, 'n') + "\"z", 4, std::string(255, 'n'), "z"},
    };
    for (const C& c : cases) {
        CLineParser p;
        p.SetLine(c.line.c_str());
        std::string s = "old";
        EXPECT_EQ(p.ReadQuoted(s), c.rc) << c.line;
        EXPECT_EQ(s, c.text) << c.line;
        EXPECT_EQ(std::string(p.GetCursor()), c.rest) << c.line;
    }
}

}  // namespace
