/*
 * Computes what a hand's end means for both tables and draws its result pages. ApplyRules prepares
 * the settings before play; when a hand ends, HandEndKind classifies the message, and the places
 * come from points with the seats' entrant numbers as tie-break. RevealYaku then advances the
 * reveal by one step a frame until page becomes 1. The reveal has to be started and page set to 0
 * before each win, or the earlier count carries on. The two page functions keep no state: they
 * read the game or the rows and send pictures to the canvas.
 */
#include "scenes/table/table_core.h"

#include <algorithm>
#include <cstdlib>

#include "game/sound_effects.h"
#include "scenes/table/rule_setup.h"
#include "scenes/table/win_hand.h"

// The mask keeps the index inside the table for any mode: 5 reads entry 1 and gives set 2.
int MusicSetOfTableMode(int table_mode) {
    static const int kSet[4] = {1, 2, 3, 0};
    return kSet[table_mode & 3];
}

// Ids outside the table must pass through, because the win page draws its han digits and plates
// (60 and up) from the same picture set. Several ids share a picture, 5 to 9 for instance, so the
// mapping cannot be reversed.
int YakuPicture(int id) {
    static const int kMap[53] = {16, 5,  42, 0,  1,  3,  3,  3,  3,  3,  2,  4,  7,  8,  9,  6,  11, 24,
                                 13, 12, 15, 46, 19, 10, 14, 18, 23, 22, 21, 20, 25, 26, 33, 27, 39, 29,
                                 35, 30, 32, 31, 34, 36, 37, 38, 28, 41, 40, 43, 44, 3,  17, 51, 45};
    return id >= 0 && id < 53 ? kMap[id] : id;
}

// The changes add up to zero: one tenpai seat gets 3000 from three paying 1000, two get 1500 from
// two paying 1500, three get 1000 each from one paying 3000.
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
    // The order has no ties, so the places are a permutation of 0-3. Points 30000, 20000, 30000,
    // 20000 with entrants 2, 1, 0, 3 give places 1, 2, 0, 3.
    for (int s = 0; s < 4; ++s) {
        place[s] = 0;
        for (int t = 0; t < 4; ++t) place[s] += ahead(t, s) ? 1 : 0;
    }
}

// The loop runs at least once, so 0 is drawn as a digit. For -250 at x 340 in colour 0 it draws
// pictures 13, 23 and 17 at 340, 324 and 308, then the minus, 33, at 292.
void DrawTableNumber(ITableCanvas& c, int right_x, int y, int value, int colour, bool sign) {
    const int base = colour ? 14 : 13;
    int v = std::abs(value), x = right_x;
    do {
        c.Draw(TSET_KAZU, base + 2 * (v % 10), x, y);
        v /= 10;
        x -= 16;
    } while (v > 0);
    if (value != 0 && (value < 0 || sign)) c.Draw(TSET_KAZU, value < 0 ? base + 20 : base + 22, x, y);
}

void YakuReveal::Start() {
    timer.Set(0, 30, 3);
    timer.Reset();
    shown = 0;
}

// With two yaku the first run-out returns 1 and the second 2. Once all are shown, or with a count
// of 0, each call returns 2 without waiting, so the caller has to stop at the first 2.
int YakuReveal::Step(int count) {
    timer.Inc();
    if (!timer.IsEnd() && shown < count) return 0;
    timer.Reset();
    ++shown;
    if (shown < count) return 1;
    shown = count;
    return 2;
}

