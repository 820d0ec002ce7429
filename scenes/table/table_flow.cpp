// The table's life: set-up, the per-frame state machine, the hand loop and the engine messages.
#include <utility>

#include "game/sound_effects.h"
#include "scenes/table/majan_table.h"

// Runs a table from set-up to the end of the game as a state machine advanced once per frame. The
// setters store options that StartGame turns into engine settings before it starts the first
// kyoku. OnFrame then drives RunState through intro, dice, pause, hand, results and the next
// kyoku, until the game ends and the replay is saved. Within a hand, RunHand alternates between
// DispatchMessage, which reacts to the engine's current message, and one engine step, holding both
// while talk balloons are waiting. Random draws and seeds that affect the talk go into table_log,
// which StoreLogs moves into the replay beside the engine's log.
CMajanTable::CMajanTable(ITableHost* host, ITableCanvas* canvas) : CTableBase(host, canvas) {
    for (int i = 0; i < 4; ++i) {
        seats[i].seat_no = i;
        seats[i].chara = i;
        seats[i].entrant = i;
        seats[i].variant = 0;
    }
    blink.Set(0, 30, 2);
    blink.Reset();
    hold.Set(0, 30, 30);
    hold.Reset();
}

// Takes effect only in StartGame, which applies the preset and switches when has_rules is set; a
// call during a game changes nothing until the next start.
void CMajanTable::SetRules(int preset, std::vector<uint8_t> switches) {
    has_rules = true;
    rule_preset = preset;
    rule_switches = std::move(switches);
}

void CMajanTable::SetCoaching(bool practical_coaching, int style) {
    practical = practical_coaching;
    coaching_style = style;
}

void CMajanTable::SetNames(std::string hero, std::function<void(int, std::string&, int&)> lookup) {
    hero_name = std::move(hero);
    identity = std::move(lookup);
}

void CMajanTable::StartGame() {
    dice_rand.SetSeed(host_->Ticks());
    table_rand.SetSeed(host_->Ticks());
    if (has_rules) special_mode = ApplyRules(rule_preset, rule_switches);
    game.rule.nFirstDealer = int32_t(table_rand.GetRand() & 3);
    for (int s = 0; s < 4; ++s) {
        // Character 32 in practical coaching never declares by itself.
        const bool null_skill = s > 0 && practical && seats[s].chara == 32;
        // The engine is given the address of this table's skills entry, not a null pointer, for
        // seats that may declare.
        game.player[s].skill.SetSkill(null_skill ? nullptr : &skills[s]);
    }
    game.StartGame();
    game.EnableLocalYaku();
    if (special_mode == 2) game.player[2].skill.SetCheat();
    if (pair_play) {
        // Partners sit opposite each other, 0 with 2 and 1 with 3, and each link is set in both
        // directions.
        game.player[0].abPartner[2] = game.player[2].abPartner[0] = 1;
        game.player[1].abPartner[3] = game.player[3].abPartner[1] = 1;
    }
    kyoku_rand.SetSeed(host_->Ticks());
    // Keeps the seed within 0 to 999; kNextKyoku draws every later kyoku's seed from the same
    // generator.
    kyoku_seed = int(kyoku_rand.GetRand() % 1000);
    game.player[0].bComputer = seat0_computer ? 1 : 0;
    if (game_mode != 2) game.player[0].skill.SetLuck(20, 20);
    // Comes after the general luck setting, so that coaching style 0 has the last word on seat 0's
    // luck.
    if (practical) {
        if (coaching_style == 0) {
            game.player[0].skill.SetLuck(60, 0);
        } else if (coaching_style == 1) {
            game.player[0].skill.bNoWish = 1;
            PickBigHandTarget();
        }
    }
    start_points = game.player[0].nPoint;
    ComputePlaces();  // the first kyoku's pages show the starting order, not four firsts
    game.StartKyokuWithSeed(uint32_t(kyoku_seed));
    state = MajanState::kIntro;
    sub_state = kSubFirst;
    hovered = -1;
    replay_slot = -1;
    // Cleared here, so a request for the slot question has to be made after StartGame.
    replay_choice = false;
    show.value = 0;
    host_->StopBGM();
    shown_dice[0] = int(dice_rand.GetRand() % 6) + 1;
    shown_dice[1] = int(dice_rand.GetRand() % 6) + 1;
    kyoku_counter = 0;
}

void CMajanTable::OnFrame() {
    // While the nested scene lives, the table stands still. Otherwise states that set go_on_ are
    // chained within one frame, and the second RunNested call stops the chain as soon as a state
    // has opened a nested scene.
    if (host_->RunNested()) return;
    do {
        go_on_ = false;
        RunState();
    } while (go_on_ && !host_->RunNested());
}

