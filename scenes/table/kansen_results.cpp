// The watching table's result pages: the win page, the point page, the payments and the places.
#include <algorithm>

#include "game/sound_effects.h"
#include "scenes/table/kansen_table.h"
#include "scenes/table/table_core.h"

namespace {

// The watching table's result pages: the win page's frames opaque, the point page's blended, the
// winner's points with their sign.
constexpr ResultPageStyle kResultStyle{true, false, true};

}  // namespace

// Prepares the pages without touching the players' points, which change only in ApplyResults. With
// 25000 points and a payment of 3900, the shown change runs from 3900 to 0 while the shown points
// run to 28900.
void CKansenTable::BeginResults() {
    for (int& p : payments) p = 0;
    point_page = false;
    win_page = false;
    if (result_kind != 2) {
        for (int s = 0; s < 4; ++s) payments[s] = game.anScore[s] + game.anDeposit[s];
        point_page = true;
        win_page = true;
        page = 0;
        reveal.Start();
    } else if (tenpai_payment && game.nTilesLeft == 0) {
        bool tenpai[4];
        int count = 0;
        for (int s = 0; s < 4; ++s) count += (tenpai[s] = game.player[s].IsTenpai()) ? 1 : 0;
        TenpaiPayments(tenpai, payments);
        // With no seat or all four tenpai there is no point page.
        point_page = count >= 1 && count <= 3;
    }
    count_pending = true;
    count_step = 100;
    for (int s = 0; s < 4; ++s) {
        shown_change[s] = payments[s];
        shown_points[s] = game.player[s].nPoint;
        target_points[s] = game.player[s].nPoint + payments[s];
    }
    ComputePlaces();
}

bool CKansenTable::Counting() const {
    for (int s = 0; s < 4; ++s)
        if (shown_change[s] != 0 || shown_points[s] != target_points[s]) return true;
    return false;
}

bool CKansenTable::RunWinPage() {
    CKansenLayout::DrawTable(*canvas_, caption);
    RevealYaku();
    DrawWinPage(*canvas_, game, result_kind, places[game.nWinner & 3], reveal.shown, page == 1, kResultStyle);
    PollButtons();
    // A release counts only on page 1, so a click during the yaku reveal cannot leave the page.
    return page == 1 && host_->IsPullL();
}

// Called once a frame until it returns true: win page first, then point page. A press starts the
// count, a release during it speeds it up, and a release after it books the payments. In fast mode
// both pages are passed over and the payments booked at once.
bool CKansenTable::RunResults() {
    if (win_page && !fast_) {
        if (!RunWinPage()) return false;
        win_page = false;
        // Ends the frame here, so the release that closed the win page is not also taken by the
        // point page.
        return false;
    }
    if (!point_page) {
        LeaveResults();
        return true;
    }
    if (fast_) {
        ApplyResults();
        LeaveResults();
        return true;
    }
    if (count_pending && host_->IsPushL()) {
        count_pending = false;
        host_->PlaySE(se::kPointCount);
    }
    if (!count_pending && Counting()) {
        // Moves v towards its target from either side without passing it: at step 1000, 3900 goes
        // 2900, 1900, 900, 0.
        auto step = [this](int& v, int to) { v = v < to ? std::min(v + count_step, to) : std::max(v - count_step, to); };
        for (int s = 0; s < 4; ++s) {
            step(shown_change[s], 0);
            step(shown_points[s], target_points[s]);
        }
        if (!Counting()) {
            host_->StopSE(se::kPointCount);
            PlacesByPoints(shown_points);  // the labels follow the points shown
        }
    }
    DrawPointRows();
    if (!host_->IsPullL()) return false;
    if (Counting()) {
        // The release only raises the step; another one is needed to leave after the count has
        // finished.
        count_step = 1000;
        return false;
    }
    host_->StopSE(se::kPointCount);
    ApplyResults();
    LeaveResults();
    return true;
}

void CKansenTable::LeaveResults() {
    point_page = false;
    ComputePlaces();
    // The engine's current message decides whether the kyoku is over or the hand loop goes on.
    state = game.message.nCode == MJMSG_KYOKU_END ? KansenState::kNextKyoku : KansenState::kHand;
    sub_state = kSubFirst;
}

void CKansenTable::DrawPointRows() {
    CKansenLayout::DrawTable(*canvas_, caption);
    PointRow rows[4];
    for (int s = 0; s < 4; ++s) {
        // The sign comes from the payment, not the shown change, so it stays when the count
        // reaches 0.
        const int sign = payments[s] > 0 ? 1 : payments[s] < 0 ? 2 : 0;
        rows[s] = {shown_change[s], shown_points[s], places[s], sign};
    }
    DrawPointPage(*canvas_, rows, kResultStyle);
    PollButtons();
}

void CKansenTable::ApplyResults() {
    for (int s = 0; s < 4; ++s) game.player[s].nPoint += payments[s];
    // A win clears the riichi sticks on the table; after a draw they stay.
    if (result_kind != 2) game.nReachSticks = 0;
    // Zeroed once booked, so the same payments cannot be added twice.
    for (int& p : payments) p = 0;
}
