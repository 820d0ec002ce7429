// The table's hand loop and messages with a scripted engine, and whole games with the real one.
#include <gtest/gtest.h>

#include <deque>

#include "table_fakes.h"
#include "table_probe.h"

namespace {

class TableFlow : public ::testing::Test {
protected:
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table{&host, &canvas};
    std::deque<int> script;
    int steps = 0;
    void SetUp() override {
        for (auto& p : table.Game().player) {
            CMarjongHai::ClearArray(p.hand, CMarjongPlayer::kHand);
            CMarjongHai::ClearArray(p.river, CMarjongPlayer::kRiver);
            CMarjongHai::ClearArray(p.meld, CMarjongPlayer::kMeld);
        }
        table.SetEngineStep([this](CMarjong& g) {
            ++steps;
            if (script.empty()) return;
            const int code = script.front();
            script.pop_front();
            if (code >= 100) {  // an action message: 100 + action code
                g.message.nCode = MJMSG_ACTION_CPU;
                g.nActionCode = code - 100;
            } else {
                g.message.nCode = code;
            }
        });
        CMajanTableProbe::EnterState(table, MajanState::kHand);
        table.Game().message.nCode = MJMSG_KYOKU_START;
        table.StartHand();
    }
    // Frames until the state leaves the hand (at most n); the largest number of steps in one frame.
    int RunFrames(int n) {
        int most = 0;
        for (int f = 0; f < n && table.State() == MajanState::kHand; ++f) {
            const int before = steps;
            table.OnFrame();
            most = std::max(most, steps - before);
        }
        return most;
    }
};

TEST_F(TableFlow, OneStepAFrameAndNoneWhileTalkWaits) {
    script = {MJMSG_DEAL_DONE, MJMSG_CPU_TURN, MJMSG_DISCARDED, 100 + MJACT_REACH, MJMSG_CPU_TURN, MJMSG_DRAW};
    table.Game().nCurrent = 1;
    host.talk_ready = false;
    int most = 0;
    for (int f = 0; f < 6; ++f) {
        const int before = steps;
        table.OnFrame();
        most = std::max(most, steps - before);
    }
    // Stopped at the riichi talk: the engine is not stepped while the balloons wait.
    EXPECT_EQ(table.Game().message.nCode, MJMSG_ACTION_CPU);
    const int held = steps;
    for (int f = 0; f < 5; ++f) table.OnFrame();
    EXPECT_EQ(steps, held);
    host.talk_ready = true;
    most = std::max(most, RunFrames(20));
    EXPECT_EQ(most, 1);
    EXPECT_EQ(table.State(), MajanState::kHandEnd);
    EXPECT_EQ(table.ResultKind(), 2);
    // Riichi talk: (2, 0, current), then (8, 0, another seat); music entry 1 once.
    ASSERT_EQ(host.talk.size(), 2u);
    EXPECT_EQ(std::get<0>(host.talk[0]), 2);
    EXPECT_EQ(std::get<2>(host.talk[0]), 1);
    EXPECT_EQ(std::get<0>(host.talk[1]), 8);
    EXPECT_NE(std::get<2>(host.talk[1]), 1);
    EXPECT_EQ(host.bgm, std::vector<int>{kTableMusic[1][1]});
}

struct MessageCase {
    int code;
    MajanState state;
    int result_kind;
};

TEST_F(TableFlow, MessagesThatEndTheHand) {
    constexpr MajanState kEnd = MajanState::kHandEnd, kNext = MajanState::kNextKyoku, kHand = MajanState::kHand;
    const MessageCase cases[] = {{MJMSG_DRAW, kEnd, 2}, {MJMSG_SUKAN_ABORT, kEnd, 2}, {MJMSG_TSUMO, kEnd, 0},
                                 {MJMSG_RON, kEnd, 1},  {MJMSG_KYOKU_END, kNext, 2},  {MJMSG_GAME_END, kNext, 2},
                                 {MJMSG_CPU_TURN, kHand, 2}, {MJMSG_DISCARDED, kHand, 2}};
    for (const MessageCase& c : cases) {
        CMajanTableProbe::EnterState(table, MajanState::kHand);
        CTableProbe::SetResultKind(table, 2);
        table.Game().message.nCode = c.code;
        EXPECT_TRUE(table.DispatchMessage()) << c.code;
        EXPECT_EQ(table.State(), c.state) << c.code;
        EXPECT_EQ(table.ResultKind(), c.result_kind) << c.code;
    }
}

struct WaitCase {
    int code;
    int turn_seat;
    bool handled;            // without any input from the player
    std::vector<int> sound;  // sounds of the first dispatch
};

TEST_F(TableFlow, MessagesThatWaitForThePlayerAndFirstDispatchSounds) {
    const WaitCase cases[] = {
        {MJMSG_NONE, 1, true, {}},          {MJMSG_DISCARDED, 2, true, {}},     {MJMSG_CALL_CPU, 3, true, {}},
        {MJMSG_KYOKU_START, 2, true, {16}}, {MJMSG_CPU_TURN, 3, true, {21}},    {MJMSG_HUMAN_TURN, 0, false, {}},
        {MJMSG_RON_CHANCE, 1, false, {35}}, {MJMSG_CALL_HUMAN, 1, false, {}},   {MJMSG_CALL_CHI_HUMAN, 3, false, {}},
        {MJMSG_DISCARD_CHOSEN, 1, true, {}},
    };
    for (const WaitCase& c : cases) {
        CMajanTableProbe::EnterState(table, MajanState::kHand);
        table.Game().message.nCode = c.code;
        table.Game().nTurnSeat = c.turn_seat;
        table.Game().nCurrent = c.code == MJMSG_HUMAN_TURN ? 0 : c.turn_seat;
        CTableProbe::SetFirstDispatch(table, true);
        CMajanTableProbe::GreyButtons(table);
        host.se.clear();
        EXPECT_EQ(table.DispatchMessage(), c.handled) << c.code;
        EXPECT_EQ(host.se, c.sound) << c.code;
        EXPECT_EQ(table.State(), MajanState::kHand) << c.code;
        // Later dispatches of the same message play nothing more.
        CTableProbe::SetFirstDispatch(table, false);
        host.se.clear();
        EXPECT_EQ(table.DispatchMessage(), c.handled) << c.code;
        EXPECT_TRUE(host.se.empty()) << c.code;
    }
}

TEST_F(TableFlow, FirstFrameOfTheOwnTurnShowsItsButtons) {
    // Seat 0 has drawn the tile that completes its hand: the self-drawn win button shows from the
    // turn's first frame, in the place where the ron button shows at other times.
    SetTiles(table.Game().player[0].hand, CMarjongPlayer::kHand,
             {"1m", "2m", "3m", "4m", "5m", "6m", "7m", "8m", "9m", "1p", "1p", "1p", "9p", "9p"});
    for (auto& p : table.Game().player) p.SetOwner(&table.Game());
    table.Game().nCurrent = table.Game().nTurnSeat = 0;
    script = {MJMSG_HUMAN_TURN};
    table.OnFrame();  // the kyoku start, then the step to the own turn
    ASSERT_EQ(table.Game().message.nCode, MJMSG_HUMAN_TURN);
    host.polled.clear();
    table.OnFrame();
    EXPECT_EQ(host.polled, (std::vector<int>{0, 1, 2, 5}));
    EXPECT_TRUE(table.Turn().tsumo_possible);
    EXPECT_EQ(table.ButtonOffset(2), 0) << "the button is available";
    // Once the turn is over, a ron offer shows the ron button again.
    table.Game().message.nCode = MJMSG_RON_CHANCE;
    host.polled.clear();
    table.DrawButtons();
    EXPECT_EQ(host.polled, (std::vector<int>{0, 1, 3, 5}));
}

TEST_F(TableFlow, DealInCountsInPracticalCoaching) {
    table.SetCoaching(true, 0);
    table.Game().message.nCode = MJMSG_RON;
    table.Game().nTurnSeat = 0;
    table.DispatchMessage();
    table.Game().nTurnSeat = 2;
    table.DispatchMessage();
    EXPECT_EQ(table.CoachingCounter(3), 1);
}

struct ActionCase {
    bool pair;
    int action;
    int current, turn;
    std::vector<std::tuple<int, int, int>> talk;  // -1 speaker: drawn at random
    int sound;                                     // -1 none
};

TEST_F(TableFlow, ActionTableSingleAndPair) {
    const ActionCase cases[] = {
        {false, MJACT_AFTER_PON, 1, 3, {{10, 0, 3}}, 38},
        {true, MJACT_AFTER_PON, 1, 3, {}, 38},  // partners: no talk
        {true, MJACT_AFTER_PON, 1, 2, {{10, 1, 2}}, 38},
        {false, MJACT_AFTER_CHI, 2, 1, {{11, 0, 1}}, 39},
        {true, MJACT_AFTER_CHI, 2, 1, {{11, 1, 1}}, 39},
        {false, MJACT_AFTER_ANKAN, 3, 3, {}, 40},
        {false, MJACT_RON, 2, 0, {{6, 0, 2}, {12, 0, 0}}, -1},
        {true, MJACT_RON, 2, 0, {{6, 0, 2}}, -1},
        {false, MJACT_PON, 1, 0, {{4, 0, 1}}, -1},
        {false, MJACT_KAKAN, 1, 0, {{3, 0, 1}}, -1},
        {false, MJACT_CHI, 1, 0, {{5, 0, 1}}, -1},
        {false, MJACT_TSUMO, 1, 1, {{7, 0, 1}, {13, 0, -1}}, -1},
        {true, MJACT_TSUMO, 1, 1, {{7, 0, 1}, {13, 1, -1}}, -1},
        {false, MJACT_NAGASHI, 1, 1, {}, -1},
    };
    for (const ActionCase& c : cases) {
        host.talk.clear();
        host.se.clear();
        CTableProbe::ClearTableLog(table);
        table.SetPairPlay(c.pair);
        table.Game().nActionCode = c.action;
        table.Game().nCurrent = c.current;
        table.Game().nTurnSeat = c.turn;
        table.OnAction();
        ASSERT_EQ(host.talk.size(), c.talk.size()) << c.action << " pair " << c.pair;
        for (size_t i = 0; i < c.talk.size(); ++i) {
            EXPECT_EQ(std::get<0>(host.talk[i]), std::get<0>(c.talk[i]));
            EXPECT_EQ(std::get<1>(host.talk[i]), std::get<1>(c.talk[i]));
            if (std::get<2>(c.talk[i]) >= 0) {
                EXPECT_EQ(std::get<2>(host.talk[i]), std::get<2>(c.talk[i]));
            } else {
                // The random other seat is logged: the seat in single play, the choice in pair play.
                const int s = std::get<2>(host.talk[i]);
                EXPECT_NE(s, c.current);
                ASSERT_EQ(table.TableLog().GetData().size(), 4u);
                const auto& d = table.TableLog().GetData();
                const int logged = d[0] | d[1] << 8 | d[2] << 16 | d[3] << 24;
                if (c.pair) {
                    EXPECT_EQ(s, logged ? (c.current + 3) % 4 : (c.current + 1) % 4);
                } else {
                    EXPECT_EQ(s, logged);
                }
            }
        }
        if (c.sound >= 0) EXPECT_EQ(host.se, std::vector<int>{c.sound}) << c.action;
        else EXPECT_TRUE(host.se.empty()) << c.action;
    }
}

TEST_F(TableFlow, RiichiMusicOncePerKyoku) {
    table.Game().nActionCode = MJACT_REACH;
    table.OnAction();
    table.OnAction();
    EXPECT_EQ(host.bgm.size(), 1u);
    table.StartHand();
    table.OnAction();
    EXPECT_EQ(host.bgm.size(), 2u);
}

// One kyoku from its intro to the next kyoku's intro, the engine scripted after the deal.
TEST(TableKyoku, StatesRunFromTheIntroThroughTheNextKyoku) {
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable table(&host, &canvas);
    table.LetComputerPlaySeat0();
    table.StartGame();
    // Before any kyoku has ended the places are the starting order, one seat in each.
    int seen = 0;
    for (int p : table.Places()) seen |= 1 << p;
    EXPECT_EQ(seen, 0xF);
    std::deque<int> script = {MJMSG_CPU_TURN, MJMSG_DISCARDED, MJMSG_DRAW, MJMSG_KYOKU_END};
    int steps = 0;
    table.SetEngineStep([&](CMarjong& g) {
        ++steps;
        if (!script.empty()) {
            g.message.nCode = script.front();
            script.pop_front();
        }
    });
    std::vector<MajanState> states{table.State()};
    int most = 0;
    for (int f = 0; f < 400 && (script.size() > 0 || table.State() != MajanState::kIntro || states.size() < 3); ++f) {
        const int before = steps;
        table.OnFrame();
        most = std::max(most, steps - before);
        if (table.State() != states.back()) states.push_back(table.State());
    }
    // A draw with tiles left has no pages and the engine has reached the kyoku end, so the results
    // and the next kyoku pass on to the intro in one frame.
    using S = MajanState;
    EXPECT_EQ(states, (std::vector<S>{S::kIntro, S::kDice, S::kPause, S::kHandStart, S::kHand, S::kHandEnd, S::kIntro}));
    EXPECT_EQ(most, 1);
    EXPECT_EQ(table.KyokuCount(), 1);
    EXPECT_FALSE(table.Replay2().GetData().empty());
}

// Whole games with the real engine, seat 0 played by the computer and every page clicked through.
TEST(TableGame, PlaysAWholeGameAndKeepsThePoints) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        FakeHost host;
        host.ticks = seed;
        host.push = host.pull = true;
        RecordingCanvas canvas;
        CMajanTable table(&host, &canvas);
        table.LetComputerPlaySeat0();
        host.ResetInput();
        int kyoku = 0;
        bool kept = true;
        int total = 0;
        table.OnKyokuEnd([&](const CMajanTable& t) {
            ++kyoku;
            int sum = t.Game().nReachSticks * 1000;
            for (const auto& p : t.Game().player) sum += p.nPoint;
            kept = kept && sum == total;
        });
        table.StartGame();
        for (const auto& p : table.Game().player) total += p.nPoint;
        int frames = 0;
        for (; frames < 400000 && !table.IsOver(); ++frames) {
            host.push = host.pull = (frames % 2) == 0;
            canvas.calls.clear();
            table.OnFrame();
        }
        EXPECT_TRUE(table.IsOver()) << seed;
        EXPECT_GE(kyoku, 1) << seed;
        EXPECT_TRUE(kept) << seed;
        EXPECT_FALSE(table.Replay1().GetData().empty());
    }
}

}  // namespace