void CMajanTable::RunState() {
    switch (state) {
    case MajanState::kIntro:
        DrawTable();
        DrawSeatPanels();
        DrawSeatFaces();
        // The intro is drawn for two frames; the dice sound starts only on the second.
        if (sub_state == kSubFirst) {
            sub_state = kSubSecond;
        } else {
            host_->PlaySE(se::kDiceRoll);
            show.value = 0;
            sub_state = kSubFirst;
            state = MajanState::kDice;
        }
        break;
    case MajanState::kDice:
        DrawTable();
        DrawSeatPanels();
        DrawSeatFaces();
        if (sub_state == kSubFirst) {
            // Random faces roll while the sound plays, but for fewer than kSoundWaitFrames frames,
            // so a sound that never reports its end cannot block the game. After that the engine's
            // real dice are shown.
            if (host_->IsSEPlaying(se::kDiceRoll) && ++sound_wait_ < kSoundWaitFrames) {
                shown_dice[0] = int(dice_rand.GetRand() % 6) + 1;
                shown_dice[1] = int(dice_rand.GetRand() % 6) + 1;
            } else {
                sound_wait_ = 0;
                shown_dice[0] = game.nDice1;
                shown_dice[1] = game.nDice2;
                show.value = 0;
                host_->PlaySEIfIdle(se::kDiceShown);
                sub_state = kSubSecond;
            }
        } else {
            // The two phases run at different speeds: steps of 5 reach 30 in 6 frames, steps of 4
            // pass it at 32 in 8 frames.
            show.value += sub_state == kSubSecond ? 5 : 4;
            if (show.value >= 30) {
                show.value = 0;
                if (sub_state == kSubSecond) {
                    sub_state = kSubThird;
                } else {
                    state = MajanState::kPause;
                    sub_state = kSubFirst;
                }
            }
        }
        break;
    case MajanState::kPause:
        DrawTable();
        DrawSeatPanels();
        DrawSeatFaces();
        // Two phases of 6 frames each, so the pause lasts 12 frames before the hand starts.
        show.value += 5;
        if (show.value >= 30) {
            show.value = 0;
            if (sub_state == kSubFirst) {
                sub_state = kSubSecond;
            } else {
                state = MajanState::kHandStart;
                sub_state = kSubFirst;
            }
        }
        break;
    case MajanState::kHandStart:
        DrawTable();
        DrawSeatPanels();
        DrawSeatFaces();
        StartHand();
        host_->PlaySE(se::kTurn);
        host_->PlayBGM(kTableMusic[bgm_set & 3][0]);
        state = MajanState::kHand;
        break;
    case MajanState::kHand:
        RunHand();
        break;
    case MajanState::kHandEnd:
        // Runs once on entry; moving sub_state to kSubThird keeps the sound and the counters from
        // being restarted each frame.
        if (sub_state == kSubFirst) {
            host_->StopBGM();
            host_->PlaySE(result_kind == 2 ? se::kHandDrawn : se::kHandWon);
            host_->FlushSE();
            show.value = 0;
            sub_state = kSubThird;
            sound_wait_ = 0;
        }
        show.value++;
        ++sound_wait_;
        DrawTable();
        DrawSeatPanels();
        ComposeTable();
        DrawHandEnd();
        // Leaves after at least 30 frames, once both end sounds are silent or the wait limit is
        // reached. A frame with a fresh press is passed over, because go_on_ runs the results in
        // the same frame and they would see that click too.
        if (show.value >= 30 && (sound_wait_ >= kSoundWaitFrames || (!host_->IsSEPlaying(se::kHandWon) && !host_->IsSEPlaying(se::kHandDrawn))) &&
            !host_->IsPushL()) {
            state = MajanState::kResults;
            ShowResults();
            go_on_ = true;
        }
        break;
    case MajanState::kResults:
        RunResults();
        break;
    case MajanState::kNextKyoku:
        // Must come before the next kyoku starts, so that on_kyoku_end finds the finished kyoku's
        // logs already stored.
        StoreLogs();
        if (on_kyoku_end) on_kyoku_end(*this);
        if (single_kyoku) game.rule.bGameOver = 1;
        kyoku_seed = int(kyoku_rand.GetRand() % 1000);
        game.StartKyokuWithSeed(uint32_t(kyoku_seed));
        // Starting a kyoku is also how the end of the game is found out: the engine answers with
        // this message instead. The second StoreLogs picks up whatever that call has logged.
        if (game.message.nCode == MJMSG_GAME_END) {
            StoreLogs();
            state = replay_choice ? MajanState::kReplaySlot : MajanState::kEnd;
        } else {
            state = MajanState::kIntro;
        }
        sub_state = kSubFirst;
        go_on_ = true;
        break;
    case MajanState::kReplaySlot:
        // The first pass opens the choice, and OnFrame does not come back here until the nested
        // scene is gone; the second pass then collects the answer.
        if (sub_state == kSubFirst) {
            host_->StartSlotChoice();
            sub_state = kSubSecond;
        } else {
            const int slot = host_->TakeSlotChoice();
            // Any answer outside 0 to 19, such as -1 for none, leaves replay_slot at -1, and only
            // the last-game slot is written.
            if (slot >= 0 && slot < 20) replay_slot = slot;
            state = MajanState::kEnd;
        }
        go_on_ = true;
        break;
    case MajanState::kEnd:
        OnGameEnd();
        // Moves on at once, so that the replay is saved a single time.
        state = MajanState::kOver;
        break;
    case MajanState::kOver:
        break;
    }
}

