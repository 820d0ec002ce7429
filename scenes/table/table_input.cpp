// The player's input: hand hit-testing, the own turn's buttons, ron and call offers.
#include "game/sound_effects.h"
#include "scenes/table/majan_table.h"

// Turns the mouse position into a hand index, or -1 off the tiles. Tiles are 20 pixels wide from x
// 128; on the human turn the last one stands 20 pixels apart. With 14 tiles, x below 388 gives 0
// to 12, 409 to 427 gives 13, and the gap between gives -1.
int CMajanTable::HitTestHand() {
    int x = 0, y = 0;
    host_->GetMouse(x, y);
    if (y <= 400 || y >= 436 || x <= 128) return -1;
    const int n = game.player[game.nCurrent & 3].hand[0].Count();
    if (game.message.nCode == MJMSG_HUMAN_TURN) {
        if (x < 20 * n + 108) return (x - 128) / 20;
        if (x > 20 * n + 128 && x < 20 * n + 148) return n - 1;
        return -1;
    }
    if (x < 20 * n + 128) return (x - 128) / 20;
    return -1;
}

// RonOffer and CallOffer take offset 1 as "not offered yet" and play their chance sound when they
// find it, so hiding the buttons also readies the sound for the next offer. Buttons 4 and up keep
// their offsets.
void CMajanTable::HideCallButtons() {
    for (int i = 0; i < 4; ++i) button_offset[i] = 1;
}

void CMajanTable::DrawButtons() {
    // PollButton both draws a button and reads its click, so a button that is not polled this
    // frame must read as unclicked instead of keeping an old click.
    for (bool& c : clicked_) c = false;
    clicked_[0] = host_->PollButton(0, button_offset[0]);
    clicked_[1] = host_->PollButton(1, button_offset[1]);
    // The self-drawn win button belongs to the own turn; every other time the ron button shows.
    if (tsumo_possible && game.message.nCode == MJMSG_HUMAN_TURN) clicked_[2] = host_->PollButton(2, button_offset[2]);
    else clicked_[3] = host_->PollButton(3, button_offset[3]);
    if (pair_play) {
        if (offer_replaced) clicked_[7] = host_->PollButton(7, button_offset[7]);
        else clicked_[4] = host_->PollButton(4, button_offset[4]);
    }
    clicked_[5] = host_->PollButton(5, button_offset[5]);
    ToggleReplaySlot();
}

// Needs button 5 polled first. While the choice is on, replay_slot is held at -1; the sound plays
// only on switching on.
void CMajanTable::ToggleReplaySlot() {
    button_offset[5] = 0;
    if (clicked_[5]) {
        replay_choice = !replay_choice;
        if (replay_choice) host_->PlaySE(se::kPress);
    }
    if (replay_choice) {
        button_offset[5] = 1;
        replay_slot = -1;
    }
}

// Works out for OwnTurn what the player may declare, and switches all three modes off. The chance
// sounds play only when a possibility goes from false to true, not again on each turn it lasts.
void CMajanTable::BeginOwnTurn() {
    CMarjongPlayer& me = Me();
    reach_possible = me.CanReach();
    if (reach_possible && !prev_reach_possible) host_->PlaySE(se::kChance);
    prev_reach_possible = reach_possible;
    const bool was = tsumo_possible;
    tsumo_possible = me.CanTsumo();
    if (tsumo_possible && !was) host_->PlaySE(se::kTsumoChance);
    tsumo_mode = reach_mode = kan_mode = false;
    if (practical) {
        int han = 0, points = 0;
        const int at = me.RiverLength();
        // The river length is the index, which lets EvaluateCoaching tell how early a win value
        // appeared.
        if (me.GetBestWinValue(han, points) && at >= 0 && at < 30) eval_vector[at] = han;
    }
    if (pair_play && advice[2] == 0 && game.nTurnSeat == 0) {
        const int p = game.player[2].ThinkPartnerDiscard(0);
        // Values 0 to 13 and 14 to 27 name the same hand positions with different talk: 3 gives
        // position 3 with event 15 and flag 1, 17 gives position 3 with event 17 and flag 0.
        if (p >= 0 && p < 28) {
            const int at = p < 14 ? p : p - 14;
            host_->PushTalk(p < 14 ? 15 : 17, p < 14 ? 1 : 0, 2, 4 + me.hand[at].nId);
            host_->UpdateTalk();
            proposal = p;
            proposal_shown = true;
        }
    }
}

