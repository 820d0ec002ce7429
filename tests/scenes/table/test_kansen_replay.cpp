/*
 * Builds replay files as byte images and checks how CKansenReplay reads them and what it does with
 * bad values. LoadImage checks the file as a whole, NextKyoku then hands out one record of each
 * stream as a pair of logs set to reading, and the Read calls take the seed, the choice and the
 * triple from the second log in the order they were written. An out-of-range value inside a log is
 * replaced and marks the replay damaged, while a broken record structure ends the replay.
 */
#include "scenes/table/kansen_replay.h"

#include <gtest/gtest.h>

#include "tests/scenes/table/replay_image.h"

namespace {

const ReplaySeatBytes kSeats[4] = {
    {"Hero", 2, 0, 0, -1, 0}, {"Aoi", 1, 11, 1, -1, 0}, {"Mio", 3, 12, 2, -1, 0}, {"Rin", 4, 13, 3, -1, 0}};

// Two kyoku: a talk seed, a speaker, a triple each; stream 1 with a record per kyoku; then the
// final empty records.
struct TwoKyoku {
    CArchiveStream s1, s2;
    TwoKyoku() {
        AppendRecord(s1, {1, 2, 3});
        AppendRecord(s1, {4, 5});
        AppendRecord(s1, {});
        // The seed is stored low byte first, so these four bytes read as 0x12345678.
        std::vector<uint8_t> k1 = {0x78, 0x56, 0x34, 0x12};
        for (uint8_t x : Int32s({2, 5, 50, 30})) k1.push_back(x);
        AppendRecord(s2, k1);
        std::vector<uint8_t> k2 = {1, 0, 0, 0};
        for (uint8_t x : Int32s({7, 99, 600, -5})) k2.push_back(x);  // speaker 7, p 99
        AppendRecord(s2, k2);
        AppendRecord(s2, {});
    }
};

TEST(KansenReplay, ReadsEachKyokuAndEndsWhenTheRecordsRunOut) {
    TwoKyoku t;
    const auto image = ReplayImage(kSeats, t.s1, t.s2);
    CKansenReplay r;
    ASSERT_TRUE(r.LoadImage(image.data(), image.size()));
    EXPECT_FALSE(r.IsPairPlay());

    CArchiveStream log1, log2;
    ASSERT_TRUE(r.NextKyoku(log1, log2));
    EXPECT_EQ(log1.GetData(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(log1.IsStoring());
    EXPECT_EQ(log1.GetPosition(), 0);
    EXPECT_FALSE(log2.IsStoring());
    EXPECT_EQ(r.ReadSeed(log2), 0x12345678u);
    // The arguments after the log are the number of choices and the fallback: 2 is below 4 and
    // stands.
    EXPECT_EQ(r.ReadChoice(log2, 4, 0), 2);
    int triple[3];
    r.ReadTriple(log2, 14, triple);
    EXPECT_EQ(triple[0], 5);
    EXPECT_EQ(triple[1], 50);
    EXPECT_EQ(triple[2], 30);
    EXPECT_FALSE(r.IsDamaged());

    ASSERT_TRUE(r.NextKyoku(log1, log2));
    EXPECT_EQ(r.ReadSeed(log2), 1u);
    EXPECT_EQ(r.ReadChoice(log2, 4, 1), 1) << "speaker 7 is refused";
    r.ReadTriple(log2, 14, triple);
    EXPECT_EQ(triple[0], -1) << "p 99 names no tile";
    // The other two values are limited to 0 to 100: 600 becomes 100 and -5 becomes 0.
    EXPECT_EQ(triple[1], 100);
    EXPECT_EQ(triple[2], 0);
    EXPECT_TRUE(r.IsDamaged());
    // Reading past the kyoku's record gives the safe values.
    EXPECT_EQ(r.ReadSeed(log2), 0u);
    EXPECT_EQ(r.ReadChoice(log2, 2, 0), 0);

    // A pair of empty records still counts as a kyoku, hence the count of 3 at the end.
    ASSERT_TRUE(r.NextKyoku(log1, log2));  // the final empty records
    EXPECT_TRUE(log1.GetData().empty());
    EXPECT_FALSE(r.NextKyoku(log1, log2));
    EXPECT_FALSE(r.NextKyoku(log1, log2));
    EXPECT_EQ(r.GetKyokuCount(), 3);
}

// A hand of n tiles can be named as 0 to n - 1 or, shifted by 14, as 14 to 13 + n. So 14 fits a
// hand of one tile (14 - 14 = 0), while 20 fails with five (20 - 14 = 6). A refused number and a
// plain -1 give the same result.
TEST(KansenReplay, ProposalMustNameATileOfTheHand) {
    struct Case {
        int p, length, expect;
    };
    const Case cases[] = {{-1, 14, -1}, {0, 14, 0},   {13, 14, 13}, {13, 13, -1}, {14, 1, 14}, {27, 14, 27},
                          {27, 13, -1}, {28, 14, -1}, {99, 14, -1}, {-2, 14, -1}, {20, 5, -1}, {0, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CKansenReplay::CheckProposal(c.p, c.length), c.expect) << c.p << " in " << c.length;
}

// Face set, variant and character move to the nearest bound (1 to 100, 0 to 3, at most 99), but a
// partner such as 7 or -2 becomes -1 rather than the nearest seat. seat_no comes from the
// argument.
TEST(KansenReplay, SeatsAreClampedToWhatTheTableIndexesBy) {
    struct Case {
        int32_t face_set, variant, partner;
        int32_t want_face, want_variant, want_partner;
    };
    const Case cases[] = {{0, 0, -1, 1, 0, -1},   {101, 3, 2, 100, 3, 2}, {-1, -4, 7, 1, 0, -1},
                          {100, 9, -2, 100, 3, -1}, {50, 2, 0, 50, 2, 0}};
    for (const Case& c : cases) {
        _tagSeat s;
        s.chara = 600;
        s.face_set = c.face_set;
        s.variant = c.variant;
        s.partner = c.partner;
        const _tagSeat out = CKansenReplay::ClampSeat(s, 2);
        EXPECT_EQ(out.chara, 99);
        EXPECT_EQ(out.face_set, c.want_face);
        EXPECT_EQ(out.variant, c.want_variant);
        EXPECT_EQ(out.partner, c.want_partner);
        EXPECT_EQ(out.seat_no, 2);
        EXPECT_EQ(out.used, 1);
    }
}

TEST(KansenReplay, FaceSetsOutOfRangeAreClampedOnLoad) {
    TwoKyoku t;
    ReplaySeatBytes seats[4] = {kSeats[0], kSeats[1], kSeats[2], kSeats[3]};
    seats[1].face_set = 0;
    seats[2].face_set = 101;
    const auto image = ReplayImage(seats, t.s1, t.s2, true);
    CKansenReplay r;
    ASSERT_TRUE(r.LoadImage(image.data(), image.size()));
    EXPECT_TRUE(r.IsPairPlay());
    EXPECT_EQ(r.GetSeat(1).face_set, 1);
    EXPECT_EQ(r.GetSeat(2).face_set, 100);
    EXPECT_EQ(r.GetSeat(3).face_set, 4);
    EXPECT_EQ(r.GetSeat(0).name, "Hero");
}

// Each image differs from a good file in one respect. None may leave a half-loaded replay behind,
// so NextKyoku must refuse too.
TEST(KansenReplay, HostileFilesAreRefused) {
    TwoKyoku t;
    const auto good = ReplayImage(kSeats, t.s1, t.s2);
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
    };
    std::vector<Case> cases;
    auto bad_magic = good;
    bad_magic[0] = 'X';
    cases.push_back({"wrong magic", bad_magic});
    cases.push_back({"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 100)});
    cases.push_back({"streams cut", std::vector<uint8_t>(good.begin(), good.end() - 3)});
    auto long_len = good;
    // Adding this length to its offset would overflow a signed 32-bit int, so a check by plain
    // addition could let it through.
    PutInt(long_len, 256, 0x7FFFFFF0);
    cases.push_back({"length past the end", long_len});
    ReplaySeatBytes seats[4] = {kSeats[0], kSeats[1], kSeats[2], kSeats[3]};
    // Loading refuses this character, whereas ClampSeat alone would turn it into 99.
    seats[3].chara = 600;
    cases.push_back({"character 600", ReplayImage(seats, t.s1, t.s2)});
    for (const Case& c : cases) {
        CKansenReplay r;
        EXPECT_FALSE(r.LoadImage(c.image.data(), c.image.size())) << c.name;
        EXPECT_FALSE(r.IsLoaded()) << c.name;
        CArchiveStream a, b;
        EXPECT_FALSE(r.NextKyoku(a, b)) << c.name;
    }
    CKansenReplay missing;
    EXPECT_FALSE(missing.LoadSlot(-1));
    EXPECT_FALSE(missing.LoadSlot(21));
}

// The outer stream lengths are correct in both files, so loading succeeds and the break shows only
// at the second NextKyoku, which must also empty the logs left from the first.
TEST(KansenReplay, NestedRecordLengthsPastTheStreamEndTheReplay) {
    // Stream 1: one whole record, then one whose length runs past the stream.
    CArchiveStream s1, s2;
    AppendRecord(s1, {1, 2});
    for (uint8_t x : Int32s({1000})) s1.GetData().push_back(x);
    s1.GetData().push_back(9);
    AppendRecord(s2, {0, 0, 0, 0});
    AppendRecord(s2, {0, 0, 0, 0});
    // Stream 2 shorter than stream 1 in the other file.
    CArchiveStream t1, t2;
    AppendRecord(t1, {1});
    AppendRecord(t1, {2});
    AppendRecord(t2, {0, 0, 0, 0});
    for (auto [a, b] : {std::pair{&s1, &s2}, std::pair{&t1, &t2}}) {
        const auto image = ReplayImage(kSeats, *a, *b);
        CKansenReplay r;
        ASSERT_TRUE(r.LoadImage(image.data(), image.size()));
        CArchiveStream log1, log2;
        EXPECT_TRUE(r.NextKyoku(log1, log2));
        EXPECT_FALSE(r.NextKyoku(log1, log2));
        EXPECT_TRUE(log1.GetData().empty());
        EXPECT_TRUE(log2.GetData().empty());
        EXPECT_FALSE(log2.IsStoring()) << "an ended replay's logs still only read";
    }
}

// Of the values tried only 2 turns the payments off; 0, 1 and 7 leave them on.
TEST(KansenReplay, TenpaiPaymentsFollowTheRecordedGame) {
    TwoKyoku t;
    struct Case {
        uint8_t byte;
        bool pays;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{7, true}}) {
        const auto image = ReplayImage(kSeats, t.s1, t.s2, false, c.byte);
        CKansenReplay r;
        ASSERT_TRUE(r.LoadImage(image.data(), image.size()));
        EXPECT_EQ(r.GetTenpaiPayment(), c.pays) << int(c.byte);
    }
}

}  // namespace
