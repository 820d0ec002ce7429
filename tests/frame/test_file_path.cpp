#include <gtest/gtest.h>

#include <string>

#include "frame/file.h"

namespace {

struct Case {
    const char* in;
    const char* out;
};

class StartupDir : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CFile::GetStartupDirectory();
        CFile::SetStartupDirectory("/g/d/");
    }
    void TearDown() override { CFile::SetStartupDirectory(saved_); }
    std::string saved_;
};

TEST_F(StartupDir, MakeFullNameTakesEveryNameInsideTheStartupDirectory) {
    const Case cases[] = {
        {"kelo/cfg/a.txt", "/g/d/kelo/cfg/a.txt"},
        {"/kelo/a.txt", "/g/d/kelo/a.txt"},
        {"\\kelo\\a.txt", "/g/d/kelo\\a.txt"},  // separators stay as written
        {".\\.\\x", "/g/d/x"},
        {"", "/g/d/"},
        {"kelo/", "/g/d/kelo/"},
        {"kelo//cfg/./a.txt", "/g/d/kelo/cfg/a.txt"},
        {"kelo:x", "/g/d/kelo:x"},
        {"/g/d/kelo/a.txt", "/g/d/kelo/a.txt"},  // already a full name of the tree
        // '..' anywhere takes back one component and stops at the startup directory.
        {"./a/../b", "/g/d/b"},
        {"kelo/..", "/g/d/"},
        {"kelo/../../../x", "/g/d/x"},
        {"a/b/../../..\\..\\c", "/g/d/c"},
        {"/g/d/../../etc/passwd", "/g/d/etc/passwd"},
        {"a/...", "/g/d/a/..."},
        // UNC, absolute and drive names are resolved inside the tree.
        {"\\\\srv\\share\\a.txt", "/g/d/srv\\share\\a.txt"},
        {"//srv/share/a.txt", "/g/d/srv/share/a.txt"},
        {"/etc/passwd", "/g/d/etc/passwd"},
        {"D:a.txt", "/g/d/a.txt"},
        {"C:\\Windows\\win.ini", "/g/d/Windows\\win.ini"},
        // Components are split where the file system splits them: 0x95 0x5C is one character,
        // but a '/' divides names even behind a lead byte.
        {"\x95\\..\\x", "/g/d/\x95\\..\\x"},
        {"\x81/../../x", "/g/d/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(CFile::MakeFullName(c.in), c.out) << c.in;
}

TEST_F(StartupDir, LeadingParentNeverClimbsAboveStartupDirectory) {
    const Case cases[] = {
        {"../x.txt", "/g/d/x.txt"},
        {"..\\..\\..\\etc/passwd", "/g/d/etc/passwd"},
        {"./../x", "/g/d/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(CFile::MakeFullName(c.in), c.out) << c.in;
}

TEST(StartupDirectory, SetAddsSeparatorAndIgnoresEmpty) {
    const std::string saved = CFile::GetStartupDirectory();
    CFile::SetStartupDirectory("/tmp/x");
    EXPECT_EQ(CFile::GetStartupDirectory(), "/tmp/x/");
    CFile::SetStartupDirectory("C:\\g\\");
    EXPECT_EQ(CFile::GetStartupDirectory(), "C:\\g\\");
    CFile::SetStartupDirectory(std::string());
    EXPECT_EQ(CFile::GetStartupDirectory(), "C:\\g\\");
    CFile::SetStartupDirectory();  // the current directory: absolute, ends with '/'
    const std::string cwd = CFile::GetStartupDirectory();
    ASSERT_FALSE(cwd.empty());
    EXPECT_EQ(cwd.front(), '/');
    EXPECT_EQ(cwd.back(), '/');
    CFile::SetStartupDirectory(saved);
}

TEST(PathNames, GetParentDirectory) {
    struct P {
        const char* in;
        int rc;
        const char* out;
    };
    const P cases[] = {
        {"C:\\a\\b.txt", 0, "C:\\a\\"},
        {"C:\\a\\", 0, "C:\\"},
        {"C:\\", 1, "C:\\"},
        {"abc", 0, "abc\\"},
        {"", 1, ""},
        {"/g/d/kelo/cfg/se.txt", 0, "/g/d/kelo/cfg/"},
        {"a/b\\c", 0, "a/b\\"},
        // 0x95 0x5C is one character: its trail byte is no separator.
        {"a\\\x95\\", 0, "a\\"},
        {"a\\b\\\x95\\", 0, "a\\b\\"},
        // The server part of a UNC name is never cut.
        {"\\\\srv\\share\\", 1, "\\\\srv\\share\\"},
        {"\\\\srv\\share\\a", 0, "\\\\srv\\share\\"},
        {"\\\\", 1, "\\\\"},
        // A lone lead byte at the end is a byte of the file name, not a separator.
        {"a/b/\x81", 0, "a/b/"},
        {"C:\\a\\\xE0", 0, "C:\\a\\"},
        {"\x81", 0, "\x81\\"},
    };
    for (const P& c : cases) {
        std::string s = c.in;
        EXPECT_EQ(CFile::GetParentDirectory(s), c.rc) << c.in;
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(PathNames, PureFileNameAndSuffix) {
    const Case names[] = {
        {"C:\\a\\b.txt", "b.txt"},
        {"kelo/cfg/se.txt", "se.txt"},
        {"plain", "plain"},
        {"", ""},
        {"dir/", ""},
        {"d/\x95\\.txt", "\x95\\.txt"},  // 0x95 0x5C is not split
        {"d/\xFD\\x", "x"},              // 0xFD is no lead byte in code page 932
    };
    for (const Case& c : names) EXPECT_EQ(CFile::GetPureFileName(c.in), c.out) << c.in;

    const Case suffixes[] = {
        {"a.b\\c", ""}, {"x.tar.gz", "gz"}, {"kelo/se.TXT", "TXT"}, {"noext", ""}, {"dot.", ""},
    };
    for (const Case& c : suffixes) EXPECT_EQ(CFile::GetSuffix(c.in), c.out) << c.in;
}

TEST(PathNames, ToLowerLeavesDoubleByteCharactersAlone) {
    const Case cases[] = {
        {"SE.TXT", "se.txt"},
        {"\x83\x41" "AB", "\x83\x41" "ab"},  // trail byte 0x41 ('A') stays
        {"\x80Z" "Z", "\x80Z" "z"},          // 0x80 counts as a lead byte here
        {"\xA0Q", "\xA0Q"},
        {"\xA1Q", "\xA1q"},                   // half-width katakana: single byte
        {"\xFFZ", "\xFFZ"},
        {"Z\xE0", "z\xE0"},                   // a lone lead byte at the end
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        CFile::ToLower(s);
        EXPECT_EQ(s, c.out) << c.in;
        std::string buf = c.in;
        CFile::ToLower(buf.data());
        EXPECT_EQ(buf, c.out) << c.in;
    }
}

}  // namespace
