#pragma once
// One game of four-player riichi mahjong, stepped by its owner one message at
// a time through CMarjong::Process.

#include <cstdint>
#include <vector>

#include "frame/archive.h"
#include "frame/rand.h"
#include "mahjong/kyoku_record.h"
#include "mahjong/yama.h"
#include "mahjong/hai.h"
#include "mahjong/marjong_player.h"
#include "mahjong/rule.h"
#include "mahjong/tenpai.h"

enum {
    MJMSG_NONE = 0,
    MJMSG_KYOKU_START = 1,
    MJMSG_HAND_DEALT = 2,
    MJMSG_DEAL_DONE = 3,
    MJMSG_CPU_TURN = 6,
    MJMSG_HUMAN_TURN = 7,
    MJMSG_DRAW = 8,
    MJMSG_DISCARDED = 9,
    MJMSG_RON_CHANCE = 10,
    MJMSG_CALL_CPU = 11,
    MJMSG_CALL_HUMAN = 12,
    MJMSG_CALL_CHI_CPU = 13,
    MJMSG_CALL_CHI_HUMAN = 14,
    MJMSG_ACTION_HUMAN = 15,
    MJMSG_ACTION_CPU = 16,
    MJMSG_TSUMO = 17,
    MJMSG_RON = 18,
    MJMSG_KYOKU_END = 19,
    MJMSG_SUKAN_ABORT = 20,
    MJMSG_DISCARD_CHOSEN = 21,
    MJMSG_GAME_END = 22,
};

enum {
    MJACT_AFTER_PON = 0,
    MJACT_AFTER_MINKAN = 1,
    MJACT_AFTER_CHI = 2,
    MJACT_AFTER_ANKAN = 3,
    MJACT_AFTER_KAKAN = 4,
    MJACT_REACH = 5,
    MJACT_TSUMO = 6,
    MJACT_RON = 7,
    MJACT_PON = 8,
    MJACT_MINKAN = 9,
    MJACT_CHI = 10,
    MJACT_ANKAN = 11,
    MJACT_KAKAN = 12,
    MJACT_SUKANTSU = 13,
    MJACT_NAGASHI = 14,
    MJACT_CHANKAN_ROUND = 15,
};

// Phases of the turn machine (CMarjong::nPhase). The machine runs the handler of a phase, then
// goes on at the next number; a handler that sets the phase goes on after the phase it set.
enum {
    MJPHASE_NONE = -1,               // no kyoku running
    MJPHASE_TURN = 100,              // start of a turn
    MJPHASE_DRAW = 101,
    MJPHASE_REPLAY_TURN = 102,       // a turn without a draw starts here
    MJPHASE_CHOOSE_DISCARD = 103,
    MJPHASE_DISCARD = 104,
    MJPHASE_AFTER_DISCARD = 105,
    MJPHASE_TO_RON_ROUND = 106,
    MJPHASE_RON_ROUND = 200,         // ron round over the three other seats
    MJPHASE_RON_ASK_1 = 201,
    MJPHASE_RON_ANSWER_1 = 202,
    MJPHASE_RON_ASK_2 = 203,
    MJPHASE_RON_ANSWER_2 = 204,
    MJPHASE_RON_ASK_3 = 205,
    MJPHASE_RON_ANSWER_3 = 206,
    MJPHASE_RON_SETTLE = 207,
    MJPHASE_DRAW_CHECK = 208,
    MJPHASE_TO_CALL_ROUND = 209,
    MJPHASE_CALL_ROUND = 300,        // call round, the seat after the discarder first
    MJPHASE_CALL_ASK_CHI = 301,
    MJPHASE_CPU_CALL_CHI = 303,
    MJPHASE_CALL_ANSWER_CHI = 304,
    MJPHASE_CALL_ASK_2 = 305,
    MJPHASE_CPU_CALL_2 = 307,
    MJPHASE_CALL_ANSWER_2 = 308,
    MJPHASE_CALL_ASK_3 = 309,
    MJPHASE_CPU_CALL_3 = 311,
    MJPHASE_CALL_ANSWER_3 = 312,
    MJPHASE_DEFERRED_CHI = 313,
    MJPHASE_TO_NEXT_TURN = 314,
    MJPHASE_CHANKAN_ROUND = 400,     // robbing round after an added kan
    MJPHASE_CHANKAN_ASK_1 = 401,
    MJPHASE_CHANKAN_ANSWER_1 = 402,
    MJPHASE_CHANKAN_ASK_2 = 403,
    MJPHASE_CHANKAN_ANSWER_2 = 404,
    MJPHASE_CHANKAN_ASK_3 = 405,
    MJPHASE_CHANKAN_ANSWER_3 = 406,
    MJPHASE_CHANKAN_SETTLE = 407,
    MJPHASE_KAKAN_DONE = 408,
    MJPHASE_CHANKAN_END = 499,       // last number of the robbing round
    MJPHASE_WALL_END = 600,          // end of the wall
    MJPHASE_WALL_END_START = 601,
    MJPHASE_NAGASHI_1 = 602,
    MJPHASE_NAGASHI_2 = 604,
    MJPHASE_NAGASHI_3 = 606,
    MJPHASE_NAGASHI_4 = 608,
    MJPHASE_ABORTIVE = 610,          // four winds: settles a declared win, then the draw follows
    MJPHASE_RYUKYOKU = 611,
};
inline bool MJIsChankanPhase(int phase) { return phase >= MJPHASE_CHANKAN_ROUND && phase <= MJPHASE_CHANKAN_END; }

