/*
 * Plays a kyoku of riichi mahjong as a message-driven state machine. StartKyoku resets the table
 * and builds the wall; after that the owner calls Process repeatedly. A call raises a pending
 * message and returns, or else reacts to the current message and runs a deal step or the phase
 * machine until a handler asks to wait. Declarations travel through one pending slot:
 * RequestAction stores the action, and a later Process executes it on nCurrent, which must still
 * be the acting seat. EndKyoku leaves the next round state saved for the following StartKyoku.
 */
#include "mahjong/marjong.h"

#include <cassert>
#include <chrono>

namespace {

// The millisecond count is cut to 32 bits and wraps after about 49.7 days, which does not matter
// for a seed.
uint32_t DefaultTicks() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Shared by all games in the process, since SetTickSource is static.
CMarjong::TickSource g_tickSource = &DefaultTicks;

// A phase machine that runs this many handlers in one step has lost its way.
constexpr int kMaxPhaseSteps = 10000;

}  // namespace

// Null puts the default clock back, so StartGame can call the pointer without a test.
void CMarjong::SetTickSource(TickSource src) { g_tickSource = src ? src : &DefaultTicks; }

CMarjong::CMarjong() {
    rule.SetDefault();
    rule.InitRound();
    haiDiscard.Clear();
    for (int k = 0; k < 34; ++k) anUnseen[k] = 4;
    log.Reset();
    LinkOwners();
}

// Hands out pointers to this object's own members, so a game copied member by member would still
// refer to the first table.
void CMarjong::LinkOwners() {
    for (int i = 0; i < 4; ++i) player[i].SetOwner(this);
    yama.Attach(&rand, &rule, &bReplay);
    dora.Attach(&yama, &rule, anUnseen);
}

// ---------------------------------------------------------------- game cycle

void CMarjong::StartGame() {
    nPlayers = 4;  // the engine is built for four seats
    // StartKyoku goes on drawing from this generator without reseeding it, so the seed also
    // governs later kyokus unless StartKyokuWithSeed sets another.
    rand.SetSeed(g_tickSource());
    for (int i = 0; i < 4; ++i) player[i].nPoint = rule.nStartPoint;
    nDeposit = 0;
    nReachSticks = 0;
    bReplay = 0;
    bLogWritten = 0;
    for (int i = 0; i < 4; ++i) player[i].playData.Add(CPlayData::PD_GAMES);
}

void CMarjong::EnableLocalYaku() { rule.EnableLocalYaku(); }

void CMarjong::StartKyokuWithSeed(uint32_t seed) {
    // Seeding comes first because StartKyoku rolls the dice from rand and the wall holds a pointer
    // to the same generator.
    rand.SetSeed(seed);
    StartKyoku();
}

