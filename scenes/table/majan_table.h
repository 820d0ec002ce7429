#pragma once
// The playing table: one game of four-player mahjong with the player at seat 0. It owns the
// engine's game and steps it at most once a frame; it turns the engine's messages into sounds,
// music, talk, the player's input and the result pages, draws the table and keeps the table log.
// The services of the application (sounds, music, mouse, buttons, talk) come through ITableHost,
// the pictures go to an ITableCanvas, so that the table runs without a window.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/archive.h"
#include "frame/counter.h"
#include "frame/load_cache.h"
#include "frame/rand.h"
#include "mahjong/chara_skill.h"
#include "mahjong/marjong.h"
#include "game/system_flag.h"
#include "scenes/table/table_canvas.h"
#include "scenes/table/table_core.h"
#include "scenes/table/table_host.h"
#include "scenes/table/table_states.h"

// The practical-coaching evaluation of a kyoku: +1, 0 or -1 (kind 0 fast wins, 1 high hands).
int EvaluateCoaching(int kind, const int vector[30]);

// One tile of the draw list: top-left corner and "hai" picture (drawn in order of y).
struct TableDrawEntry {
    int x;
    int y;
    int picture;
};

class CMajanTable : public CTableBase {
public:
    CMajanTable(ITableHost* host, ITableCanvas* canvas);
    ~CMajanTable() override = default;

    // ---- set-up (before StartGame) ----
    // The skills of the seats, loaded in place (seat 0's is used when it plays by itself too).
    CCharaSkill* SeatSkills() { return skills; }
    // Seat 0 is played by the computer as well.
    void LetComputerPlaySeat0() { seat0_computer = true; }
    // System word 10: 0 and 1 the stories, 2 free play (the default).
    void SetGameMode(int mode) { game_mode = mode; }
    // The rule choice of the play state (a preset and its switches), turned into the engine's
    // rules, the music set, the tenpai payments, single kyoku and the special mode at StartGame;
    // without one the engine's defaults stand. The preset is stored with the replay.
    void SetRules(int preset, std::vector<uint8_t> switches);
    // Practical coaching (table mode 1) and the play state's coaching style.
    void SetCoaching(bool practical_coaching, int style);
    // The player's name (Shift-JIS) and the name lookup of the replay's seat records.
    void SetNames(std::string hero, std::function<void(int chara, std::string& name, int& face_set)> lookup);
    const std::string& HeroName() const { return hero_name; }
    // Called at each kyoku's end before the next starts (the auto play's kyoku lines).
    void OnKyokuEnd(std::function<void(const CMajanTable&)> handler) { on_kyoku_end = std::move(handler); }
    // Starts the game: engine, first dealer, human seat 0, first kyoku. Seeds from the host's ticks.
    void StartGame();

    // ---- per frame ----
    // One frame of the state machine (drawing into the canvas).
    void OnFrame();
    // The game is over and its results are stored.
    bool IsOver() const { return state == MajanState::kOver; }
    // The state of the table's life and the kyokus started so far.
    MajanState State() const { return state; }
    int KyokuCount() const { return kyoku_counter; }

    // ---- the player's turn, as the buttons show it ----
    // What the own turn offers and which button mode is on.
    struct TurnOffer {
        bool reach_possible;
        bool tsumo_possible;
        bool tsumo_mode;
        bool reach_mode;
        bool kan_mode;
    };
    TurnOffer Turn() const { return {reach_possible, tsumo_possible, tsumo_mode, reach_mode, kan_mode}; }
    // The hand tile under the mouse (-1 none).
    int HoveredTile() const { return hovered; }
    // A call button's image offset: 0 available, 1 the pressed or unavailable look.
    int ButtonOffset(int button) const { return button_offset[button]; }
    // Coaching counter i: 0 score, 1 riichi, 2 calls, 3 deal-ins, 4 offers.
    int CoachingCounter(int i) const { return counters[i]; }

