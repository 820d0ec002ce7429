/*
 * Exercises the file layer on a real directory tree: separators and letter case are translated on
 * the way in, then files are read, listed, streamed or replaced. Each fixture test works in its
 * own temporary folder, filled by Put and inspected by Slurp, which bypass the layer under test.
 * The tree needs a case-sensitive file system, since some names differ only in case.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "platform/fs_sjis.h"

namespace fs = std::filesystem;

namespace {

class TempTree : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = std::string(NUPIRA_BINARY_DIR) + "/fs_test_XXXXXX";
        // mkdtemp writes the generated name over the X's in place, so it needs a writable buffer,
        // and root_ can only be taken afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
    }
    void TearDown() override {
        // With an error code, a failed removal is ignored rather than thrown out of the teardown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Put(const std::string& rel, const std::string& content) {
        fs::create_directories(fs::path(root_ + "/" + rel).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the content is in the
        // file before the test goes on.
        std::ofstream(root_ + "/" + rel, std::ios::binary) << content;
    }
    std::string Slurp(const std::string& rel) {
        std::ifstream in(root_ + "/" + rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string root_;
};

TEST(PathBoundary, BackslashBecomesSlashExceptShiftJisTrailByte) {
    struct C {
        const char* in;
        const char* out;
    } cases[] = {
        {"kelo\\cfg\\se.txt", "kelo/cfg/se.txt"},
        {"a/b\\c", "a/b/c"},
        {"\x95\\\\x", "\x95\\/x"},     // 0x95 0x5C is one character, then a separator
        {"\x81\x5C\x5C", "\x81\x5C/"},
        {"\xA1\\x", "\xA1/x"},          // half-width katakana is one byte
        {"\xFD\\x", "\xFD/x"},          // 0xFD is no lead byte
    };
    for (const C& c : cases) EXPECT_EQ(platform::ToNativeSeparators(c.in), c.out) << c.in;
}

TEST(PathBoundary, LeadByteTableMatchesCodePage932) {
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(platform::IsCp932LeadByte(uint8_t(b)), lead) << b;
        // The path functions' wider rule: 0x80-0xA0 and 0xE0-0xFF.
        const bool wide = (b >= 0x80 && b <= 0xA0) || b >= 0xE0;
        // The two rules disagree only on 0x80, 0xA0 and 0xFD to 0xFF: lead bytes for the path
        // functions, single bytes for the code page.
        EXPECT_EQ(platform::IsCp932LeadByteOrUndefined(uint8_t(b)), wide) << b;
    }
}

TEST_F(TempTree, ResolvesCaseOneComponentAtATime) {
    Put("Kelo/CFG/se.txt", "x");
    Put("Kelo/CFG/\x83\x61.txt", "y");  // a double-byte name whose trail byte is 'a'
    EXPECT_EQ(platform::ResolvePath(root_ + "/kelo/cfg/SE.TXT"), root_ + "/Kelo/CFG/se.txt");
    EXPECT_EQ(platform::ResolvePath(root_ + "\\KELO\\cfg\\se.txt"), root_ + "/Kelo/CFG/se.txt");
    EXPECT_EQ(platform::ResolvePath(root_ + "/kelo/cfg/\x83\x61.TXT"), root_ + "/Kelo/CFG/\x83\x61.txt");
    // The trail byte is compared exactly: 0x83 0x41 is another character.
    EXPECT_EQ(platform::ResolvePath(root_ + "/kelo/cfg/\x83\x41.txt"), root_ + "/Kelo/CFG/\x83\x41.txt");
    // A missing component keeps the rest as written.
    EXPECT_EQ(platform::ResolvePath(root_ + "/kelo/none/SE.TXT"), root_ + "/Kelo/none/SE.TXT");
}

TEST_F(TempTree, StaleListingIsRefreshedOnAMiss) {
    Put("d/a.txt", "1");
    EXPECT_EQ(platform::ResolvePath(root_ + "/D/A.TXT"), root_ + "/d/a.txt");
    // The lookup above may have stored the listing of d without this name, so a miss has to read
    // the folder again before it counts as final.
    Put("d/New.txt", "2");  // appears after the listing was cached
    EXPECT_EQ(platform::ResolvePath(root_ + "/d/NEW.TXT"), root_ + "/d/New.txt");
    platform::FileReader r;
    EXPECT_TRUE(r.Open(root_ + "/D/new.TXT"));
    // The cached name goes and comes back under another case.
    fs::remove(root_ + "/d/New.txt");
    Put("d/NEW.TXT", "3");
    // An old listing would still match New.txt here. The result must be the name now on disk, so a
    // cached match alone is not enough.
    EXPECT_EQ(platform::ResolvePath(root_ + "/d/new.txt"), root_ + "/d/NEW.TXT");
}

TEST_F(TempTree, ReaderReadsSeeksAndRejectsFolders) {
    Put("f.bin", "0123456789");
    platform::FileReader r;
    ASSERT_TRUE(r.Open(root_ + "/F.BIN"));
    uint64_t size = 0;
    ASSERT_TRUE(r.Size(size));
    EXPECT_EQ(size, 10u);
    char buf[4] = {};
    ASSERT_TRUE(r.Seek(6));
    // Offset 6 plus 4 bytes ends right at the size of 10, which is still a full read; one byte
    // more fails.
    ASSERT_TRUE(r.ReadExact(buf, 4));
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_FALSE(r.ReadExact(buf, 1));  // past the end
    EXPECT_EQ(r.Close(), 0);
    // On Linux a folder can be opened read-only, so the reader has to turn it down itself.
    EXPECT_FALSE(r.Open(root_));
    EXPECT_FALSE(r.Open(root_ + "/missing"));
    EXPECT_FALSE(platform::IsReadableFile(root_ + "/missing"));
    EXPECT_TRUE(platform::IsReadableFile(root_ + "/f.bin"));
}

TEST_F(TempTree, ReplaceFileWritesWholeContentAndLeavesNoTemporary) {
    Put("save/a.dat", "old content");
    ::chmod((root_ + "/save/a.dat").c_str(), 0640);
    const std::string data = "new";
    EXPECT_EQ(platform::ReplaceFile(root_ + "/SAVE/A.DAT", data.data(), data.size()), platform::kReplaceOk);
    EXPECT_EQ(Slurp("save/a.dat"), "new");
    struct stat st;
    ASSERT_EQ(::stat((root_ + "/save/a.dat").c_str(), &st), 0);
    // The new content takes over the permission bits of the file it replaces.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Zero bytes is valid content and creates an empty file.
    EXPECT_EQ(platform::ReplaceFile(root_ + "/save/b.dat", "", 0), platform::kReplaceOk);
    EXPECT_EQ(Slurp("save/b.dat"), "");
    // Folders are never created.
    EXPECT_EQ(platform::ReplaceFile(root_ + "/nofolder/c.dat", "x", 1), platform::kReplaceCannotCreate);
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(root_ + "/save", entries));
    // Two entries and no third: the temporary files of both successful replacements are gone.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a.dat");
    EXPECT_EQ(entries[1].name, "b.dat");
}

TEST_F(TempTree, ShortWriteIsReportedAndKeepsTheOldFile) {
    Put("s.dat", "precious");
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going past the size limit raises SIGXFSZ, which would end the process by default. Ignored,
    // it lets the write fail with an error instead.
    auto prev = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again. With 4 bytes allowed, the 64-byte
    // write cannot finish. Limit and signal handler apply to the whole process and are restored
    // before the results are checked.
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(64, 'z');
    const int rc = platform::ReplaceFile(root_ + "/s.dat", big.data(), big.size());
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, prev);
    EXPECT_EQ(rc, platform::kReplaceShortWrite);
    EXPECT_EQ(Slurp("s.dat"), "precious");
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(root_, entries));
    EXPECT_EQ(entries.size(), 1u);  // the temporary file is gone
}

TEST_F(TempTree, ListingIsSortedWithoutRegardToCase) {
    for (const char* n : {"b.txt", "A.txt", "c.txt", "B.txt", "_x"}) Put(n, "");
    fs::create_directories(root_ + "/Sub");
    std::vector<platform::DirEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(root_, entries));
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name + (e.is_dir ? "/" : ""));
    // Names compare as lower case, which puts '_' (0x5F) before 'a' (0x61); upper case would put
    // it after 'A' (0x41). Names equal but for case fall back to byte order, so B.txt comes before
    // b.txt although it was created later.
    EXPECT_EQ(names, (std::vector<std::string>{"_x", "A.txt", "B.txt", "b.txt", "c.txt", "Sub/"}));
    EXPECT_FALSE(platform::ListDirectory(root_ + "/missing", entries));
}

TEST_F(TempTree, StreamsGoThroughTheBoundary) {
    fs::create_directories(root_ + "/Out");
    // Opening for writing must find the existing folder Out through the differently written path,
    // not fail on "out".
    std::FILE* f = platform::OpenStream(root_ + "\\out\\log.txt", "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("hi", f);
    std::fclose(f);
    EXPECT_EQ(Slurp("Out/log.txt"), "hi");
    EXPECT_EQ(platform::OpenStream(root_ + "/out/none.txt", "rb"), nullptr);
}

}  // namespace