void CMarjong::StartKyoku() {
    LinkOwners();
    bReplayError = 0;
    // Bust test and game end.
    if (!rule.bNoBust || rule.bPlayToBust) {
        // A seat with exactly 0 points is bust as well.
        for (int i = 0; i < 4; ++i)
            if (player[i].nPoint <= 0) rule.bGameOver = 1;
    }
    // Leaves before seats and wall are reset. SetMessage settles the final points, and
    // MJPHASE_NONE keeps the phase machine idle.
    if (rule.bGameOver) {
        SetMessage(MJMSG_GAME_END);
        nPhase = MJPHASE_NONE;
        return;
    }
    // Unseen counts and the seats' per-kyoku reset.
    for (int k = 0; k < 34; ++k) anUnseen[k] = 4;
    for (int i = 0; i < 4; ++i) {
        player[i].SetOwner(this);
        player[i].InitKyoku();
        player[i].nSeat = i;
        player[i].skill.InitKyoku();
        abWinDeclared[i] = 0;
    }
    // The wall.
    yama.Build();
    for (int i = 0; i < 4; ++i)
        if (player[i].skill.bCheat) yama.MoveHonorsBack(0);
    // The record head: written, or read in a replay.
    if (!bReplay) {
        // The head is written while the hands are still empty and before the round is restored, so
        // it holds the points before any ante, the saved round state and the deposits carried
        // over.
        log.SerializeObject(rule);
        for (int i = 0; i < 4; ++i) log.SerializeObject(player[i]);
        log.SerializeInt(nDeposit);
    } else if (!ReadRecordHead()) {
        FailReplay();
        return;
    }
    // Dora indicators and the round state saved at the last kyoku end.
    dora.Clear();
    dora.AddDora();
    // EndKyoku stores the next round in the saved state, and -1 means there is none to restore.
    // This has to come before the dealer is worked out from nKyoku.
    if (rule.nSavedRoundWind != -1) rule.RestoreRound();
    // Dealer and the kyoku-start message.
    nDealStep = 0;
    // With first dealer 2, kyoku 1 gives seat 2 and kyoku 4 gives (4 + 2 - 1) % 4 = seat 1. Adding
    // 4 before the second remainder keeps a negative sum within 0 to 3.
    nDealer = nCurrent = nTurnSeat = ((rule.nKyoku + rule.nFirstDealer - 1) % 4 + 4) % 4;
    SetMessage(MJMSG_KYOKU_START);
    // Draws left in the wall.
    nTilesLeft = 4 * 18 - 3;
    if (rule.bExtraDora) {
        nTilesLeft = 67;
        dora.AddDora();
    }
    // First phase, dice and wall-break seat.
    nPhase = MJPHASE_TURN;
    nPendingKanDora = 0;
    nPendingMessage = 0;
    // The dice are rolled in a replay too, so the generator advances as in a live game. Recorded
    // dice then replace them if both lie in 1 to 6; 0 means the record has none.
    nDice1 = static_cast<int32_t>(rand.Get(6)) + 1;
    nDice2 = static_cast<int32_t>(rand.Get(6)) + 1;
    if (bReplay && nRecordDice1 >= 1 && nRecordDice1 <= 6 && nRecordDice2 >= 1 && nRecordDice2 <= 6) {
        nDice1 = nRecordDice1;
        nDice2 = nRecordDice2;
    }
    nKanCount = 0;
    bAbortive = 0;
    bChiDeclared = 0;
    // Counts seats with the dealer as 1: a roll of 5 with dealer 0 gives 4 % 4 = seat 0, and a
    // roll of 7 with dealer 1 gives seat 3.
    nWaremeSeat = (nDice1 + nDice2 + nDealer - 1) % 4;
    // Kyoku statistics.
    if (!bReplay)
        for (int i = 0; i < 4; ++i) player[i].playData.Add(CPlayData::PD_KYOKU);
}

// Serves one seat per call and picks the step by its tile count: three rounds of 4 tiles, one
// round of 1 (2 for the dealer), then a round that sorts the hands. That makes 20 calls for a
// deal.
void CMarjong::DealStep() {
    CMarjongPlayer& p = player[nCurrent];
    ++nDealStep;
    int n = p.hand[0].Count();
    if (n < 12) {
        p.DrawTiles(4);
        AdvanceSeat();
    } else if (n == 12) {
        p.DrawTiles(nCurrent == nDealer ? 2 : 1);
        AdvanceSeat();
    } else {
        SetMessage(MJMSG_HAND_DEALT);
        p.hand[0].Sort();
        if (NextSeat() == nDealer) {
            // -1 ends the deal; from the next step on Process runs the phase machine instead.
            nDealStep = -1;
            SetMessage(MJMSG_DEAL_DONE);
            if (rule.bAnte)
                for (int i = 0; i < 4; ++i) player[i].PayDeposit(2500);
            AdvanceSeat();
            // The dealer already holds 14 tiles, so the turn starts after the draw phase. Its turn
            // message stays pending behind MJMSG_DEAL_DONE.
            StartTurn(nDealer);
        } else {
            AdvanceSeat();
        }
    }
}

void CMarjong::Process() {
    // A pending message is raised first.
    if (RaisePending()) return;
    // Keeps the message found on entry. After a ron below the limit message.nCode is reset, but
    // code still says ron, so control falls through to the phase machine and the remaining seats
    // are asked.
    int code = message.nCode;
    // The kyoku or the game is over: the caller moves on.
    if (code == MJMSG_KYOKU_END || code == MJMSG_GAME_END) return;
    // A draw, a four-kan abort or a self-drawn win ends the kyoku.
    if (code == MJMSG_DRAW || code == MJMSG_SUKAN_ABORT || code == MJMSG_TSUMO) {
        EndKyoku(code);
        SetMessage(MJMSG_KYOKU_END);
        return;
    }
    // A ron ends the kyoku once the ron limit is reached; else the round asks on.
    if (code == MJMSG_RON) {
        int limit = rule.bTripleRon ? 3 : (rule.bDoubleRon ? 2 : 1);
        // If the asking ends with fewer rons than the limit, PhaseRonSettle closes the kyoku.
        if (CountDeclaredWins() < limit) {
            SetMessage(MJMSG_NONE);
        } else {
            EndKyoku(MJMSG_RON);
            SetMessage(MJMSG_KYOKU_END);
            return;
        }
    }
    // A requested action runs on the current seat.
    if (code == MJMSG_ACTION_HUMAN || code == MJMSG_ACTION_CPU) {
        SetMessage(MJMSG_NONE);
        ExecuteAction();
        // An action that requests a follow-up or starts a turn shows its message now. One that
        // leaves nothing pending, such as riichi or the start of the robbing round, goes straight
        // on into the phase machine.
        if (RaisePending()) return;
        if (message.nCode != MJMSG_NONE) return;
    }
    // A deal step, or the phase machine.
    if (nDealStep != -1) {
        DealStep();
    } else if (nPhase >= 0) {
        RunPhase();
    }
}

