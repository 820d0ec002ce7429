// A game played at the playing table with scripted mouse input and fixed ticks, saved in slot
// 20, then played back at the watching table: per kyoku the points, the talk events, the coaching
// states and the rivers, and at the end the match results, must be those of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/replay_data.h"
#include "scenes/table/kansen.h"
#include "scenes/table/kansen_auto.h"
#include "scenes/table/kansen_replay.h"
#include "scenes/table/rule_setup.h"
#include "scenes/table/scene_majan.h"
#include "scenes/table/table_app.h"
#include "scenes/table/table_scene_factory.h"
#include "tests/scenes/story/app_harness.h"
#include "tests/scenes/table/replay_image.h"

namespace {

// Plays whole games by scripted clicks, records each kyoku as it ends, then runs the saved replay
// and compares the two records entry by entry. Snapshot takes the same facts from either table and
// empties the shared talk list, so each record holds only its own kyoku's events. The clock is
// fixed at the case's seed, and Play decides from the table's state and a step number alone. The
// match results are copied before the replay overwrites them, and serve again to check the text of
// the command line's replay.
struct TalkEvent {
    int event, flag, speaker, target;
};

// What a kyoku showed.
struct Kyoku {
    std::vector<int> points;
    std::vector<TalkEvent> talk;
    std::array<int, 4> advice{};
    std::vector<std::vector<int>> rivers;  // tile ids, seat by seat
    bool exhausted = false;
    int tenpai = 0;  // seats in tenpai at an exhaustive draw
};

// Set once per test from the seed and not advanced, so everything that asks for the time gets the
// same value.
uint32_t g_ticks = 0;
uint32_t Ticks() { return g_ticks; }

// A template because the playing and the watching table are different classes; both offer the
// calls used here.
template <class Table>
Kyoku Snapshot(Table& t, std::vector<TalkEvent>& talk) {
    Kyoku k;
    for (int s = 0; s < 4; ++s) {
        k.points.push_back(t.Game().player[s].nPoint);
        k.advice[size_t(s)] = t.Advice(s);
        std::vector<int> river;
        const CMarjongHai* r = t.Game().player[s].river;
        // The river ends at the first end marker, or at the array's size when it is full; the
        // bound is tested before the tile is read.
        for (int i = 0; i < CMarjongPlayer::kRiver && r[i].nId != MJ_ID_END; ++i) river.push_back(r[i].nId);
        k.rivers.push_back(river);
    }
    // The record's list is still empty, so the swap also leaves the caller's list empty for the
    // next kyoku.
    k.talk.swap(talk);
    // Result kind 2 covers abortive draws too; having no tiles left is what marks the exhaustive
    // one.
    k.exhausted = t.ResultKind() == 2 && t.Game().nTilesLeft == 0;
    if (k.exhausted)
        for (CMarjongPlayer& p : t.Game().player) k.tenpai += p.IsTenpai() ? 1 : 0;
    return k;
}

// The game's events and the replay's agree; a computer adviser's proposal carries the proposed
// tile at the watching table where the playing table passes none.
void ExpectSameTalk(const std::vector<TalkEvent>& game, const std::vector<TalkEvent>& replay, size_t kyoku) {
    // Leaves this helper when the lengths differ, since the loop indexes both lists by the game's
    // length.
    ASSERT_EQ(replay.size(), game.size()) << "kyoku " << kyoku;
    for (size_t i = 0; i < game.size(); ++i) {
        const TalkEvent &a = game[i], &b = replay[i];
        EXPECT_EQ(b.event, a.event) << "kyoku " << kyoku << " event " << i;
        EXPECT_EQ(b.flag, a.flag) << "kyoku " << kyoku << " event " << i;
        EXPECT_EQ(b.speaker, a.speaker) << "kyoku " << kyoku << " event " << i;
        // Only where the game recorded -1 may the replay differ, and then only by a value of 4 or
        // more, which cannot be mistaken for a seat number from 0 to 3.
        if ((a.event == 15 || a.event == 17) && a.target == -1)
            EXPECT_TRUE(b.target == -1 || b.target >= 4) << "kyoku " << kyoku << " event " << i;
        else
            EXPECT_EQ(b.target, a.target) << "kyoku " << kyoku << " event " << i;
    }
}

struct GameCase {
    const char* name;
    bool pair;
    // Used both as the rule preset and to derive the rule switches.
    int preset;
    // Becomes the fixed clock value.
    uint32_t seed;
};
// googletest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

class TableReplay : public AppFrames, public testing::WithParamInterface<GameCase> {
protected:
    void SetUp() override {
        // The base class goes first, since the lines below write under its root_.
        AppFrames::SetUp();
        std::filesystem::create_directories(root_ + "common/data/replay");
        // Call buttons with a size, so that a click can hit them.
        PutPicture("pic/button.bmp", 30, 22, 0x406080);
        // All 60 entries name the same picture, so any button number in that range gets a size a
        // click can hit.
        PutList("kelo/interface/cfg/hai_button.txt", std::vector<std::string>(60, "pic/button.bmp"));
        // Computer players 1-3 who call readily, so that the pairs have discards to propose.
        for (int c = 1; c <= 3; ++c) {
            const std::string n = std::to_string(c), folder = "chara/00" + n + "/";
            std::filesystem::create_directories(root_ + folder);
            Put(folder + "id.csv", n + ",t,name" + n + ",0,title,1,s" + n + "," + std::to_string(c + 1) + ",0,0,s" + n +
                                       ",s" + n + ",1,1,1,-1\r\n");
            std::vector<int32_t> file(130, 0);
            file[6] = 50;  // target
            file[7] = 60;  // riichi
            file[8] = 80;  // calls
            file[9] = 50;  // perception
            Put(folder + "s" + n + ".dat", LeWords(file));
        }
        // Set before the test body starts the application, so the game sees the seed from its
        // first use of the clock.
        g_ticks = GetParam().seed;
        CMarjong::SetTickSource(Ticks);
    }
    void TearDown() override {
        // The source is static and would otherwise stay in place for tests that run later in the
        // same process.
        CMarjong::SetTickSource(nullptr);
        AppFrames::TearDown();
    }

