// The watching table's life: set-up, the per-frame states (fast mode too), the hand loop and the
// engine messages.
#include "game/sound_effects.h"
#include "scenes/table/kansen_replay.h"
#include "scenes/table/kansen_table.h"

namespace {

// Steps of one fast frame at most: far more than any game needs, and an end to a broken one.
constexpr int kFastSteps = 2000000;

}  // namespace

CKansenTable::CKansenTable(ITableHost* host, ITableCanvas* canvas) : CTableBase(host, canvas) {}

void CKansenTable::Sound(int n) {
    if (!fast_) host_->PlaySE(n);
}

// Talk is queued in a fast frame too, unlike sounds, and WaitTalk() then empties the queue. The
// mask keeps the speaker within seats 0 to 3.
void CKansenTable::Talk(int event, int flag, int speaker, int target) { host_->PushTalk(event, flag, speaker & 3, target); }

void CKansenTable::StartGame() {
    table_rand.SetSeed(host_->Ticks());
    // The recorded rules must be in place before the game starts, since pair play decides below
    // who is partnered and later which values are read from the table log.
    if (replay) {
        tenpai_payment = replay->GetTenpaiPayment();
        pair_play = replay->IsPairPlay();
    } else if (setup) {
        setup(*this);
    }
    game.StartGame();
    // A live game's walls come from the engine's generator, seeded from the host's clock.
    if (!replay) game.rand.SetSeed(host_->Ticks());
    game.EnableLocalYaku();
    start_points = game.player[0].nPoint;
    ComputePlaces();  // the first kyoku's pages show the starting order
    for (CMarjongPlayer& p : game.player) p.bComputer = 1;
    bool have_records = true;
    if (replay) {
        // The first kyoku's records have to be loaded before StartKyoku(). Without any, the state
        // below goes straight to the end and no hand is played.
        have_records = replay->NextKyoku(game.log, table_log);
        game.SetReplayMode(true);
        game.player[0].bComputer = 1;
    }
    if (pair_play) {
        // Partners sit opposite each other: seat 0 with 2 and seat 1 with 3.
        for (int s = 0; s < 4; ++s) game.player[s].abPartner[(s + 2) & 3] = 1;
    }
    game.StartKyoku();
    state = have_records ? KansenState::kIntro : KansenState::kEnd;
    sub_state = kSubFirst;
    hand_step = HandStep::kDispatch;
    dispatch_pending = true;
    first_dispatch = true;
    show.value = 0;
    host_->StopBGM();
    host_->PlaySE(se::kMatchStart);
}

// Answers whether to keep waiting for a sound. The count is shared by the waits and limits them,
// so a sound that keeps playing cannot hold the table for good; RunState() sets it back to 0
// between waits.
bool CKansenTable::SoundHolds(int n) {
    if (!host_->IsSEPlaying(n)) return false;
    return ++sound_wait_ < kSoundWaitFrames;
}

void CKansenTable::OnFrame(int32_t* words) {
    fast_ = controls.BeginFrame(words);
    if (fast_) {
        host_->StopBGM();
        host_->ReleaseSE();
        // All states run to the end inside this one frame, so each state must be able to move on
        // without waiting when fast_ is set.
        for (int n = 0; n < kFastSteps && state != KansenState::kOver; ++n) RunState();
        if (state != KansenState::kOver) {
            state = KansenState::kEnd;  // a game that never ends is ended
            RunState();
        }
        fast_ = false;
        return;
    }
    RunState();
}

bool CKansenTable::RunState() {
    switch (state) {
        case KansenState::kIntro:
            DrawFrame();
            if (sub_state == kSubFirst) sub_state = kSubSecond;
            if (!fast_ && SoundHolds(se::kMatchStart)) return false;
            sound_wait_ = 0;
            state = KansenState::kPause;
            sub_state = kSubFirst;
            show.value = 0;
            return true;
        case KansenState::kPause:
            DrawFrame();
            // The pause runs the counter twice: the first pass ends with the turn sound, the
            // second starts the hand. In a fast frame the counter jumps to its end, so each pass
            // takes a single step.
            if (fast_) show.value = show.end;
            else show++;
            if (show.value < show.end) return false;
            show.value = 0;
            if (sub_state == kSubFirst) {
                Sound(se::kTurn);
                sub_state = kSubSecond;
                return fast_;
            }
            StartHand();
            if (!fast_) host_->PlayBGM(kTableMusic[bgm_set & 3][0]);
            state = KansenState::kHand;
            sub_state = kSubFirst;
            return true;
        case KansenState::kHand:
            DrawAll();
            return RunHand();
        case KansenState::kHandEnd:
            // The first frame alone stops the music and plays the result sound; moving sub_state
            // on keeps the following frames from starting them again.
            if (sub_state == kSubFirst) {
                DrawFrame();
                if (!fast_) host_->StopBGM();
                Sound(result_kind == 2 ? se::kHandDrawn : se::kHandWon);
                show.value = 0;
                sub_state = kSubThird;
                sound_wait_ = 0;
            }
            if (fast_) show.value = show.end;
            else show++;
            if (show.value >= show.end && (fast_ || (!SoundHolds(se::kHandWon) && !SoundHolds(se::kHandDrawn)))) {
                sound_wait_ = 0;
                state = KansenState::kResults;
                sub_state = kSubFirst;
                BeginResults();
                return true;
            }
            if (!fast_) {
                DrawAll();
                CKansenLayout::DrawHandEnd(*canvas_, game, result_kind);
            }
            return false;
        case KansenState::kResults:
            if (!fast_ && SoundHolds(se::kHandWon)) return false;
            return RunResults();
        case KansenState::kNextKyoku:
            // The order matters here: the callback sees the finished kyoku, StoreLogs() then
            // empties the logs, and only after that are they filled or written for the next one.
            if (on_kyoku_end) on_kyoku_end(*this);
            StoreLogs();
            if (replay && !replay->NextKyoku(game.log, table_log)) {
                state = KansenState::kEnd;  // the records have run out
                return true;
            }
            if (single_kyoku) game.rule.bGameOver = 1;
            game.StartKyoku();
            // StartKyoku() can report that there is no further kyoku, as after bGameOver. The logs
            // were emptied above, so the second StoreLogs() adds just what has come into them
            // since.
            if (game.message.nCode == MJMSG_GAME_END || game.message.nCode == MJMSG_KYOKU_END) {
                StoreLogs();
                state = KansenState::kEnd;
            } else {
                state = KansenState::kIntro;
                sub_state = kSubFirst;
            }
            return true;
        case KansenState::kEnd:
            state = KansenState::kOver;
            return true;
        default:
            return false;
    }
}

