// The exchange files' checks: the export's bytes, the crafted-file table of the import, and the
// re-check of a chosen file just before it is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenes/story/exchange_file.h"
#include "tests/game/flag_files.h"
#include "tests/scenes/story/exchange_files.h"

using exchange::Check;
using namespace exchange_test;

namespace {

// Checks exchange files in both directions: exports built in memory from a source file's bytes,
// and imports listed from the download folder and checked again by path. Vec() and Str() convert
// between the strings the builders make and the byte vectors the export functions change in place.
// Listing and re-check apply the same rules, but the re-check reads the file anew, since it may
// have changed after it was listed. It hands out bytes only when the result is kOk.
std::vector<uint8_t> Vec(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Keeps the order of the listing, so comparing names also checks how it is sorted.
std::vector<std::string> Names(const std::vector<exchange::DownloadFile>& files) {
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.name);
    return names;
}

}  // namespace

TEST(ExchangeExport, CharaExportChangesOnlyKindAndChecksumAndIsRepeatable) {
    const std::string source = StatusFile(5);
    std::vector<uint8_t> a = Vec(source);
    ASSERT_EQ(exchange::MakeCharaExport(a), Check::kOk);
    const std::string out = Str(a);
    ASSERT_EQ(out.size(), source.size());
    // Byte 7 is the kind; a character export must carry 0x11.
    EXPECT_EQ(uint8_t(out[7]), 0x11);
    // The checksum at byte 8 covers the 4844 payload bytes after the 32-byte header, which is the
    // rest of the 4876-byte file.
    EXPECT_EQ(uint32_t(FlagTree::WordAt(out, 8)), Sum(source, 32, 4844));
    // Bytes 0 to 6 and everything from 12 on stay as they were, so only the kind and the checksum,
    // bytes 7 to 11, may differ.
    EXPECT_EQ(out.substr(0, 7), source.substr(0, 7));
    EXPECT_EQ(out.substr(12), source.substr(12));
    // Again from the export itself: byte for byte the same.
    std::vector<uint8_t> b = a;
    // Repeating is harmless because the checksum starts at byte 32 and so does not cover the two
    // fields that the export rewrites.
    ASSERT_EQ(exchange::MakeCharaExport(b), Check::kOk);
    EXPECT_EQ(a, b);
    // Starts at -1, so the 5 below must have come from the file.
    int chara = -1;
    EXPECT_EQ(exchange::CheckCharaFile(a.data(), a.size(), &chara), Check::kOk);
    EXPECT_EQ(chara, 5);
}

TEST(ExchangeExport, ReplayExportKeepsKindAndHeader) {
    const std::string source = ReplayFile(100, 30);
    std::vector<uint8_t> a = Vec(source);
    ASSERT_EQ(exchange::MakeReplayExport(a), Check::kOk);
    const std::string out = Str(a);
    EXPECT_EQ(uint8_t(out[7]), 0x20);
    // A replay has a 264-byte header, and its payload is the two parts together: 100 + 30 = 130
    // bytes.
    EXPECT_EQ(uint32_t(FlagTree::WordAt(out, 8)), Sum(source, 264, 130));
    EXPECT_EQ(out.substr(12), source.substr(12));
    EXPECT_EQ(exchange::CheckReplayFile(a.data(), a.size()), Check::kOk);
}

TEST(ExchangeExport, SourcesTooShortOrWithWrappingLengthsAreRefused) {
    struct Row {
        const char* what;
        std::string bytes;
        bool replay;
        Check want;
    };
    // Each source breaks one rule. This one ends inside the 32-byte header, the next has a whole
    // header but a payload that runs past byte 1000.
    std::string short_status = StatusFile(5).substr(0, 20);
    std::string cut_status = StatusFile(5).substr(0, 1000);
    std::string other_length = StatusFile(5);
    // Byte 16 holds the payload length, which has to be 4844 for a character.
    PutLe32(other_length, 16, 100);
    std::string wrap = ReplayFile(16, 16);
    // A sum kept in 32 bits would be 0x10 and fit the 32 payload bytes present, so the check has
    // to notice that the true sum lies far past the end.
    PutLe32(wrap, 256, 0xFFFFFFF0u);  // with the 0x20 at 260 the sum wraps to 0x10
    PutLe32(wrap, 260, 0x20);
    const Row rows[] = {
        {"status file under 32 bytes", short_status, false, Check::kShortHeader},
        {"status file cut short", cut_status, false, Check::kLengthPastEnd},
        {"payload length 100", other_length, false, Check::kBadPayloadLength},
        {"no magic", std::string(4876, 'x'), false, Check::kBadMagic},
        {"replay slot under 264 bytes", ReplayFile().substr(0, 200), true, Check::kShortHeader},
        {"replay lengths that wrap", wrap, true, Check::kLengthPastEnd},
    };
    for (const Row& r : rows) {
        std::vector<uint8_t> v = Vec(r.bytes);
        EXPECT_EQ(r.replay ? exchange::MakeReplayExport(v) : exchange::MakeCharaExport(v), r.want) << r.what;
    }
}

class ExchangeImport : public FlagTree {
protected:
    void SetUp() override {
        FlagTree::SetUp();
        std::filesystem::create_directories(root_ + "download");
    }
};

