/*
 * Checks the save game and the unlock list, both in memory and as files in the fixture's tree.
 * Values are set by word index or through accessors, saved, and then looked up in the file at four
 * times the word index, which ties the two layouts together. A missing file yields a reset object,
 * while one that exists but cannot be taken whole must survive unchanged and leave a message in
 * boxes_. CTourFlag writes its file on destruction, so the tests close its block before they look
 * at the bytes.
 */
#include "game/game_flag.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/tour_flag.h"
#include "tests/game/flag_files.h"

namespace {

class SaveGame : public FlagTree {
protected:
    // Pins the local time, so the date words a save writes can be compared with exact numbers.
    CFixedLocalClock clock_{SLocalTime{2005, 3, 3, 14, 7}};
};

TEST_F(SaveGame, ResetSaveGameIsZeroButTheMarkWord) {
    CGameFlag g;
    for (int i = 0; i < CGameFlag::kWords; ++i) ASSERT_EQ(g.GetWord(i), i == 1109 ? -1 : 0) << "word " << i;
    EXPECT_EQ(g.GetSlot(), 0);
}

TEST_F(SaveGame, SlotSevenIsWrittenWithTheSaveTime) {
    CGameFlag g;
    g.SetClock(&clock_);
    g.SetSlot(7);
    g.SetWord(1091, 4);
    EXPECT_EQ(g.SaveSlot(), 0);
    const std::string bytes = Bytes("kelo/data/save/data07.dat");
    ASSERT_EQ(bytes.size(), 105072u);
    EXPECT_EQ(WordAt(bytes, 4436), -1);
    const int32_t want[] = {2005, 3, 3, 14, 7};
    // Byte 4380 is word 1095, so the time fills words 1095 to 1099. SaveSlot puts it there; the
    // test never sets them.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(WordAt(bytes, 4380 + 4 * i), want[i]);
    EXPECT_EQ(WordAt(bytes, 4 * 1091), 4);

    CGameFlag back;
    back.SetSlot(7);
    EXPECT_EQ(back.LoadSlot(), 0);
    EXPECT_EQ(back.GetWord(1091), 4);
    EXPECT_EQ(back.GetWord(1095), 2005);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SaveGame, SlotNamesTakeTwoDigits) {
    EXPECT_EQ(CGameFlag::GetSlotFileName(0), "kelo/data/save/data00.dat");
    EXPECT_EQ(CGameFlag::GetSlotFileName(19), "kelo/data/save/data19.dat");
}

TEST_F(SaveGame, StatusBlocksByCharacter) {
    CGameFlag g;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(g.GetWords());
    struct Row { int chara; long offset; };
    // An offset of -1 marks a character without a block. Blocks are 19376 bytes apart: character 4
    // is at 8192 + 3 * 19376 = 66320 and character 0 at 8192 + 4 * 19376 = 85696. Characters 23,
    // 24 and 26 share the blocks of 1, 2 and 4.
    const Row rows[] = {{0, 85696}, {1, 8192}, {4, 66320}, {23, 8192}, {24, 27568}, {26, 66320},
                        {5, -1}, {22, -1}, {27, -1}, {-1, -1}, {99, -1}};
    for (const Row& r : rows) {
        const _tagCharaStatus* s = g.GetCharaStatus(r.chara);
        if (r.offset < 0) {
            EXPECT_EQ(s, nullptr) << "character " << r.chara;
        } else {
            ASSERT_NE(s, nullptr) << "character " << r.chara;
            EXPECT_EQ(reinterpret_cast<const uint8_t*>(s) - base, r.offset) << "character " << r.chara;
        }
    }
    // The last block ends at the end of the words with room for a whole record.
    EXPECT_LE(85696 + kCharaStatusBytes, 105072);
}

TEST_F(SaveGame, StandingsAndPairs) {
    CGameFlag g;
    g.SetSeatPair(2, 29, 2);
    EXPECT_EQ(g.GetWord(1504), 29);
    EXPECT_EQ(g.GetWord(1505), 2);
    g.SetBracket(3, 5, 2);
    EXPECT_EQ(g.GetWord(1493 + 20 + 2), 3);
    g.SetWord(1399 + 8 * 9 + 8, 12);
    EXPECT_EQ(g.GetEntrant(9, 8), 12);
    // A round from an edited file is clamped to 0-9.
    g.SetWord(1105, 1000000);
    EXPECT_EQ(g.GetRound(), 9);
    EXPECT_EQ(g.GetEntrant(g.GetRound(), 8), 12);
    EXPECT_EQ(g.GetEntrant(2000000000, 8), 12);
    g.SetWord(1105, -5);
    EXPECT_EQ(g.GetRound(), 0);
    g.SetBracket(7, -2000000000, 1);
    EXPECT_EQ(g.GetWord(1494), 7);
    g.SetBracket(8, 2000000000, 4);
    EXPECT_EQ(g.GetWord(1493 + 36 + 4), 8);
    // Positions outside the standings change nothing.
    CGameFlag fresh;
    // Unlike a round, a bad position or seat is not clamped: the write is dropped, and comparing
    // every word with the reset state proves it.
    fresh.SetBracket(5, 0, 2000000000);
    fresh.SetSeatPair(9, 1, 1);
    for (int i = 0; i < CGameFlag::kWords; ++i) ASSERT_EQ(fresh.GetWord(i), i == 1109 ? -1 : 0);
    EXPECT_EQ(fresh.GetEntrant(0, 9), 0);
}

TEST_F(SaveGame, HeroNameIsBoundedToItsWords) {
    CGameFlag g;
    // The 12 name bytes are words 1120 to 1122, and word 1123 is the neighbour that must survive.
    // With every byte a lead byte and no NUL, the read must stop by itself and not return half a
    // character.
    for (int b = 0; b < 12; ++b) g.SetByte(4480 + b, 0x82);  // lead bytes only, no NUL
    g.SetWord(1123, 1);
    const std::string name = g.GetHeroName();
    EXPECT_LE(name.size(), 11u);
    EXPECT_EQ(name.size() % 2, 0u);
    // Twelve bytes of text leave no room for a NUL, so at most 11 are usable; five characters take
    // 10 and the sixth is dropped whole.
    g.SetHeroName("\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9");  // six characters
    EXPECT_EQ(g.GetHeroName(), "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8");
    EXPECT_EQ(g.GetWord(1123), 1);
}

TEST_F(SaveGame, MissingSlotLoadsAsResetGame) {
    CGameFlag g;
    g.SetWord(5, 9);
    g.SetSlot(3);
    EXPECT_EQ(g.LoadSlot(), 1);
    EXPECT_EQ(g.GetWord(5), 0);
    EXPECT_EQ(g.GetWord(1109), -1);
    EXPECT_TRUE(boxes_.empty());
}

TEST(FlagLoad, BoundedCopyTakesWhatIsThereAndClearsTheRest) {
    CGameFlag g;
    for (int i = 0; i < CGameFlag::kWords; ++i) g.SetWord(i, 5);
    const std::string bytes = FlagTree::LeWords({11, 22, 33}) + "\x01\x02";  // 3 words and 2 stray bytes
    // The two stray bytes do not make a fourth word: word 3 must be 0, not 0x0201. Filling every
    // word with 5 first makes any word that is not cleared show up.
    EXPECT_EQ(g.LoadImage(bytes.data(), bytes.size()), CGameFlagBase::kLoadShort);
    EXPECT_EQ(g.GetWord(0), 11);
    EXPECT_EQ(g.GetWord(2), 33);
    EXPECT_EQ(g.GetWord(3), 0);
    EXPECT_EQ(g.GetWord(CGameFlag::kWords - 1), 0);
    EXPECT_EQ(g.LoadImage(nullptr, 100), CGameFlagBase::kLoadShort);
    EXPECT_EQ(g.GetWord(0), 0);
}

// A save slot that exists but cannot be taken whole.
class SaveGameDamaged : public SaveGame, public ::testing::WithParamInterface<size_t> {};

TEST_P(SaveGameDamaged, IsNeitherTakenNorWrittenOver) {
    const std::string rel = "kelo/data/save/data04.dat";
    std::string bytes(GetParam(), '\x5A');
    PutBytes(rel, bytes);
    CGameFlag g;
    g.SetSlot(4);
    EXPECT_EQ(g.LoadSlot(), 1);
    EXPECT_EQ(g.GetWord(0), 0);
    EXPECT_EQ(g.GetWord(1109), -1);
    EXPECT_NE(g.SaveSlot(), 0);
    EXPECT_NE(g.SaveSlot(), 0);
    EXPECT_EQ(Bytes(rel), bytes);
    // One box for the failed read, one for the refused save.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_NE(boxes_[1].find(rel), std::string::npos);
    EXPECT_NE(boxes_[0], boxes_[1]);
    // Another slot saves as usual.
    g.SetSlot(5);
    EXPECT_EQ(g.SaveSlot(), 0);
}

// An empty file, a single byte, a cut just before word 1109 (1109 * 4 = 4436), one word short and
// one byte short of 105072.
INSTANTIATE_TEST_SUITE_P(Sizes, SaveGameDamaged, ::testing::Values(0, 1, 4436, 105068, 105071),
                         [](const auto& info) { return "bytes" + std::to_string(info.param); });

class Unlocks : public FlagTree {};

TEST_F(Unlocks, MissingFileStartsLockedAndIsWrittenAtTheEnd) {
    {
        CTourFlag t;
        for (int c = 0; c < 100; ++c) EXPECT_FALSE(t.IsUnlocked(c));
        t.UnlockPairs(3);
    }
    const std::string bytes = Bytes("common/data/data.dat");
    ASSERT_EQ(bytes.size(), 8192u);
    CTourFlag t;
    std::vector<int> open;
    for (int c = 0; c < 2048; ++c)
        if (t.IsUnlocked(c)) open.push_back(c);
    EXPECT_EQ(open, (std::vector<int>{6, 8, 9, 12, 16, 20}));
}

TEST_F(Unlocks, ListOrderAndClamp) {
    CTourFlag t;
    t.UnlockPairs(100);
    for (const auto& p : CTourFlag::kUnlockList) {
        EXPECT_TRUE(t.IsUnlocked(p[0]));
        EXPECT_TRUE(t.IsUnlocked(p[1]));
    }
    EXPECT_EQ(CTourFlag::kUnlockList[1][0], 20);
    EXPECT_EQ(CTourFlag::kUnlockList[7][1], 7);
    CTourFlag none;
    none.Clear();
    none.UnlockPairs(-3);
    for (int c = 0; c < 2048; ++c) ASSERT_FALSE(none.IsUnlocked(c));
}

class UnlocksDamaged : public FlagTree, public ::testing::WithParamInterface<size_t> {};

TEST_P(UnlocksDamaged, ExistingShortFileIsKeptAndReportedOnce) {
    // A size of 8191 gives 2047 words of 1 and three stray bytes. Had the words been taken,
    // character 6 would read as unlocked in the larger files.
    std::vector<int32_t> words(GetParam() / 4, 1);
    std::string bytes = LeWords(words) + std::string(GetParam() % 4, '\x01');
    PutBytes("common/data/data.dat", bytes);
    // Three objects in turn meet the same file, so the single box at the end means the report is
    // remembered beyond one object's life.
    for (int run = 0; run < 3; ++run) {
        CTourFlag t;
        EXPECT_TRUE(t.IsFileKept());
        EXPECT_FALSE(t.IsUnlocked(6));
        t.UnlockPairs(8);
    }
    EXPECT_EQ(Bytes("common/data/data.dat"), bytes);
    EXPECT_EQ(boxes_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnlocksDamaged, ::testing::Values(0, 2, 100, 8188, 8191),
                         [](const auto& info) { return "bytes" + std::to_string(info.param); });

// A link that leads nowhere readable stands at the place: it is kept, not replaced.
TEST_F(Unlocks, LinkLoopAtThePlaceIsKept) {
    std::filesystem::create_symlink("data.dat", Path("common/data/data.dat"));
    {
        CTourFlag t;
        EXPECT_TRUE(t.IsFileKept());
        t.UnlockPairs(1);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(Path("common/data/data.dat")));
    EXPECT_EQ(boxes_.size(), 1u);
}

// The reader and the writer find a name in any ASCII case: so does the existence test.
TEST_F(Unlocks, FileInAnotherCaseIsFoundAndKept) {
    // A directory stands in for the file: it is found only if case is ignored, and it cannot be
    // read as a file.
    std::filesystem::create_directories(Path("common/data/DATA.DAT"));
    {
        CTourFlag t;
        EXPECT_TRUE(t.IsFileKept());
    }
    EXPECT_TRUE(std::filesystem::is_directory(Path("common/data/DATA.DAT")));
    EXPECT_FALSE(Exists("common/data/data.dat"));
}

// A file the process may not read (only where permissions hold, not for root).
TEST_F(Unlocks, UnreadableFilesAreKept) {
    const char* files[] = {"kelo/data/save/data01.dat", "common/data/data.dat"};
    const std::string bytes(105072, '\x01');
    for (const char* f : files) {
        PutBytes(f, bytes);
        std::filesystem::permissions(Path(f), std::filesystem::perms::none);
    }
    // One file is enough for the probe, since both lost their permissions the same way. The
    // permissions are given back before the skip as well.
    if (std::ifstream(Path(files[0])).good()) {
        for (const char* f : files) std::filesystem::permissions(Path(f), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "files stay readable for this user";
    }
    {
        CTourFlag t;
        EXPECT_TRUE(t.IsFileKept());
        CGameFlag g;
        g.SetSlot(1);
        EXPECT_EQ(g.LoadSlot(), 1);
        EXPECT_NE(g.SaveSlot(), 0);
    }
    for (const char* f : files) {
        std::filesystem::permissions(Path(f), std::filesystem::perms::owner_all);
        EXPECT_EQ(Bytes(f), bytes) << f;
    }
    // One box for the unlock file, one for the failed load and one for the refused save.
    EXPECT_EQ(boxes_.size(), 3u);
}

}  // namespace
