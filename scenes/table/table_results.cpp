// Hand results: win pages, point changes, tenpai payments and places; the coaching evaluation.
#include <algorithm>

#include "game/sound_effects.h"
#include "scenes/table/majan_table.h"
#include "scenes/table/win_hand.h"

int YakuPicture(int id) {
    static const int kMap[53] = {16, 5,  42, 0,  1,  3,  3,  3,  3,  3,  2,  4,  7,  8,  9,  6,  11, 24,
                                 13, 12, 15, 46, 19, 10, 14, 18, 23, 22, 21, 20, 25, 26, 33, 27, 39, 29,
                                 35, 30, 32, 31, 34, 36, 37, 38, 28, 41, 40, 43, 44, 3,  17, 51, 45};
    return id >= 0 && id < 53 ? kMap[id] : id;
}

void TenpaiPayments(const bool tenpai[4], int change[4]) {
    int n = 0;
    for (int s = 0; s < 4; ++s) n += tenpai[s] ? 1 : 0;
    static const int kGain[4] = {0, 3000, 1500, 1000};
    static const int kPay[4] = {0, 1000, 1500, 3000};
    for (int s = 0; s < 4; ++s) change[s] = (n == 0 || n == 4) ? 0 : tenpai[s] ? kGain[n] : -kPay[n];
}

void ComputePlaces(const int points[4], const int entrant[4], int place[4]) {
    // A seat's place is the number of seats ahead of it; equal points and entrants keep seat order.
    const auto ahead = [&](int a, int b) {
        if (points[a] != points[b]) return points[a] > points[b];
        if (entrant[a] != entrant[b]) return entrant[a] < entrant[b];
        return a < b;
    };
    for (int s = 0; s < 4; ++s) {
        place[s] = 0;
        for (int t = 0; t < 4; ++t) place[s] += ahead(t, s) ? 1 : 0;
    }
}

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

void CMajanTable::UpdatePlaces() {
    int points[4];
    for (int s = 0; s < 4; ++s) points[s] = game.player[s].nPoint;
    PlacesByPoints(points);
}

void CMajanTable::PlacesByPoints(const int points[4]) {
    int entrant[4];
    for (int s = 0; s < 4; ++s) entrant[s] = seats[s].entrant;
    ComputePlaces(points, entrant, places);
}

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