bool CMarjong::RaisePending() {
    if (nPendingMessage == 0) return false;
    int m = nPendingMessage;
    nPendingMessage = 0;
    // Going through SetMessage makes the win statistics run at this moment, after the settlement
    // has set nWinner and nLoser.
    SetMessage(m);
    return true;
}

void CMarjong::ExecuteAction() {
    CMarjongPlayer& p = player[nCurrent];
    switch (nActionCode) {
    case MJACT_AFTER_PON: p.AfterPon(); break;
    case MJACT_AFTER_MINKAN: p.AfterMinkan(); break;
    case MJACT_AFTER_CHI: p.AfterChi(); break;
    case MJACT_AFTER_ANKAN: p.AfterAnkan(); break;
    case MJACT_AFTER_KAKAN: p.AfterKakan(); break;
    // DeclareReach has already paid the stick and set the riichi state, so the action serves to
    // show its message.
    case MJACT_REACH: break;
    case MJACT_TSUMO: p.WinTsumo(); break;
    case MJACT_RON: p.WinRon(); break;
    case MJACT_PON: p.DoPon(nActionArg); break;
    case MJACT_MINKAN: p.DoMinkan(nActionArg); break;
    case MJACT_CHI: p.DoChi(nActionArg); break;
    case MJACT_ANKAN: p.DoAnkan(nActionArg); break;
    case MJACT_KAKAN: p.DoKakan(nActionArg); break;
    case MJACT_SUKANTSU: p.AwardYaku(MJYAKU_SUUKANTSU); break;
    case MJACT_NAGASHI: p.AwardYaku(MJYAKU_NAGASHI); break;
    case MJACT_CHANKAN_ROUND: nPhase = MJPHASE_CHANKAN_ROUND; break;
    default: break;
    }
}

// Besides storing the code, this does the work bound to a message: the record, the statistics and
// the final settlement. Comparing with the old code keeps a repeated kyoku-end or game-end message
// from recording or settling twice.
void CMarjong::SetMessage(int code) {
    int old = message.nCode;
    if (code == MJMSG_KYOKU_END && old != MJMSG_KYOKU_END) {
        if (!bReplay) {
            StoreKyokuRecord();
            for (int i = 0; i < 4; ++i) player[i].RecordKyokuStats();
        }
    } else if (code == MJMSG_GAME_END && old != MJMSG_GAME_END) {
        // The game statistics must see the points before SettleGameEnd changes them.
        if (!bReplay)
            for (int i = 0; i < 4; ++i) player[i].RecordGameStats();
        SettleGameEnd();
    } else if (code == MJMSG_TSUMO || code == MJMSG_RON) {
        if (!bReplay && nWinner >= 0 && nWinner < 4) {
            // Streak counters move once per win: the winner's grows, every
            // other running streak is banded and ends.
            for (int i = 0; i < 4; ++i) {
                if (i == nWinner) ++player[i].nKyokuStat;
                else player[i].BandStreak();
            }
            for (int i = 0; i < 4; ++i) player[i].RecordWinStats(nWinner, nLoser);
        }
    } else if (code == MJMSG_DRAW) {
        if (!bReplay)
            for (int i = 0; i < 4; ++i) player[i].RecordDrawStats();
    }
    message.nCode = code;
}

// There is one action slot and one message slot, so a second request made before the first is
// raised replaces it. CountKan relies on this.
void CMarjong::RequestAction(int code, int arg) {
    nActionCode = code;
    nActionArg = arg;
    SetPendingMessage(IsCpuSeat() ? MJMSG_ACTION_CPU : MJMSG_ACTION_HUMAN);
}

