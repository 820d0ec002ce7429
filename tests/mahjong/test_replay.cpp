// Serialised forms, the kyoku record, exact replay and the refusal of bad
// records.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "tests/mahjong/test_marjong_fixture.h"

namespace {

// Pins down the two stored forms of a game: the kyoku record, which StartReplay plays again, and
// the whole-game form written by CMarjong::Serialize. Good records come from simulated games kept
// by seed in Game; the failure tests copy one, change bytes at fixed offsets and expect a refusal
// or a replay that stops at MJMSG_KYOKU_END. Those offsets are sums of the sizes checked in
// ByteSizes, so a change to a serialised field moves them. One stream serves both directions:
// after writing it must be switched with SetStoring(false) and set back to position 0 before
// anything is loaded.
template <class T>
size_t SizeOf(T& obj) {
    CArchiveStream s;
    obj.Serialize(s);
    return s.GetData().size();
}

TEST(ReplayForms, ByteSizes) {
    CMarjongHai h;
    CMarjongRule r;
    CReachInfo ri;
    CMarjongPonChiKanInfo pc;
    CMarjongKanInfo ki;
    CMarjongTenpai tp;
    CMarjongSkill sk;
    CPlayData pd;
    auto p = std::make_unique<CMarjongPlayer>();
    // The offsets further down count tiles in steps of 26, the rule as 84 and a seat as 8595
    // bytes; if one of these sizes changes, they have to change with it.
    EXPECT_EQ(SizeOf(h), 26u);
    EXPECT_EQ(SizeOf(r), 84u);
    EXPECT_EQ(SizeOf(ri), 17u);
    EXPECT_EQ(SizeOf(pc), 423u);
    EXPECT_EQ(SizeOf(ki), 302u);
    EXPECT_EQ(SizeOf(tp), 578u);
    EXPECT_EQ(SizeOf(sk), 3309u);
    EXPECT_EQ(SizeOf(pd), 1600u);
    EXPECT_EQ(SizeOf(*p), 8595u);
    // A seat with tiles in hand keeps the same fixed-slot size.
    for (int k = 0; k < 14; ++k) {
        CMarjongHai t;
        t.SetKind(k);
        p->hand[0].Append(t);
    }
    EXPECT_EQ(SizeOf(*p), 8595u);
    auto g = std::make_unique<CMarjong>();
    g->StartGame();
    g->StartKyokuWithSeed(1);
    CArchiveStream wall;
    for (int i = 0; i < MJ_WALL_CAP; ++i) g->yama.tiles[i].Serialize(wall);
    // 137 slots of 26 bytes: the 136 tiles and the end marker.
    EXPECT_EQ(wall.GetData().size(), 3562u);
}

TEST(ReplayForms, SeatRoundTripKeepsEveryField) {
    auto g = std::make_unique<CMarjong>();
    CRand caller;
    caller.SetSeed(9);
    mjsim::PlayTotals tot;
    mjsim::GameResult res;
    // A played game gives the seat values other than its defaults, so a field that is stored but
    // not loaded shows up in the comparison.
    mjsim::PlayGame(*g, caller, mjsim::NeutralSkill(), false, false, tot, res);
    CArchiveStream a;
    g->player[2].Serialize(a);
    auto q = std::make_unique<CMarjongPlayer>();
    a.SetStoring(false);
    a.SetPosition(0);
    q->Serialize(a);
    CArchiveStream b;
    q->Serialize(b);
    // Reading leaves the bytes of the stream as they were, so it still holds the first form to
    // compare with. The test covers whatever Serialize writes, without naming fields.
    EXPECT_EQ(a.GetData(), b.GetData());
    EXPECT_FALSE(a.IsError());
}

// Both vectors run in step: entry k of each belongs to the same kyoku.
struct Recorded {
    std::vector<std::vector<uint8_t>> records;
    std::vector<mjsim::KyokuTrace> traces;
};

// Plays the game for a seed once and hands out the same result afterwards. The reference stays
// valid when other seeds are added, because a std::map does not move its elements. Tests that
// change a record must copy it first, or they would spoil it for the others.
const Recorded& Game(uint32_t seed) {
    static std::map<uint32_t, Recorded> cache;
    auto it = cache.find(seed);
    if (it != cache.end()) return it->second;
    CRand caller;
    caller.SetSeed(seed);
    mjsim::PlayTotals tot;
    mjsim::GameResult res;
    auto g = std::make_unique<CMarjong>();
    mjsim::PlayGame(*g, caller, mjsim::NeutralSkill(), true, true, tot, res);
    EXPECT_EQ(tot.failures, 0);
    Recorded& r = cache[seed];
    r.records = res.records;
    r.traces = res.traces;
    return r;
}

TEST(ReplayRecord, EveryKyokuReplaysExactly) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        const Recorded& r = Game(seed);
        ASSERT_FALSE(r.records.empty());
        for (size_t k = 0; k < r.records.size(); ++k) {
            mjsim::KyokuTrace t;
            std::vector<uint8_t> wall;
            // The replay takes its choices from the record alone; the traces noted during the
            // original game are used only for the comparison.
            ASSERT_TRUE(mjsim::ReplayKyoku(r.records[k], t, &wall)) << seed << " kyoku " << k;
            EXPECT_EQ(t.codes, r.traces[k].codes) << seed << " kyoku " << k;
            EXPECT_EQ(t.payments, r.traces[k].payments) << seed << " kyoku " << k;
            EXPECT_EQ(t.dice1, r.traces[k].dice1);
            EXPECT_EQ(t.dice2, r.traces[k].dice2);
            // A record begins with the wall, so the wall of the replay must match its first bytes.
            EXPECT_TRUE(std::equal(wall.begin(), wall.end(), r.records[k].begin()));
        }
    }
}

