/*
 * Plays whole games on CKansenTable with a fake host and canvas, live, recorded and replayed, and
 * checks what the watcher would see. Watch ties the pieces together: it seats four players, calls
 * OnFrame until the game is over and keeps the points and talk of each kyoku. Replays are tested
 * by recording a game, packing its two streams into a file image and demanding that the replay
 * shows the same kyoku. Other tests push the table straight into a state through the probe classes
 * and then step single frames.
 */
#include "scenes/table/kansen_table.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "scenes/table/kansen_replay.h"
#include "tests/scenes/table/table_probe.h"
#include "tests/scenes/table/replay_image.h"

namespace {

using TalkEvent = std::tuple<int, int, int>;  // event, flag, speaker

// Talk passes through two stages: PushTalk queues an event, UpdateTalk turns the oldest one into
// the standing balloon, and PopFinished removes it. IsTalkFinished means that no balloon stands,
// even if events are still queued. The talk list keeps the whole history after the queue is
// drained.
class FakeHost : public ITableHost {
public:
    void PlaySE(int n) override { sounds.push_back(n); }
    bool IsSEPlaying(int) override { return endless_sound; }
    void StopSE(int) override {}
    void ReleaseSE() override { ++releases; }
    void PlayBGM(int n) override { music.push_back(n); }
    void StopBGM() override {}
    // A click every other frame of Watch::Run unless switched off.
    bool IsPushL() override { return push || (auto_click && frame % 2 == 0); }
    bool IsPullL() override { return push || (auto_click && frame % 2 == 0); }
    bool PollButton(int i, int) override { return click == i; }
    void AskSkip() override { ++asked; }
    void PushTalk(int e, int f, int s, int target) override {
        queue.push_back({e, f, s});
        talk.push_back({e, f, s});
        targets.push_back(target);
    }
    void UpdateTalk() override {
        if (queue.empty()) return;
        queue.pop_front();
        balloon = true;
    }
    bool IsTalkQueueEmpty() override { return queue.empty(); }
    bool IsTalkFinished() override { return !balloon; }
    void PopFinished() override { balloon = false; }
    void DrawTalk() override { ++talk_draws; }
    void SeedTalk(uint32_t s) override { seeds.push_back(s); }
    // Each call returns a new value, but hosts start from the same 1000 and so give the same
    // series: 8919, 16838 and so on.
    uint32_t Ticks() override { return ticks += 7919; }

    std::vector<int> sounds, music;
    std::deque<TalkEvent> queue;
    std::vector<TalkEvent> talk;
    std::vector<int> targets;
    std::vector<uint32_t> seeds;
    bool balloon = false, push = false, auto_click = true, endless_sound = false;
    int frame = 0;
    int click = -1, asked = 0, releases = 0, talk_draws = 0;
    uint32_t ticks = 1000;
};

class NullCanvas : public ITableCanvas {
public:
    void Draw(int, int, int, int) override { ++draws; }
    void DrawOpaque(int, int, int, int) override { ++draws; }
    void DrawShadow(int, int, int, int) override { ++draws; }
    int Width(int, int) override { return 18; }
    void DrawFace(int, int, int, int) override { ++draws; }
    void DrawTablePicture() override { ++draws; }
    int draws = 0;
};

// Together with the fake host's fixed series this keeps runs repeatable, which the test demanding
// an exhaustive draw in the recorded game depends on.
uint32_t FixedTicks() { return 424242; }

// What a game showed per kyoku: the points after it and the talk events during it.
struct Kyoku {
    std::vector<int> points;
    std::vector<TalkEvent> talk;
    bool exhausted = false;  // ended by an exhaustive draw
    bool operator==(const Kyoku&) const = default;
};

// The table is given pointers to host and canvas, so it is declared after them and destroyed
// first. Its callback captures this, so a Watch must stay where it was built.
struct Watch {
    FakeHost host;
    NullCanvas canvas;
    CKansenTable table{&host, &canvas};
    std::vector<Kyoku> kyoku;
    int32_t words[256] = {};
    size_t talk_seen = 0;