bool CMarjong::IsDealer(int seat) const {
    if (seat < 0) seat = nCurrent;
    return seat == nDealer;
}

// Run after a chi, a pon or an open kan, which end ippatsu and the first-turn wins for all four
// seats.
void CMarjong::ClearIppatsuAll() {
    for (int i = 0; i < 4; ++i) {
        player[i].reach.bIppatsu = 0;
        player[i].reach.bFirstTurn = 0;
    }
}

// Copies the table's counts and takes off the real tiles of the given arrays; a null array is
// skipped. The result lies in a shared buffer that the next call overwrites, while anUnseen stays
// unchanged.
int32_t* CMarjong::CountUnseen(const CMarjongHai* hand, const CMarjongHai* melds) {
    for (int k = 0; k < 34; ++k) anUnseenWork[k] = anUnseen[k];
    const CMarjongHai* arrs[2] = {hand, melds};
    const int caps[2] = {CMarjongPlayer::kHand, CMarjongPlayer::kMeld};
    for (int a = 0; a < 2; ++a) {
        const CMarjongHai* arr = arrs[a];
        if (!arr) continue;
        for (int i = 0; i < caps[a] && arr[i].nId != MJ_ID_END; ++i)
            if (arr[i].IsReal()) --anUnseenWork[arr[i].nKind];
    }
    return anUnseenWork;
}

// Begins a turn without a wall draw by the phase machine: the dealer's first turn, or one after a
// call or kan. It runs outside the phase machine, so the phase set here is the next one to run.
// The hand and reach.bNoTsumo must be ready beforehand, because CheckKan reads them.
void CMarjong::StartTurn(int seat) {
    nCurrent = nTurnSeat = seat;
    SetPendingMessage(player[seat].bComputer ? MJMSG_CPU_TURN : MJMSG_HUMAN_TURN);
    nPhase = MJPHASE_REPLAY_TURN;
    player[seat].CheckKan();
}

bool CMarjong::DrawTile() {
    if (nTilesLeft <= 0) return false;
    --nTilesLeft;
    player[nCurrent].DrawTiles(1);
    nTurnSeat = nCurrent;
    return true;
}

bool CMarjong::DrawReplacement() {
    if (!DrawTile()) return false;
    // The dora of an open kan is turned over after the next discard, so it is counted here for
    // PhaseDiscard. Concealed and added kans turn theirs earlier and draw with DrawTile instead.
    ++nPendingKanDora;
    return true;
}

int CMarjong::CountDeclaredWins() const {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += abWinDeclared[i] ? 1 : 0;
    return n;
}

// Masking keeps the index in range: 4 becomes 0 and -1 becomes 3.
CPlayData& CMarjong::GetPlayData(int seat) { return player[seat & 3].playData; }

int CMarjong::GetWaremeSeat() const { return rule.bWaremeDouble ? nWaremeSeat : -1; }

void CMarjong::EndKyoku(int code) {
    // Current round state into the saved one.
    rule.SwapRound();
    rule.RestoreRound();
    // Honba and the passing of the deal, by the way the kyoku ended.
    if (code == MJMSG_DRAW) {
        // A four-winds abort changes neither the dealer nor the honba, so the same kyoku is dealt
        // again.
        if (!bAbortive) {
            // Without renchan the deal always passes; else the dealer keeps it when noten passes
            // are off (in this round), or when it is tenpai.
            const bool keep =
                !rule.bNoRenchan && (!rule.bNotenPass || (rule.nRoundWind >= 1 && !rule.bNotenPassSouth) ||
                                     player[nDealer].IsTenpai());
            if (!keep) rule.NextKyoku();
            // Honba goes up even when the deal passes.
            ++rule.nHonba;
        }
    } else if (code == MJMSG_TSUMO || code == MJMSG_RON) {
        bool dealerWon = (nWinner == nDealer);
        // After several rons nWinner names the one settled last, so a dealer's win is looked up
        // among the declared ones.
        if (code == MJMSG_RON && abWinDeclared[nDealer]) dealerWon = true;
        if (!dealerWon) {
            rule.nHonba = 0;
            rule.NextKyoku();
        } else {
            ++rule.nHonba;
            if (rule.bNoRenchan) rule.NextKyoku();
        }
    } else if (code == MJMSG_SUKAN_ABORT) {
        ++rule.nHonba;
    }
    // Regular end of the game.
    if (!rule.bPlayToBust && rule.nRoundWind >= 2 && rule.nKyoku == 1 && rule.bDealPassed) {
        if (rule.bTopTieContinue) {
            // A tie for first place keeps the game going: 32000, 32000, 20000 and 16000 give n =
            // 2.
            int top = player[0].nPoint, n = 0;
            for (int i = 1; i < 4; ++i)
                if (player[i].nPoint > top) top = player[i].nPoint;
            for (int i = 0; i < 4; ++i)
                if (player[i].nPoint == top) ++n;
            if (n == 1) rule.bGameOver = 1;
        } else {
            rule.bGameOver = 1;
        }
    }
    // Half-time statistics.
    if (rule.nRoundWind % 4 == 1 && rule.nKyoku == 1 && rule.bDealPassed && !bReplay)
        for (int i = 0; i < 4; ++i) player[i].RecordHalfStats();
    // The current state shows the ended kyoku again; the saved one is the next kyoku's.
    rule.SwapRound();
}