    template <class Scene>
    Scene* Current() {
        // Gives null when another kind of scene is current, which is how the loops below notice
        // that the table has been left.
        return dynamic_cast<Scene*>(app_->GetSceneControl()->GetScene().Get());
    }
    void ClickAt(int x, int y) {
        MouseTo(x, y);
        Click();
        // The frame is what lets the scene act on the click.
        Frame();
    }
    // Ten pixels in from the corner lies inside the 30 by 22 button picture.
    void ClickButton(int i) { ClickAt(CSceneMajan::kButtons[i].x + 10, CSceneMajan::kButtons[i].y + 10); }
    // Seat 0's hand tile i on the own turn (the drawn tile stands apart) or on an offer.
    void ClickTile(const CMajanTable& t, int i, bool own_turn) {
        const int n = t.Game().player[0].hand[0].Count();
        // On the own turn with 14 tiles the last one is clicked at 20 * 14 + 138 = 418, within the
        // drawn tile set apart. On an offer with 13 tiles the last is simply the next in the row,
        // at 128 + 240 + 10 = 378.
        ClickAt(own_turn && i == n - 1 ? 20 * n + 138 : 128 + 20 * i + 10, 418);
    }

    // One decision of the player: the own turn, offers, advice to seat 2, or a click beside the
    // table that moves balloons and result pages on.
    void Play(CMajanTable& t, int step) {
        const CMarjongPlayer& me = t.Game().player[0];
        const int m = t.Game().message.nCode;
        // Decisions are made only while the table is waiting for one; at other times the step
        // falls through to the clicks beside the table at the end.
        const bool waiting = t.State() == MajanState::kHand && t.Step() == HandStep::kDispatch && t.DispatchPending();
        const int n = me.hand[0].Count();
        if (waiting && m == MJMSG_HUMAN_TURN) {
            const int river = me.RiverLength();
            // Not pressed again once the mode is on.
            if (t.Turn().tsumo_possible && !t.Turn().tsumo_mode) return ClickButton(2);
            // Tested before the riichi button, so the step after the press picks a flagged tile
            // and does not press the button a second time.
            if (t.Turn().reach_mode) {
                for (int i = 0; i < n && i < 14; ++i)
                    if (me.tenpai.abReachOk[i]) return ClickTile(t, i, true);
            }
            if (t.Turn().reach_possible && !me.reach.bReach) return ClickButton(1);
            // The player offers advice only in kyoku with an odd count, after two discards, and
            // while neither partner has an advice state yet.
            if (t.PairPlay() && t.Advice(0) == -1 && t.Advice(2) == -1 && t.KyokuCount() % 2 == 1 && river >= 2)
                return ClickButton(4);
            // Pressed only while the toggle is off, so a later step does not switch it back.
            if (t.PairPlay() && t.Advice(0) == 0 && !t.PairCoaching().advice_toggle) return ClickButton(7);
            if (t.PairCoaching().proposal_shown && !me.reach.bReach && river % 2 == 0) {
                // Proposals of 14 and more name a tile with 14 added: 16 stands for tile 2.
                const int p = t.PairCoaching().proposal < 14 ? t.PairCoaching().proposal : t.PairCoaching().proposal - 14;
                if (p >= 0 && p < n) return ClickTile(t, p, true);
            }
            // The fallback is the drawn tile, which a player in riichi may discard too, so the
            // turn always has a move.
            return ClickTile(t, n - 1, true);
        }
        if (waiting && m == MJMSG_RON_CHANCE) return ClickButton(3);
        // Takes the first pon on every third step. Otherwise the step goes on to the end, where an
        // even step clicks beside the hand and passes.
        if (waiting && m == MJMSG_CALL_HUMAN && me.ponChiKan.bPon && step % 3 == 0)
            return ClickTile(t, me.ponChiKan.anPon[0][0], false);
        if (waiting && t.PairCoaching().advising) {
            const int k = t.Game().player[2].hand[0].Count();
            if (step % 4 == 0) return ClickAt(600, 200);
            // Walks along the partner's tiles as the step number grows. The lower bound of 1
            // avoids a division by zero when the hand is empty.
            return ClickAt(84 + 20 * (step % std::max(k, 1)) + 10, 84);
        }
        // Clicks only on even steps; odd ones run a frame with the mouse moved away and no click.
        if (step % 2 == 0) {
            ClickAt(600, 200);
            return;
        }
        MouseTo(600, 200);
        Frame();
    }

