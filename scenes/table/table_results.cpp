// Hand results: win pages, point changes, tenpai payments and places; the coaching evaluation.
#include <algorithm>

#include "game/sound_effects.h"
#include "scenes/table/majan_table.h"
#include "scenes/table/table_core.h"

// A first positive value at index 6 or earlier, or none at all, counts as fast. For kind 1 a best
// value of 5 or more outweighs speed, for other kinds speed comes first: a first value at index 4
// with a best of 6 gives -1 for kind 1 and 1 otherwise.
int EvaluateCoaching(int kind, const int vector[30]) {
    int first = -1, best = 0;
    for (int i = 0; i < 30; ++i) {
        if (vector[i] > 0 && first < 0) first = i;
        best = std::max(best, vector[i]);
    }
    const bool fast = first < 0 || first <= 6;
    if (kind == 1) {
        if (best >= 5) return -1;
        return fast ? 1 : 0;
    }
    if (fast) return 1;
    return best >= 5 ? -1 : 0;
}

namespace {
// The playing table's result pages: the win page's frames blended, the point page's opaque.
constexpr ResultPageStyle kResultStyle{false, true, false};
}  // namespace

// Prepares the count without touching nPoint, which ShowPointChanges updates at its end. With
// 25000 points and a change of -3900, one counter runs from -3900 to 0 and the other from 25000 to
// 21100.
void CMajanTable::StartPointRows(const int change[4]) {
    for (int s = 0; s < 4; ++s) {
        const int p = game.player[s].nPoint;
        change_counter[s].Set(change[s], 0, 100);
        change_counter[s].value = change[s];
        point_counter[s].Set(p, p + change[s], 100);
        point_counter[s].value = p;
        change_sign[s] = change[s] > 0 ? 1 : change[s] < 0 ? 2 : 0;
    }
}

// The places are computed here, so the changes must be in nPoint before the call. Without the
// kyoku-end message the table goes back to the hand loop.
void CMajanTable::FinishKyokuResults() {
    ComputePlaces();
    if (game.message.nCode == MJMSG_KYOKU_END) {
        if (practical) counters[0] += EvaluateCoaching(coaching_style, eval_vector);
        state = MajanState::kNextKyoku;
    } else {
        state = MajanState::kHand;
    }
}

void CMajanTable::ShowResults() {
    background = host_->PickResultsBackground() ? -1 : int(dice_rand.GetRand() % 2);
    count_pending = true;
    for (int& p : payments) p = 0;
    if (result_kind != 2) {
        sub_state = kSubWinPages;
        page = 0;
        reveal.Start();
        return;
    }
    bool tenpai[4] = {};
    int count = 0;
    for (int s = 0; s < 4; ++s) {
        // A draw with tiles still left counts nobody as tenpai, so it pays nothing.
        tenpai[s] = game.nTilesLeft <= 0 && game.player[s].IsTenpai();
        count += tenpai[s] ? 1 : 0;
    }
    // With none or all four tenpai no points move, and the point page is skipped.
    if (tenpai_payment && count >= 1 && count <= 3) {
        TenpaiPayments(tenpai, payments);
        sub_state = kSubPointPage;
        StartPointRows(payments);
        return;
    }
    FinishKyokuResults();
}

void CMajanTable::RunResults() {
    if (background < 0) host_->DrawResultsBackground();
    else canvas_->DrawOpaque(TSET_BG, background, 0, 0);
    if (sub_state == kSubWinPages) ShowWinPages();
    else ShowPointChanges();
}

void CMajanTable::ShowWinPages() {
    RevealYaku();
    DrawWinPage(*canvas_, game, result_kind, places[game.nWinner & 3], reveal.shown, page == 1, kResultStyle);
    if (page == 1 && host_->IsPullL()) {
        sub_state = kSubPointPage;
        int change[4];
        for (int s = 0; s < 4; ++s) change[s] = game.anScore[s] + game.anDeposit[s];
        StartPointRows(change);
    }
}

// A press starts the count. A release speeds up a count that is not finished, and otherwise closes
// the page and books the points.
void CMajanTable::ShowPointChanges() {
    if (count_pending && host_->IsPushL()) {
        count_pending = false;
        host_->PlaySELoop(se::kPointCount);
    }
    PointRow rows[4];
    for (int s = 0; s < 4; ++s)
        rows[s] = {change_counter[s].value, point_counter[s].value, places[s], change_sign[s]};
    DrawPointPage(*canvas_, rows, kResultStyle);
    // Taken before the counters step, so a release in the very frame that finishes the count does
    // not close the page unseen.
    bool running = false;
    for (int s = 0; s < 4; ++s)
        running = running || change_counter[s].value != change_counter[s].end || point_counter[s].value != point_counter[s].end;
    if (!count_pending && running) {
        for (int s = 0; s < 4; ++s) {
            change_counter[s]++;
            point_counter[s]++;
        }
        bool still = false;
        for (int s = 0; s < 4; ++s)
            still = still || change_counter[s].value != change_counter[s].end || point_counter[s].value != point_counter[s].end;
        if (!still) {
            host_->StopSE(se::kPointCount);
            host_->FlushSE();
            // The labels follow the points the page now shows.
            int shown[4];
            for (int s = 0; s < 4; ++s) shown[s] = point_counter[s].value;
            PlacesByPoints(shown);
        }
    }
    if (!host_->IsPullL()) return;
    if (running) {
        // Ten times the step set by StartPointRows.
        for (int s = 0; s < 4; ++s) change_counter[s].step = point_counter[s].step = 1000;
        host_->ResetInput();
        return;
    }
    host_->StopSE(se::kPointCount);
    if (result_kind != 2) {
        // The same sums the rows were built from. They include the deposits, so the riichi sticks
        // on the table go back to zero.
        for (int s = 0; s < 4; ++s) game.player[s].nPoint += game.anScore[s] + game.anDeposit[s];
        game.nReachSticks = 0;
    } else if (tenpai_payment) {
        for (int s = 0; s < 4; ++s) game.player[s].nPoint += payments[s];
    }
    FinishKyokuResults();
}