// Each seat gives up d points, and the top seats share those plus the deposits, rounded down to
// hundreds. With 25000 start points, 30000 return points and 2000 deposited, total is 22000: a
// lone top seat gains it all, while three tied seats gain 7300 each and 100 stays in nDeposit.
// Some seat equals the maximum, so t is at least 1.
void CMarjong::SettleGameEnd() {
    int d = rule.nReturnPoint - rule.nStartPoint;
    int m = player[0].nPoint;
    for (int i = 1; i < 4; ++i)
        if (player[i].nPoint > m) m = player[i].nPoint;
    int t = 0;
    for (int i = 0; i < 4; ++i)
        if (player[i].nPoint == m) ++t;
    int total = nDeposit + 4 * d;
    int share = total / t / 100 * 100;
    nDeposit = total - share * t;
    for (int i = 0; i < 4; ++i)
        if (player[i].nPoint == m) player[i].nPoint += share;
    for (int i = 0; i < 4; ++i) player[i].nPoint -= d;
}

// -------------------------------------------------------------- phase machine

void CMarjong::RunPhase() {
    for (int steps = 0;; ++steps) {
        if (steps >= kMaxPhaseSteps) {
            assert(!"phase machine runs away");
            nPhase = MJPHASE_NONE;
            return;
        }
        // The number goes up after the handler even if it waits or has set nPhase, so a jump to
        // 200 continues at 201. Numbers without a handler are passed over.
        bool wait = RunHandler(nPhase);
        // FailReplay has set nPhase to -1. Without this exit the increment would make it 0, which
        // Process takes for a running phase.
        if (bReplayError) {
            nPhase = MJPHASE_NONE;
            return;
        }
        ++nPhase;
        if (wait) return;
    }
}

bool CMarjong::RunHandler(int phase) {
    switch (phase) {
    case MJPHASE_DRAW: return PhaseDraw();
    case MJPHASE_REPLAY_TURN: return PhaseReplayTurn();
    case MJPHASE_CHOOSE_DISCARD: return PhaseChooseDiscard();
    case MJPHASE_DISCARD: return PhaseDiscard();
    case MJPHASE_AFTER_DISCARD: return PhaseAfterDiscard();
    case MJPHASE_TO_RON_ROUND: nPhase = MJPHASE_RON_ROUND; return false;
    case MJPHASE_RON_ASK_1: case MJPHASE_RON_ASK_2: case MJPHASE_RON_ASK_3:
    case MJPHASE_CHANKAN_ASK_1: case MJPHASE_CHANKAN_ASK_2: case MJPHASE_CHANKAN_ASK_3: return PhaseRonAsk();
    case MJPHASE_RON_ANSWER_1: case MJPHASE_RON_ANSWER_2: case MJPHASE_RON_ANSWER_3:
    case MJPHASE_CHANKAN_ANSWER_1: case MJPHASE_CHANKAN_ANSWER_2: case MJPHASE_CHANKAN_ANSWER_3: return PhaseRonAnswer();
    case MJPHASE_RON_SETTLE: case MJPHASE_CHANKAN_SETTLE: case MJPHASE_ABORTIVE: return PhaseRonSettle();
    case MJPHASE_DRAW_CHECK: return PhaseDrawCheck();
    case MJPHASE_TO_CALL_ROUND: nPhase = MJPHASE_CALL_ROUND; return false;
    case MJPHASE_CALL_ASK_CHI: return PhaseCallAskChi();
    case MJPHASE_CPU_CALL_CHI: return PhaseCpuCallChi();
    case MJPHASE_CALL_ANSWER_CHI: case MJPHASE_CALL_ANSWER_2: case MJPHASE_CALL_ANSWER_3: return PhaseCallAnswer();
    case MJPHASE_CALL_ASK_2: case MJPHASE_CALL_ASK_3: return PhaseCallAsk();
    case MJPHASE_CPU_CALL_2: case MJPHASE_CPU_CALL_3: return PhaseCpuCall();
    case MJPHASE_DEFERRED_CHI: return PhaseDeferredChi();
    case MJPHASE_TO_NEXT_TURN: nPhase = MJPHASE_TURN; return false;
    case MJPHASE_KAKAN_DONE: return PhaseKakanDone();
    case MJPHASE_NAGASHI_1: case MJPHASE_NAGASHI_2: case MJPHASE_NAGASHI_3: case MJPHASE_NAGASHI_4:
        return PhaseNagashiCheck();
    case MJPHASE_RYUKYOKU: return PhaseRyukyoku();
    default: return false;
    }
}