void DrawWinPage(ITableCanvas& c, const CMarjong& g, int result_kind, int winner_place, int shown_yaku,
                 bool value_shown, const ResultPageStyle& style) {
    const int w = g.nWinner & 3;
    c.DrawResultFace(w, 1, 80, 80);
    c.Draw(TSET_KEKKA, winner_place, 192, 152);
    for (int y : {80, 120}) {
        if (style.win_frames_opaque) c.DrawOpaque(TSET_KEKKA, 4, 192, y);
        else c.Draw(TSET_KEKKA, 4, 192, y);
    }
    DrawTableNumber(c, 340, 124, g.player[w].nPoint, 0, style.winner_points_sign);
    // The winning hand and its melds.
    for (const WinTile& t : LayOutWinningHand(g, result_kind)) c.Draw(TSET_HAI, t.picture, t.x, t.y);
    // Dora and ura dora indicators, five places each, face down where there are none.
    c.Draw(TSET_HAI_BUTTON, 47, 416, 128);
    c.Draw(TSET_HAI_BUTTON, 34, 416, 176);
    const int dora = g.dora.dora[0].Length(), ura = g.dora.ura[0].Length();
    // These tiles lie 7 and 5 pixels below the indicators and have to be drawn first, so that the
    // indicators cover them.
    for (int i = 0; i < 5; ++i) {
        c.Draw(TSET_HAI, 107, 470 + 18 * i, 130);
        c.Draw(TSET_HAI, 143, 470 + 18 * i, 176);
    }
    for (int i = 0; i < 5; ++i) {
        const CMarjongHai& d = g.dora.dora[i];
        c.Draw(TSET_HAI, i < dora && d.IsReal() && !d.bFaceDown ? 73 + d.nKind : 107, 470 + 18 * i, 123);
        const CMarjongHai& u = g.dora.ura[i];
        c.Draw(TSET_HAI, i < ura && u.IsReal() ? 73 + u.nKind : 107, 470 + 18 * i, 171);
    }
    // The yaku shown so far, eight a column; the han as digits, 13 or more as the yakuman plate.
    const int count = g.vYaku.size();
    for (int k = 0; k < shown_yaku && k < count; ++k) {
        // Yaku 9 goes to column 1, row 1: x 220, y 328.
        const int col = k / 8, y = 288 + 40 * (k % 8);
        // The yaku id: the set's listener turns it into the yaku's plate.
        c.Draw(TSET_SYAKU, g.vYaku.a[k].id, 12 + 208 * col, y);
        const int han = g.vYaku.a[k].han;
        if (han < 13) {
            if (han >= 10) c.Draw(TSET_SYAKU, 60 + han / 10, 147 + 208 * col, y + 7);
            c.Draw(TSET_SYAKU, 60 + han % 10, 165 + 208 * col, y + 7);
            c.Draw(TSET_SYAKU, 70, 183 + 208 * col, y + 7);
        } else {
            c.Draw(TSET_SYAKU, 71, 161 + 208 * col, y + 7);
        }
    }
    if (!value_shown) return;
    const CMarjongTenpai& t = g.player[w].tenpai;
    // The clamp keeps the picture between 72 and 84 whatever the han count.
    c.Draw(TSET_SYAKU, t.nLimit == 5 ? 89 : 71 + std::clamp(int(t.nHan), 1, 13), 428, 408);
    DrawTableNumber(c, 340, 84, g.anScore[w], 1, true);
}

void DrawPointPage(ITableCanvas& c, const PointRow rows[4], const ResultPageStyle& style) {
    struct Place {
        int face_x, face_y, change_x, change_y, points_x, points_y, label_x, label_y;
    };
    static const Place kPlaces[4] = {{8, 80, 120, 80, 120, 120, 120, 152},
                                     {352, 80, 464, 80, 464, 120, 464, 152},
                                     {8, 272, 120, 272, 120, 312, 120, 344},
                                     {352, 272, 464, 272, 464, 312, 464, 344}};
    for (int s = 0; s < 4; ++s) {
        const Place& p = kPlaces[s];
        const PointRow& r = rows[s];
        // The face follows the row's sign and not its change, so it does not depend on the figure
        // being counted.
        c.DrawResultFace(s, r.sign == 1 ? 1 : r.sign == 2 ? 2 : 0, p.face_x, p.face_y);
        if (style.point_frames_opaque) {
            c.DrawOpaque(TSET_KEKKA, 4, p.change_x, p.change_y);
            c.DrawOpaque(TSET_KEKKA, 4, p.points_x, p.points_y);
        } else {
            c.Draw(TSET_KEKKA, 4, p.change_x, p.change_y);
            c.Draw(TSET_KEKKA, 4, p.points_x, p.points_y);
        }
        DrawTableNumber(c, p.change_x + 148, p.change_y + 4, r.change, 1, true);
        DrawTableNumber(c, p.points_x + 148, p.points_y + 4, r.points, 0, false);
        c.Draw(TSET_KEKKA, r.place, p.label_x, p.label_y);
    }
}

void CTableBase::ComputePlaces() {
    int points[4];
    for (int s = 0; s < 4; ++s) points[s] = game.player[s].nPoint;
    PlacesByPoints(points);
}

// The leading :: is needed: inside the class the plain name finds the member without parameters.
void CTableBase::PlacesByPoints(const int points[4]) {
    int entrant[4];
    for (int s = 0; s < 4; ++s) entrant[s] = seats[s].entrant;
    ::ComputePlaces(points, entrant, places);
}

int CTableBase::Compatibility(int adviser, int advised) const {
    return compatibility ? compatibility(adviser, advised) : 50;
}

int CTableBase::HandEndKind(int message) {
    switch (message) {
        case MJMSG_TSUMO: return 0;
        case MJMSG_RON: return 1;
        case MJMSG_DRAW:
        case MJMSG_SUKAN_ABORT: return 2;
        default: return -1;
    }
}

// The page test keeps the last sound from repeating, since Step goes on returning 2. A win without
// yaku reaches page 1 on the first call.
void CTableBase::RevealYaku() {
    if (page != 0) return;
    const int step = reveal.Step(game.vYaku.size());
    if (step == 1) host_->PlaySE(se::kYakuShown);
    if (step == 2) {
        host_->PlaySE(se::kLastYaku);
        page = 1;
    }
}

int CTableBase::ApplyRules(int preset, const std::vector<uint8_t>& switches) {
    RuleSettings r;
    // The current music set goes in and comes back out, so it survives where SetupRule leaves it
    // alone.
    r.nBgmSet = bgm_set;
    SetupRule(preset, switches, game.rule, r);
    bgm_set = r.nBgmSet;
    tenpai_payment = r.bTenpaiPayment != 0;
    single_kyoku = r.bSingleKyoku != 0;
    return r.nSpecialMode;
}