TEST(ReplayRecord, SameSeedGivesTheSameBytes) {
    CRand a, b;
    a.SetSeed(77);
    b.SetSeed(77);
    mjsim::PlayTotals ta, tb;
    mjsim::GameResult ra, rb;
    auto ga = std::make_unique<CMarjong>();
    auto gb = std::make_unique<CMarjong>();
    // The two games see different ticks, so equal records show that no clock value gets into the
    // choices or the stored bytes.
    CMarjong::SetTickSource([]() -> uint32_t { return 1; });
    mjsim::PlayGame(*ga, a, mjsim::NeutralSkill(), false, true, ta, ra);
    CMarjong::SetTickSource([]() -> uint32_t { return 99999; });
    mjsim::PlayGame(*gb, b, mjsim::NeutralSkill(), false, true, tb, rb);
    // The tick source is shared by all games of the process, so leaving it set would carry the
    // fixed tick into later tests.
    CMarjong::SetTickSource(nullptr);
    EXPECT_EQ(ra.records, rb.records);
}

TEST(ReplayRecord, RecordWithoutDiceStillReplays) {
    const Recorded& r = Game(2);
    std::vector<uint8_t> old = r.records[0];
    // The last 8 bytes are the two dice, four bytes each. They are optional, and the trace of such
    // a replay is compared without them.
    old.resize(old.size() - 8);
    EXPECT_EQ(ValidateKyokuRecord(old), MJREC_OK);
    mjsim::KyokuTrace t;
    ASSERT_TRUE(mjsim::ReplayKyoku(old, t));
    EXPECT_EQ(t.codes, r.traces[0].codes);
    EXPECT_EQ(t.payments, r.traces[0].payments);
}

TEST(ReplayRecord, ReplayTakesNoStatisticsAndStoresNoRecord) {
    const Recorded& r = Game(3);
    auto g = mjsim::StartReplay(r.records[1]);
    ASSERT_FALSE(g->bReplayError);
    CPlayData before[4];
    // The copies are taken after StartReplay, which loads the seats, so that only changes made by
    // the replay itself count.
    for (int i = 0; i < 4; ++i) before[i] = g->player[i].playData;
    mjsim::KyokuTrace t;
    mjsim::RunKyoku(*g, t, nullptr, false, "replay");
    EXPECT_EQ(g->message.nCode, MJMSG_KYOKU_END);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, std::memcmp(before[i].anData, g->player[i].playData.anData, sizeof before[i].anData)) << i;
    // During a replay the log is the source being read; an entry written to it would make it
    // differ from the record.
    EXPECT_EQ(g->log.GetData(), r.records[1]);
}

// A quiet kyoku of four seats that discard what they draw.
TEST(ReplayRecord, QuietKyokuEntryLayout) {
    // With empty scripts each seat discards its last tile and passes, so the length of the log can
    // be worked out in advance.
    mjtest::ScriptedTable t;
    mjtest::ArrangeWall(*t.g, {mjtest::Kinds("159m159p159s1234z5z"), mjtest::Kinds("2468m2468p2468s6z"),
                               mjtest::Kinds("2468m2468p2468s7z"), mjtest::Kinds("3m7m3p7p3s7s6z7z1m9m1p9p1s")},
                        {});
    t.Run();
    const std::vector<uint8_t>& rec = t.g->log.GetData();
    SKYOKU_RECORD_VIEW v;
    ASSERT_EQ(ValidateKyokuRecord(rec, &v), MJREC_OK);
    if (t.CountCode(MJMSG_TSUMO) != 0) GTEST_SKIP() << "a nagashi ended this wall";
    std::vector<int32_t> e(v.nEntries);
    // The entries follow the fixed head of the log. They are copied out because the byte buffer
    // promises no alignment for four-byte numbers.
    std::memcpy(e.data(), rec.data() + v.nLogStart + MJ_RECORD_HEAD_BYTES, 4 * e.size());
    // A turn takes two numbers for the discard and three passes on ron, and all but the last add
    // three passes on calls: 350 + 207 = 557.
    ASSERT_EQ(e.size(), 70u * 5 + 69u * 3);
    size_t i = 0;
    for (int turn = 0; turn < 70; ++turn) {
        EXPECT_EQ(e[i++], MJLOG_DISCARD) << turn;
        EXPECT_GE(e[i++], 0);
        // After the last discard no tile is left to draw, so the seats are asked about ron only.
        for (int j = 0; j < (turn < 69 ? 6 : 3); ++j) EXPECT_EQ(e[i++], MJLOG_PASS) << turn;
    }
}