    // ---- pair coaching, as the player sees it ----
    // The partner's proposal shown to the player (-1 none), the offer and advice flags of the
    // kyoku, and whether the table waits for the player's advice to seat 2.
    struct PairCoachingView {
        int proposal;
        bool proposal_shown;
        bool offered_turn;
        bool offer_replaced;
        bool advice_toggle;
        bool advising;
    };
    PairCoachingView PairCoaching() const {
        return {proposal, proposal_shown, offered_turn, offer_replaced, advice_toggle, advising};
    }

    // ---- results ----
    // The point page's counters of a seat: the change down to 0, the points up to the new ones.
    const CRootCounterS& ChangeCounter(int seat) const { return change_counter[seat]; }
    const CRootCounterS& PointCounter(int seat) const { return point_counter[seat]; }
    // The match results of the game's end: character, variant, points, starting points, entrant.
    void StoreResults(_tagSeatResult out[4]) const;

    // ---- drawing (table) ----
    // The large hand tile of a tile (0 none), the small tile of a seat's river or meld.
    static int GetTileImage(const CMarjongHai& tile);
    static int SmallTile(int seat, const CMarjongHai& tile, bool sideways);
    // Centre panels and seat panels; the tiles (rivers, hands, melds) through the draw list.
    void DrawSeatPanels();
    void ComposeTable();
    // Parts of ComposeTable: the rivers, the player's hand and melds (into the draw list).
    void DrawRivers();
    void DrawPlayerHand();
    void DrawPlayerMelds();
    // The hand-end banner of the result kind.
    void DrawHandEnd();
    // A number of the result pages (DrawTableNumber on this table's canvas).
    void DrawNumber(int right_x, int y, int value, int colour, bool sign);
    // The draw list of the last ComposeTable.
    const std::vector<TableDrawEntry>& DrawList() const { return draw_list_; }

    // ---- input ----
    // The player's hand index under the mouse, -1 none.
    int HitTestHand();
    // The first of a run of identical tiles ending at hand index i.
    static int SameTile(const CMarjongHai* hand, int i);
    // Polls and draws the buttons the current state shows.
    void DrawButtons();
    // The own turn, a ron offer, a call offer: true once the player has acted.
    bool OwnTurn();
    bool RonOffer();
    bool CallOffer(bool chi);
    // The riichi and kan buttons of the own turn: true once declared.
    bool OnReachButton();
    bool OnSelfKanButton();

    // ---- hand loop ----
    // The start of a hand: flags cleared, the talk seed logged.
    void StartHand();
    // Handles the current engine message: true when handled.
    bool DispatchMessage();
    // Sounds and talk of an action message.
    void OnAction();

    // ---- pair coaching ----
    // The player's advice to seat 2: true once given or left to seat 2.
    bool AdviseDiscard();
    // Logs the triple of the player's turn (the chosen tile, -1 none).
    void LogTurnAdvice(int chosen);

    // ---- game end ----
    // Where seat 0's statistics of this game go.
    enum StatsTarget { STATS_NONE, STATS_COACHED_PARTNER, STATS_HERO_SINGLE, STATS_HERO_PAIR };
    StatsTarget GetStatsTarget() const;
    // Saves the chosen slot, then always slot 20, and fills the match results; the slots not
    // written are reported to the player.
    void OnGameEnd();
    // The replay slots OnGameEnd could not write, in the order it tried them.
    const std::vector<int>& UnsavedSlots() const { return unsaved_; }

    // ---- results ----
    // The start of the result pages (after the hand end).
    void ShowResults();
    // The kyoku's logs into the replay streams, the logs emptied.
    void StoreLogs();

protected:
    std::vector<TableDrawEntry> draw_list_;
    bool go_on_ = false;
    bool clicked_[8] = {};  // button clicks of this frame (DrawButtons)
    std::vector<int> unsaved_;
    bool turn_begun_ = false;  // BeginOwnTurn ran ahead of this frame's dispatch

