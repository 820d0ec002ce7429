/*
 * Checks the system flag file through CSystemFlag objects that load it when constructed and write
 * it back when destroyed. Many tests therefore put an object in an inner scope, then read the
 * file's bytes or build a second object to see what was stored. The file is 22000 words long, with
 * settings at the start, four question decks from word 500 and the seen marks behind them. Files
 * that are too short, too long or not files at all show when the contents are taken and when the
 * place is left alone. Seat ordering and seat reset are checked in memory.
 */
#include "game/system_flag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <vector>

#include "tests/game/flag_files.h"

namespace {

constexpr const char* kSys = "kelo/data/system.dat";

class SystemFlag : public FlagTree {};

TEST_F(SystemFlag, FreshStartGivesInitialWordsAndFullDecksAndWritesTheFileAtExit) {
    {
        CSystemFlag sys;
        EXPECT_EQ(sys.GetFileState(), CGameFlagBase::FileState::kMissing);
        EXPECT_EQ(sys.GetWord(1), 0);
        EXPECT_EQ(sys.GetWord(2), 1);
        EXPECT_EQ(sys.GetWord(3), 1);
        EXPECT_EQ(sys.GetWord(4), 1);
        for (int k = 0; k < 4; ++k) {
            // Sorting a copy and comparing it with 0 to 499 proves that each question is in the
            // deck exactly once, whatever order the shuffle gave.
            std::vector<int> d(sys.decks[k].begin(), sys.decks[k].end());
            ASSERT_EQ(d.size(), 500u);
            std::sort(d.begin(), d.end());
            std::vector<int> all(500);
            std::iota(all.begin(), all.end(), 0);
            EXPECT_EQ(d, all) << "deck " << k;
        }
        // Nothing is on disk while the object lives; the file appears when the scope closes.
        EXPECT_FALSE(Exists(kSys));
        EXPECT_EQ(sys.message_window, 1);
        EXPECT_EQ(sys.menu_background, 0);
    }
    const std::string bytes = Bytes(kSys);
    ASSERT_EQ(bytes.size(), 88000u);
    EXPECT_EQ(WordAt(bytes, 4), 0);
    EXPECT_EQ(WordAt(bytes, 8), 1);
    EXPECT_EQ(WordAt(bytes, 12), 1);
    EXPECT_EQ(WordAt(bytes, 16), 1);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(SystemFlag, DecksRoundTripAndTakingRotates) {
    std::vector<int> before[4];
    {
        CSystemFlag sys;
        for (int k = 0; k < 4; ++k) before[k].assign(sys.decks[k].begin(), sys.decks[k].end());
    }
    {
        CSystemFlag sys;
        EXPECT_EQ(sys.GetFileState(), CGameFlagBase::FileState::kLoaded);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(std::vector<int>(sys.decks[k].begin(), sys.decks[k].end()), before[k]) << "deck " << k;
        // Taking a question returns the front of the deck and moves it to the back, so the deck
        // keeps its 500 entries. Seven takes equal a rotation by seven, and the next object reads
        // that order from the file.
        for (int n = 0; n < 7; ++n) EXPECT_EQ(sys.TakeQuestion(2), before[2][n]);
        EXPECT_EQ(sys.TakeQuestion(4), -1);
        EXPECT_EQ(sys.TakeQuestion(-1), -1);
    }
    CSystemFlag sys;
    std::vector<int> rotated = before[2];
    std::rotate(rotated.begin(), rotated.begin() + 7, rotated.end());
    EXPECT_EQ(std::vector<int>(sys.decks[2].begin(), sys.decks[2].end()), rotated);
    EXPECT_EQ(std::vector<int>(sys.decks[0].begin(), sys.decks[0].end()), before[0]);
}

TEST_F(SystemFlag, ScenarioSeenIsOneByteOfTheFileWhateverTheHostOrder) {
    {
        CSystemFlag sys;
        EXPECT_FALSE(sys.IsScenarioSeen(43));
        sys.SetScenarioSeen(43);
        // Scenario marks start at byte 20000, so number 43 is byte 20043 = 4 * 5010 + 3. That is
        // the top byte of word 5010, as the file's words have their low byte first.
        EXPECT_EQ(uint32_t(sys.GetWord(5010)), 0x01000000u);
        // The last valid number, 20000 + 67999 = 87999, is the file's last byte; 68000 would fall
        // behind its end.
        sys.SetScenarioSeen(67999);
        sys.SetScenarioSeen(68000);  // outside: ignored
        sys.SetScenarioSeen(-1);
        sys.SetPictureSeen(7);
    }
    const std::string bytes = Bytes(kSys);
    ASSERT_EQ(bytes.size(), 88000u);
    EXPECT_EQ(uint8_t(bytes[20043]), 1);
    EXPECT_EQ(uint8_t(bytes[20040]), 0);
    EXPECT_EQ(uint8_t(bytes[87999]), 1);
    EXPECT_EQ(WordAt(bytes, 4 * 4007), 1);

    // A byte set in the file is seen, its neighbours are not.
    std::string edited = bytes;
    edited[20043] = 0;
    edited[20100] = 1;
    PutBytes(kSys, edited);
    CSystemFlag sys;
    EXPECT_FALSE(sys.IsScenarioSeen(43));
    EXPECT_TRUE(sys.IsScenarioSeen(100));
    EXPECT_FALSE(sys.IsScenarioSeen(101));
    EXPECT_TRUE(sys.IsPictureSeen(7));
    EXPECT_FALSE(sys.IsScenarioSeen(68000));
}

TEST(SeatResult, OrderIsHigherPointsThenSmallerEntrant) {
    struct Row { int points, entrant; };
    const Row rows[] = {{24900, 1}, {25000, 9}, {25000, 3}, {30000, 4}, {-1200, 2}, {24900, 0}};
    std::vector<_tagSeatResult> r;
    for (const Row& row : rows) {
        _tagSeatResult s;
        s.points = row.points;
        s.entrant = row.entrant;
        r.push_back(s);
    }
    // At 25000 entrant 3 comes before 9, and at 24900 entrant 0 before 1, though both pairs were
    // put in the other way round.
    std::sort(r.begin(), r.end());
    const Row want[] = {{30000, 4}, {25000, 3}, {25000, 9}, {24900, 0}, {24900, 1}, {-1200, 2}};
    ASSERT_EQ(r.size(), std::size(want));
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].points, want[i].points) << i;
        EXPECT_EQ(r[i].entrant, want[i].entrant) << i;
    }
}

