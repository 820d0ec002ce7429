// Shanten estimate, exact waits and tenpai, riichi discards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/archive.h"
#include "frame/rand.h"
#include "mahjong/reach_info.h"
#include "mahjong/shanten.h"
#include "mahjong/tenpai.h"
#include "tools/mjsim/mjline.h"

namespace {

// A tile array from mpsz notation, sorted.
struct Arr {
    CMarjongHai t[MJ_RIVER_CAP];
    explicit Arr(const std::string& s = "", bool sort = true) {
        std::vector<CMarjongHai> v;
        std::string err;
        EXPECT_TRUE(mjsim::ParseTiles(s, v, err)) << err;
        for (auto& x : v) t[0].Append(x);
        if (sort) t[0].Sort();
    }
};

void Counts(const std::string& s, int c[34]) {
    Arr a(s);
    CountKinds(a.t, c);
}

int Shanten(const std::string& s) {
    int c[34];
    Counts(s, c);
    return CalcShanten(c);
}

std::string Waits(const std::string& hand, const CMarjongHai* meld = nullptr) {
    Arr a(hand);
    Arr none;
    CMarjongTenpai t;
    t.GetWaits(a.t, meld ? meld : none.t);
    return mjsim::KindsString(t.abWait);
}

TEST(MjShanten, GreedyValuesTable) {
    struct {
        const char* hand;
        int value;
    } cases[] = {
        {"19m19p19s1234567z", 0},         // thirteen distinct orphans: o = 0
        {"1122m3344p5566s7z", 0},         // six pairs and a single
        {"111m22p44p66s88s11z", 100},     // six pairs, one of them a triplet: seven pairs one away
        {"123m456m789p123s55z", -100},    // complete
        {"111m234m567p789s11z", 0},       // complete, but runs first misses it
        {"123m456p789s1234z", 200},       // three sets and four singles
        {"12m", 0},                       // four melds made: an edge wait
        {"1234m5m", 0},                   // three melds: 123m first, then the 45m partial
        {"1234m5p8p3s6s9s2z4z6z", 600},   // 123m first leaves 4m alone
    };
    for (auto& c : cases) EXPECT_EQ(Shanten(c.hand), c.value) << c.hand;

    // levels as callers read them
    int v = Shanten("123m456p789s1234z");
    EXPECT_EQ((v + 99) / 100, 2);
    EXPECT_EQ((Shanten("1122m3344p5566s7z") + 199) / 100, 1);
}

TEST(MjShanten, MeldsCountThreePerKanAndTheHelpersUseTheTieBreak) {
    Arr hand("123m456p78s");
    Arr meld;
    CMarjongHai sep;
    sep.SetRemoved();
    std::vector<CMarjongHai> pon, kan;
    std::string err;
    mjsim::ParseTiles("111m", pon, err);
    mjsim::ParseTiles("9999p", kan, err);
    for (auto& x : pon) meld.t[0].Append(x);
    meld.t[0].Append(sep);
    for (auto& x : kan) meld.t[0].Append(x);
    int c[34];
    CountKindsWithMelds(hand.t, meld.t, c);
    EXPECT_EQ(c[0], 4);   // 1m from the hand and three from the pon
    EXPECT_EQ(c[17], 3);  // the kan counts three
    int total = 0;
    for (int x : c) total += x;
    EXPECT_EQ(total, 14);

    int d[34];
    Counts("123m456p789s12345z", d);  // 14 tiles
    EXPECT_EQ(MinShantenAfterDiscard(d), 200);
    int unseen[34];
    for (int& u : unseen) u = 4;
    Counts("123m456p789s1z2z34m", d);  // 13 tiles: 1-shanten
    EXPECT_EQ(CalcShanten(d), 100);
    // a 1z or 2z pair, or 2m / 5m completing a run, reach tenpai
    EXPECT_EQ(CountUseful(d, unseen, -1, -1), 4 + 4 + 4 + 4);
    EXPECT_EQ(CountUseful(d, unseen, -1, 27), 12);
    int empty[34] = {};
    EXPECT_EQ(MinShantenAfterDiscard(empty), 999);

    int e[34];
    Counts("123m456p789s1z2z34m9m", e);  // 14 tiles: discarding 9m, 1z or 2z keeps 1-shanten
    int bs, bu;
    BestDiscard(e, unseen, bs, bu);
    EXPECT_EQ(bs, 100);
    // 1z out: 2z, 9m, 2m, 5m, and 7m / 8m, which the greedy pass counts as a second partial set
    EXPECT_EQ(bu, 24);
}

TEST(MjTenpai, ExactWaits) {
    struct {
        const char* hand;
        const char* waits;
        bool tenpai;
    } cases[] = {
        {"19m19p19s1234567z", "19m19p19s1234567z", true},  // thirteen-sided orphans
        {"19m19p19s1234566z", "7z", true},                 // orphans with a pair: the missing kind
        {"1112345678999m", "123456789m", true},            // nine gates
        {"1122m3344p5566s7z", "7z", true},                 // seven pairs
        {"1122334455667m", "147m", true},
        {"123m456p789s1234z", "", false},
        {"111m22p44p66s88s11z", "", false},                // five pairs and a triplet
        {"1111m234p567p789s", "", false},                  // only the kind already held four times
        {"1111m23m567p234s1z", "1z", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(Waits(c.hand), c.waits);
        Arr a(c.hand);
        Arr none;
        CMarjongTenpai t;
        EXPECT_EQ(t.IsTenpai(a.t, none.t), c.tenpai);
    }
    // a pon of 1m in the melds: all four 1m gone, so a 1m tanki is no wait
    Arr meld;
    std::vector<CMarjongHai> pon;
    std::string err;
    mjsim::ParseTiles("111m", pon, err);
    for (auto& x : pon) meld.t[0].Append(x);
    EXPECT_EQ(Waits("1m234p567p789s", meld.t), "");
    EXPECT_EQ(Waits("2m234p567p789s", meld.t), "2m");
}

TEST(MjTenpai, AgariAndFuriten) {
    CMarjongTenpai t;
    Arr none;
    EXPECT_TRUE(t.IsAgari(Arr("19m19p19s12345677z").t, none.t));
    EXPECT_TRUE(t.IsAgari(Arr("1122m3344p5566s77z").t, none.t));
    EXPECT_TRUE(t.IsAgari(Arr("111m234m567p789s11z").t, none.t));
    EXPECT_FALSE(t.IsAgari(Arr("111m234m567p789s12z").t, none.t));
    // unsorted input gives the same answer
    EXPECT_TRUE(t.IsAgari(Arr("7z19m19p19s1234567z", false).t, none.t));

    Arr hand("23m456p678s234s55p");
    EXPECT_FALSE(t.IsFuriten(hand.t, none.t, Arr("9p1z").t));
    EXPECT_TRUE(t.IsFuriten(hand.t, none.t, Arr("9p4m").t));
    EXPECT_FALSE(t.IsFuriten(Arr("123m456p789s1234z").t, none.t, Arr("1z").t));  // no wait, no furiten
}

TEST(MjTenpai, ReachDiscards) {
    Arr none;
    struct {
        const char* hand;  // 14 tiles, unsorted order kept
        const char* river;
        bool allowed;
        const char* ok;        // per position
        const char* furiten;
    } cases[] = {
        // discard 9m: waits 1s/4s
        {"123m456p678s23s55z9m", "", false, "00000000000001", "00000000000000"},
        {"123m456p678s23s55z9m", "4s", false, "00000000000000", "00000000000001"},
        {"123m456p678s23s55z9m", "4s", true, "00000000000001", "00000000000001"},
        // a complete hand: every discard that keeps tenpai waits on the discarded tile itself
        {"123m456p678s123s55z", "", false, "00000000000000", "11111111111111"},
        {"123m456p678s123s55z", "", true, "11111111111111", "11111111111111"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " river " + c.river + (c.allowed ? " allowed" : ""));
        Arr h(c.hand, false);
        Arr river(c.river);
        CMarjongTenpai t;
        bool any = t.GetReachDiscards(h.t, none.t, river.t, c.allowed);
        std::string ok, fu;
        for (int k = 0; k < 14; ++k) {
            ok += static_cast<char>('0' + t.abReachOk[k]);
            fu += static_cast<char>('0' + t.abReachFuriten[k]);
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(fu, c.furiten);
        EXPECT_EQ(any, std::string(c.ok).find('1') != std::string::npos);
    }
}

// Random hands: the waits are exactly the kinds that complete the hand, and tenpai means a wait.
TEST(MjTenpai, WaitsAgreeWithCompleteHandsAndTenpai) {
    CRand r;
    r.SetSeed(2024);
    int nTenpai = 0;
    for (int n = 0; n < 3000; ++n) {
        // draw 13 tiles from a few kinds so that tenpai hands are common
        int c[34] = {};
        int base = static_cast<int>(r.Get(3)) * 9;
        for (int i = 0; i < 13;) {
            int k = r.Get(4) == 0 ? 27 + static_cast<int>(r.Get(7)) : base + static_cast<int>(r.Get(9));
            if (c[k] < 4) {
                ++c[k];
                ++i;
            }
        }
        uint8_t w[34];
        CMarjongTenpai::WaitsCounts(c, w);
        bool any = false;
        for (int k = 0; k < 34; ++k) {
            int d[34];
            for (int j = 0; j < 34; ++j) d[j] = c[j];
            ++d[k];
            bool complete = CMarjongTenpai::IsAgariCounts(d);
            ASSERT_EQ(w[k] != 0, complete) << "kind " << k;
            if (complete && c[k] < 4) any = true;
        }
        ASSERT_EQ(CMarjongTenpai::IsTenpaiCounts(c, c), any);
        nTenpai += any;
    }
    EXPECT_GT(nTenpai, 20);
}

TEST(MjTenpai, EvaluatorAndReachInfoForms) {
    CMarjongTenpai t;
    t.abWait[3] = 1;
    t.nFu = 40;
    t.nPoints = 7700;
    t.bTankiWin = 1;
    CArchiveStream s;
    s.SerializeObject(t);
    ASSERT_EQ(s.GetData().size(), static_cast<size_t>(MJ_TENPAI_BYTES));
    EXPECT_EQ(s.GetData()[577], 1);  // the pair-wait flag closes the form a second time
    s.SetStoring(false);
    s.SetPosition(0);
    CMarjongTenpai u;
    s.SerializeObject(u);
    EXPECT_EQ(u.nPoints, 7700);
    EXPECT_EQ(u.abWait[3], 1);

    CReachInfo ri;
    ri.Init();
    EXPECT_EQ(ri.bFirstTurn, 1);
    ri.Declare();
    EXPECT_EQ(ri.bReach, 1);
    EXPECT_EQ(ri.bDoubleReach, 1);
    EXPECT_EQ(ri.bIppatsu, 1);
    CReachInfo opened;
    opened.Init();
    opened.bOpened = 1;
    opened.Declare();
    EXPECT_EQ(opened.bReach, 0);
    CArchiveStream s2;
    s2.SerializeObject(ri);
    EXPECT_EQ(s2.GetData().size(), 17u);
}

}  // namespace