    explicit Watch(bool pair = false) {
        CMarjong::SetTickSource(FixedTicks);
        table.SetPairPlay(pair);
        // Seat 0 gets character 0 and the others 11 to 13, while entrants run from 5 to 8, so a
        // mix-up of seat, character and entrant numbers can show in the results.
        for (int s = 0; s < 4; ++s) {
            CTableProbe::Seat(table, s).chara = s == 0 ? 0 : 10 + s;
            CTableProbe::Seat(table, s).variant = s;
            CTableProbe::Seat(table, s).entrant = 5 + s;
        }
        table.OnKyokuEnd([this](const CKansenTable& t) {
            Kyoku k;
            for (int s = 0; s < 4; ++s) k.points.push_back(t.Game().player[s].nPoint);
            k.talk.assign(host.talk.begin() + long(talk_seen), host.talk.end());
            talk_seen = host.talk.size();
            // Kind 2 covers both sorts of draw; an empty wall tells the exhaustive one from an
            // abortive one.
            k.exhausted = t.ResultKind() == 2 && t.Game().nTilesLeft == 0;
            kyoku.push_back(k);
        });
    }
    // The source is shared by every Watch, so one destroyed early would take it from another still
    // playing.
    ~Watch() { CMarjong::SetTickSource(nullptr); }
    // Frames until the game is over (-1: not within `limit`).
    int Run(int limit = 400000) {
        for (int f = 1; f <= limit; ++f) {
            // Drives the automatic clicks, which fall on even frames. Tests that call OnFrame
            // themselves leave frame at 0, so for them the mouse clicks in each frame while
            // auto_click is on.
            host.frame = f;
            table.OnFrame(words);
            if (table.IsOver()) return f;
        }
        return -1;
    }
};

// A riichi stick on the table stands for 1000 points taken from a player, so with it counted the
// sum must equal four times the starting points once a game is settled.
int Total(const CKansenTable& t) {
    int sum = t.Game().nReachSticks * 1000;
    for (const CMarjongPlayer& p : t.Game().player) sum += p.nPoint;
    return sum;
}

TEST(KansenTable, LiveMatchPlaysToItsEndKeepingEntrantNumbers) {
    Watch w;
    w.table.StartGame();
    int seen = 0;  // the starting order: one seat in each place
    // Sets one bit per place; 0xF needs each of 0 to 3 exactly once, since a repeat would leave a
    // bit clear.
    for (int p : w.table.Places()) seen |= 1 << p;
    EXPECT_EQ(seen, 0xF);
    ASSERT_GT(w.Run(), 0);
    EXPECT_GE(w.kyoku.size(), 4u);
    EXPECT_EQ(Total(w.table), 4 * w.table.StartPoints());
    _tagSeatResult results[4];
    // Numbers unlike the seats' own entrants 5 to 8, to show that StoreResults leaves the field
    // alone.
    for (int s = 0; s < 4; ++s) results[s].entrant = 40 + s;
    w.table.StoreResults(results);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(results[s].entrant, 40 + s);
        EXPECT_EQ(results[s].chara, w.table.Seat(s).chara);
        EXPECT_EQ(results[s].variant, s);
        EXPECT_EQ(results[s].points, w.table.Game().player[s].nPoint);
        EXPECT_EQ(results[s].start_points, w.table.StartPoints());
    }
    EXPECT_GT(w.canvas.draws, 0);
    EXPECT_EQ(w.host.sounds.front(), 43);
}

// Word 0 is the answer to the question AskSkip raises. The table reads it in the frames that
// follow and clears it once it has acted on a 1.
TEST(KansenTable, SkipAnsweredYesPlaysTheRestInOneFrame) {
    Watch w;
    w.table.StartGame();
    for (int f = 0; f < 50; ++f) w.table.OnFrame(w.words);
    // The skip button asks; a no (word 0 stays 0) changes nothing.
    w.host.click = CKansenControls::kSkip;
    w.table.OnFrame(w.words);
    w.host.click = -1;
    EXPECT_EQ(w.host.asked, 1);
    w.table.OnFrame(w.words);
    EXPECT_FALSE(w.table.IsOver());
    EXPECT_FALSE(w.table.Controls().IsOn(CKansenControls::kSkip));
    // Yes: the whole rest of the game in one frame, without drawing or sounds.
    const int draws = w.canvas.draws;
    const size_t sounds = w.host.sounds.size();
    w.words[0] = 1;
    w.table.OnFrame(w.words);
    EXPECT_TRUE(w.table.IsOver());
    EXPECT_EQ(w.words[0], 0);
    EXPECT_EQ(w.canvas.draws, draws);
    EXPECT_EQ(w.host.sounds.size(), sounds);
    EXPECT_EQ(w.host.releases, 1);
    EXPECT_EQ(Total(w.table), 4 * w.table.StartPoints());
}