TEST(ReplayRecord, RiichiTurnLogsTwoThenTheDiscard) {
    mjtest::ScriptedTable t;
    using mjtest::Kind;
    // Draws go round from seat 1, so seat 0 gets the fourth, 3z, and the eighth, 5p. Having thrown
    // 9s it waits on 2p and 5p; it declares riichi on the 3z and wins on the 5p.
    mjtest::ArrangeWall(*t.g,
                        {mjtest::Kinds("123m456m789m234p5p9s"), mjtest::Kinds("19p19s1234567z88s"),
                         mjtest::Kinds("567p234s678s99m1z1s"), mjtest::Kinds("345s567m88p2p3p6z7z4p")},
                        {Kind("1s"), Kind("2s"), Kind("3s"), Kind("3z"), Kind("4s"), Kind("6s"), Kind("7s"), Kind("5p")});
    t.script[0] = {"d 9s", "r 3z", "t"};
    t.Run();
    const std::vector<uint8_t>& rec = t.g->log.GetData();
    SKYOKU_RECORD_VIEW v;
    ASSERT_EQ(ValidateKyokuRecord(rec, &v), MJREC_OK);
    std::vector<int32_t> e(v.nEntries);
    std::memcpy(e.data(), rec.data() + v.nLogStart + MJ_RECORD_HEAD_BYTES, 4 * e.size());
    // Turn 1 (8 entries), then three turns of the others (8 each), then
    // seat 0's riichi turn: 2, 1 k.
    ASSERT_GT(e.size(), 35u);
    // Four turns of 8 entries come before it, 4 * 8 = 32. Riichi has no argument, so the code of
    // the discard follows directly at 33.
    EXPECT_EQ(e[32], MJLOG_REACH);
    EXPECT_EQ(e[33], MJLOG_DISCARD);
    EXPECT_EQ(e.back(), MJLOG_TSUMO);
    // The scripted kyoku replays to the same settlement.
    mjsim::KyokuTrace tr;
    // rec refers to the log inside t, so the scripted table has to outlive its use.
    auto g = mjsim::StartReplay(rec);
    mjsim::RunKyoku(*g, tr, nullptr, false, "replay");
    EXPECT_EQ(g->message.nCode, MJMSG_KYOKU_END);
    EXPECT_EQ(g->nWinner, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g->anScore[i], t.g->anScore[i]);
}

// -------------------------------------------------------- malformed records

