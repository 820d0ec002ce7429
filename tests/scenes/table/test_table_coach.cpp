// Pair coaching: the triples of the table log, the advice roll, offers and reactions.
#include <gtest/gtest.h>

#include "table_fakes.h"
#include "table_probe.h"

namespace {

// Decodes little-endian 32-bit values. The casts to unsigned come before the shifts so that a high
// byte of 0x80 or more does not overflow int. One to three bytes left at the end are dropped.
std::vector<int32_t> Ints(const CArchiveStream& s) {
    std::vector<int32_t> out;
    const auto& d = s.GetData();
    for (size_t i = 0; i + 4 <= d.size(); i += 4)
        out.push_back(int32_t(uint32_t(d[i]) | uint32_t(d[i + 1]) << 8 | uint32_t(d[i + 2]) << 16 | uint32_t(d[i + 3]) << 24));
    return out;
}

// The table takes the addresses of host and canvas, so both are declared before it and are
// destroyed after it.
class TableCoach : public ::testing::Test {
protected:
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table{&host, &canvas};
    void SetUp() override { table.SetPairPlay(true); }
};

struct TurnCase {
    bool offered;
    bool shown;
    int proposal;
    int chosen;
    // The proposal, or -1 without one, then 100 in the second place if it was followed or in the
    // third if it was not.
    std::vector<int32_t> expect;
};

TEST_F(TableCoach, LogTurnAdviceTriples) {
    // Proposal 17 with choice 3 counts as followed, yet the log keeps 17. A standing offer gives
    // three zeros even when proposal and choice agree, and choice -1 counts as not followed.
    const TurnCase cases[] = {
        {true, true, 3, 3, {0, 0, 0}},     {false, true, 3, 3, {3, 100, 0}}, {false, true, 17, 3, {17, 100, 0}},
        {false, true, 3, 5, {3, 0, 100}},  {false, true, 3, -1, {3, 0, 100}}, {false, false, 3, 3, {-1, 0, 0}},
    };
    for (const TurnCase& c : cases) {
        CTableProbe::ClearTableLog(table);
        CMajanTableProbe::ShowProposal(table, c.offered, c.shown, c.proposal);
        table.LogTurnAdvice(c.chosen);
        EXPECT_EQ(Ints(table.TableLog()), c.expect) << c.offered << c.shown << " " << c.proposal << " " << c.chosen;
        EXPECT_FALSE(table.PairCoaching().offered_turn);
    }
    CTableProbe::ClearTableLog(table);
    // Single play appends nothing at all, not even the -1, 0, 0 of a turn without a proposal.
    table.SetPairPlay(false);
    table.LogTurnAdvice(3);
    EXPECT_TRUE(table.TableLog().GetData().empty());
}

TEST_F(TableCoach, AdviceToThePartnerFollowsWhenTheRollIsAtMostTheCompatibility) {
    SetTiles(table.Game().player[2].hand, CMarjongPlayer::kHand, {"1m", "2m", "3m", "4m"});
    // Tiles are 20 wide from x 84, so 129 lies 5 pixels inside tile 2, and the marker below is
    // expected at the same x.
    host.mx = 84 + 20 * 2 + 5;
    host.my = 80;
    // Find the roll the table generator will draw, then set the compatibility to it.
    CTableProbe::SeedTableRand(table, 99);
    CRand copy;
    copy.SetSeed(99);
    // The copy predicts the roll as long as the table draws nothing between its seeding and the
    // advice.
    const int roll = int(copy.GetRand() % 100);
    table.SetCompatibility([roll](int, int) { return roll; });
    // Without a release the call shows the marker and keeps waiting. It must leave the generator
    // alone, or the roll logged below would be a later one.
    host.pull = false;
    EXPECT_FALSE(table.AdviseDiscard());
    EXPECT_TRUE(canvas.Has({TSET_SIJI, 1, 89 + 40, 42}));
    host.pull = true;
    EXPECT_TRUE(table.AdviseDiscard());
    EXPECT_EQ(table.Game().player[2].nChoice, 2);
    EXPECT_EQ(table.Triple(0), 2);
    EXPECT_EQ(table.Triple(1), roll);
    EXPECT_EQ(table.Triple(2), roll);
    // One below the roll: the partner keeps the proposal and decides by itself.
    table.Game().player[2].nChoice = -1;
    // The first advice used up the roll, so the same seed is set again to get the same number
    // against a compatibility one lower.
    CTableProbe::SeedTableRand(table, 99);
    table.SetCompatibility([roll](int, int) { return roll - 1; });
    host.pull = true;
    EXPECT_TRUE(table.AdviseDiscard());
    EXPECT_EQ(table.Game().player[2].nChoice, -1);
    EXPECT_EQ(table.Advice(2), 2);
}

TEST_F(TableCoach, OfferButtonLockedWhileThePartnersOfferStands) {
    SetTiles(table.Game().player[0].hand, CMarjongPlayer::kHand, {"1m", "2m", "3m", "4m", "5m"});
    table.Game().message.nCode = MJMSG_HUMAN_TURN;
    table.Game().player[0].bComputer = 0;
    CTableProbe::SetFirstDispatch(table, false);
    CTableProbe::SetAdvice(table, 2, 0);  // the partner has offered
    host.clicks = {4};
    table.DrawButtons();
    table.OwnTurn();
    EXPECT_EQ(table.CoachingCounter(4), 0);
    // Offset 1 marks the button as locked, and the click on it is not counted.
    EXPECT_EQ(table.ButtonOffset(4), 1);
    // Without a standing offer the player offers; the toggle replaces the button.
    CTableProbe::SetAdvice(table, 2, -1);
    table.DrawButtons();
    // The click on 4 is not set again, so this turn differs from the locked one just in the
    // partner's advice.
    table.OwnTurn();
    EXPECT_EQ(table.CoachingCounter(4), 1);
    EXPECT_EQ(table.Advice(0), 0);
    EXPECT_TRUE(table.PairCoaching().offer_replaced);
    ASSERT_FALSE(host.talk.empty());
    EXPECT_EQ(host.talk.back(), std::make_tuple(14, 1, 0));
}

TEST_F(TableCoach, SeatTwoTurnsLogNothingWithTheToggleOff) {
    CTableProbe::SetAdvice(table, 0, 0);
    CMajanTableProbe::SetAdviceToggle(table, false);
    table.Game().message.nCode = MJMSG_CPU_TURN;
    table.Game().nTurnSeat = 2;
    CTableProbe::SetFirstDispatch(table, true);
    EXPECT_TRUE(table.DispatchMessage());
    // The turn still writes its triple. With the toggle off it holds no proposal, and the dispatch
    // ends at once.
    EXPECT_EQ(Ints(table.TableLog()), (std::vector<int32_t>{-1, 0, 0}));
    // With the toggle on the dispatch waits for the player's choice.
    CTableProbe::ClearTableLog(table);
    CMajanTableProbe::SetAdviceToggle(table, true);
    CTableProbe::SetFirstDispatch(table, true);
    host.pull = false;
    EXPECT_FALSE(table.DispatchMessage());
    // Stands for a later frame of the same message, after the first dispatch returned false.
    CTableProbe::SetFirstDispatch(table, false);
    host.pull = true;  // a release beside the hand: seat 2 decides by itself
    host.mx = 600;
    EXPECT_TRUE(table.DispatchMessage());
    // One triple in all: the dispatch that waited has added none of its own.
    EXPECT_EQ(Ints(table.TableLog()), (std::vector<int32_t>{-1, 0, 0}));
}

struct ReactionCase {
    int proposal;
    int choice;
    // The last value is the speaking seat: seat 1 answers a plain proposal, seat 3 answers
    // proposal 17.
    std::tuple<int, int, int> talk;
};

TEST_F(TableCoach, ReactionsWhenTheDiscardIsChosen) {
    const ReactionCase cases[] = {
        {3, 3, {15, 1, 1}}, {3, 4, {16, 1, 1}}, {17, 3, {18, 0, 3}}, {17, 5, {19, 0, 3}}};
    for (const ReactionCase& c : cases) {
        host.talk.clear();
        // Seat 1 is the partner of seat 3, whose discard is judged here.
        CTableProbe::SetAdvice(table, 1, 0);
        CTableProbe::SetAdvice(table, 3, c.proposal);
        table.Game().nTurnSeat = 3;
        table.Game().player[3].nChoice = c.choice;
        table.Game().message.nCode = MJMSG_DISCARD_CHOSEN;
        table.DispatchMessage();
        ASSERT_EQ(host.talk.size(), 1u);
        EXPECT_EQ(host.talk[0], c.talk) << c.proposal << " " << c.choice;
        // The reaction uses up the proposal, so it cannot be judged again on a later discard.
        EXPECT_EQ(table.Advice(3), -1);
    }
}

}  // namespace