TEST(KansenTable, PauseFreezesTheGameWhileAClickStillAdvancesBalloons) {
    Watch w;
    w.table.StartGame();
    // Into the hand, with a balloon standing.
    for (int f = 0; f < 2000 && w.table.State() != KansenState::kHand; ++f) w.table.OnFrame(w.words);
    ASSERT_EQ(w.table.State(), KansenState::kHand);
    w.host.click = CKansenControls::kPause;
    w.table.OnFrame(w.words);
    w.host.click = -1;
    ASSERT_TRUE(w.table.Controls().IsPaused());
    CMarjong& g = w.table.Game();
    const int tiles = g.nTilesLeft, message = g.message.nCode;
    // Clicks arrive in each of these frames, since auto_click is still on, and yet neither the
    // wall nor the message moves.
    for (int f = 0; f < 300; ++f) w.table.OnFrame(w.words);
    EXPECT_EQ(g.nTilesLeft, tiles);
    EXPECT_EQ(g.message.nCode, message);
    // A balloon pushed now is clicked away although the game stands.
    w.host.auto_click = false;
    w.host.PushTalk(1, 0, 1, -1);
    w.host.UpdateTalk();
    CTableProbe::SetHandStep(w.table, HandStep::kTalk);
    w.table.OnFrame(w.words);
    EXPECT_FALSE(w.host.IsTalkFinished()) << "the balloon stands without a click";
    w.host.push = true;
    w.table.OnFrame(w.words);
    w.host.push = false;
    EXPECT_TRUE(w.host.IsTalkFinished());
    EXPECT_EQ(g.nTilesLeft, tiles);
    // Unpaused, the game goes on.
    w.host.click = CKansenControls::kPause;
    w.table.OnFrame(w.words);
    w.host.click = -1;
    // auto_click is still off, so the wall must shrink without any click.
    for (int f = 0; f < 300; ++f) w.table.OnFrame(w.words);
    EXPECT_NE(g.nTilesLeft, tiles);
}

TEST(KansenTable, ASoundThatNeverEndsHoldsTheTableOnlyAWhile) {
    // An output that never plays its sounds to the end: the intro, the hand end and the result
    // pages still go on.
    Watch w;
    w.host.endless_sound = true;
    w.table.StartGame();
    // A wait without an end would run into Run's frame limit and return -1.
    ASSERT_GT(w.Run(), 0);
    EXPECT_GE(w.kyoku.size(), 4u);
}

TEST(KansenTable, FastSpeedMakesMessagesAndBalloonsWaitOneFrame) {
    Watch slow, fast;
    slow.table.StartGame();
    fast.table.StartGame();
    fast.host.click = CKansenControls::kFast;
    fast.table.OnFrame(fast.words);
    fast.host.click = -1;
    ASSERT_TRUE(fast.table.Controls().IsFastSpeed());
    EXPECT_EQ(fast.table.Controls().GetTalkDelay().end, 1);
    const int slow_frames = slow.Run(), fast_frames = fast.Run();
    ASSERT_GT(slow_frames, 0);
    ASSERT_GT(fast_frames, 0);
    EXPECT_LT(fast_frames * 2, slow_frames);
}