// Returns true once the turn's choice is made. Win, riichi and kan are tried in that order and the
// first to succeed ends the turn; only if none does, and no pick mode is on, does a click on a
// tile discard it.
bool CMajanTable::OwnTurn() {
    CMarjongPlayer& me = Me();
    const int n = me.hand[0].Count();
    if (first_dispatch && !turn_begun_) BeginOwnTurn();
    turn_begun_ = false;
    hovered = HitTestHand();
    if (pair_play) {
        button_offset[4] = advice[0] == -1 && advice[2] == -1 ? 0 : 1;
        if (advice[0] == -1 && advice[2] == -1) OnAskButton();
        else if (advice[0] == 0) ToggleAdvice();
    }
    const bool kan_candidates = me.kanInfo.bAnkan || me.kanInfo.bKakan;
    bool done = false;
    if (tsumo_possible) done = OnTsumoButton();
    if (!done && reach_possible) done = OnReachButton();
    if (!done && kan_candidates) done = OnSelfKanButton();
    if (done) {
        HideCallButtons();
        LogTurnAdvice(-1);
        return true;
    }
    // In these modes a click on the hand picks a tile for the declaration, so going on would treat
    // it as a plain discard.
    if (reach_mode || kan_mode) return false;
    // In riichi only the drawn tile may be discarded.
    if (me.reach.bReach && hovered != n - 1) hovered = -1;
    if (hovered >= 0 && host_->IsPullL()) {
        host_->ResetInput();
        host_->PlaySE(se::kTurn);
        HideCallButtons();
        LogTurnAdvice(hovered);
        me.SelectDiscard(hovered);
        hovered = -1;
        return true;
    }
    return false;
}

bool CMajanTable::OnTsumoButton() {
    button_offset[2] = 0;
    if (clicked_[2]) tsumo_mode = !tsumo_mode;
    if (!tsumo_mode) return false;
    button_offset[2] = 1;
    host_->PlaySE(se::kPress);
    Me().DeclareTsumo();
    return true;
}

bool CMajanTable::OnReachButton() {
    CMarjongPlayer& me = Me();
    button_offset[1] = 0;
    if (clicked_[1]) {
        reach_mode = !reach_mode;
        host_->PlaySE(se::kPress);
    }
    if (!reach_mode) return false;
    tsumo_mode = kan_mode = false;
    button_offset[1] = 1;
    const int n = me.hand[0].Count();
    int count = 0, only = -1;
    for (int i = 0; i < n && i < 14; ++i)
        if (me.tenpai.abReachOk[i]) ++count, only = i;
    // With a single legal discard there is nothing to choose, so the button alone declares and
    // discards.
    if (count == 1) {
        me.DeclareReach();
        me.SelectDiscard(only);
        ++counters[1];
        reach_mode = false;
        return true;
    }
    hovered = HitTestHand();
    if (hovered >= 0) hovered = SameTile(me.hand, hovered);
    // From here -1 means a tile that may not be discarded as well as a spot off the hand, so a
    // click on either leaves reach mode.
    if (hovered >= 0 && (hovered >= 14 || !me.tenpai.abReachOk[hovered])) hovered = -1;
    if (host_->IsPullL()) {
        host_->ResetInput();
        if (hovered < 0) {
            reach_mode = false;
            return false;
        }
        me.DeclareReach();
        me.SelectDiscard(hovered);
        hovered = -1;
        ++counters[1];
        reach_mode = false;
        return true;
    }
    if (hovered >= 0) kan_mode = false;
    return false;
}