void CKansenTable::StartHand() {
    result_kind = 2;
    for (int& a : advice) a = -1;
    triple[0] = -1;
    triple[1] = triple[2] = 0;
    hand_step = HandStep::kDispatch;
    dispatch_pending = true;
    first_dispatch = true;
    tension = 0;
    ++kyoku_count;
    // The seed is the first value of a kyoku in the table log, ahead of the coaching and seat
    // choices, so a replay must read it here. A live game writes it low byte first: 0x01020304
    // goes out as 04, 03, 02, 01.
    uint32_t seed = replay ? replay->ReadSeed(table_log) : host_->Ticks();
    if (record && !replay)
        for (int i = 0; i < 4; ++i) {
            unsigned char b = uint8_t(seed >> (8 * i));
            table_log.SerializeByte(b);
        }
    host_->SeedTalk(seed);
    controls.ResetTalk();
}

// Moves one engine message through its steps: dispatch it, let its talk finish, then let the
// engine produce the next. A message that is still pending with no talk queued is tried again next
// frame; one dispatched without talk goes on to the engine step in the same frame. After talk,
// dispatch_pending decides whether to dispatch again or to step.
bool CKansenTable::RunHand() {
    for (;;) {
        if (hand_step == HandStep::kTalk) {
            if (WaitTalk()) hand_step = dispatch_pending ? HandStep::kDispatch : HandStep::kStep;
            return fast_;
        }
        if (hand_step == HandStep::kDispatch) {
            if (dispatch_pending && DispatchMessage()) dispatch_pending = false;
            if (host_->IsTalkQueueEmpty()) {
                if (dispatch_pending) return false;  // dispatch again next frame
                hand_step = HandStep::kStep;
                continue;
            }
            hand_step = HandStep::kTalk;
            return fast_;
        }
        // Step: once per frame, and never while the result pages are due.
        process(game);
        // The engine step may bring a new message, so its sound may play once and the talk delay
        // starts over.
        first_dispatch = true;
        dispatch_pending = true;
        hand_step = HandStep::kDispatch;
        controls.ResetTalk();
        return fast_ || state != KansenState::kHand;
    }
}

// In a fast frame the queue is emptied in a loop with a fixed limit. Otherwise a line stays until
// the left button is pressed or the talk delay runs out, and the answer is true only once the
// queue is empty, which keeps RunHand() from going on too early.
bool CKansenTable::WaitTalk() {
    if (fast_) {
        for (int n = 0; n < 10000 && !(host_->IsTalkFinished() && host_->IsTalkQueueEmpty()); ++n) {
            host_->PopFinished();
            if (!host_->IsTalkQueueEmpty()) host_->UpdateTalk();
        }
        return true;
    }
    controls.StepTalk();
    if (host_->IsTalkFinished()) {
        if (!host_->IsTalkQueueEmpty()) host_->UpdateTalk();
        return host_->IsTalkQueueEmpty();
    }
    host_->DrawTalk();
    if (host_->IsPushL() || controls.IsTalkOver()) {
        host_->PopFinished();
        controls.ResetTalk();
        if (host_->IsTalkFinished() && !host_->IsTalkQueueEmpty()) host_->UpdateTalk();
        return host_->IsTalkQueueEmpty();
    }
    return false;
}

