/*
 * Tests CDir, first its wildcard matcher on plain strings and then its folder listing on real
 * files. The listing tests share a fixture that makes a scratch folder, fills it with loose files
 * and small archives, and deletes it afterwards. Its List helper sets folder and pattern, calls
 * NextEntry until the answer is not 0, and returns the paths relative to the scratch folder. The
 * expected lists therefore fix the order of the entries as well as their names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frame/dir.h"
#include "frame/file_pack.h"

namespace fs = std::filesystem;

namespace {

TEST(Dir, MatchWildcardTable) {
    struct C {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"anything.txt", "*", true},
        {"", "*", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abbc", "a?c", false},
        {"a.b", "*.*", true},
        {"noext", "*.*", false},
        {"IR01.DAT", "ir*.dat", true},
        {"ir.dat", "ir*.dat", true},
        {"ir01.txt", "ir*.dat", false},
        {"xir01.dat", "ir*.dat", false},
        {"aXbXc", "a*b*c", true},
        {"abcabd", "*abd", true},
        {"abd", "ab?d", false},
        // Wildcards in a name are plain bytes.
        {"*", "ir*.dat", false},
        {"a?c", "abc", false},
        {"a*", "a*", true},
        // Double-byte characters compare exactly: the trail byte 'a' is not folded to 'A'.
        {"\x83\x61.dat", "\x83\x41.dat", false},
        {"\x83\x61.DAT", "\x83\x61.dat", true},
        {"\x83\x61", "??", true},
    };
    for (const C& c : cases) EXPECT_EQ(CDir::MatchWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
    // A name full of '*' costs no exponential time.
    const std::string stars(4000, '*');
    // The stars in the name are plain bytes, so the very first one already fails against 'i'.
    EXPECT_FALSE(CDir::MatchWildcard(stars.c_str(), "ir*.dat"));
    // Six "*a" groups fit 3000 letters in a huge number of ways, and the final 'c' is nowhere in
    // the name. A matcher that tried every split would in practice not return.
    EXPECT_FALSE(CDir::MatchWildcard((std::string(3000, 'a') + "b").c_str(), "*a*a*a*a*a*a*c"));
}

class DirTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test runs that share the build folder apart.
        root_ = std::string(NUPIRA_BINARY_DIR) + "/dir_test_" + std::to_string(rd()) + std::to_string(rd());
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code passed in, a failed clean-up does not throw out of TearDown.
        fs::remove_all(root_, ec);
    }
    void Put(const std::string& rel, const std::string& content = "x") {
        // An output stream does not create missing folders, so the parents are made first.
        fs::create_directories(fs::path(root_ + "/" + rel).parent_path());
        std::ofstream(root_ + "/" + rel, std::ios::binary) << content;
    }
    void Pack(const std::string& rel, const std::vector<std::string>& names) {
        std::vector<SPackMember> members;
        // One byte of content is enough, because a listing reports names.
        for (const auto& n : names) members.push_back({n, {'m'}});
        std::vector<uint8_t> bytes;
        // A failed ASSERT leaves this helper but not the calling test, which would carry on
        // without the archive.
        ASSERT_TRUE(BuildPackedArchive(members, false, bytes));
        Put(rel, std::string(bytes.begin(), bytes.end()));
    }
    // A caller can pass its own CDir to keep settings such as SetRecursion(false); otherwise a
    // fresh one is used.
    std::vector<std::string> List(const std::string& folder, const char* pattern, CDir* dir = nullptr) {
        CDir own;
        CDir& d = dir ? *dir : own;
        d.SetFolder(folder);
        d.SetPattern(pattern);
        std::vector<std::string> out;
        std::string p;
        while (d.NextEntry(p) == 0) {
            EXPECT_EQ(p.compare(0, root_.size(), root_), 0) << p;
            // The extra 1 drops the slash after the root, so results read "download/IR01.DAT".
            out.push_back(p.substr(root_.size() + 1));
            // Stops a listing that does not end, so the test fails on the comparison and does not
            // hang.
            if (out.size() > 100) break;
        }
        return out;
    }
    std::string root_;
};

TEST_F(DirTree, ArchivesInTheImportFolder) {
    Put("download/IR01.DAT", "not an archive");
    // A real archive is reported as a folder named after it, with the pattern applied to its
    // members: other.txt drops out. IR01.DAT above has the same extension but no archive content,
    // so it is listed as a file.
    Pack("download/ir02.dat", {"ir10.dat", "other.txt", "IR11.DAT"});
    Put("download/ic01.dat", "raised player");
    Put("download/*", "a name with a wildcard");
    EXPECT_EQ(List(root_ + "/download/", "ir*.dat"),
              (std::vector<std::string>{"download/IR01.DAT", "download/ir02/ir10.dat", "download/ir02/IR11.DAT"}));
}

TEST_F(DirTree, MembersThatWouldLeaveTheFolderAreNotReported) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(BuildPackedArchive({{"ok.dat", {'m'}}, {"up.dat", {'m'}}, {"x.dat", {'m'}}}, false, bytes));
    // Member names no packer of ours writes: "../a.dat", "a/b.dat", "a\\b.dat".
    auto rename = [&](size_t entry, const std::string& n) {
        std::memset(bytes.data() + 12 + entry * 40, 0, 32);
        std::memcpy(bytes.data() + 12 + entry * 40, n.data(), n.size());
    };
    rename(1, "../a.dat");
    rename(2, "a\\b.dat");
    // Renaming changes the bytes in memory, so the file has to be written again before each
    // listing.
    Put("download/ir.dat", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(List(root_ + "/download", "*.dat"), (std::vector<std::string>{"download/ir/ok.dat"}));
    rename(2, "a/b.dat");
    Put("download/ir.dat", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(List(root_ + "/download", "*.dat"), (std::vector<std::string>{"download/ir/ok.dat"}));
    rename(2, "\x95\\.dat");  // 0x5C as a trail byte is no separator
    Put("download/ir.dat", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(List(root_ + "/download", "*.dat"),
              (std::vector<std::string>{"download/ir/ok.dat", "download/ir/\x95\\.dat"}));
    // Only the names "." and ".." themselves climb; dots inside a name are plain bytes.
    rename(1, "..");
    rename(2, "a..b.dat");
    Put("download/ir.dat", std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(List(root_ + "/download", "*"), (std::vector<std::string>{"download/ir/ok.dat", "download/ir/a..b.dat"}));
}

TEST_F(DirTree, SubtreesAndArchivesAreListedWhereTheyAreMet) {
    Put("kelo/a.txt");
    Put("kelo/cfg/se.txt");
    Put("kelo/cfg/B.txt");
    // The folder cfg and the archive cfg.dat merge into one sorted list: se.txt is in both but
    // appears once, and x.txt comes from the archive.
    Pack("kelo/cfg.dat", {"se.txt", "x.txt"});
    Put("kelo/z.txt");
    Put("kelo/noext");
    EXPECT_EQ(List(root_ + "/kelo", "*.*"), (std::vector<std::string>{"kelo/a.txt", "kelo/cfg/B.txt",
                                                                     "kelo/cfg/se.txt", "kelo/cfg/x.txt",
                                                                     "kelo/z.txt"}));
    CDir flat;
    // Without recursion the folder cfg is left out and cfg.dat is listed as an ordinary file.
    flat.SetRecursion(false);
    EXPECT_EQ(List(root_ + "/kelo", "*", &flat),
              (std::vector<std::string>{"kelo/a.txt", "kelo/cfg.dat", "kelo/noext", "kelo/z.txt"}));
}

TEST_F(DirTree, EndStartsAgainAndMissingFoldersEnd) {
    fs::create_directories(root_ + "/empty");
    CDir d;
    d.SetFolder(root_ + "/empty");
    std::string p;
    EXPECT_EQ(d.NextEntry(p), 1);
    // SetFolder on a used object begins a new listing. A missing folder gives the same 1 as an
    // empty one.
    d.SetFolder(root_ + "/missing");
    EXPECT_EQ(d.NextEntry(p), 1);
    Put("one/f.txt");
    d.SetFolder(root_ + "/one");
    ASSERT_EQ(d.NextEntry(p), 0);
    EXPECT_EQ(p, root_ + "/one/f.txt");
    EXPECT_EQ(d.NextEntry(p), 1);
    ASSERT_EQ(d.NextEntry(p), 0);  // after the end the listing starts again
    EXPECT_EQ(p, root_ + "/one/f.txt");
    EXPECT_TRUE(CDir::LooseFileExists(root_ + "/ONE/F.TXT"));
    // A folder does not count as a file, even though the path exists.
    EXPECT_FALSE(CDir::LooseFileExists(root_ + "/one"));
}

}  // namespace