// Each log is reset right after it is stored; without that, the two calls in kNextKyoku would
// store the same bytes twice.
void CMajanTable::StoreLogs() {
    replay1.SerializeStream(game.log);
    game.log.Reset();
    replay2.SerializeStream(table_log);
    table_log.Reset();
}

void CMajanTable::StartHand() {
    reach_possible = prev_reach_possible = tsumo_possible = false;
    tsumo_mode = reach_mode = kan_mode = false;
    // Starts as a drawn hand, the kind for which kHandEnd plays the draw sound; DispatchMessage
    // sets the real kind at the end.
    result_kind = 2;
    for (int& v : eval_vector) v = 0;
    hovered = -1;
    for (int& a : advice) a = -1;
    proposal = -1;
    proposal_shown = offered_turn = offer_replaced = advice_toggle = advising = false;
    if (practical && coaching_style == 1) PickBigHandTarget();
    hand_step = HandStep::kDispatch;
    // The engine already holds a message from the kyoku's start, so it has to be dispatched before
    // the first step.
    dispatch_pending = true;
    first_dispatch = true;
    tension = 0;
    ++kyoku_counter;
    uint32_t seed = host_->Ticks();
    // Logs the talk seed low byte first, so 0x12345678 goes out as 78 56 34 12. The same value
    // seeds the talk below.
    for (int i = 0; i < 4; ++i) {
        unsigned char b = uint8_t(seed >> (8 * i));
        table_log.SerializeByte(b);
    }
    host_->SeedTalk(seed);
}

void CMajanTable::RunHand() {
    // The own turn's first dispatch decides which buttons the turn shows: before they are drawn.
    if (hand_step == HandStep::kDispatch && dispatch_pending && first_dispatch && game.message.nCode == MJMSG_HUMAN_TURN) {
        BeginOwnTurn();
        turn_begun_ = true;  // the dispatch of this frame does not begin it again
    }
    DrawTable();
    DrawSeatPanels();
    ComposeTable();
    DrawButtons();
    for (;;) {
        if (hand_step == HandStep::kTalk) {
            // Once the balloons are done, an unfinished message is dispatched again; a finished
            // one lets the engine step.
            if (host_->WaitTalk()) hand_step = dispatch_pending ? HandStep::kDispatch : HandStep::kStep;
            return;
        }
        if (hand_step == HandStep::kDispatch) {
            // A false result keeps the message pending, and it is dispatched again next frame with
            // first_dispatch off.
            if (dispatch_pending && DispatchMessage()) {
                dispatch_pending = false;
            }
            first_dispatch = false;
            // Talk queued by the dispatch holds back the engine, even when the message itself is
            // finished.
            if (!host_->IsTalkQueueEmpty()) {
                hand_step = HandStep::kTalk;
                return;
            }
            if (dispatch_pending) return;
            hand_step = HandStep::kStep;
            continue;
        }
        // At most one engine step per frame; the new message waits for the next frame's dispatch.
        process(game);
        dispatch_pending = true;
        first_dispatch = true;
        hand_step = HandStep::kDispatch;
        return;
    }
}

// Picks a seat to react to the current one. In pair play only the two opponents qualify: with seat
// 2 current, a draw of 0 gives seat 3 and a draw of 1 gives seat 1. The log receives the raw draw,
// not the seat, and draws rejected by the loop are left out.
int CMajanTable::RandomOtherSeat() {
    const int cur = game.nCurrent & 3;
    int32_t drawn;
    int seat;
    if (!pair_play) {
        do {
            drawn = int32_t(table_rand.GetRand() & 3);
        } while (drawn == cur);
        seat = drawn;
    } else {
        drawn = int32_t(table_rand.GetRand() & 1);
        seat = drawn ? (cur + 3) & 3 : (cur + 1) & 3;
    }
    table_log.SerializeInt(drawn);
    return seat;
}