void PutInt(std::vector<uint8_t>& d, size_t at, int32_t v) {
    // Writes the number low byte first, as the stream stores it. at() throws on a wrong offset
    // instead of writing past the record.
    for (int i = 0; i < 4; ++i) d.at(at + i) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// The wall is followed by the four-byte length of the log, and the log by its head: the rule at 0,
// then the seats from 84 on, 8595 bytes each.
const size_t kLogStart = MJ_WALL_BYTES + 4;
const size_t kEntries = kLogStart + MJ_RECORD_HEAD_BYTES;

// One way to spoil a good record and the code the validator must answer with. mangle is a plain
// function pointer, so its lambdas cannot capture anything.
struct BadCase {
    const char* name;
    int want;
    void (*mangle)(std::vector<uint8_t>&);
};

// Offsets inside a seat follow its stored order. The hand starts at 18 and has 19 slots, 18 + 19 *
// 26 = 512; the river starts there and has 41 slots, 512 + 41 * 26 = 1578, where the melds begin.
// Points are at 3479, the seat number at 3483 and the skill at 3487. Cases that add 8595 change
// seat 1 instead of seat 0.
const BadCase kBadCases[] = {
    {"Empty", MJREC_TRUNCATED, [](std::vector<uint8_t>& d) { d.clear(); }},
    {"TruncatedInTheWall", MJREC_TRUNCATED, [](std::vector<uint8_t>& d) { d.resize(1000); }},
    {"TruncatedInTheSeats", MJREC_TRUNCATED, [](std::vector<uint8_t>& d) { d.resize(kLogStart + 20000); }},
    {"TruncatedInTheEntries", MJREC_TRUNCATED, [](std::vector<uint8_t>& d) { d.resize(kEntries + 10); }},
    {"WallKindOutOfRange", MJREC_BAD_WALL,
     [](std::vector<uint8_t>& d) {
         PutInt(d, 0, 41);
         PutInt(d, 18, 40);
     }},
    {"WallFiveOfAKind", MJREC_BAD_WALL,
     [](std::vector<uint8_t>& d) {
         for (size_t j = 1; j < 136; ++j)
             if (std::memcmp(d.data() + 26 * j, d.data(), 4) != 0) {
                 // Copying the first tile over the first one that differs gives it a fifth copy
                 // while every tile stays valid by itself, so only the count over the whole wall
                 // can find it.
                 std::memcpy(d.data() + 26 * j, d.data(), 26);
                 return;
             }
     }},
    {"WallWithoutEndMarker", MJREC_BAD_WALL, [](std::vector<uint8_t>& d) { PutInt(d, size_t{136} * 26, 5); }},
    {"NegativeLength", MJREC_BAD_LENGTH, [](std::vector<uint8_t>& d) { PutInt(d, MJ_WALL_BYTES, -4); }},
    {"HugeLength", MJREC_TRUNCATED, [](std::vector<uint8_t>& d) { PutInt(d, MJ_WALL_BYTES, 0x7FFFFFF0); }},
    {"NoPlayers", MJREC_BAD_RULE, [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 53, 0); }},
    {"FirstDealerOutOfRange", MJREC_BAD_RULE, [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 49, 9); }},
    {"LiableSeatOutOfRange", MJREC_BAD_SEAT, [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 84 + 6800, 7); }},
    {"SeatNumberSwapped", MJREC_BAD_SEAT, [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 84 + 3483, 3); }},
    {"HandTileKindOutOfRange", MJREC_BAD_SEAT,
     [](std::vector<uint8_t>& d) {
         // Here 84 + 18 leads to the first hand tile of seat 0; the further 18 in the next line is
         // an offset within that tile.
         PutInt(d, kLogStart + 84 + 18, 41);
         PutInt(d, kLogStart + 84 + 18 + 18, 40);
     }},
    {"PointsOverflow", MJREC_BAD_SEAT, [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 84 + 3479, 0x7FFFFFFF); }},
    // Counts bounded by their arrays: calls by the melds a hand holds, riichi discards by the river.
    {"CallCountOverflow", MJREC_BAD_SEAT, [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 84 + 14, 0x7FFFFFFF); }},
    {"CallCountAboveMelds", MJREC_BAD_SEAT, [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 84 + 14, 5); }},
    {"ReachDiscardsOverflow", MJREC_BAD_SEAT,
     [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 84 + 8595 + 4, 0x7FFFFFFF); }},
    {"ReachDiscardsAboveRiver", MJREC_BAD_SEAT, [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 84 + 4, 41); }},
    {"TargetWishOverflow", MJREC_BAD_SEAT,
     [](std::vector<uint8_t>& d) { PutInt(d, kLogStart + 84 + 3487 + 69, 0x7FFFFFFF); }},
    {"EntryIndexBeyondTheHand", MJREC_BAD_ENTRY, [](std::vector<uint8_t>& d) { PutInt(d, kEntries + 4, 99); }},
    {"EntryNegative", MJREC_BAD_ENTRY, [](std::vector<uint8_t>& d) { PutInt(d, kEntries, -1); }},
    {"DiceAboveSix", MJREC_BAD_LENGTH, [](std::vector<uint8_t>& d) { PutInt(d, d.size() - 4, 7); }},
    // The seats are stored right after their per-kyoku reset: no tile in hand, river or melds.
    {"HandNotEmpty", MJREC_BAD_SEAT,
     [](std::vector<uint8_t>& d) { std::memcpy(d.data() + kLogStart + 84 + 18, d.data(), 26); }},
    {"RiverNotEmpty", MJREC_BAD_SEAT,
     [](std::vector<uint8_t>& d) { std::memcpy(d.data() + kLogStart + 84 + 8595 + 512, d.data(), 26); }},
    {"MeldsFilledToCapacity", MJREC_BAD_SEAT,
     [](std::vector<uint8_t>& d) {
         // 22 wall tiles fill the meld array to its last slot and leave no end marker, so nothing
         // would stop a search for the end of the melds.
         for (size_t j = 0; j < 22; ++j) std::memcpy(d.data() + kLogStart + 84 + 1578 + 26 * j, d.data() + 26 * j, 26);
     }},
};

// GoogleTest finds this overload by the argument type. Without it the raw bytes of the struct
// would be printed, pointers included, and these can differ between runs.
void PrintTo(const BadCase& c, std::ostream* os) { *os << "code " << c.want; }

class BadRecord : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRecord, IsRefusedWithoutACrash) {
    // A copy, since the record in the cache is shared with other tests.
    std::vector<uint8_t> d = Game(1).records[0];
    GetParam().mangle(d);
    EXPECT_EQ(ValidateKyokuRecord(d), GetParam().want);
    // A refused record still gives a game object, one that already stands at the end of the kyoku
    // with the error flag set.
    auto g = mjsim::StartReplay(d);
    EXPECT_TRUE(g->bReplayError);
    EXPECT_EQ(g->message.nCode, MJMSG_KYOKU_END);
    // A caller that keeps stepping must not start play on a table that was never loaded.
    g->Process();
    EXPECT_EQ(g->message.nCode, MJMSG_KYOKU_END);
}