bool CKansenTable::DispatchMessage() {
    // Pause is tested before first_dispatch is cleared, so a message held back by it still plays
    // its sound when the table goes on.
    if (controls.IsPaused()) return false;
    const bool first = first_dispatch;
    first_dispatch = false;
    const int turn = game.nTurnSeat & 3;
    switch (game.message.nCode) {
        case MJMSG_KYOKU_START:
        case 4:
        case 5:
            if (first) Sound(se::kKyokuStart + turn);
            if (!controls.StepDelay()) {
                first_dispatch = false;
                return false;
            }
            return true;
        case MJMSG_CPU_TURN:
        case MJMSG_HUMAN_TURN:
            if (first) Sound(se::kTurn + turn);
            if (!controls.StepDelay()) return false;
            // Coaching waits for the delay to run out and the message is then done, so it runs
            // once per turn. Running it on each waiting frame would read or write extra table log
            // values.
            if (pair_play) CpuTurnCoaching();
            return true;
        case MJMSG_DRAW:
        case MJMSG_SUKAN_ABORT:
        case MJMSG_TSUMO:
        case MJMSG_RON:
            result_kind = HandEndKind(game.message.nCode);
            state = KansenState::kHandEnd;
            sub_state = kSubFirst;
            return true;
        case MJMSG_ACTION_HUMAN:
        case MJMSG_ACTION_CPU:
            OnAction();
            return true;
        case MJMSG_KYOKU_END:
            state = KansenState::kNextKyoku;
            return true;
        case MJMSG_GAME_END:
            state = KansenState::kEnd;
            return true;
        case MJMSG_DISCARD_CHOSEN:
            if (pair_play) OnDiscardChosen();
            return true;
        default:
            return true;
    }
}

// Without pairs, seats are drawn until one differs from the current seat, and the seat itself is
// logged. With pairs only the two neighbours can come up, and the log gets the choice: for seat 3,
// 0 gives seat 0 and 1 gives seat 2, while partner 1 is left out.
int CKansenTable::RandomOtherSeat() {
    const int cur = game.nCurrent & 3;
    if (!pair_play) {
        if (replay) return replay->ReadChoice(table_log, 4, (cur + 1) & 3);
        int32_t s;
        do {
            s = int32_t(table_rand.GetRand() & 3);
        } while (s == cur);
        if (record) table_log.SerializeInt(s);
        return s;
    }
    int32_t choice = replay ? replay->ReadChoice(table_log, 2, 0) : int32_t(table_rand.GetRand() & 1);
    if (record && !replay) table_log.SerializeInt(choice);
    return choice ? (cur + 3) & 3 : (cur + 1) & 3;
}

void CKansenTable::OnAction() {
    const int cur = game.nCurrent & 3, turn = game.nTurnSeat & 3;
    const int flag = pair_play ? 1 : 0;
    // Opposite seats differ by exactly 2; seats 0 and 3 are neighbours although they differ by 3,
    // so the difference needs no wrapping.
    const bool not_partners = std::abs(turn - cur) != 2;
    switch (game.nActionCode) {
        case MJACT_AFTER_PON:
        case MJACT_AFTER_MINKAN: {
            const int event = game.nActionCode == MJACT_AFTER_PON ? 10 : 9;
            Sound(se::kCall + cur);
            if (!pair_play || not_partners) {
                Talk(event, flag, turn);
                host_->UpdateTalk();
            }
            break;
        }
        case MJACT_AFTER_CHI:
            Sound(se::kCall + cur);
            // No partner test is needed, because a chi can only be called on the discard of the
            // seat before, never on the partner's.
            Talk(11, flag, turn);
            host_->UpdateTalk();
            break;
        case MJACT_AFTER_ANKAN:
        case MJACT_AFTER_KAKAN:
            Sound(se::kCall + cur);
            break;
        case MJACT_REACH:
            // Keeps a second reach in the same hand from starting the music again; StartHand()
            // sets tension back to 0.
            if (tension != 1) {
                tension = 1;
                if (!fast_) host_->PlayBGM(kTableMusic[bgm_set & 3][1]);
            }
            Talk(2, 0, cur);
            // The seat choice uses up a table log value, so it has to be made in fast frames as
            // well, or later reads would get the wrong values.
            Talk(8, flag, RandomOtherSeat());
            host_->UpdateTalk();
            break;
        case MJACT_TSUMO:
            Talk(7, 0, cur);
            Talk(13, flag, RandomOtherSeat());
            host_->UpdateTalk();
            break;
        case MJACT_RON:
            Talk(6, 0, cur);
            if (!pair_play || not_partners) Talk(12, flag, turn);
            host_->UpdateTalk();
            break;
        case MJACT_PON:
            Talk(4, 0, cur);
            host_->UpdateTalk();
            break;
        case MJACT_MINKAN:
        case MJACT_ANKAN:
        case MJACT_KAKAN:
            Talk(3, 0, cur);
            host_->UpdateTalk();
            break;
        case MJACT_CHI:
            Talk(5, 0, cur);
            host_->UpdateTalk();
            break;
        default:
            break;
    }
}

void CKansenTable::StoreLogs() {
    // A replay must not store what it is reading. Each log is emptied once it has been added to
    // its stream, so no kyoku is stored twice.
    if (!record || replay) return;
    replay1.SerializeStream(game.log);
    game.log.Reset();
    replay2.SerializeStream(table_log);
    table_log.Reset();
}