bool CMarjong::PhaseDraw() {
    bLogWritten = 0;
    if (!DrawTile()) {
        nPhase = MJPHASE_WALL_END;
        return false;
    }
    CMarjongPlayer& p = player[nCurrent];
    p.bRonOffered = 0;
    SetMessage(p.bComputer ? MJMSG_CPU_TURN : MJMSG_HUMAN_TURN);
    p.CheckKan();
    return true;
}

// Turns a log entry into the declaration that a live seat would have made. Slots and permissions
// are tested first, and an entry that does not fit stops the replay.
bool CMarjong::PhaseReplayTurn() {
    if (!bReplay) return false;
    CMarjongPlayer& p = player[nCurrent];
    int32_t e = ReadLog();
    switch (e) {
    case MJLOG_DISCARD: {
        int32_t k = ReadLog();
        if (k < 0 || k >= CMarjongPlayer::kHand || !p.hand[k].IsReal()) {
            FailReplay();
            return true;
        }
        p.SelectDiscard(k);
        break;
    }
    case MJLOG_REACH:
        if (!p.CanReach()) {
            FailReplay();
            return true;
        }
        p.DeclareReach();
        // A discard entry follows the riichi, so the phase steps back to 101 and the increment
        // brings it to 102 again.
        nPhase -= 1;
        break;
    case MJLOG_ANKAN: {
        int32_t k = ReadLog();
        if (k < 0 || k >= CMarjongKanInfo::kSlots || p.kanInfo.anAnkan[k][0] < 0) {
            FailReplay();
            return true;
        }
        p.DeclareAnkan(k);
        break;
    }
    case MJLOG_KAKAN: {
        int32_t k = ReadLog();
        if (k < 0 || k >= CMarjongKanInfo::kSlots || p.kanInfo.anKakan[k] < 0) {
            FailReplay();
            return true;
        }
        p.DeclareKakan(k);
        break;
    }
    case MJLOG_TSUMO:
        if (!p.CanTsumo()) {
            FailReplay();
            return true;
        }
        p.DeclareTsumo();
        break;
    default:
        FailReplay();
        return true;
    }
    return RaisePending();
}

bool CMarjong::PhaseChooseDiscard() {
    CMarjongPlayer& p = player[nCurrent];
    int n = p.hand[0].Count();
    // A hand of 3n+2 tiles (14, 11, 8, 5 or 2) has one to give up, and nChoice -1 means that none
    // has been picked.
    if (n % 3 == 2 && p.nChoice == -1 && !bReplay) {
        // A seat that is not computer-controlled gets its discard chosen here
        // when its owner stepped without a choice, but never declares: no
        // win, no riichi and no kan.
        const uint8_t keep = p.skill.bNoDeclare;
        const uint8_t ankan = p.kanInfo.bAnkan, kakan = p.kanInfo.bKakan;
        if (!p.bComputer) {
            p.skill.bNoDeclare = 1;
            p.kanInfo.bAnkan = p.kanInfo.bKakan = 0;
        }
        p.ThinkDiscard();
        // Put back before the return below, so the borrowed settings do not outlast this one
        // decision.
        p.skill.bNoDeclare = keep;
        p.kanInfo.bAnkan = ankan;
        p.kanInfo.bKakan = kakan;
        if (nPendingMessage != 0) {
            // After the action (a riichi) the turn resumes at the replay-turn phase, so that
            // the discard is reported by the discard-chosen message as in a replay.
            nPhase = MJPHASE_DRAW;
            return RaisePending();
        }
    }
    if (p.nChoice < 0) {
        // Nothing chosen (cannot happen with a hand of 3n+2 tiles): discard
        // the last tile rather than stall.
        int len = p.hand[0].Length();
        for (int i = len - 1; i >= 0; --i)
            if (p.hand[i].IsReal()) {
                p.nChoice = i;
                break;
            }
    }
    // Waits while nChoice is still set, so the owner can see the chosen slot before Discard clears
    // it.
    SetMessage(MJMSG_DISCARD_CHOSEN);
    return true;
}