// The case names become part of the test names, so they must be unique and may hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BadRecord, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

// Entries that pass the static check but do not fit the table stop the
// replay safely: a discard of an empty hand slot, a call without candidate,
// a log that ends early.
TEST(BadRecord, EntriesThatDoNotFitStopTheReplay) {
    const std::vector<uint8_t>& good = Game(1).records[0];
    // Takes the record by value and returns the error flag with the last message, so each case
    // below can be judged by both.
    auto run = [](std::vector<uint8_t> d) {
        auto g = mjsim::StartReplay(d);
        mjsim::KyokuTrace t;
        mjsim::RunKyoku(*g, t, nullptr, false, "replay");
        return std::make_pair(g->bReplayError != 0, g->message.nCode);
    };
    std::vector<uint8_t> d = good;
    // The first entry is a discard: its code at 0 and its hand slot at 4. Slot 17 is within the
    // array, so the static check accepts it, but the dealer's 14 tiles fill only slots 0 to 13.
    PutInt(d, kEntries + 4, 17);  // hand slot 17 is empty
    auto r = run(d);
    EXPECT_TRUE(r.first);
    EXPECT_EQ(r.second, MJMSG_KYOKU_END);
    d = good;
    // 8 bytes skip the discard and 12 more the three ron passes, so this is the first answer of
    // the call round. The next number then becomes its argument.
    PutInt(d, kEntries + 8 + 12, 2);  // a pon entry in the call round where nobody can pon
    PutInt(d, kEntries + 8 + 16, 14);
    r = run(d);
    // This case asks only that the replay ends, not that the error flag is set.
    EXPECT_EQ(r.second, MJMSG_KYOKU_END);
    // Cut after the first entries: the log ends early, ReadLog answers a
    // pass and the replay stops.
    d = good;
    SKYOKU_RECORD_VIEW v;
    ASSERT_EQ(ValidateKyokuRecord(d, &v), MJREC_OK);
    // Keeps the head and 40 bytes, which is ten entries, and drops the dice as well.
    std::vector<uint8_t> cut(d.begin(), d.begin() + kEntries + 40);
    // The length has to match the cut, or the record would be refused as truncated before the
    // replay could run out of entries.
    PutInt(cut, MJ_WALL_BYTES, MJ_RECORD_HEAD_BYTES + 40);
    EXPECT_EQ(ValidateKyokuRecord(cut), MJREC_OK);
    r = run(cut);
    EXPECT_TRUE(r.first);
    EXPECT_EQ(r.second, MJMSG_KYOKU_END);
}

// A seat whose stored melds already fill the array makes a call in the
// replay: the record must be refused before the call writes past the melds.
TEST(BadRecord, StoredMeldsCannotOverflowOnACall) {
    CCharaSkill caller = mjsim::NeutralSkill();
    caller.SetA(CCharaSkill::A_CALL, 40);
    caller.SetA(CCharaSkill::A_CALL_ADJUST, 40);  // call will 80: every call kind
    CRand seeds;
    seeds.SetSeed(4);
    mjsim::PlayTotals tot;
    mjsim::GameResult res;
    auto game = std::make_unique<CMarjong>();
    mjsim::PlayGame(*game, seeds, caller, false, true, tot, res);
    // Without a call in the game there would be no record to try below.
    ASSERT_GT(tot.calls, 0);
    bool tried = false;
    for (const std::vector<uint8_t>& rec : res.records) {
        auto probe = mjsim::StartReplay(rec);
        // The intact record is replayed first to find a seat that ends the kyoku with a meld,
        // since only such a seat would add to its melds during the spoiled replay.
        mjsim::KyokuTrace t;
        mjsim::RunKyoku(*probe, t, nullptr, false, "replay");
        int seat = -1;
        for (int i = 0; i < 4 && seat < 0; ++i)
            if (probe->player[i].meld[0].Count() > 0) seat = i;
        if (seat < 0) continue;
        std::vector<uint8_t> d = rec;
        // Seats lie one after another, 8595 bytes each, and the melds start 1578 bytes into a
        // seat; seat 2 gives kLogStart + 84 + 17190 + 1578.
        const size_t melds = kLogStart + 84 + 8595 * static_cast<size_t>(seat) + 1578;
        for (size_t j = 0; j < 22; ++j) std::memcpy(d.data() + melds + 26 * j, d.data() + 26 * j, 26);
        EXPECT_EQ(ValidateKyokuRecord(d), MJREC_BAD_SEAT);
        auto g = mjsim::StartReplay(d);
        mjsim::RunKyoku(*g, t, nullptr, false, "replay");
        EXPECT_TRUE(g->bReplayError);
        EXPECT_EQ(g->message.nCode, MJMSG_KYOKU_END);
        tried = true;
        break;
    }
    // Guards against a test that passes because no record had a seat with melds.
    EXPECT_TRUE(tried);
}

}  // namespace

