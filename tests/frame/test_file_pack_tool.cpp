// The pack tool and the sample tree writer, driven as a developer runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "frame/file.h"

namespace fs = std::filesystem;

namespace {

// Both paths hang off the build directory macro, so the tests run the binaries of this build as
// separate processes; SetUp skips the test when either is absent.
const std::string kPack = std::string(NUPIRA_BINARY_DIR) + "/tools/pack";
const std::string kMksample = std::string(NUPIRA_BINARY_DIR) + "/tools/mksample";

// Binary mode keeps CR LF untouched. A file that can't be opened also gives an empty string, so
// tests that expect a failure look at the exit status as well.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folders first and replaces an existing file. The temporary stream closes at
// the end of the statement, so the bytes are written out before a tool is started on them.
void Spit(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

// Hands back the raw std::system status, so callers compare it with zero only. Paths are put in
// single quotes by the callers, which keeps the shell from taking backslashes in names as escapes.
int Shell(const std::string& cmd) { return std::system(cmd.c_str()); }

class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp, yet TearDown still runs: saved_ and root_ are then empty, the
        // empty startup directory is ignored and there is no folder to remove.
        if (!fs::exists(kPack) || !fs::exists(kMksample)) GTEST_SKIP() << "tools not built";
        std::random_device rd;
        // Two random draws in the name keep test processes that share the build directory out of
        // each other's folders.
        root_ = fs::path(NUPIRA_BINARY_DIR) / ("tool_test_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root_);
        saved_ = CFile::GetStartupDirectory();
    }
    void TearDown() override {
        // The startup directory is static state of CFile, and a test may point it into root_,
        // which is removed just below.
        CFile::SetStartupDirectory(saved_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // What `pack cat NAME` prints when run in `tree`.
    std::string Cat(const fs::path& tree, const std::string& name, int* rc = nullptr) {
        // The folder change makes `tree` the place where the tool looks up the name. The shell
        // empties cat.out before the tool starts, so a failing cat reads back as "" and not as the
        // output of the call before.
        const fs::path out = root_ / "cat.out";
        const int r = Shell("cd '" + tree.string() + "' && '" + kPack + "' cat '" + name + "' > '" + out.string() +
                          "' 2>/dev/null");
        if (rc) *rc = r;
        return Slurp(out);
    }
    fs::path root_;
    std::string saved_;
};

// Runs the same four files through both archive formats. The loose folder is moved away after
// packing, so what cat prints can come from the archive alone.
TEST_F(Tool, PackThenCatGivesTheLooseBytes) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "se" + std::to_string(i % 9) + ".wav " + std::to_string(i) + "\r\n";
    // The fixed seed gives the same 4000 bytes in each run; they have no repeats worth packing,
    // unlike the 200 similar lines of text above.
    std::string noise(4000, 0);
    std::mt19937 rng(3);
    for (char& c : noise) c = char(rng());
    // The third name has the trail byte 0x41, which is 'A' on its own: lowercasing byte by byte
    // would turn it into 0x61 and miss the member. The last file covers a member of size 0.
    const std::map<std::string, std::string> files = {
        {"list.txt", text}, {"noise.bin", noise}, {"\x83\x41.txt", "\x83\x41\r\n"}, {"empty.txt", ""}};
    for (bool ex : {true, false}) {
        const fs::path tree = root_ / (ex ? "ex" : "plain");
        for (const auto& [n, c] : files) Spit(tree / "kelo/cfg" / n, c);
        // The folder is given with a closing slash here and without one in the next test; the
        // archive lands beside the folder as cfg.dat, not inside it.
        ASSERT_EQ(Shell("'" + kPack + "' pack " + (ex ? "--ex " : "") + "'" + (tree / "kelo/cfg").string() + "/'"), 0);
        fs::rename(tree / "kelo/cfg", root_ / "moved");
        for (const auto& [n, c] : files) EXPECT_EQ(Cat(tree, "kelo/cfg/" + n), c) << n << " ex=" << ex;
        // Upper case and backslashes have to lead to the same member as the lower-case name with
        // slashes.
        EXPECT_EQ(Cat(tree, "KELO\\CFG\\LIST.TXT"), text);
        int rc = 0;
        Cat(tree, "kelo/cfg/none.txt", &rc);
        EXPECT_NE(rc, 0);
        const fs::path ls = root_ / "ls.out";
        ASSERT_EQ(Shell("'" + kPack + "' ls '" + (tree / "kelo/cfg.dat").string() + "' > '" + ls.string() + "'"), 0);
        const std::string listing = Slurp(ls);
        EXPECT_NE(listing.find(ex ? "rofupkEx 4 entries" : "rofupack 4 entries"), std::string::npos) << listing;
        EXPECT_EQ(listing.find("packed") != std::string::npos, ex) << listing;  // the text packs, the noise not
        // The second pass renames its folder to the same place, and a rename onto a folder that
        // still has files in it fails.
        fs::remove_all(root_ / "moved");
    }
    // A folder given as an archive and an unknown command must both show in the exit status.
    EXPECT_NE(Shell("'" + kPack + "' ls '" + (root_ / "ex/kelo").string() + "' 2>/dev/null"), 0);
    EXPECT_NE(Shell("'" + kPack + "' bogus 2>/dev/null"), 0);
}

TEST_F(Tool, PackTakesTrailBytesAsPartOfTheirCharacter) {
    const fs::path tree = root_ / "t";
    Spit(tree / "kelo/cfg/\x95\\.txt", "hyou");  // 表: its trail byte is 0x5C
    ASSERT_EQ(Shell("'" + kPack + "' pack '" + (tree / "kelo/cfg").string() + "'"), 0);
    // With the loose file gone, the name has to be found in the archive, where a split at 0x5C
    // would look for a member of another name.
    fs::remove_all(tree / "kelo/cfg");
    EXPECT_EQ(Cat(tree, "kelo/cfg/\x95\\.txt"), "hyou");
    // A backslash of its own would be a separator to the reader: such a name is refused.
    Spit(tree / "bad/a\\b.txt", "x");
    // On this file system a backslash is an ordinary byte of a name, so Spit made one file called
    // a\b.txt and not a folder with a file in it.
    EXPECT_NE(Shell("'" + kPack + "' pack '" + (tree / "bad").string() + "' 2>/dev/null"), 0);
    // The refusal must not leave a partial archive, since a reader would take bad.dat for the
    // packed folder.
    EXPECT_FALSE(fs::exists(tree / "bad.dat"));
}

TEST_F(Tool, CatReadsNothingOutsideTheCurrentFolder) {
    // Run in the sub-folder 'a/b' beside an archive 'a.dat' whose member is named "b/".
    const fs::path tree = root_ / "a/b";
    Spit(tree / "kelo/x.txt", "x");
    Spit(root_ / "a/secret.txt", "outside");
    // A plain archive built by hand: 8 bytes of signature, a 4-byte little-endian count, one
    // 40-byte entry, then the data.
    std::string archive = "rofupack";
    // The length is passed because the literal holds zero bytes, at which the string would
    // otherwise end after one character.
    archive += std::string("\x01\0\0\0", 4);
    std::string entry(40, '\0');
    entry.replace(0, 2, "b/");
    // The data starts behind the 12-byte header and the 40-byte entry, at 52. The value fits the
    // low byte, so the other three bytes of the field stay zero.
    entry[32] = char(12 + 40);  // offset
    entry[36] = 7;              // size
    archive += entry + "outside";
    Spit(root_ / "a.dat", archive);
    // The first four names come down to the current folder itself, a/b/, which a lookup one level
    // up would find as member "b/" of a.dat. The last one would reach a/secret.txt if '..' could
    // climb past the current folder.
    for (const char* name : {"/", "\\", "./", "//", "kelo/../../secret.txt"}) {
        int rc = 0;
        EXPECT_EQ(Cat(tree, name, &rc), "") << name;
        EXPECT_NE(rc, 0) << name;
    }
}

TEST_F(Tool, ScrambleRoundTrip) {
    const std::string plain = "secret line\r\n";
    Spit(root_ / "s.txt", plain);
    ASSERT_EQ(Shell("'" + kPack + "' scramble '" + (root_ / "s.txt").string() + "' '" + (root_ / "x.txt").string() + "'"), 0);
    const std::string scrambled = Slurp(root_ / "x.txt");
    // Scrambling puts a 4-byte mark in front and keeps the length of the text: 13 bytes become 17.
    ASSERT_EQ(scrambled.size(), plain.size() + 4);
    EXPECT_EQ(scrambled.substr(0, 4), "RPK1");
    EXPECT_NE(scrambled.substr(4), plain);
    EXPECT_EQ(Cat(root_, "x.txt"), plain);  // the game sees the plain text
    // With a single path the file is rewritten in place.
    ASSERT_EQ(Shell("'" + kPack + "' unscramble '" + (root_ / "x.txt").string() + "'"), 0);
    EXPECT_EQ(Slurp(root_ / "x.txt"), plain);
    // The file is plain text by now and has no mark, so a second run must refuse it instead of
    // garbling it.
    EXPECT_NE(Shell("'" + kPack + "' unscramble '" + (root_ / "x.txt").string() + "' 2>/dev/null"), 0);
}

// Takes a snapshot of a whole tree that can be compared with ==. Folders are entered as "<dir>",
// so a missing or additional empty folder shows up as well as a changed file.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).generic_string();
        out[rel] = e.is_regular_file() ? Slurp(e.path()) : "<dir>";
    }
    return out;
}