TEST_F(SystemFlag, ResetSeatsTouchesTheFirstFourSeatsOnly) {
    CSystemFlag sys;
    // All five seats get values that differ from the reset ones, so both a field that is cleared
    // and one that is kept can be told apart.
    for (int s = 0; s < 5; ++s) {
        _tagSeat& seat = sys.seats[s];
        seat.used = 1;
        seat.name = "P" + std::to_string(s);
        seat.chara = 10 + s;
        seat.variant = 2;
        seat.partner = 3;
        seat.pair = 1;
        seat.face_set = 5;
        seat.entrant = 7;
        seat.alt_skill = 1;
    }
    sys.ResetSeats();
    for (int s = 0; s < 4; ++s) {
        const _tagSeat& seat = sys.seats[s];
        EXPECT_EQ(seat.used, 0);
        EXPECT_EQ(seat.chara, -1);
        EXPECT_EQ(seat.variant, -1);
        EXPECT_EQ(seat.partner, -1);
        EXPECT_EQ(seat.pair, 0);
        EXPECT_EQ(seat.name, "P" + std::to_string(s));
        EXPECT_EQ(seat.face_set, 5);
        EXPECT_EQ(seat.entrant, 7);
        EXPECT_EQ(seat.alt_skill, 1);
    }
    EXPECT_EQ(sys.seats[4].used, 1);
    EXPECT_EQ(sys.seats[4].chara, 14);
    EXPECT_EQ(sys.seats[4].pair, 1);
}

TEST_F(SystemFlag, SameSeedSameDecks) {
    // No file exists yet while both objects live, so equal decks come from the seed and not from
    // loading. The last check shows that one seed still deals different orders to different decks.
    CSystemFlag a;
    a.Reset(1234);
    a.FillDecks();
    CSystemFlag b;
    b.Reset(1234);
    b.FillDecks();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(a.decks[k], b.decks[k]);
    EXPECT_NE(a.decks[0], a.decks[1]);
}

// Files that exist but cannot be taken whole: kept byte for byte, the player told once.
struct DamagedCase {
    // Used as the test's name, so it must be unique and made of letters and digits.
    const char* name;
    size_t size;
};

// CTest lists the cases with this: short and the same in every build.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.size << " bytes"; }

class SystemFlagDamaged : public FlagTree, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SystemFlagDamaged, ExistingShortFileIsKeptAndReportedOnce) {
    std::string bytes(GetParam().size, '\0');
    // The pattern differs from the initial values, so a word taken from the file can be told from
    // one left at its default.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + 3);
    PutBytes(kSys, bytes);
    // The second object finds the same damaged file. It must keep it too, but without a second
    // message box.
    for (int run = 0; run < 2; ++run) {
        CSystemFlag sys;
        EXPECT_TRUE(sys.IsFileKept());
        // Whole words of the file are taken; the rest has the initial values.
        const size_t whole = bytes.size() / 4;
        EXPECT_EQ(sys.GetWord(2), whole > 2 ? WordAt(bytes, 8) : 1);
        EXPECT_EQ(sys.GetWord(4), whole > 4 ? WordAt(bytes, 16) : 1);
        if (whole > 0) {
            EXPECT_EQ(sys.GetWord(int(whole) - 1), WordAt(bytes, 4 * (whole - 1)));
        }
        // Even the longest case holds 21999 whole words, so the last word keeps its initial 0.
        EXPECT_EQ(sys.GetWord(CSystemFlag::kWords - 1), 0);
        // Decks that the file held in part are dealt afresh.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(sys.decks[k].size(), 500u);
        // Decks end at word 2500. With fewer whole words the file cannot fill deck 3, so it must
        // have been dealt anew; with more, its words come from the byte pattern and wholeness is
        // not asked for.
        if (whole < 2500) {
            EXPECT_TRUE(sys.IsDeckWhole(3));
        }
        // Changes a setting, so that an object which wrote its file at the end of the scope would
        // fail the byte comparison below.
        sys.SetWord(2, 0);
    }
    EXPECT_EQ(Bytes(kSys), bytes);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find(kSys), std::string::npos);
}