namespace {

// Records with random bytes changed are refused or replayed to an end.
TEST(BadRecord, RandomlyMangledRecordsStaySafe) {
    const std::vector<uint8_t>& good = Game(1).records[2];
    CRand r;
    r.SetSeed(5);
    int refused = 0;
    for (int it = 0; it < 60; ++it) {
        std::vector<uint8_t> d = good;
        // One to four changes for each copy. The fixed seed repeats the same changes in every run,
        // so a failing round can be found again by its number.
        int n = 1 + static_cast<int>(r.Get(4));
        for (int j = 0; j < n; ++j) {
            // Mostly in the head and entries, where the numbers live.
            uint32_t at = (j % 2) ? MJ_WALL_BYTES + r.Get(static_cast<uint32_t>(d.size() - MJ_WALL_BYTES))
                                  : r.Get(static_cast<uint32_t>(d.size()));
            // The new value may equal the old one or fall where no check applies, so some copies
            // can stay valid. For that reason the test asks for some refusals, not for 60.
            d[at] = static_cast<uint8_t>(r.Get(256));
        }
        if (ValidateKyokuRecord(d) != MJREC_OK) ++refused;
        auto g = mjsim::StartReplay(d);
        mjsim::KyokuTrace t;
        mjsim::RunKyoku(*g, t, nullptr, false, "replay");
        // A refusal and a replay that breaks off end with the same message, so the check needs no
        // case distinction.
        EXPECT_EQ(g->message.nCode, MJMSG_KYOKU_END) << it;
    }
    EXPECT_GT(refused, 0);
}

}  // namespace