void CMajanTable::OnAction() {
    const int cur = game.nCurrent & 3, turn = game.nTurnSeat & 3;
    const int flag = pair_play ? 1 : 0;
    // Masking keeps the distance in 0 to 3 even when negative: turn 1 and current 3 give -2, which
    // becomes 2, so they are partners.
    const bool partners = ((turn - cur) & 3) == 2;
    switch (game.nActionCode) {
    case MJACT_AFTER_PON:
    case MJACT_AFTER_MINKAN:
        host_->PlaySE(se::kCall + cur);
        // In pair play the turn seat does not react when its own partner made the call.
        if (!pair_play || !partners) {
            host_->PushTalk(game.nActionCode == MJACT_AFTER_PON ? 10 : 9, flag, turn);
            host_->UpdateTalk();
        }
        break;
    case MJACT_AFTER_CHI:
        host_->PlaySE(se::kCall + cur);
        // Needs no partner check, since a chi can only be called on the neighbouring seat's
        // discard.
        host_->PushTalk(11, flag, turn);
        host_->UpdateTalk();
        break;
    case MJACT_AFTER_ANKAN:
    case MJACT_AFTER_KAKAN:
        host_->PlaySE(se::kCall + cur);
        break;
    case MJACT_REACH: {
        // A second reach in the same hand must not restart the music; StartHand clears tension
        // again.
        if (tension != 1) {
            tension = 1;
            host_->PlayBGM(kTableMusic[bgm_set & 3][1]);
        }
        host_->PushTalk(2, 0, cur);
        const int s = RandomOtherSeat();
        host_->PushTalk(8, flag, s);
        host_->UpdateTalk();
        break;
    }
    case MJACT_TSUMO: {
        host_->PushTalk(7, 0, cur);
        const int s = RandomOtherSeat();
        host_->PushTalk(13, flag, s);
        host_->UpdateTalk();
        break;
    }
    case MJACT_RON:
        host_->PushTalk(6, 0, cur);
        if (!pair_play || !partners) host_->PushTalk(12, flag, turn);
        host_->UpdateTalk();
        break;
    case MJACT_PON:
        host_->PushTalk(4, 0, cur);
        host_->UpdateTalk();
        break;
    case MJACT_MINKAN:
    case MJACT_ANKAN:
    case MJACT_KAKAN:
        host_->PushTalk(3, 0, cur);
        host_->UpdateTalk();
        break;
    case MJACT_CHI:
        host_->PushTalk(5, 0, cur);
        host_->UpdateTalk();
        break;
    default:
        break;
    }
}

// Returns true when the message is dealt with and the engine may step, false to be called again
// next frame for the same message.
bool CMajanTable::DispatchMessage() {
    switch (game.message.nCode) {
    case MJMSG_NONE:
    case MJMSG_HAND_DEALT:
    case MJMSG_DEAL_DONE:
    case MJMSG_DISCARDED:
    case MJMSG_CALL_CPU:
    case MJMSG_CALL_CHI_CPU:
        hold.Inc();
        hold.Reset();
        return true;
    case MJMSG_KYOKU_START:
    case 4:
    case 5:
        if (first_dispatch) host_->PlaySE(se::kKyokuStart + (game.nTurnSeat & 3));
        return true;
    case MJMSG_CPU_TURN:
        // Guards the sound and the coaching set-up, because AdviseDiscard can keep this message
        // pending over many frames.
        if (first_dispatch) {
            host_->PlaySE(se::kTurn + (game.nTurnSeat & 3));
            if (pair_play) CpuTurnCoaching();
        }
        if (pair_play) {
            if (advising) {
                if (!AdviseDiscard()) return false;
                advising = false;
            }
            // Reached only after the advice is finished, so the triple is logged once per turn.
            LogTriple(triple[0], triple[1], triple[2]);
        }
        return true;
    case MJMSG_HUMAN_TURN:
        return OwnTurn();
    case MJMSG_RON_CHANCE:
        return RonOffer();
    case MJMSG_CALL_HUMAN:
        return CallOffer(false);
    case MJMSG_CALL_CHI_HUMAN:
        return CallOffer(true);
    case MJMSG_ACTION_HUMAN:
    case MJMSG_ACTION_CPU:
        OnAction();
        return true;
    case MJMSG_DRAW:
    case MJMSG_SUKAN_ABORT:
    case MJMSG_TSUMO:
    case MJMSG_RON:
        if (game.message.nCode == MJMSG_RON && practical && game.nTurnSeat == 0) ++counters[3];
        result_kind = HandEndKind(game.message.nCode);
        state = MajanState::kHandEnd;
        sub_state = kSubFirst;
        return true;
    case MJMSG_KYOKU_END:
        // Adds this hand's score to a running total; eval_vector itself starts from zero in each
        // StartHand.
        if (practical) counters[0] += EvaluateCoaching(coaching_style, eval_vector);
        state = MajanState::kNextKyoku;
        return true;
    case MJMSG_DISCARD_CHOSEN:
        if (pair_play) OnDiscardChosen();
        return true;
    case MJMSG_GAME_END:
        state = MajanState::kNextKyoku;
        return true;
    default:
        return true;
    }
}