bool CMarjong::PhaseDiscard() {
    player[nCurrent].Discard();
    SetMessage(MJMSG_DISCARDED);
    if (rule.bKanDora) {
        // The indicators are turned before the ron round, so a ron on this very discard is valued
        // with them.
        for (; nPendingKanDora > 0; --nPendingKanDora) dora.AddDora();
    }
    nPendingKanDora = 0;
    return true;
}

bool CMarjong::PhaseAfterDiscard() {
    CMarjongPlayer& p = player[nCurrent];
    p.hand[0].Sort();
    p.UpdateWaits();
    for (int i = 0; i < 4; ++i) player[i].UpdateDanger();
    return false;
}

bool CMarjong::PhaseRonAsk() {
    // The seat advances even if nobody is asked. Three asks visit the three other seats, and the
    // later phases count on nCurrent standing three seats after the discarder.
    AdvanceSeat();
    CMarjongPlayer& p = player[nCurrent];
    // A seat flagged as offered a ron is not asked again until its own wall draw or a new kyoku
    // clears the flag. In a replay the answer phase does the work.
    if (bReplay || p.bRonOffered) return false;
    if (p.bComputer) {
        p.ThinkRon();
        if (nPendingMessage != 0) {
            p.bRonOffered = 1;
            return RaisePending();
        }
        return false;
    }
    if (p.CheckRon() > 0) {
        SetMessage(MJMSG_RON_CHANCE);
        p.bRonOffered = 1;
        return true;
    }
    return false;
}

bool CMarjong::PhaseRonAnswer() {
    if (!bReplay) {
        // DeclareRon has already logged a winner, so one entry per seat results, which is what the
        // replay branch below reads.
        if (!abWinDeclared[nCurrent]) WriteLog(MJLOG_PASS);
        return RaisePending();
    }
    int32_t e = ReadLog();
    if (e == MJLOG_RON) {
        if (player[nCurrent].CheckRon() <= 0 || abWinDeclared[nCurrent]) {
            FailReplay();
            return true;
        }
        player[nCurrent].DeclareRon();
    } else if (e != MJLOG_PASS) {
        FailReplay();
        return true;
    }
    return RaisePending();
}

bool CMarjong::PhaseRonSettle() {
    if (CountDeclaredWins() > 0) {
        EndKyoku(MJMSG_RON);
        SetMessage(MJMSG_KYOKU_END);
        return true;
    }
    return false;
}

bool CMarjong::PhaseDrawCheck() {
    if (nTilesLeft <= 0) {
        nPhase = MJPHASE_WALL_END;
        return false;
    }
    if (rule.bSufonRenda) {
        // Any seat could serve as the reference, since all four must show a single, uncalled first
        // discard of the same wind.
        const CMarjongHai& first = player[0].river[0];
        bool abort = first.IsReal() && first.nKind >= 27 && first.nKind <= 30;
        for (int i = 0; abort && i < 4; ++i) {
            const CMarjongPlayer& q = player[i];
            const CMarjongHai& t = q.river[0];
            if (q.river[0].Count() != 1 || t.bCalled || t.nId != first.nId || t.bRed != first.bRed)
                abort = false;
        }
        if (abort) {
            // The increment leads on to MJPHASE_RYUKYOKU, past the nagashi checks.
            nPhase = MJPHASE_ABORTIVE;
            bAbortive = 1;
            return false;
        }
    }
    // Two steps from three seats after the discarder reach the next seat: with discarder 1 the ron
    // round ends at seat 0 and the call round begins at seat 2.
    AdvanceSeat();
    AdvanceSeat();
    return false;
}