namespace {

// The whole-game form: a game stored mid-kyoku and loaded into another
// object plays on identically.
TEST(ReplayForms, WholeGameRoundTrip) {
    auto a = std::make_unique<CMarjong>();
    CCharaSkill sk = mjsim::NeutralSkill();
    for (int i = 0; i < 4; ++i) a->player[i].skill.SetSkill(&sk);
    a->StartGame();
    a->StartKyokuWithSeed(17);
    // Far enough to leave the start of the kyoku, so that the state includes a partly written log.
    for (int i = 0; i < 120; ++i) a->Process();
    CArchiveStream s;
    a->Serialize(s);
    auto b = std::make_unique<CMarjong>();
    s.SetStoring(false);
    s.SetPosition(0);
    b->Serialize(s);
    ASSERT_FALSE(s.IsError());
    // Loading must use up exactly what storing wrote; a field handled in one direction only would
    // leave the position short or run past the end.
    EXPECT_EQ(s.GetPosition(), static_cast<int32_t>(s.GetData().size()));
    for (int i = 0; i < 3000 && a->message.nCode != MJMSG_KYOKU_END; ++i) {
        a->Process();
        b->Process();
        // Comparing at each step shows where the games part, while the logs at the end would show
        // only that they did. The limit of 3000 keeps a stuck game from hanging the test.
        ASSERT_EQ(a->message.nCode, b->message.nCode) << i;
    }
    EXPECT_EQ(a->log.GetData(), b->log.GetData());
}

// The counts a record may hold at most still load: the bounds are the arrays' capacities.
TEST(BadRecord, CountsAtTheirCapacityLoad) {
    std::vector<uint8_t> d = Game(1).records[0];
    // These are the largest values that pass: calls up to the number of melds, riichi discards up
    // to 40 for a river of 41 slots. The cases above refuse 5 and 41.
    PutInt(d, kLogStart + 84 + 14, CMarjongPlayer::kMelds);
    PutInt(d, kLogStart + 84 + 4, CMarjongPlayer::kRiver - 1);
    PutInt(d, kLogStart + 84 + 3487 + 69, 100);  // the stored target wish
    EXPECT_EQ(ValidateKyokuRecord(d), MJREC_OK);
}

// A game stepped into the middle of a kyoku, stored.
std::unique_ptr<CMarjong> MidKyoku() {
    auto g = std::make_unique<CMarjong>();
    CCharaSkill sk = mjsim::NeutralSkill();
    for (int i = 0; i < 4; ++i) g->player[i].skill.SetSkill(&sk);
    g->StartGame();
    // Seed and number of steps are fixed, so every case starts from the same position.
    g->StartKyokuWithSeed(17);
    for (int i = 0; i < 120; ++i) g->Process();
    return g;
}

// The game is not const because Serialize both stores and loads; a new stream starts out storing.
std::vector<uint8_t> Stored(CMarjong& g) {
    CArchiveStream s;
    g.Serialize(s);
    return s.GetData();
}

// Spoils a live game instead of its bytes, so these cases do not depend on offsets. Storing writes
// the bad value as it is, and the refusal has to come from loading.
struct BadState {
    const char* name;
    void (*mangle)(CMarjong&);
};

void PrintTo(const BadState&, std::ostream* os) { *os << "refused"; }

// Many cases sit one step beyond the last accepted value, such as seat 4 or a candidate equal to
// kSlots, so a bound that is off by one is noticed. Others use huge numbers that would overflow in
// later arithmetic.
const BadState kBadStates[] = {
    {"WallTopFarBeyondTheWall", [](CMarjong& g) { g.yama.top = 100000; }},
    {"WallTopOnTheEndMarker", [](CMarjong& g) { g.yama.top = MJ_WALL_CAP - 1; }},
    {"WallTopBelowEmpty", [](CMarjong& g) { g.yama.top = -2; }},
    {"WallTileOutOfRange", [](CMarjong& g) { g.yama.tiles[3].nId = 40; }},
    {"CurrentSeatFour", [](CMarjong& g) { g.nCurrent = 4; }},
    {"TurnSeatNegative", [](CMarjong& g) { g.nTurnSeat = -1; }},
    {"DealerSeven", [](CMarjong& g) { g.nDealer = 7; }},
    {"DiscarderFive", [](CMarjong& g) { g.nDiscarder = 5; }},
    {"WinnerFour", [](CMarjong& g) { g.nWinner = 4; }},
    {"PhaseBelowTheTurn", [](CMarjong& g) { g.nPhase = 99; }},
    {"PhaseBeyondTheDraw", [](CMarjong& g) { g.nPhase = MJPHASE_RYUKYOKU + 1; }},
    {"MessageCodeUnknown", [](CMarjong& g) { g.message.nCode = 23; }},
    {"PendingMessageNegative", [](CMarjong& g) { g.nPendingMessage = -1; }},
    {"ActionCodeUnknown", [](CMarjong& g) { g.nActionCode = 16; }},
    {"ActionArgumentHuge", [](CMarjong& g) { g.nActionArg = 0x7FFFFFFF; }},
    {"ChiCandidateBeyondTheSlots", [](CMarjong& g) { g.nChiArg = CMarjongPonChiKanInfo::kSlots; }},
    {"TilesLeftNegative", [](CMarjong& g) { g.nTilesLeft = -1; }},
    {"DealStepHuge", [](CMarjong& g) { g.nDealStep = 1000; }},
    {"PlayersThree", [](CMarjong& g) { g.nPlayers = 3; }},
    {"KanDoraPendingBeyondTheIndicators", [](CMarjong& g) { g.nPendingKanDora = MJ_DORA_CAP + 1; }},
    {"DiceZero", [](CMarjong& g) { g.nDice1 = 0; }},
    {"UnseenFive", [](CMarjong& g) { g.anUnseen[5] = 5; }},
    {"DepositNegative", [](CMarjong& g) { g.nDeposit = -1; }},
    {"DiscardTileOutOfRange", [](CMarjong& g) { g.haiDiscard.nKind = 99; }},
    {"DoraTileOutOfRange", [](CMarjong& g) { g.dora.ura[0].nId = 50; }},
    {"SeatNumberSwapped", [](CMarjong& g) { g.player[2].nSeat = 1; }},
    {"HandWithoutEndMarker",
     [](CMarjong& g) {
         // Each slot gets a real tile, so each is valid by itself and only the missing end marker
         // is wrong.
         for (int i = 0; i < CMarjongPlayer::kHand; ++i) g.player[1].hand[i] = g.yama.tiles[i];
     }},
    {"ChoiceBeyondTheHand", [](CMarjong& g) { g.player[0].nChoice = CMarjongPlayer::kHand; }},
    {"CallCountOverflow", [](CMarjong& g) { g.player[3].reach.nCalls = 0x7FFFFFFF; }},
    {"ReachDiscardsAboveRiver", [](CMarjong& g) { g.player[0].reach.nReachDiscards = CMarjongPlayer::kRiver; }},
    {"PonCandidateBeyondTheHand", [](CMarjong& g) { g.player[1].ponChiKan.anPon[0][0] = 19; }},
    {"LiableSeatSix", [](CMarjong& g) { g.player[1].nPaoSangen = 6; }},
    {"TargetHandBeyondTheTable", [](CMarjong& g) { g.player[1].skill.nTarget = 71; }},
    {"TargetWishOverflow", [](CMarjong& g) { g.player[2].skill.nStoredTargetWish = 0x7FFFFFFF; }},
    {"ReplayWithoutARecord", [](CMarjong& g) {
         // Replay flag and log mode agree with each other in this case, while the last one puts
         // the log into reading mode and leaves the flag alone.
         g.bReplay = 1;
         g.log.SetStoring(false);
     }},
    {"RecordingLogInReadingMode", [](CMarjong& g) { g.log.SetStoring(false); }},
};

class BadGameState : public ::testing::TestWithParam<BadState> {};

// A stored game whose fields do not fit is refused: the stream's error flag is set and the game
// that loads it keeps its own state, which still plays.
TEST_P(BadGameState, IsRefusedKeepingTheGame) {
    // The spoiled game is only the source of the bytes; a second, good game does the loading, so
    // its state before and after can be compared.
    auto src = MidKyoku();
    GetParam().mangle(*src);
    CArchiveStream s;
    s.GetData() = Stored(*src);
    s.SetStoring(false);
    s.SetPosition(0);
    auto g = MidKyoku();
    const std::vector<uint8_t> before = Stored(*g);
    g->Serialize(s);
    EXPECT_TRUE(s.IsError());
    // Equal bytes show that nothing was taken over from the refused stream, not even the fields
    // that lie before the bad one. Loading therefore has to check everything before it changes the
    // game.
    EXPECT_EQ(Stored(*g), before);
    // The game must also remain playable, which equal bytes alone would not prove for state that
    // is not stored.
    for (int i = 0; i < 3000 && g->message.nCode != MJMSG_KYOKU_END; ++i) g->Process();
    EXPECT_EQ(g->message.nCode, MJMSG_KYOKU_END);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadGameState, ::testing::ValuesIn(kBadStates),
                         [](const ::testing::TestParamInfo<BadState>& i) { return std::string(i.param.name); });

TEST(BadGameState, CutShortIsRefused) {
    auto src = MidKyoku();
    const std::vector<uint8_t> full = Stored(*src);
    // From nothing at all to a single missing byte. The last length is the hardest, because all
    // but the final field can be read before the shortage shows.
    for (size_t n : {size_t(0), size_t(100), full.size() / 2, full.size() - 1}) {
        CArchiveStream s;
        s.GetData().assign(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        s.SetStoring(false);
        s.SetPosition(0);
        CMarjong g;
        const std::vector<uint8_t> before = Stored(g);
        g.Serialize(s);
        EXPECT_TRUE(s.IsError()) << n;
        // The target here is a game that was never started; it too must be left untouched.
        EXPECT_EQ(Stored(g), before) << n;
    }
}

// Stored games with random bytes changed are refused, or load and play on to the end of the kyoku.
TEST(BadGameState, RandomlyMangledStatesStaySafe) {
    auto src = MidKyoku();
    const std::vector<uint8_t> good = Stored(*src);
    CRand r;
    r.SetSeed(8);
    int refused = 0, loaded = 0;
    for (int it = 0; it < 40; ++it) {
        CArchiveStream s;
        s.GetData() = good;
        const int n = 1 + static_cast<int>(r.Get(4));
        // Changes one to four bytes anywhere in the form, with no preference for a region.
        for (int j = 0; j < n; ++j) s.GetData()[r.Get(static_cast<uint32_t>(good.size()))] = static_cast<uint8_t>(r.Get(256));
        s.SetStoring(false);
        s.SetPosition(0);
        auto g = std::make_unique<CMarjong>();
        g->Serialize(s);
        if (s.IsError()) {
            ++refused;
            // A refused stream leaves the new game without a kyoku, so there is nothing to play
            // on.
            continue;
        }
        ++loaded;
        // A changed state may also finish the game, so both end messages stop the loop. How it
        // ends is not checked, only that stepping gets through.
        for (int i = 0; i < 3000 && g->message.nCode != MJMSG_KYOKU_END && g->message.nCode != MJMSG_GAME_END; ++i)
            g->Process();
    }
    EXPECT_GT(refused, 0);
    // Both outcomes must occur; a check that refuses everything, or nothing, would fail one of
    // these two lines.
    EXPECT_GT(loaded, 0);
}

// States at the edges of their ranges load: a fresh game, and a replay stored mid-kyoku, which
// plays on to the same end as the replay it was taken from.
TEST(ReplayForms, FreshGameAndMidReplayStatesLoad) {
    {
        // No kyoku has been started, so the fields still have their first values, and the range
        // checks on loading have to let these through.
        CMarjong fresh;
        CArchiveStream s;
        fresh.Serialize(s);
        s.SetStoring(false);
        s.SetPosition(0);
        CMarjong g;
        g.Serialize(s);
        EXPECT_FALSE(s.IsError());
    }
    auto a = mjsim::StartReplay(Game(1).records[1]);
    for (int i = 0; i < 60; ++i) a->Process();
    // After 60 steps the replay must still be running without an error, or the stored state would
    // not be the one this test is about.
    ASSERT_TRUE(a->bReplay);
    ASSERT_FALSE(a->bReplayError);
    CArchiveStream s;
    s.GetData() = Stored(*a);
    s.SetStoring(false);
    s.SetPosition(0);
    auto b = std::make_unique<CMarjong>();
    b->Serialize(s);
    ASSERT_FALSE(s.IsError());
    for (int i = 0; i < 3000 && a->message.nCode != MJMSG_KYOKU_END; ++i) {
        a->Process();
        b->Process();
        // b must go on reading entries from where a stood when it was stored. A lost read position
        // would repeat or skip choices and soon give a different message.
        ASSERT_EQ(a->message.nCode, b->message.nCode) << i;
    }
    EXPECT_FALSE(b->bReplayError);
    EXPECT_EQ(b->message.nCode, MJMSG_KYOKU_END);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a->player[i].nPoint, b->player[i].nPoint);
}

}  // namespace