TEST_F(ExchangeImport, CraftedFilesAreNeverListedAndNameTheirCheck) {
    using Row = CraftedFile;
    const std::vector<Row> rows = CraftedFiles();
    // The files are all in the folder at once, so the listing has to pick the good one of each
    // kind from among the bad ones.
    for (const Row& r : rows) PutBytes("download/" + r.file, r.bytes);
    // A folder and a link with the names of raised-player files, a valid file behind the link.
    std::filesystem::create_directories(root_ + "download/ic1.dat");
    PutBytes("elsewhere.dat", CharaExport(5));
    std::filesystem::create_symlink(root_ + "elsewhere.dat", root_ + "download/ic2.dat");
    // This link's target is itself a listed replay, so a refusal must come from the link.
    std::filesystem::create_symlink(root_ + "download/ir0001.dat", root_ + "download/ir9.dat");

    EXPECT_EQ(Names(exchange::ListCharaFiles(5)), std::vector<std::string>({"ic0001.dat"}));
    // A character of -1 lists the files of any character.
    EXPECT_EQ(Names(exchange::ListCharaFiles(-1)), std::vector<std::string>({"ic0001.dat"}));
    EXPECT_TRUE(exchange::ListCharaFiles(6).empty()) << "listed for its own character only";
    EXPECT_EQ(Names(exchange::ListReplayFiles()), std::vector<std::string>({"ir0001.dat"}));

    std::vector<uint8_t> bytes;
    for (const Row& r : rows) {
        const std::string path = "download/" + r.file;
        // The second letter of the name tells the kinds apart: ic is a character, ir a replay.
        const bool replay = r.file[1] == 'r';
        const Check got = replay ? exchange::RecheckReplayFile(path, bytes) : exchange::RecheckCharaFile(path, 5, bytes);
        EXPECT_STREQ(exchange::CheckName(got), r.check) << r.file;
        // The same vector is used for each row, so bytes from an earlier good file must not remain
        // after a refusal.
        EXPECT_EQ(bytes.empty(), got != Check::kOk) << r.file;
        EXPECT_EQ(got == Check::kOk, r.listed) << r.file;
    }
    EXPECT_EQ(exchange::RecheckCharaFile("download/ic1.dat", 5, bytes), Check::kNotPlainFile);
    EXPECT_EQ(exchange::RecheckCharaFile("download/ic2.dat", 5, bytes), Check::kNotPlainFile);
    EXPECT_EQ(exchange::RecheckReplayFile("download/ir9.dat", bytes), Check::kNotPlainFile);
    // The file is valid in itself; it is refused because the caller asked for character 6.
    EXPECT_EQ(exchange::RecheckCharaFile("download/ic0001.dat", 6, bytes), Check::kBadChara) << "another character";
    // A path with nothing behind it is reported as unreadable, not as something other than a plain
    // file.
    EXPECT_EQ(exchange::RecheckCharaFile("download/missing.dat", 5, bytes), Check::kUnreadable);
}

TEST_F(ExchangeImport, AFileReplacedAfterListingIsRefusedAtImport) {
    PutBytes("download/ic0001.dat", CharaExport(5));
    PutBytes("download/ir0001.dat", ReplayFile(40, 12, true));
    const auto charas = exchange::ListCharaFiles(5);
    const auto replays = exchange::ListReplayFiles();
    ASSERT_EQ(charas.size(), 1u);
    ASSERT_EQ(replays.size(), 1u);
    // Still being written, and replaced by another character's file.
    PutBytes("download/ic0001.dat", CharaExport(5).substr(0, 2000));
    // The header and the two parts make 264 + 40 + 12 = 316 bytes, so a file cut at 290 still has
    // its header but not its whole payload.
    PutBytes("download/ir0001.dat", ReplayFile(40, 12, true).substr(0, 290));
    std::vector<uint8_t> bytes;
    EXPECT_EQ(exchange::RecheckCharaFile(charas[0].path, 5, bytes), Check::kLengthPastEnd);
    EXPECT_EQ(exchange::RecheckReplayFile(replays[0].path, bytes), Check::kLengthPastEnd);
    // A complete, valid file this time: only the character differs from the one that was listed.
    PutBytes("download/ic0001.dat", CharaExport(6));
    EXPECT_EQ(exchange::RecheckCharaFile(charas[0].path, 5, bytes), Check::kBadChara);
}

TEST_F(ExchangeImport, ListingsMatchWithoutCaseAndSortReplaysByPath) {
    PutBytes("download/IC01.DAT", CharaExport(5));
    PutBytes("download/ir_b.dat", ReplayFile(40, 12, true));
    // Written after ir_b.dat but expected before it, so the order cannot come from the time of
    // writing.
    PutBytes("download/ir_a.dat", ReplayFile(20, 2, true));
    // Good content under a name that does not fit the pattern must not be listed.
    PutBytes("download/xx.dat", CharaExport(5));
    EXPECT_EQ(Names(exchange::ListCharaFiles(5)), std::vector<std::string>({"IC01.DAT"}));
    EXPECT_EQ(Names(exchange::ListReplayFiles()), std::vector<std::string>({"ir_a.dat", "ir_b.dat"}));
    // Without the folder both listings are empty instead of failing.
    std::filesystem::remove_all(root_ + "download");
    EXPECT_TRUE(exchange::ListCharaFiles(5).empty());
    EXPECT_TRUE(exchange::ListReplayFiles().empty());
}