    CMarjongPlayer& Me() { return game.player[0]; }
    void Add(int x, int y, int picture) { draw_list_.push_back({x, y, picture}); }
    bool IsOffered(int seat) const;
    bool InCandidate(int i, int* first, int* second);
    void StartPointRows(const int change[4]);
    void FinishKyokuResults();
    void RunState();

private:
    friend class CMajanTableProbe;  // tests place the table in a state through it

    // Set-up: the seats' skills, seat 0 by the computer, the game mode, the rule choice (with
    // `has_rules`), practical coaching and its style, the names and the kyoku-end call.
    CCharaSkill skills[4];
    bool seat0_computer = false;
    int game_mode = 2;
    bool has_rules = false;
    int rule_preset = 0;
    std::vector<uint8_t> rule_switches;
    bool practical = false;
    int coaching_style = 0;
    std::string hero_name;
    std::function<void(int chara, std::string& name, int& face_set)> identity;
    std::function<void(const CMajanTable&)> on_kyoku_end;
    // The state of the table's life; the kyokus started; the special mode of the rules; the
    // chosen replay slot (-1); the blink of the last discard while the player may call it.
    MajanState state = MajanState::kIntro;
    int kyoku_counter = 0;
    int special_mode = 0;
    int replay_slot = -1;
    CRootCounter blink;
    // The hand tile under the mouse (-1 none); the own turn's chances and the button modes; the
    // call buttons' image offsets (1 the pressed or unavailable look); the coaching counters.
    int hovered = -1;
    bool reach_possible = false;
    bool tsumo_possible = false;
    bool tsumo_mode = false;
    bool reach_mode = false;
    bool kan_mode = false;
    int button_offset[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int counters[5] = {};
    // The point page's counters per seat.
    CRootCounterS change_counter[4];
    CRootCounterS point_counter[4];
    // Pair coaching: the partner's proposal shown (-1 none), the offer and advice flags.
    int proposal = -1;
    bool proposal_shown = false;
    bool offered_turn = false;
    bool offer_replaced = false;
    bool advice_toggle = false;
    bool advising = false;
    // The match results of the game's end.
    _tagSeatResult results[4];
    // The kyoku seeds, the dice shown, the message hold and the replay-slot choice.
    int kyoku_seed = 0;
    bool replay_choice = false;
    CRand kyoku_rand;
    CRand dice_rand;
    int shown_dice[2] = {1, 1};
    CRootCounter hold;
    // The own turn's riichi chance at the previous turn, the coaching evaluation vector.
    bool prev_reach_possible = false;
    int eval_vector[30] = {};
    // The point page's change signs (1 gain, 0 none, 2 loss) and its background: a picture of
    // the "bg" set, -1 the host's.
    int change_sign[4] = {};
    int background = 0;
    // The partner hand's tile under the mouse while advising.
    int partner_hovered = -1;

    // ---- drawing ----
    void DrawTable();
    void DrawOtherSeats();
    void DrawSeatFaces();
    void DrawDrawnResult();
    void DrawPartnerHand();
    // ---- input ----
    void HideCallButtons();
    // The start of the own turn (its first dispatch): riichi and self-drawn win possible, their
    // sounds, the coaching value and the partner's proposal.
    void BeginOwnTurn();
    bool OnTsumoButton();
    bool ClickPon();
    bool ClickChi();
    void ToggleReplaySlot();
    // ---- hand loop ----
    void RunHand();
    int RandomOtherSeat();
    // ---- pair coaching ----
    void CpuTurnCoaching();
    int HitTestPartnerHand();
    void OnAskButton();
    void ToggleAdvice();
    void LogTriple(int p, int a, int b);
    void OnDiscardChosen();
    void PickBigHandTarget();
    // ---- results and the game's end ----
    void RunResults();
    void ShowWinPages();
    void ShowPointChanges();
    // Writes the replay of this game into a slot: the file write's code (0 written).
    int SaveReplay(int slot);
};