    // Filled by the talk callback and emptied by Snapshot, first for the game and then for the
    // replay.
    std::vector<TalkEvent> talk_;
};

TEST_P(TableReplay, TheReplayShowsWhatTheGameShowed) {
    const GameCase& c = GetParam();
    CApp& app = Start();
    TableSceneOptions options;
    // The scenes get the same fixed clock as the engine.
    options.ticks = Ticks;
    options.on_talk = [this](int e, int f, int s, int t) { talk_.push_back({e, f, s, t}); };
    CTableSceneFactory::Install(app, std::move(options));
    CSystemFlag* sys = app.GetSystemFlag();
    sys->rule_preset = c.preset;
    sys->rule_switches = PresetSwitches(c.preset);
    for (int s = 0; s < 4; ++s) {
        _tagSeat& seat = sys->seats[s];
        // Starts from default values, so nothing from earlier use of the seat stays behind.
        seat = _tagSeat();
        seat.used = 1;
        seat.chara = s;
        seat.variant = s & 1;
        seat.seat_no = s;
        seat.entrant = 10 + s;
        if (c.pair) {
            seat.pair = 1;
            // The partner sits opposite: seats 0 and 2, and seats 1 and 3, since (3 + 2) & 3 is 1.
            seat.partner = (s + 2) & 3;
        }
    }
    Words()[0] = c.pair ? 1 : 0;
    Words()[2] = 0;
    app.GetSceneControl()->JumpScene(SCENE_MAJAN);
    Frame();
    CSceneMajan* majan = Current<CSceneMajan>();
    ASSERT_NE(majan, nullptr);
    CMajanTable* t = majan->GetTable();
    std::vector<Kyoku> game;
    t->OnKyokuEnd([&](const CMajanTable& table) {
        game.push_back(Snapshot(const_cast<CMajanTable&>(table), talk_));
    });
    // Drops events from before this point. The replay does the same after its first frame, so both
    // first records start alike.
    talk_.clear();
    int offers = 0, proposals = 0, asked = 0;
    // The step limit keeps a stuck game from hanging the test. Once the scene has changed, the old
    // pointer is only compared and no longer followed.
    for (int step = 0; step < 400000 && Current<CSceneMajan>() == majan; ++step) {
        // Counts steps during which a proposal is shown, not separate proposals; the check below
        // only needs one.
        if (t->State() == MajanState::kHand && t->Game().message.nCode == MJMSG_HUMAN_TURN &&
            t->PairCoaching().proposal_shown)
            ++proposals;
        Play(*t, step);
    }
    ASSERT_NE(Current<CSceneMajan>(), majan) << "the game did not end";
    for (const Kyoku& k : game)
        for (const TalkEvent& e : k.talk) {
            offers += e.event == 14 ? 1 : 0;
            // A subset of the offers: those where seat 0 is the speaker.
            asked += e.event == 14 && e.speaker == 0 ? 1 : 0;
        }
    ASSERT_GE(game.size(), 4u);
    if (c.pair) {
        EXPECT_GT(offers, 0) << "the pairs offered advice";
        EXPECT_GT(asked, 0) << "the player offered advice";
        EXPECT_GT(proposals, 0) << "the partner proposed discards to the player";
    }
    if (c.preset == 1) {
        // With no seat or all four in tenpai nobody would pay anyway, so only one to three can
        // tell this rule from the usual one.
        const bool unpaid = std::any_of(game.begin(), game.end(),
                                        [](const Kyoku& k) { return k.exhausted && k.tenpai >= 1 && k.tenpai <= 3; });
        EXPECT_TRUE(unpaid) << "the game has an exhaustive draw that tenpai payments would have changed";
    }
    _tagSeatResult results[4];
    // Copied now, because the results are reset before the replay and then filled by it.
    for (int s = 0; s < 4; ++s) results[s] = sys->results[s];
    ASSERT_TRUE(std::filesystem::exists(root_ + CReplayData::GetSlotFileName(CReplayData::kLastGameSlot)));

    // The replay, frame by frame, from slot 20.
    for (_tagSeatResult& r : sys->results) r = _tagSeatResult();
    talk_.clear();
    // Stays 0 even after the pair game, so the pairing is not passed to the replay through this
    // word.
    Words()[0] = 0;
    Words()[2] = CSceneKansen::kReplayMode;
    Words()[4] = CReplayData::kLastGameSlot;
    app.GetSceneControl()->JumpScene(SCENE_KANSEN);
    Frame();
    CSceneKansen* kansen = Current<CSceneKansen>();
    ASSERT_NE(kansen, nullptr);
    ASSERT_TRUE(kansen->IsReplay());
    CKansenTable* w = kansen->GetTable();
    std::vector<Kyoku> replay;
    bool damaged = false;
    w->OnKyokuEnd([&](const CKansenTable& table) {
        replay.push_back(Snapshot(const_cast<CKansenTable&>(table), talk_));
        // Gathered over all kyoku, so damage seen at any one of them is kept; the table may have
        // no replay to ask.
        damaged = damaged || (table.PlayedReplay() && table.PlayedReplay()->IsDamaged());
    });
    talk_.clear();
    // No decisions here: clicks beside the table alternate with bare frames to move the pages on.
    for (int step = 0; step < 400000 && Current<CSceneKansen>() == kansen; ++step) {
        if (step % 2 == 0) {
            ClickAt(600, 200);
        } else {
            Frame();
        }
    }
    ASSERT_NE(Current<CSceneKansen>(), kansen) << "the replay did not end";
    EXPECT_FALSE(damaged) << "every value of the table log was taken";
    // Ends the test on a different count, as the loop indexes the replay by the game's kyoku.
    ASSERT_EQ(replay.size(), game.size());
    for (size_t k = 0; k < game.size(); ++k) {
        EXPECT_EQ(replay[k].points, game[k].points) << "kyoku " << k;
        ExpectSameTalk(game[k].talk, replay[k].talk, k);
        EXPECT_EQ(replay[k].advice, game[k].advice) << "kyoku " << k;
        EXPECT_EQ(replay[k].rivers, game[k].rivers) << "kyoku " << k;
    }
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(sys->results[s].chara, results[s].chara) << s;
        EXPECT_EQ(sys->results[s].variant, results[s].variant) << s;
        EXPECT_EQ(sys->results[s].points, results[s].points) << s;
        EXPECT_EQ(sys->results[s].start_points, results[s].start_points) << s;
        // The results were reset before the replay, so an entrant still at its default shows that
        // the replay did not write it.
        EXPECT_EQ(sys->results[s].entrant, _tagSeatResult().entrant) << "entrant numbers are left as they were";
    }