// Action-log entry codes (turn / ron round / call round).
enum {
    MJLOG_PASS = 0,
    MJLOG_DISCARD = 1,
    MJLOG_REACH = 2,
    MJLOG_ANKAN = 3,
    MJLOG_KAKAN = 4,
    MJLOG_TSUMO = 5,
    MJLOG_RON = 1,
    MJLOG_CHI = 1,
    MJLOG_PON = 2,
    MJLOG_MINKAN = 3,
};

class CMarjongMessage : public CArchive {
public:
    int32_t nCode = 0;
    ~CMarjongMessage() override = default;
    void Serialize(CArchiveStream& ar) override { ar.SerializeInt(nCode); }
};

class CMarjong : public CArchive {
public:
    using TickSource = uint32_t (*)();

    CMarjongPlayer player[4];
    CMarjongRule rule;
    CMarjongYama yama;
    CMarjongMessage message;
    CMarjongDora dora;
    int32_t nDealStep = -1;
    int32_t nDealer = 0;
    int32_t nCurrent = 0;
    int32_t nTurnSeat = 0;
    int32_t nPlayers = 4;
    int32_t nTilesLeft = 0;
    int32_t nPhase = MJPHASE_NONE;
    uint8_t bChiDeclared = 0;
    int32_t nChiArg = 0;
    int32_t nPendingMessage = 0;
    SYAKU_LIST vYaku;
    int32_t nWinner = -1;
    int32_t nLoser = -1;
    int32_t anScore[4] = {};
    int32_t anDeposit[4] = {};
    CMarjongHai haiDiscard;
    int32_t nDiscarder = -1;
    int32_t nPendingKanDora = 0;
    int32_t nDeposit = 0;
    int32_t nReachSticks = 0;
    int32_t nDice1 = 1, nDice2 = 1;
    int32_t nWaremeSeat = 0;
    int32_t nActionCode = 0, nActionArg = 0;
    int32_t anUnseen[34] = {};
    int32_t anUnseenWork[34] = {};
    int32_t nKanCount = 0;
    uint8_t bAbortive = 0;
    uint8_t abWinDeclared[4] = {};
    uint8_t bLogWritten = 0;
    CArchiveStream log;
    uint8_t bReplay = 0;
    CRand rand;

    // Replay diagnostics: set when a replayed record held an entry that does
    // not fit the table; the kyoku is then stopped with the kyoku-end message.
    uint8_t bReplayError = 0;
    // Dice read from a kyoku record (0: none stored).
    int32_t nRecordDice1 = 0, nRecordDice2 = 0;
    // In a replay: the end of the action entries within the record.
    int32_t nLogEnd = 0;

    CMarjong();
    ~CMarjong() override = default;
    CMarjong(const CMarjong&) = delete;
    CMarjong& operator=(const CMarjong&) = delete;
    // Loading refuses a state that is cut short or out of range (see ValidateGameState): the game
    // keeps its state and the stream's error flag is set.
    void Serialize(CArchiveStream& ar) override;
    void LinkOwners();

    // The millisecond clock that seeds StartGame (injectable for tests).
    static void SetTickSource(TickSource src);

    // Called by the table scenes.
    void StartGame();
    void EnableLocalYaku();
    void StartKyokuWithSeed(uint32_t seed);
    void StartKyoku();
    void SetReplayMode(bool flag);
    void Process();
    CPlayData& GetPlayData(int seat);
    int GetWaremeSeat() const;

    // Internal operations of the engine.
    void SetMessage(int code);
    void SetPendingMessage(int code) { nPendingMessage = code; }
    void RequestAction(int code, int arg);
    bool IsDealer(int seat = -1) const;
    int NextSeat() const { return (nCurrent + 1) % 4; }
    void AdvanceSeat() { nCurrent = NextSeat(); }
    bool IsCpuSeat() const { return player[nCurrent].bComputer != 0; }
    void ClearIppatsuAll();
    int32_t* CountUnseen(const CMarjongHai* hand, const CMarjongHai* melds);
    void StartTurn(int seat);
    bool DrawTile();
    bool DrawReplacement();
    int CountDeclaredWins() const;
    void WriteLog(int32_t value);
    int32_t ReadLog();
    void StoreKyokuRecord();
    void SettleGameEnd();
    void EndKyoku(int code);
    void DealStep();
    void RunPhase();
    bool IsDealing() const { return nDealStep != -1; }

    // Stops a replay that met an entry it cannot perform.
    void FailReplay();

private:
    bool RunHandler(int phase);
    bool RaisePending();
    void ExecuteAction();

    bool PhaseDraw();
    bool PhaseReplayTurn();
    bool PhaseChooseDiscard();
    bool PhaseDiscard();
    bool PhaseAfterDiscard();
    bool PhaseRonAsk();
    bool PhaseRonAnswer();
    bool PhaseRonSettle();
    bool PhaseDrawCheck();
    bool PhaseCallAskChi();
    bool PhaseCpuCallChi();
    bool PhaseCallAnswer();
    bool PhaseCallAsk();
    bool PhaseCpuCall();
    bool PhaseDeferredChi();
    bool PhaseKakanDone();
    bool PhaseNagashiCheck();
    bool PhaseRyukyoku();

    bool ReadRecordHead();
    void SerializeFields(CArchiveStream& ar);
};
