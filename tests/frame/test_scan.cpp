/*
 * Checks text scanners that take the address of a cursor, move it past what they read and report
 * through a return code or a returned string. Most tests are tables that check the result, the
 * value and the text left at the cursor together, because a caller goes on from that cursor even
 * after some failures. Bytes above 0x7F stand for Shift-JIS text, where the second byte of a
 * character can look like an ASCII letter or a backslash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/scan.h"

namespace {

struct IntCase {
    const char* text;
    // 0 means a number was read, 1 that no digit was found, -1 that the text ended first, and 3
    // that a quote is missing where the quoted form needs one.
    int rc;
    int value;
    const char* rest;  // the text at the cursor afterwards
};

TEST(Scan, ScanInt) {
    // A number too large is kept modulo 2^32: 4294967297 is 2^32 + 1 and gives 1. A failure
    // without digits still writes 0 and keeps the cursor past a sign, as "-x" shows.
    const IntCase cases[] = {
        {"  -12x", 0, -12, "x"},
        {"-x", 1, 0, "x"},
        {"   ", -1, 99, ""},  // the value stays untouched at the end
        {"\t\r\n+7,", 0, 7, ","},
        {"0042", 0, 42, ""},
        {"2147483647", 0, 2147483647, ""},
        {"-2147483648", 0, -2147483647 - 1, ""},
        {"4294967297", 0, 1, ""},  // wraps in 32 bits, no undefined overflow
        {"99999999999999999999", 0, int(uint32_t(1661992959u)), ""},
        {"x1", 1, 0, "x1"},
    };
    for (const IntCase& c : cases) {
        const char* p = c.text;
        // 99 is a marker: a case that expects 99 says the scanner must not write the value.
        int v = 99;
        EXPECT_EQ(ScanInt(&p, v), c.rc) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_STREQ(p, c.rest) << c.text;
    }
}

TEST(Scan, ScanQuotedIntAndColor) {
    // Code 3 comes in two forms. Without an opening quote nothing is written or moved; in "5x" the
    // 5 is already stored and the cursor stands at the x when the closing quote is missed.
    const IntCase ints[] = {
        {" \"-5\"x", 0, -5, "x"}, {"\"\"", 1, 0, ""}, {"5", 3, 99, "5"}, {"\"5x\"", 3, 5, "x\""}, {" ", -1, 99, ""},
    };
    for (const IntCase& c : ints) {
        const char* p = c.text;
        int v = 99;
        EXPECT_EQ(ScanQuotedInt(&p, v), c.rc) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_STREQ(p, c.rest) << c.text;
    }
    struct ColorCase {
        const char* text;
        int rc;
        // The text is red, green, blue, but red lands in the low byte: #123456 gives 0x563412. An
        // expected 7 is the start value, left untouched; "#ff80zz" keeps it although the cursor
        // has moved to the zz.
        uint32_t color;
        const char* rest;
    } colors[] = {
        {"\"#ff8000\">", 0, 0x0080FFu, ">"},
        {" \"#FF8000\"", 0, 0x0080FFu, ""},
        {"\"#123456\"", 0, 0x563412u, ""},
        {"\"#\"", 1, 0, ""},
        {"#ff8000", 3, 7, "#ff8000"},
        {"\"ff8000\"", 3, 7, "ff8000\""},
        {"\"#ff80zz\"", 3, 7, "zz\""},
        {"", -1, 7, ""},
    };
    for (const ColorCase& c : colors) {
        const char* p = c.text;
        uint32_t v = 7;
        EXPECT_EQ(ScanQuotedColor(&p, v), c.rc) << c.text;
        EXPECT_EQ(v, c.color) << c.text;
        EXPECT_STREQ(p, c.rest) << c.text;
    }
}

// The byte 0x83 starts a two-byte character, so a following 0x41 or 0x61 is part of that character
// and not the letter A or a. Folding it would make two different characters equal.
TEST(Scan, KeywordFoldsCaseOnlyInSingleByteCharacters) {
    struct C {
        const char* text;
        const char* word;
        bool match;
        // On a mismatch the cursor must not move, so a caller can try the next keyword at the same
        // place.
        size_t consumed;
    } cases[] = {
        {"\x83\x61", "\x83\x41", false, 0},  // ッ is not ア: a trail byte compares exactly
        {"\x83\x41", "\x83\x61", false, 0},
        {"\x83\x41X", "\x83\x41x", true, 3},  // the letter after it still folds
        {"aBc\x82\xA0", "AbC\x82\xA0", true, 5},
        {"\xB1" "a", "\xB1" "A", true, 2},      // half-width katakana is one byte
        {"\x83\x41", "\x83", true, 1},         // a word ending in a lone lead byte
        {"\x83", "\x83\x41", false, 0},        // the text ends inside the character
    };
    for (const C& c : cases) {
        const char* p = c.text;
        EXPECT_EQ(ScanKeyword(&p, c.word), c.match) << c.text;
        EXPECT_EQ(size_t(p - c.text), c.consumed) << c.text;
    }
}

TEST(Scan, KeywordsAndSkipping) {
    const char* p = "#RectOffset 1";
    // The match is a plain prefix test with no check for the end of a word, so a longer keyword
    // has to be tried before a shorter one that begins it.
    EXPECT_TRUE(ScanKeyword(&p, "#rect"));
    EXPECT_STREQ(p, "Offset 1");
    EXPECT_FALSE(ScanKeyword(&p, "offsets"));
    EXPECT_STREQ(p, "Offset 1");
    EXPECT_FALSE(ScanKeyword(&p, nullptr));
    p = " key";
    EXPECT_FALSE(ScanKeyword(&p, "key"));  // nothing skipped first
    p = "\x82\xA0" "a";
    // The second bytes 0xA0 and 0x80 differ only in bit 0x20, the bit that separates upper and
    // lower case in ASCII, so folding by that bit alone would match them.
    EXPECT_FALSE(ScanKeyword(&p, "\x82\x80" "A"));
    EXPECT_TRUE(ScanKeyword(&p, "\x82\xA0" "A"));

    p = "a<b>c<b>";
    EXPECT_EQ(SkipPast(&p, "<b>"), 0);
    EXPECT_STREQ(p, "c<b>");
    // An empty mark is found at once and moves nothing; a mark that does not occur sends the
    // cursor to the end of the text.
    EXPECT_EQ(SkipPast(&p, ""), 0);
    EXPECT_STREQ(p, "c<b>");
    EXPECT_EQ(SkipPast(&p, "zz"), 1);
    EXPECT_STREQ(p, "");

    p = " \t\r\n, x";
    EXPECT_EQ(SkipSpace(&p), 0);
    EXPECT_STREQ(p, ", x");
    EXPECT_EQ(SkipSpaceComma(&p), 0);
    EXPECT_STREQ(p, "x");
    p = " ,\t";
    EXPECT_EQ(SkipSpaceComma(&p), 1);
}

TEST(Scan, CopyUntilIsBounded) {
    // Room for five characters and the zero. The checks share this buffer, so the contents after a
    // failed copy are those of the last copy that succeeded.
    char buf[6] = "#####";
    const char* p = "abc--rest";
    EXPECT_EQ(CopyUntil(&p, "--", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "abc");
    EXPECT_STREQ(p, "rest");
    p = "abcdef--x";
    EXPECT_EQ(CopyUntil(&p, "--", buf, sizeof buf), 2);  // six bytes and the zero do not fit
    EXPECT_STREQ(buf, "abc");
    EXPECT_STREQ(p, "abcdef--x");
    p = "abcde--x";
    EXPECT_EQ(CopyUntil(&p, "--", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "abcde");
    p = "no end";
    // Without the end mark the cursor goes to the end of the text, unlike the case that is too
    // long, where it stays for another try.
    EXPECT_EQ(CopyUntil(&p, "--", buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_STREQ(p, "");
}

TEST(Scan, WordsAndStrings) {
    // ScanWord stops at a space or tab but keeps commas and a carriage return. ScanString skips
    // leading space and drops the quotes around a quoted text. ScanStringField reads to a comma,
    // consumes it, and keeps quotes and inner spaces.
    struct C {
        const char* text;
        std::string (*fn)(const char**);
        std::string want;
        const char* rest;
    } cases[] = {
        {"name\r", ScanWord, "name\r", ""},
        {"a,b c", ScanWord, "a,b", " c"},
        {" x", ScanWord, "", " x"},
        {"\x95\x5C" "b\tc", ScanWord, "\x95\x5C" "b", "\tc"},
        {"  \"a b\"c", ScanString, "a b", "c"},
        {"\"open", ScanString, "open", ""},
        {" word rest", ScanString, "word", " rest"},
        {"   ", ScanString, "", ""},
        {"a b,\"c\"", ScanStringField, "a b", "\"c\""},
        {"\"c\"", ScanStringField, "\"c\"", ""},
    };
    for (const C& c : cases) {
        const char* p = c.text;
        EXPECT_EQ(c.fn(&p), c.want) << c.text;
        EXPECT_STREQ(p, c.rest) << c.text;
    }
    const char* p = "key=value";
    EXPECT_EQ(ScanUntilChar(&p, '='), "key");
    // The delimiter stays at the cursor, so the caller has to step over it.
    EXPECT_STREQ(p, "=value");
}

TEST(Scan, IntFields) {
    // With true as the last argument an empty field counts as 0, so ",5,,7" gives 0, 5, 0, 7.
    const char* p = ",5,,7";
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) {
        int v = 99;
        EXPECT_EQ(ScanIntField(&p, v, true), 0);
        got.push_back(v);
    }
    EXPECT_EQ(got, (std::vector<int>{0, 5, 0, 7}));
    int v = 99;
    EXPECT_EQ(ScanIntField(&p, v, true), 2);  // the end of the text
    p = "1\t2";
    // A tab ends a field as a comma does, and is consumed with it.
    EXPECT_EQ(ScanIntField(&p, v, true), 0);
    EXPECT_EQ(v, 1);
    EXPECT_STREQ(p, "2");
    p = "x,";
    EXPECT_EQ(ScanIntField(&p, v, true), 2);

    // With false, separators in a row are skipped, so the first number found is 5. The end of the
    // text then gives 1, and text that is no number gives 2.
    p = ", ,5";
    EXPECT_EQ(ScanIntField(&p, v, false), 0);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(ScanIntField(&p, v, false), 1);
    p = ", x";
    EXPECT_EQ(ScanIntField(&p, v, false), 2);
}

}  // namespace