    // The command line's unseen replay prints the same final points.
    std::string args[] = {"table", "replay", "20", "--fast"};
    // The command takes writable strings, so the pointers refer to the buffers of args, which must
    // outlive the call.
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data()};
    testing::internal::CaptureStdout();
    EXPECT_EQ(KansenReplayCommand(4, argv), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // Takes the last such line, where the final points stand.
    const std::string last = out.substr(out.rfind("final:"));
    // The space after the points is part of the match, so 2500 is not found inside 25000.
    for (int s = 0; s < 4; ++s)
        EXPECT_NE(last.find("seat " + std::to_string(s) + " " + std::to_string(results[s].points) + " "),
                  std::string::npos)
            << last;
}

// The seeds matter: the pair game must bring offers and proposals, and the last case a draw with
// one to three seats in tenpai. After a change to the play script or the engine, a seed may no
// longer do so.
const GameCase kGames[] = {
    {"SinglePlay", false, 0, 11},
    {"PairPlay", true, 0, 5},
    {"NoTenpaiPayments", false, 1, 13},
};

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Games, TableReplay, testing::ValuesIn(kGames),
                         [](const testing::TestParamInfo<GameCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The command line's replay in the (headless) window: it ends when the table returns.
class ReplayCommand : public AppTree {
protected:
    // Runs without --fast, so the replay goes through the window, and hands back the printed text
    // along with the return code.
    int Run(const std::string& what, std::string* out) {
        std::string args[] = {"table", "replay", what};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data()};
        testing::internal::CaptureStdout();
        const int rc = KansenReplayCommand(3, argv);
        *out = testing::internal::GetCapturedStdout();
        return rc;
    }
};

TEST_F(ReplayCommand, AWindowedReplayEndsWithTheReplay) {
    // A replay whose records are gone ends at once, from a slot and from a file outside the tree.
    CArchiveStream s1, s2;
    // Four empty seats and two streams with nothing written to them make a replay without records.
    const ReplaySeatBytes seats[4] = {{}, {}, {}, {}};
    const auto image = ReplayImage(seats, s1, s2);
    const std::string bytes(image.begin(), image.end());
    PutBytes(CReplayData::GetSlotFileName(6), bytes);
    const std::filesystem::path outside =
        std::filesystem::temp_directory_path() /
        ("nupira-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".dat");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream(outside, std::ios::binary | std::ios::trunc) << bytes;
    // The same bytes are named once by slot number and once by path.
    for (const std::string& what : {std::string("6"), outside.string()}) {
        std::string out;
        EXPECT_EQ(Run(what, &out), 0) << what;
        // The search is held to position 0, so the output must begin with this text.
        EXPECT_EQ(out.rfind("final: seat 0 ", 0), 0u) << what << ": " << out;
    }
    std::filesystem::remove(outside);
}

}  // namespace