TEST_F(SystemFlag, ShortFileKeepsItsWholeDecks) {
    std::vector<int32_t> words(1001, 0);  // settings and deck 0, nothing more
    words[2] = 0;
    words[3] = 1;
    words[4] = 2;
    // Deck 0 runs backwards from 499 to 0, an order that is easy to recognise if it was taken from
    // the file. Deck 1 has one word there, not enough, and is dealt again.
    for (int i = 0; i < 500; ++i) words[500 + i] = 499 - i;
    words[1000] = 7;  // first word of deck 1
    PutBytes(kSys, LeWords(words));
    CSystemFlag sys;
    EXPECT_EQ(sys.GetWord(2), 0);
    EXPECT_EQ(sys.GetWord(4), 2);
    EXPECT_EQ(sys.decks[0].front(), 499);
    EXPECT_EQ(sys.decks[0].back(), 0);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(sys.IsDeckWhole(k)) << k;
    EXPECT_EQ(boxes_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SystemFlagDamaged,
                         ::testing::Values(DamagedCase{"empty", 0}, DamagedCase{"three", 3},
                                           DamagedCase{"words5", 20}, DamagedCase{"noDecks", 1999},
                                           DamagedCase{"oneWordShort", 87996}, DamagedCase{"oneByteShort", 87999}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemFlag, SomethingElseAtThePlaceIsNeitherReadNorReplaced) {
    // A folder stands where the file should be. It must survive the object's destruction and gives
    // one message, like a damaged file.
    std::filesystem::create_directories(Path(kSys));
    {
        CSystemFlag sys;
        EXPECT_TRUE(sys.IsFileKept());
    }
    EXPECT_TRUE(std::filesystem::is_directory(Path(kSys)));
    EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SystemFlag, OversizedFileTakesItsFirstWords) {
    std::vector<int32_t> words(22001, 0);
    words[1] = 3;
    words[4] = 2;
    words[22000] = 77;
    PutBytes(kSys, LeWords(words));
    {
        CSystemFlag sys;
        EXPECT_EQ(sys.GetFileState(), CGameFlagBase::FileState::kLoaded);
        EXPECT_EQ(sys.GetWord(1), 3);
        EXPECT_EQ(sys.GetWord(4), 2);
    }
    // Unlike a short file, a longer one counts as loaded and is written back at the normal size,
    // which drops word 22000.
    EXPECT_EQ(Bytes(kSys).size(), 88000u);
}

TEST_F(SystemFlag, NoDataFolderMeansNoFileAndNoFolderMade) {
    std::filesystem::remove_all(Path("kelo"));
    { CSystemFlag sys; }
    EXPECT_FALSE(Exists("kelo"));
}

TEST_F(SystemFlag, LastHeroNameIsBoundedToItsWordsAndCharacters) {
    CSystemFlag sys;
    // 12 bytes, no NUL: 11 taken.
    for (int b = 0; b < 12; ++b) sys.SetByte(80 + b, 'A');
    sys.SetByte(92, 'Z');  // word 23 lies beyond
    // The name has bytes 80 to 91 to itself. Without a NUL, 11 bytes are taken, as the twelfth is
    // kept for the terminator.
    EXPECT_EQ(sys.GetLastHeroName(), std::string(11, 'A'));
    // A double-byte character on bytes 10-11 would be split: it is dropped whole.
    sys.SetByte(90, 0x82);
    sys.SetByte(91, 0xA0);
    EXPECT_EQ(sys.GetLastHeroName(), std::string(10, 'A'));
    // Writing keeps room for the NUL and never splits a character.
    sys.SetLastHeroName("\x83q\x81[\x83\x8D\x81[\x82\xCC\x96\xBC");  // 12 bytes
    // Only 11 of the 12 bytes could stay and the eleventh begins a character, so 10 are written
    // and bytes 90 and 91 become 0.
    EXPECT_EQ(sys.GetLastHeroName(), "\x83q\x81[\x83\x8D\x81[\x82\xCC");
    EXPECT_EQ(sys.GetByte(90), 0);
    EXPECT_EQ(sys.GetByte(91), 0);
    EXPECT_EQ(sys.GetWord(23), 'Z');
}

}  // namespace
