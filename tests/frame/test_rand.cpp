/*
 * Checks a Mersenne Twister generator against fixed draws, against std::mt19937 and against a
 * second generator of its own type. The archive stream starts in storing mode; after
 * SetStoring(false) and SetPosition(0) the same SerializeObject call loads instead. The tests
 * compare long runs of draws, since a wrong word in the state may show only many draws later.
 */
#include "frame/rand.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

TEST(Rand, ReferenceSequenceForSeed4357) {
    CRand seeded, unseeded;
    seeded.SetSeed(4357);
    const uint32_t first[] = {2867219139u, 1585203162u, 3113124129u, 2953900839u, 2463794868u};
    for (uint32_t v : first) {
        EXPECT_EQ(seeded.GetRand(), v);
        // A generator that was never seeded must behave as if seeded with 4357, so both give the
        // same values.
        EXPECT_EQ(unseeded.GetRand(), v);
    }
    // Five draws are done, so draws 6 to 624 use up the rest of the first block of 624 words.
    for (int i = 6; i < 625; ++i) {
        ASSERT_EQ(seeded.GetRand(), unseeded.GetRand());
    }
    // The 625th draw comes after the second regeneration.
    EXPECT_EQ(seeded.GetRand(), 1044672925u);
}

// Independent oracle: the standard engine loaded with the words of the reference seeding.
TEST(Rand, MatchesStandardEngineLoadedWithTheSameState) {
    CRand r;
    r.SetSeed(12345);
    CArchiveStream s;
    s.SerializeObject(r);
    // 624 state words of 4 bytes make 2496 bytes, and the 4-byte index follows at offset 2496.
    ASSERT_EQ(s.GetData().size(), 2500u);

    std::ostringstream words;
    const auto& d = s.GetData();
    for (int i = 0; i < 624; ++i) {
        // The words are stored low byte first. Widening each byte before the shift keeps the top
        // byte out of an int's sign bit.
        const uint32_t w = uint32_t(d[4 * i]) | uint32_t(d[4 * i + 1]) << 8 | uint32_t(d[4 * i + 2]) << 16 |
                           uint32_t(d[4 * i + 3]) << 24;
        words << w << ' ';
    }
    words << 624;  // libstdc++ also reads its index; a strictly standard reader leaves it unread
    std::istringstream in(words.str());
    std::mt19937 oracle;
    in >> oracle;
    ASSERT_FALSE(in.fail());
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(r.GetRand(), oracle()) << "draw " << i;
}

TEST(Rand, StoreAndLoadContinueIdentically) {
    // These counts stop before the first regeneration, just after it, one word before the block
    // ends, at its end, and inside the second block.
    for (int k : {0, 1, 623, 624, 700}) {
        SCOPED_TRACE(k);
        CRand a;
        a.SetSeed(99);
        for (int i = 0; i < k; ++i) a.GetRand();
        CArchiveStream s;
        s.SerializeObject(a);
        s.SetStoring(false);
        s.SetPosition(0);
        CRand b;
        // A different seed makes sure that the matching draws below come from the loaded state.
        b.SetSeed(1);
        s.SerializeObject(b);
        EXPECT_FALSE(s.IsError());
        EXPECT_EQ(s.GetPosition(), 2500);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.GetRand(), b.GetRand());
    }
    // An unseeded generator round-trips as unseeded.
    CRand fresh;
    CArchiveStream s;
    s.SerializeObject(fresh);
    s.SetStoring(false);
    s.SetPosition(0);
    CRand loaded;
    loaded.SetSeed(5);
    s.SerializeObject(loaded);
    EXPECT_EQ(loaded.GetRand(), 2867219139u);
}

TEST(Rand, LoadRejectsBadIndexOrShortData) {
    CRand good;
    good.SetSeed(7);
    CArchiveStream stored;
    stored.SerializeObject(good);

    for (int32_t bad : {-1, 626, 0x7FFFFFFF, int32_t(0x80000000)}) {
        SCOPED_TRACE(bad);
        CArchiveStream s = stored;
        auto& d = s.GetData();
        // Overwrites only the stored index, low byte first; -1 becomes four 0xFF bytes.
        for (int i = 0; i < 4; ++i) d[2496 + i] = uint8_t(uint32_t(bad) >> (8 * i));
        s.SetStoring(false);
        s.SetPosition(0);
        CRand r, ref;
        r.SetSeed(3);
        ref.SetSeed(3);
        s.SerializeObject(r);
        EXPECT_TRUE(s.IsError());
        // A rejected load must leave r as it was. 700 draws run past the 624-word block, so a
        // partly replaced state would show.
        for (int i = 0; i < 700; ++i) ASSERT_EQ(r.GetRand(), ref.GetRand());
    }

    CArchiveStream truncated = stored;
    // Cuts the last byte of the index: the 624 words are complete, yet r must still not change.
    truncated.GetData().resize(2499);
    truncated.SetStoring(false);
    truncated.SetPosition(0);
    CRand r, ref;
    r.SetSeed(3);
    ref.SetSeed(3);
    truncated.SerializeObject(r);
    EXPECT_TRUE(truncated.IsError());
    EXPECT_EQ(r.GetRand(), ref.GetRand());
}

TEST(Rand, GetConsumesOneValueAndZeroIsSafe) {
    CRand a, b;
    a.SetSeed(42);
    b.SetSeed(42);
    for (int i = 0; i < 100; ++i) {
        // The result is 0 whatever is drawn, but a value is still consumed, so b has to draw too.
        EXPECT_EQ(a.Get(1), 0u);
        b.GetRand();
    }
    for (uint32_t n : {2u, 6u, 136u, 0xFFFFFFFFu}) {
        const uint32_t v = a.Get(n);
        EXPECT_EQ(v, b.GetRand() % n);
        EXPECT_LT(v, n);
    }
    EXPECT_EQ(a.Get(0), 0u);  // draws nothing
    // If Get(0) had drawn a value, a would now be one step ahead of b.
    EXPECT_EQ(a.GetRand(), b.GetRand());
}

TEST(Rand, HolderRenewsToAnUnseededGenerator) {
    CRandHolder h;
    ASSERT_NE(h.Get(), nullptr);
    h->SetSeed(1);
    h->GetRand();
    h.Renew();
    EXPECT_EQ(h->GetRand(), 2867219139u);
}

}  // namespace
