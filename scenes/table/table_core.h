#pragma once
// What the playing and the watching table share: the music rows, the tenpai payments, the
// places, the yaku pictures, the result pages' numbers and layout, and the yaku reveal.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "frame/archive.h"
#include "frame/counter.h"
#include "frame/load_cache.h"
#include "frame/rand.h"
#include "game/system_flag.h"
#include "mahjong/marjong.h"
#include "scenes/table/table_canvas.h"
#include "scenes/table/table_host.h"
#include "scenes/table/table_states.h"

// The music rows of the tables' music sets: {normal, after a riichi}.
constexpr int kTableMusic[4][2] = {{7, 28}, {8, 29}, {9, 30}, {11, 31}};
// The music set of a table mode: 0 → 1, 1 → 2, 2 → 3, 3 → 0 (the low two bits of the mode).
int MusicSetOfTableMode(int table_mode);

// The yaku picture of an engine yaku id in the "syaku" set (ids outside 0-52, and 51, unchanged).
int YakuPicture(int id);

// The playing table's yaku pictures.
class CLoadCacheListenerYakuM : public CLoadCacheListener {
public:
    void TranslateIndex(int* index) override { *index = YakuPicture(*index); }
};

// The watching table's yaku pictures: the mapping of the playing table.
class CLoadCacheListenerYakuK : public CLoadCacheListenerYakuM {};

// Tenpai payments of an exhaustive draw: the change of each seat for the seats' tenpai flags;
// all zero with 0 or 4 tenpai seats.
void TenpaiPayments(const bool tenpai[4], int change[4]);

// Places 0-3 of four seats by points (more first), equal points by the smaller entrant number.
void ComputePlaces(const int points[4], const int entrant[4], int place[4]);

// A number of the result pages in "kazu" pictures: the digits leftward from the right x, 16
// apart, 13 + 2d (colour 0) or 14 + 2d (colour 1); then, for a value other than 0 that is
// negative or asked to show its sign, the sign.
void DrawTableNumber(ITableCanvas& c, int right_x, int y, int value, int colour, bool sign);

// The yaku of a win shown one by one: one more each time the timer (0-30, step 3) runs out.
struct YakuReveal {
    CRootCounter timer{0, 30, 3};
    int shown = 0;
    // From none shown.
    void Start();
    // One frame: 0 nothing new, 1 one more yaku shown, 2 the last one shown (of `count`).
    int Step(int count);
};

// How the two tables' result pages differ.
struct ResultPageStyle {
    bool win_frames_opaque;    // the win page's two frames copied opaquely
    bool point_frames_opaque;  // the point page's frames copied opaquely
    bool winner_points_sign;   // the winner's points on the win page with their sign
};

// The win page over the background: the winner's face, place and points, the winning hand and
// its melds, dora and ura dora, the first `shown_yaku` yaku; with `value_shown` the hand's value
// and the winner's change.
void DrawWinPage(ITableCanvas& c, const CMarjong& g, int result_kind, int winner_place, int shown_yaku,
                 bool value_shown, const ResultPageStyle& style);

// One seat's row of the point page: its change and points as counted, its place, and the face
// glad (change above 0), plain or sad.
struct PointRow {
    int change;
    int points;
    int place;
    int sign;  // 1 gain, 0 none, 2 loss
};
// The point page's four rows over the background.
void DrawPointPage(ITableCanvas& c, const PointRow rows[4], const ResultPageStyle& style);

// The data and the operations the playing and the watching table share.
class CTableBase {
public:
    CTableBase(ITableHost* host, ITableCanvas* canvas) : host_(host), canvas_(canvas) {}
    virtual ~CTableBase() = default;

    // The places of four seats, the payments of a draw or the changes of a win.
    using SeatValues = int[4];

    // ---- set-up (before StartGame) ----
    // A seat's record as the game plays it (seat_no: the index).
    void SetUpSeat(int seat, const _tagSeat& record) { seats[seat] = record; }
    // The four seats of the play state, each numbered by its index.
    void SetUpSeats(const _tagSeat records[4]) {
        for (int s = 0; s < 4; ++s) {
            seats[s] = records[s];
            seats[s].seat_no = s;
        }
    }
    // Steps the engine once instead of the engine's own step (tests script a fake engine here).
    void SetEngineStep(std::function<void(CMarjong&)> step) { process = std::move(step); }
    // Compatibility 0-100 of an adviser and an advised seat (the status records'); 50 when not set.
    void SetCompatibility(std::function<int(int adviser, int advised)> lookup) { compatibility = std::move(lookup); }
    // Pair play: seats 0 and 2, 1 and 3 are partners.
    void SetPairPlay(bool on) { pair_play = on; }
    // The music set 0-3 of the table.
    void SetMusicSet(int set) { bgm_set = set; }
    // The rule choice of the play state (a preset and its switches) turned into the engine's
    // rules, the music set, the tenpai payments and single kyoku: the rules' special mode.
    int ApplyRules(int preset, const std::vector<uint8_t>& switches);