bool CMajanTable::OnSelfKanButton() {
    CMarjongPlayer& me = Me();
    CMarjongKanInfo& k = me.kanInfo;
    button_offset[0] = 0;
    if (clicked_[0]) kan_mode = !kan_mode;
    if (!kan_mode) return false;
    tsumo_mode = reach_mode = false;
    button_offset[0] = 1;
    hovered = HitTestHand();
    if (hovered >= 0) hovered = SameTile(me.hand, hovered);
    int ankan = -1, kakan = -1, n_ankan = 0, n_kakan = 0;
    // Each list ends at its first -1 or at kSlots. The loops count the candidates and note the
    // first row that holds the hovered tile.
    for (int r = 0; r < CMarjongKanInfo::kSlots && k.anAnkan[r][0] != -1; ++r, ++n_ankan)
        for (int j = 0; j < 4; ++j)
            if (hovered >= 0 && k.anAnkan[r][j] == hovered && ankan < 0) ankan = r;
    for (int r = 0; r < CMarjongKanInfo::kSlots && k.anKakan[r] != -1; ++r, ++n_kakan)
        if (hovered >= 0 && k.anKakan[r] == hovered && kakan < 0) kakan = r;
    if (!k.bAnkan) n_ankan = 0, ankan = -1;
    if (!k.bKakan) n_kakan = 0, kakan = -1;
    // A lone candidate over both kinds is declared at once. With two ankan rows n_ankan is 2, so
    // the mode stays on until a tile of one of them is clicked.
    if (n_ankan == 1 && n_kakan == 0) {
        me.DeclareAnkan(0);
        kan_mode = false;
        return true;
    }
    if (n_ankan == 0 && n_kakan == 1) {
        me.DeclareKakan(0);
        kan_mode = false;
        return true;
    }
    if (host_->IsPullL()) {
        host_->ResetInput();
        if (hovered < 0) {
            kan_mode = false;
            return false;
        }
        if (ankan >= 0) me.DeclareAnkan(ankan);
        else if (kakan >= 0) me.DeclareKakan(kakan);
        else return false;  // a tile of no candidate keeps kan mode
        hovered = -1;
        kan_mode = false;
        return true;
    }
    if (ankan < 0 && kakan < 0) hovered = -1;
    return false;
}

// True means the offer is settled, by a win or by a pass; only the win calls DeclareRon. The
// button is tested before the general click, so that a click on it is not taken as a pass.
bool CMajanTable::RonOffer() {
    if (button_offset[3] == 1) host_->PlaySE(se::kRonChance);
    button_offset[3] = 0;
    if (clicked_[3]) {
        button_offset[3] = 1;
        Me().DeclareRon();
        host_->PlaySE(se::kPress);
        host_->ResetInput();
        return true;
    }
    if (host_->IsPullL()) {
        host_->ResetInput();
        HideCallButtons();
        return true;
    }
    return false;
}

// Tries kan, then pon, then chi if the caller allows it. ClickPon answers true for a click off the
// hand, which passes on the whole offer. For a tile of no pon it answers false without resetting
// the input, so ClickChi can test the same click.
bool CMajanTable::CallOffer(bool chi) {
    CMarjongPlayer& me = Me();
    bool done = false;
    if (me.ponChiKan.bMinkan) {
        if (button_offset[0] == 1) host_->PlaySE(se::kChance);
        button_offset[0] = 0;
        if (clicked_[0]) {
            button_offset[0] = 1;
            me.DeclareMinkan(0);
            host_->PlaySE(se::kPress);
            ++counters[2];
            done = true;
        }
    }
    if (!done && me.ponChiKan.bPon) done = ClickPon();
    if (!done && chi && me.ponChiKan.bChi) done = ClickChi();
    if (done) HideCallButtons();
    return done;
}

bool CMajanTable::ClickPon() {
    CMarjongPlayer& me = Me();
    hovered = HitTestHand();
    if (!host_->IsPullL()) return false;
    if (hovered < 0) return true;  // a pass
    const int i = SameTile(me.hand, hovered);
    for (int k = 0; k < CMarjongPonChiKanInfo::kSlots && me.ponChiKan.anPon[k][0] != -1; ++k)
        if (me.ponChiKan.anPon[k][0] == i || me.ponChiKan.anPon[k][1] == i) {
            host_->ResetInput();
            me.DeclarePon(k);
            hovered = -1;
            ++counters[2];
            return true;
        }
    return false;
}

bool CMajanTable::ClickChi() {
    CMarjongPlayer& me = Me();
    hovered = HitTestHand();
    if (!host_->IsPullL()) return false;
    if (hovered < 0) return true;
    const int i = SameTile(me.hand, hovered);
    // The lowest k wins: if pairs 0 and 1 both hold the clicked tile, pair 0 is called.
    for (int k = 0; k < CMarjongPonChiKanInfo::kSlots && me.ponChiKan.anChi[k][0] != -1; ++k)
        if (me.ponChiKan.anChi[k][0] == i || me.ponChiKan.anChi[k][1] == i) {
            host_->ResetInput();
            me.DeclareChi(k);
            hovered = -1;
            ++counters[2];
            return true;
        }
    return false;
}