// Records a live game as the playing table does, then replays it from the file's bytes.
void RecordAndReplay(bool pair, bool tenpai_payment) {
    Watch rec(pair);
    rec.table.RecordGame();
    CTableProbe::SetTenpaiPayment(rec.table, tenpai_payment);
    // The value depends on the argument order: (1, 2) gives 42 and (2, 1) gives 51. The replaying
    // table gets no such function, yet its talk must match the recorded game's.
    rec.table.SetCompatibility([](int a, int b) { return 30 + 10 * a + b; });
    rec.table.StartGame();
    ASSERT_GT(rec.Run(), 0);

    bool exhausted = false, offered = false;
    for (const Kyoku& k : rec.kyoku) {
        exhausted = exhausted || k.exhausted;
        for (const TalkEvent& e : k.talk) offered = offered || std::get<0>(e) == 14;
    }
    // Without an exhaustive draw no tenpai payment would occur, and comparing the points would say
    // nothing about that setting.
    EXPECT_TRUE(exhausted) << "the recorded game has an exhaustive draw";
    EXPECT_EQ(offered, pair) << "pair coaching talks in pair play only";
    ReplaySeatBytes seats[4];
    // In pair play partners sit opposite, (s + 2) & 3 giving 2, 3, 0, 1; otherwise the partner is
    // -1.
    for (int s = 0; s < 4; ++s) seats[s] = {"P", 1 + s, rec.table.Seat(s).chara, s, pair ? (s + 2) & 3 : -1, pair};
    const auto image = ReplayImage(seats, rec.table.Replay1(), rec.table.Replay2(), pair, tenpai_payment ? 1 : 2);
    CKansenReplay file;
    ASSERT_TRUE(file.LoadImage(image.data(), image.size()));

    // Starts as single play, so pair play has to come from the file.
    Watch play(false);
    play.table.PlayReplay(&file);
    CTableProbe::SetTenpaiPayment(play.table, !tenpai_payment);  // the watching table's own default does not count
    play.table.StartGame();
    EXPECT_EQ(play.table.PairPlay(), pair);
    ASSERT_GT(play.Run(), 0);
    EXPECT_FALSE(file.IsDamaged());
    ASSERT_EQ(play.kyoku.size(), rec.kyoku.size());
    for (size_t k = 0; k < rec.kyoku.size(); ++k) {
        EXPECT_EQ(play.kyoku[k].points, rec.kyoku[k].points) << "kyoku " << k;
        EXPECT_EQ(play.kyoku[k].talk, rec.kyoku[k].talk) << "kyoku " << k;
    }
    EXPECT_EQ(play.host.seeds, rec.host.seeds);
    _tagSeatResult a[4], b[4];
    rec.table.StoreResults(a);
    play.table.SetUpSeat(0, rec.table.Seat(0));
    for (int s = 0; s < 4; ++s) play.table.SetUpSeat(s, rec.table.Seat(s));
    play.table.StoreResults(b);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(a[s].points, b[s].points);
        EXPECT_EQ(a[s].start_points, b[s].start_points);
    }
}

TEST(KansenTable, ReplayOfASinglePlayGame) { RecordAndReplay(false, true); }
TEST(KansenTable, ReplayOfAPairPlayGame) { RecordAndReplay(true, true); }
// Byte 2 in the file turns payments off while the replaying table is set to pay. Had its own
// setting counted, points would differ after the first exhaustive draw with one to three seats
// tenpai.
TEST(KansenTable, ReplayWithoutTenpaiPaymentsPaysAsRecorded) { RecordAndReplay(false, false); }

// Both streams are empty but the image is well formed, so loading succeeds. The table is over in
// frame 1, before any kyoku could be reported.
TEST(KansenTable, ReplayWhoseRecordsAreGoneEndsAtOnce) {
    CArchiveStream s1, s2;
    const ReplaySeatBytes seats[4] = {{}, {}, {}, {}};
    const auto image = ReplayImage(seats, s1, s2);
    CKansenReplay file;
    ASSERT_TRUE(file.LoadImage(image.data(), image.size()));
    Watch play;
    play.table.PlayReplay(&file);
    play.table.StartGame();
    EXPECT_EQ(play.Run(10), 1);
    EXPECT_TRUE(play.kyoku.empty());
}

}  // namespace

namespace {

TEST(KansenTable, HostileTableLogPlaysWithRefusedValues) {
    Watch rec(true);
    rec.table.RecordGame();
    rec.table.StartGame();
    ASSERT_GT(rec.Run(), 0);
    // The same action logs with table logs of speaker 7, p = 99 and character-sized values.
    CArchiveStream s2;
    CArchiveStream real = rec.table.Replay2();
    real.SetStoring(false);
    real.SetPosition(0);
    // Walks the log record by record, so the new log gets one record per kyoku and still pairs
    // with the action log. An error ends the loop, as the position might then stop advancing.
    while (size_t(real.GetPosition()) < real.GetData().size() && !real.IsError()) {
        CArchiveStream r;
        real.SerializeStream(r);
        std::vector<uint8_t> bytes = {1, 2, 3, 4};
        // Four seed bytes, then groups of 16 until the record is at least 64 bytes longer than the
        // real one, so that reads meet refused values rather than the end of the record.
        while (bytes.size() < r.GetData().size() + 64)
            for (uint8_t x : Int32s({7, 99, 600, -3})) bytes.push_back(x);
        AppendRecord(s2, bytes);
    }
    ReplaySeatBytes seats[4] = {{"A", 0, 1, 0, 2, 1}, {"B", 101, 2, 1, 3, 1}, {"C", 1, 3, 2, 0, 1}, {"D", 1, 4, 3, 1, 1}};
    const auto image = ReplayImage(seats, rec.table.Replay1(), s2, true);
    CKansenReplay file;
    ASSERT_TRUE(file.LoadImage(image.data(), image.size()));
    EXPECT_EQ(file.GetSeat(0).face_set, 1);
    EXPECT_EQ(file.GetSeat(1).face_set, 100);
    Watch play;
    play.table.PlayReplay(&file);
    play.table.StartGame();
    ASSERT_GT(play.Run(), 0);
    EXPECT_TRUE(file.IsDamaged());
    for (const TalkEvent& e : play.host.talk) {
        EXPECT_GE(std::get<2>(e), 0);
        EXPECT_LE(std::get<2>(e), 3);
    }
    for (int t : play.host.targets) EXPECT_TRUE(t == -1 || (t >= 5 && t <= 4 + 34)) << t;
}

}  // namespace