    // ---- what the table shows ----
    // The engine's game (the auto play reads it, tests script it).
    CMarjong& Game() { return game; }
    const CMarjong& Game() const { return game; }
    // The seats' records, and one of them.
    const _tagSeat* Seats() const { return seats; }
    const _tagSeat& Seat(int seat) const { return seats[seat]; }
    bool PairPlay() const { return pair_play; }
    int MusicSet() const { return bgm_set; }
    // The state's sub-state; the hand loop's step and whether its message waits to be dispatched.
    int SubState() const { return sub_state; }
    HandStep Step() const { return hand_step; }
    bool DispatchPending() const { return dispatch_pending; }
    // The kyoku's result kind (0 self-drawn win, 1 ron, 2 draw) and the game's starting points.
    int ResultKind() const { return result_kind; }
    int StartPoints() const { return start_points; }
    // Pair coaching: a seat's advice state (-1 idle) and an entry of the turn's logged triple.
    int Advice(int seat) const { return advice[seat]; }
    int Triple(int i) const { return triple[i]; }
    // The table log of the kyoku being played, and both replay streams.
    const CArchiveStream& TableLog() const { return table_log; }
    const CArchiveStream& Replay1() const { return replay1; }
    const CArchiveStream& Replay2() const { return replay2; }
    // The result pages: the places 0-3, the payments or changes, the win page (0 revealing the
    // yaku, 1 the value), the yaku shown, the count-up waiting for a click.
    const SeatValues& Places() const { return places; }
    const SeatValues& Payments() const { return payments; }
    int Page() const { return page; }
    int ShownYaku() const { return reveal.shown; }
    bool CountPending() const { return count_pending; }

    // The places by the seats' points now, and for these points.
    void ComputePlaces();
    void PlacesByPoints(const int points[4]);
    int Compatibility(int adviser, int advised) const;
    // The result kind of a message that ends the hand (0 self-drawn win, 1 ron, 2 the draws), -1
    // for every other message.
    static int HandEndKind(int message);

protected:
    friend class CTableProbe;  // tests place the table in a state through it

    CMarjong game;
    // The seat copies of the game (seat_no: the index).
    _tagSeat seats[4];
    // Steps the engine once.
    std::function<void(CMarjong&)> process = [](CMarjong& g) { g.Process(); };
    // Compatibility of an adviser and an advised seat; none: 50.
    std::function<int(int adviser, int advised)> compatibility;

    // The hand loop: the state's sub-state, the loop's step, the message still to be dispatched
    // and its first dispatch.
    int sub_state = kSubFirst;
    HandStep hand_step = HandStep::kDispatch;
    bool dispatch_pending = true;
    bool first_dispatch = true;
    // The kyoku: result kind (0 self-drawn win, 1 ron, 2 draw), the music's tension (1 after a
    // riichi), the music set and the rule settings.
    int result_kind = 2;
    int tension = 0;
    int bgm_set = 1;
    bool pair_play = false;
    bool tenpai_payment = true;
    bool single_kyoku = false;
    int start_points = 25000;
    CRand table_rand;
    CRootCounterS show{0, 30, 1};
    // Pair coaching: each seat's advice state (-1 idle) and the turn's triple for the log.
    int advice[4] = {-1, -1, -1, -1};
    int triple[3] = {-1, 0, 0};
    // Logs: stream 2 of the kyoku being played, and both replay streams.
    CArchiveStream table_log;
    CArchiveStream replay1;
    CArchiveStream replay2;
    // The result pages: the places 0-3, the payments of a draw or the changes of a win, the win
    // page (0 revealing the yaku, 1 the value), the count-up waiting for a click.
    int places[4] = {};
    int payments[4] = {};
    int page = 0;
    YakuReveal reveal;
    bool count_pending = false;

    ITableHost* host_;
    ITableCanvas* canvas_;
    // A sound the table waits for holds it at most this many frames (an output that never
    // plays its sounds to the end must not stop the game).
    static constexpr int kSoundWaitFrames = 180;
    int sound_wait_ = 0;

    // One frame of the win page's yaku reveal with its sounds; page 1 once the last is shown.
    void RevealYaku();
};