bool CMarjong::PhaseCallAskChi() {
    bChiDeclared = 0;
    // Cleared for each seat asked, so that PhaseCallAnswer can tell a seat that has logged a call
    // from one that passes.
    bLogWritten = 0;
    CMarjongPlayer& p = player[nCurrent];
    p.CheckCalls(true);
    if (!p.ponChiKan.bPon && !p.ponChiKan.bMinkan && !p.ponChiKan.bChi) return false;
    SetMessage(p.bComputer ? MJMSG_CALL_CHI_CPU : MJMSG_CALL_CHI_HUMAN);
    return true;
}

bool CMarjong::PhaseCpuCallChi() {
    CMarjongPlayer& p = player[nCurrent];
    // An open kan needs no test of its own, because one is sought only when a pon exists.
    if ((p.ponChiKan.bPon || p.ponChiKan.bChi) && p.bComputer && !bReplay) {
        p.ThinkCall(true, false);
        return RaisePending();
    }
    return false;
}

bool CMarjong::PhaseCallAnswer() {
    if (!bReplay) {
        if (!bLogWritten) WriteLog(MJLOG_PASS);
        return false;
    }
    CMarjongPlayer& p = player[nCurrent];
    int32_t e = ReadLog();
    // A pass is a lone code, while a call is followed by its candidate slot. The codes overlap
    // between rounds: 1 is a chi here but a ron in the ron round.
    if (e == MJLOG_PASS) return RaisePending();
    int32_t k = ReadLog();
    bool ok = k >= 0 && k < CMarjongPonChiKanInfo::kSlots;
    if (ok) {
        if (e == MJLOG_CHI) ok = p.ponChiKan.bChi && p.ponChiKan.anChi[k][0] >= 0 && nPhase == MJPHASE_CALL_ANSWER_CHI;
        else if (e == MJLOG_PON) ok = p.ponChiKan.bPon && p.ponChiKan.anPon[k][0] >= 0;
        else if (e == MJLOG_MINKAN) ok = p.ponChiKan.bMinkan && p.ponChiKan.anMinkan[k][0] >= 0;
        else ok = false;
    }
    if (!ok) {
        FailReplay();
        return true;
    }
    if (e == MJLOG_CHI) p.DeclareChi(k);
    else if (e == MJLOG_PON) p.DeclarePon(k);
    else p.DeclareMinkan(k);
    return RaisePending();
}

bool CMarjong::PhaseCallAsk() {
    AdvanceSeat();
    bLogWritten = 0;
    CMarjongPlayer& p = player[nCurrent];
    p.CheckCalls(false);
    if (!p.ponChiKan.bPon && !p.ponChiKan.bMinkan) return false;
    SetMessage(p.bComputer ? MJMSG_CALL_CPU : MJMSG_CALL_HUMAN);
    return true;
}

bool CMarjong::PhaseCpuCall() {
    CMarjongPlayer& p = player[nCurrent];
    if (p.ponChiKan.bPon && p.bComputer && !bReplay) {
        p.ThinkCall(false, false);
        return RaisePending();
    }
    return false;
}

// A chi waits until the two other seats have let the tile go, since a pon or kan outranks it. The
// two steps return to the seat after the discarder, which takes the chi or draws next.
// RequestAction must follow them, as it works on nCurrent.
bool CMarjong::PhaseDeferredChi() {
    AdvanceSeat();
    AdvanceSeat();
    if (!bChiDeclared) return false;
    RequestAction(MJACT_CHI, nChiArg);
    bChiDeclared = 0;
    return RaisePending();
}

bool CMarjong::PhaseKakanDone() {
    // After the three robbing asks this step brings nCurrent back to the seat that declared the
    // kan.
    AdvanceSeat();
    player[nCurrent].AcceptKakan();
    RaisePending();
    return true;
}

bool CMarjong::PhaseNagashiCheck() {
    // Four such phases run in a row, so all seats are visited whichever one was current. The first
    // that qualifies takes the win.
    AdvanceSeat();
    if (rule.bNagashiMangan && player[nCurrent].IsNagashi()) {
        RequestAction(MJACT_NAGASHI, 0);
        return RaisePending();
    }
    return false;
}

bool CMarjong::PhaseRyukyoku() {
    SetMessage(MJMSG_DRAW);
    return true;
}

// Pending message, deal and phase are dropped together so that no half-done action runs on, and
// the kyoku-end message makes Process return at once.
void CMarjong::FailReplay() {
    bReplayError = 1;
    nPendingMessage = 0;
    nPhase = MJPHASE_NONE;
    nDealStep = -1;
    message.nCode = MJMSG_KYOKU_END;
}