namespace {

TEST(KansenTable, PointPageCountsOnAClickAndAppliesWhenLeft) {
    Watch w;
    w.host.auto_click = false;
    w.table.StartGame();
    CMarjong& g = w.table.Game();
    // A self-drawn win of seat 1 with a riichi stick on the table, the kyoku settled.
    const int before[4] = {g.player[0].nPoint, g.player[1].nPoint, g.player[2].nPoint, g.player[3].nPoint};
    // The four changes sum to zero. The stick's 1000 points come separately through anDeposit, so
    // seat 1 gains 8000 in total.
    const int score[4] = {-2000, 7000, -2000, -3000};
    for (int s = 0; s < 4; ++s) {
        g.anScore[s] = score[s];
        g.anDeposit[s] = s == 1 ? 1000 : 0;
    }
    g.nReachSticks = 1;
    g.message.nCode = MJMSG_KYOKU_END;
    CTableProbe::SetResultKind(w.table, 0);
    CKansenTableProbe::EnterState(w.table, KansenState::kHandEnd);
    CTableProbe::EnterSubState(w.table, kSubFirst);
    for (int f = 0; f < 40 && w.table.State() == KansenState::kHandEnd; ++f) w.table.OnFrame(w.words);
    ASSERT_EQ(w.table.State(), KansenState::kResults);
    for (int f = 0; f < 100; ++f) w.table.OnFrame(w.words);
    EXPECT_EQ(w.table.State(), KansenState::kResults) << "the win page waits for the watcher";
    EXPECT_TRUE(w.table.OnWinPage());
    EXPECT_EQ(w.table.Page(), 1);
    w.host.push = true;
    w.table.OnFrame(w.words);
    w.host.push = false;
    EXPECT_FALSE(w.table.OnWinPage());
    for (int f = 0; f < 100; ++f) w.table.OnFrame(w.words);
    EXPECT_EQ(w.table.State(), KansenState::kResults) << "the point page waits too";
    EXPECT_EQ(w.table.Places()[1], 1) << "the order before the hand while the count waits";
    EXPECT_TRUE(w.table.CountPending());
    // The first click starts the count and, the count running, only speeds it up.
    w.host.push = true;
    w.table.OnFrame(w.words);
    w.host.push = false;
    EXPECT_FALSE(w.table.CountPending());
    EXPECT_EQ(w.table.State(), KansenState::kResults);
    EXPECT_EQ(w.table.CountStep(), 1000);
    EXPECT_EQ(g.nReachSticks, 1);
    // 8000 points at 1000 a step take 8 steps, well within 20 frames.
    for (int f = 0; f < 20; ++f) w.table.OnFrame(w.words);
    EXPECT_EQ(w.table.ShownPoints(1), before[1] + 8000);
    // The change shown is what remains to be counted; at 0 the points shown are final.
    EXPECT_EQ(w.table.ShownChange(1), 0);
    EXPECT_EQ(g.player[1].nPoint, before[1]) << "not applied before the page is left";
    EXPECT_EQ(w.table.Places()[1], 0) << "the label follows the points shown once the count ends";
    w.host.push = true;
    w.table.OnFrame(w.words);
    w.host.push = false;
    EXPECT_EQ(w.table.State(), KansenState::kNextKyoku);
    // The players together gain 1000, exactly the stick that leaves the table, so the total is
    // kept.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(g.player[s].nPoint, before[s] + score[s] + (s == 1 ? 1000 : 0));
    EXPECT_EQ(g.nReachSticks, 0);
    EXPECT_EQ(w.table.Places()[1], 0);
}

// A canvas that keeps the large tiles of the win page's hand row (y 236).
class HandRowCanvas : public NullCanvas {
public:
    void Draw(int set, int picture, int x, int y) override {
        if (set == TSET_HAI && y == 236) row.emplace_back(picture, x);
    }
    std::vector<std::pair<int, int>> row;
};

CMarjongHai Tile(int kind) {
    CMarjongHai h;
    h.SetKind(kind);
    return h;
}

TEST(KansenTable, WinPageShowsTheCalledMeldsAfterTheHand) {
    FakeHost host;
    host.auto_click = false;
    HandRowCanvas canvas;
    // No Watch fixes the ticks here, so the test overwrites the winner's hand and melds instead of
    // relying on the deal.
    CKansenTable table(&host, &canvas);
    table.StartGame();
    CMarjong& g = table.Game();
    // Seat 2 wins by ron with four tiles in hand, a pon of 5p and a chi of 1-2-3s.
    CMarjongPlayer& w = g.player[2];
    // Emptied over their full length first, or dealt tiles could remain behind the ones set below.
    CMarjongHai::ClearArray(w.hand, CMarjongPlayer::kHand);
    CMarjongHai::ClearArray(w.meld, CMarjongPlayer::kMeld);
    for (int i = 0; i < 4; ++i) w.hand[i] = Tile(i < 3 ? 6 + i : 17);
    const int meld[7] = {13, 13, 13, -1, 18, 19, 20};
    for (int i = 0; i < 7; ++i) {
        if (meld[i] < 0) w.meld[i].SetRemoved();
        else w.meld[i] = Tile(meld[i]);
    }
    // A ron tile lies in the discard, not in the hand, so the page has to add it as the fifth
    // tile.
    g.haiDiscard = Tile(17);
    g.nWinner = 2;
    g.vYaku.clear();
    g.message.nCode = MJMSG_KYOKU_END;
    CTableProbe::SetResultKind(table, 1);
    CKansenTableProbe::EnterState(table, KansenState::kHandEnd);
    CTableProbe::EnterSubState(table, kSubFirst);
    int32_t words[16] = {};
    for (int f = 0; f < 40 && table.State() == KansenState::kHandEnd; ++f) table.OnFrame(words);
    ASSERT_EQ(table.State(), KansenState::kResults);
    // Earlier frames may have drawn the row already; this leaves exactly one frame to compare.
    canvas.row.clear();
    table.OnFrame(words);
    const int m7 = 145 + 6, p9 = 145 + 17, p5 = 145 + 13, s1 = 145 + 18;
    // Hand tiles step by 20 and the winning tile stands 24 on, at 260. Each meld is drawn from its
    // last tile leftward, so its x values fall, while the melds themselves follow left to right:
    // 320 to 360, then 392 to 432.
    const std::vector<std::pair<int, int>> expect = {{m7, 176},     {m7 + 1, 196}, {m7 + 2, 216}, {p9, 236},
                                                     {p9, 260},     {p5, 360},     {p5, 340},     {p5, 320},
                                                     {s1 + 2, 432}, {s1 + 1, 412}, {s1, 392}};
    EXPECT_EQ(canvas.row, expect);
}

// The tenpai seats split 3000 and the others pay it: with two, 3000 / 2 = 1500 each way; with
// three, 1000 each against 3000 from the last. With none or four nobody pays, as one side of the
// division would have no seats.
TEST(KansenTable, TenpaiPaymentsShareThreeThousand) {
    struct Case {
        bool tenpai[4];
        int change[4];
    };
    const Case cases[] = {{{true, false, false, false}, {3000, -1000, -1000, -1000}},
                          {{true, true, false, false}, {1500, 1500, -1500, -1500}},
                          {{false, true, true, true}, {-3000, 1000, 1000, 1000}},
                          {{false, false, false, false}, {0, 0, 0, 0}},
                          {{true, true, true, true}, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // Left unset, so the function has to write all four entries, the zeros included.
        int change[4];
        TenpaiPayments(c.tenpai, change);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(change[s], c.change[s]) << s;
    }
}

}  // namespace