void CMajanTable::FinishKyokuResults() {
    UpdatePlaces();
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
        reveal.Set(0, 30, 3);
        reveal.Reset();
        shown_yaku.Set(0, int32_t(game.vYaku.size()), 1);
        shown_yaku.value = 0;
        return;
    }
    bool tenpai[4] = {};
    int count = 0;
    for (int s = 0; s < 4; ++s) {
        tenpai[s] = game.nTilesLeft <= 0 && game.player[s].IsTenpai();
        count += tenpai[s] ? 1 : 0;
    }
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
    const int w = game.nWinner & 3;
    canvas_->DrawFace(w, 1, 80, 80);
    canvas_->Draw(TSET_KEKKA, places[w], 192, 152);
    canvas_->Draw(TSET_KEKKA, 4, 192, 80);
    canvas_->Draw(TSET_KEKKA, 4, 192, 120);
    DrawNumber(340, 124, game.player[w].nPoint, 0, false);
    // The winning hand and its melds.
    for (const WinTile& t : LayOutWinningHand(game, result_kind)) canvas_->Draw(TSET_HAI, t.picture, t.x, t.y);
    // Dora and ura dora.
    canvas_->Draw(TSET_HAI_BUTTON, 47, 416, 128);
    canvas_->Draw(TSET_HAI_BUTTON, 34, 416, 176);
    for (int i = 0; i < 5; ++i) {
        canvas_->Draw(TSET_HAI, 107, 470 + 18 * i, 130);
        canvas_->Draw(TSET_HAI, 143, 470 + 18 * i, 176);
    }
    for (int i = 0; i < 5; ++i) {
        const CMarjongHai& d = game.dora.dora[i];
        const bool real = game.dora.dora[0].Length() > i;
        canvas_->Draw(TSET_HAI, real && !d.bFaceDown ? 73 + d.nKind : 107, 470 + 18 * i, 123);
        const CMarjongHai& u = game.dora.ura[i];
        const bool ureal = game.dora.ura[0].Length() > i;
        canvas_->Draw(TSET_HAI, ureal ? 73 + u.nKind : 107, 470 + 18 * i, 171);
    }
    if (page == 0) {
        reveal.Inc();
        if (reveal.IsEnd() || shown_yaku.value >= shown_yaku.end) {
            reveal.Reset();
            shown_yaku++;
            if (shown_yaku.value >= shown_yaku.end) {
                host_->PlaySE(se::kLastYaku);
                page = 1;
            } else {
                host_->PlaySE(se::kYakuShown);
            }
        }
    }
    for (int k = 0; k < shown_yaku.value && k < int(game.vYaku.size()); ++k) {
        const int c = k / 8, r = k % 8;
        const int y = 288 + 40 * r;
        // The yaku id: the set's listener turns it into the yaku's plate.
        canvas_->Draw(TSET_SYAKU, game.vYaku.a[k].id, 12 + 208 * c, y);
        const int han = game.vYaku.a[k].han;
        if (han < 13) {
            if (han >= 10) canvas_->Draw(TSET_SYAKU, 60 + han / 10, 147 + 208 * c, y + 7);
            canvas_->Draw(TSET_SYAKU, 60 + han % 10, 165 + 208 * c, y + 7);
            canvas_->Draw(TSET_SYAKU, 70, 183 + 208 * c, y + 7);
        } else {
            canvas_->Draw(TSET_SYAKU, 71, 161 + 208 * c, y + 7);
        }
    }
    if (page == 1) {
        const CMarjongTenpai& t = game.player[w].tenpai;
        canvas_->Draw(TSET_SYAKU, t.nLimit == 5 ? 89 : 71 + std::clamp(int(t.nHan), 1, 13), 428, 408);
        DrawNumber(340, 84, game.anScore[w], 1, true);
        if (host_->IsPullL()) {
            sub_state = kSubPointPage;
            int change[4];
            for (int s = 0; s < 4; ++s) change[s] = game.anScore[s] + game.anDeposit[s];
            StartPointRows(change);
        }
    }
}

void CMajanTable::ShowPointChanges() {
    if (count_pending && host_->IsPushL()) {
        count_pending = false;
        host_->PlaySELoop(se::kPointCount);
    }
    struct Row {
        int fx, fy, cx, cy, px, py, lx, ly;
    };
    static const Row kRow[4] = {{8, 80, 120, 80, 120, 120, 120, 152},
                                {352, 80, 464, 80, 464, 120, 464, 152},
                                {8, 272, 120, 272, 120, 312, 120, 344},
                                {352, 272, 464, 272, 464, 312, 464, 344}};
    for (int s = 0; s < 4; ++s) {
        const Row& r = kRow[s];
        canvas_->DrawFace(s, change_sign[s] == 1 ? 1 : change_sign[s] == 2 ? 2 : 0, r.fx, r.fy);
        canvas_->DrawOpaque(TSET_KEKKA, 4, r.cx, r.cy);
        canvas_->DrawOpaque(TSET_KEKKA, 4, r.px, r.py);
        DrawNumber(r.cx + 148, r.cy + 4, change_counter[s].value, 1, true);
        DrawNumber(r.px + 148, r.py + 4, point_counter[s].value, 0, false);
        canvas_->Draw(TSET_KEKKA, places[s], r.lx, r.ly);
    }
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
        for (int s = 0; s < 4; ++s) change_counter[s].step = point_counter[s].step = 1000;
        host_->ResetInput();
        return;
    }
    host_->StopSE(se::kPointCount);
    if (result_kind != 2) {
        for (int s = 0; s < 4; ++s) game.player[s].nPoint += game.anScore[s] + game.anDeposit[s];
        game.nReachSticks = 0;
    } else if (tenpai_payment) {
        for (int s = 0; s < 4; ++s) game.player[s].nPoint += payments[s];
    }
    FinishKyokuResults();
}