TEST_F(Tool, SampleTreeConventions) {
    const fs::path loose = root_ / "sample", packed = root_ / "packed";
    ASSERT_EQ(Shell("'" + kMksample + "' '" + loose.string() + "'"), 0);
    ASSERT_EQ(Shell("'" + kMksample + "' --pack-cfg '" + packed.string() + "'"), 0);
    for (const char* d : {"kelo/data", "kelo/data/save", "common/data", "common/data/ikusei", "common/data/append",
                          "common/data/replay", "passwd", "download"}) {
        EXPECT_TRUE(fs::is_directory(loose / d)) << d;
        EXPECT_TRUE(fs::is_directory(packed / d)) << d;
    }
    const auto files = Tree(loose);
    // Counts the files checked, so that an empty tree can't pass the loop below without a single
    // comparison.
    size_t texts = 0;
    for (const auto& [rel, content] : files) {
        if (content == "<dir>") continue;
        ++texts;
        // Shift-JIS text with CR LF after every line, the last included.
        ASSERT_GE(content.size(), 2u) << rel;
        EXPECT_EQ(content.substr(content.size() - 2), "\r\n") << rel;
        // The two checks together allow CR and LF only as a pair: neither a bare LF nor a bare CR
        // gets through.
        for (size_t i = 0; i < content.size(); ++i) {
            if (content[i] == '\n') {
                EXPECT_TRUE(i > 0 && content[i - 1] == '\r') << rel << " at " << i;
            }
            if (content[i] == '\r') {
                EXPECT_TRUE(i + 1 < content.size() && content[i + 1] == '\n') << rel << " at " << i;
            }
        }
    }
    EXPECT_GT(texts, 0u);
    ASSERT_TRUE(files.count("kelo/cfg/readme.txt"));
    EXPECT_NE(files.at("kelo/cfg/readme.txt").find("\x83\x6B\x83\x73\x83\x89"), std::string::npos);  // ヌピラ

    // The packed variant holds kelo/cfg only in its archive, and the game reads the same bytes.
    EXPECT_TRUE(fs::is_regular_file(packed / "kelo/cfg.dat"));
    EXPECT_FALSE(fs::exists(packed / "kelo/cfg/readme.txt"));
    EXPECT_FALSE(fs::exists(loose / "kelo/cfg.dat"));
    for (const auto& [rel, content] : files) {
        if (content == "<dir>") continue;
        CFile f;
        // Joining with "" appends the closing separator. Names under kelo/cfg are then served from
        // the archive and the others from loose files, through the same Read.
        CFile::SetStartupDirectory((packed / "").string());
        ASSERT_EQ(f.Read(rel), 0) << rel;
        EXPECT_EQ(std::string(static_cast<const char*>(f.GetMemory()), f.GetSize()), content) << rel;
    }

    // Deterministic, and what the player saved stays.
    Spit(loose / "kelo/data/save/data00.dat", "saved game");
    ASSERT_EQ(Shell("'" + kMksample + "' '" + loose.string() + "'"), 0);
    auto again = Tree(loose);
    EXPECT_EQ(again.at("kelo/data/save/data00.dat"), "saved game");
    // The planted save is the one permitted difference; with it taken out, the second run must
    // equal the first in names and bytes.
    again.erase("kelo/data/save/data00.dat");
    EXPECT_EQ(again, files);
    const auto packed_once = Tree(packed);
    ASSERT_EQ(Shell("'" + kMksample + "' --pack-cfg '" + packed.string() + "'"), 0);
    // The snapshot includes the bytes of cfg.dat, so writing the archive must be repeatable too.
    EXPECT_EQ(Tree(packed), packed_once);
}

}  // namespace
