// Drawing the table: centre panels, rivers, hands, melds, intro faces and hand-end banners.
#include <algorithm>
#include <cstdlib>

#include "scenes/table/majan_table.h"
#include "scenes/table/win_hand.h"

namespace {

struct Pt {
    int x, y;
};

// Small-tile bases by seat orientation; a sideways tile takes the next seat's.
constexpr int kBase[4] = {73, 37, 109, 1};
// Indexed by orientation like kBase, so a sideways red five also takes the next seat's picture.
constexpr int kRed5[4] = {189, 188, 190, 187};

bool IsRed5(const CMarjongHai& t) { return t.nKind == MJ_KIND_RED5P && t.bRed; }

}  // namespace

// Without a picture or a target nothing is drawn, so SetTarget has to come before the first frame.
void CPlaneCanvas::Draw(int set, int picture, int x, int y) {
    CDIB32* p = Picture(set, picture);
    if (p && target_) target_->BltNatural(p, x, y);
}

void CPlaneCanvas::DrawOpaque(int set, int picture, int x, int y) {
    CDIB32* p = Picture(set, picture);
    if (p && target_) target_->BltOpaque(p, x, y);
}

void CPlaneCanvas::DrawShadow(int set, int picture, int x, int y) {
    CDIB32* p = Picture(set, picture);
    // The two rates add up to 0xff in each channel: a destination of 200 under a black picture
    // pixel becomes 40.
    if (p && target_) target_->BltRateKeyed(p, x, y, 0x333333, 0xcccccc);
}

// Melds are laid out by this width, so a picture that does not load takes no room there.
int CPlaneCanvas::Width(int set, int picture) {
    CDIB32* p = Picture(set, picture);
    int w = 0, h = 0;
    if (p) p->GetSize(&w, &h);
    return w;
}

void CPlaneCanvas::DrawFace(int seat, int expression, int x, int y) {
    if (faces_ && target_) faces_(target_, seat, expression, x, y, false);
}

void CPlaneCanvas::DrawResultFace(int seat, int expression, int x, int y) {
    if (faces_ && target_) faces_(target_, seat, expression, x, y, true);
}

void CPlaneCanvas::DrawTablePicture() {
    if (table_ && target_) target_->BltOpaque(table_, 0, 0);
}

// An unknown set number or an empty set slot gives null; the callers test for it, and for a
// picture that is not there.
CDIB32* CPlaneCanvas::Picture(int set, int picture) {
    if (set < 0 || set >= TSET_COUNT || !sets_[size_t(set)]) return nullptr;
    return sets_[size_t(set)]->GetPlane(picture);
}

int CMajanTable::GetTileImage(const CMarjongHai& tile) { return LargeTilePicture(tile); }

// The face-down test comes first, so a red five lying face down shows its back. The back is 34
// past the base: 107 for an upright tile of seat 0, 71 for a sideways one.
int CMajanTable::SmallTile(int seat, const CMarjongHai& tile, bool sideways) {
    const int o = sideways ? (seat + 1) & 3 : seat & 3;
    if (tile.bFaceDown) return kBase[o] + 34;
    if (IsRed5(tile)) return kRed5[o];
    return kBase[o] + tile.nKind;
}

void CMajanTable::DrawTable() { canvas_->DrawTablePicture(); }

void CMajanTable::DrawSeatPanels() {
    ITableCanvas& c = *canvas_;
    if (state >= MajanState::kPause) {
        // The lower row of the wall, drawn first so that the upper row, 8 pixels higher, covers
        // it.
        for (int i = 0; i < 7; ++i) c.Draw(TSET_HAI, 107, 256 + 18 * i, 200);
        // One counter runs through the three loops, so the upper row is filled up to seven: with a
        // single indicator, two backs, the indicator, four backs.
        int place = 0;
        for (; place < 2; ++place) c.Draw(TSET_HAI, 107, 256 + 18 * place, 192);
        for (int i = 0; i < MJ_DORA_CAP && game.dora.dora[i].nId != MJ_ID_END; ++i, ++place) {
            const CMarjongHai& t = game.dora.dora[i];
            // Before the hand starts an indicator is drawn as a back even if its tile is already
            // known.
            const bool up = state >= MajanState::kHand && !t.bFaceDown;
            c.Draw(TSET_HAI, up ? 73 + t.nKind : 107, 256 + 18 * place, 192);
        }
        for (; place < 7; ++place) c.Draw(TSET_HAI, 107, 256 + 18 * place, 192);
    }
    c.Draw(TSET_HAI_BUTTON, shown_dice[0] + 35, 264, 235);
    c.Draw(TSET_HAI_BUTTON, shown_dice[1] + 35, 280, 235);
    // Two digits are drawn for each count, hence the limit of 99; 7 sticks give pictures 13 and
    // 27.
    const int sticks = std::clamp(int(game.nReachSticks), 0, 99), honba = std::clamp(int(game.rule.nHonba), 0, 99);
    c.Draw(TSET_HAI_BUTTON, 44, 320, 232);
    c.Draw(TSET_HAI_BUTTON, 46, 344, 240);
    c.Draw(TSET_KAZU, (sticks / 10) * 2 + 13, 360, 240);
    c.Draw(TSET_KAZU, (sticks % 10) * 2 + 13, 376, 240);
    c.Draw(TSET_HAI_BUTTON, 43, 320, 256);
    c.Draw(TSET_HAI_BUTTON, 46, 344, 264);
    c.Draw(TSET_KAZU, (honba / 10) * 2 + 13, 360, 264);
    c.Draw(TSET_KAZU, (honba % 10) * 2 + 13, 376, 264);
    if (state >= MajanState::kHand) c.Draw(TSET_HAI_BUTTON, 27 + (game.rule.nRoundWind & 3), 416, 304);
    static const Pt kWindAt[4] = {{544, 456}, {616, 57}, {56, 0}, {0, 384}};
    // The row is the wind and the column the seat; seats 0 and 2 share a picture.
    static const int kWind[4][4] = {{14, 16, 14, 15}, {20, 22, 20, 21}, {17, 19, 17, 18}, {23, 25, 23, 24}};
    for (int s = 0; s < 4; ++s) {
        const int w = game.player[s].GetSeatWind() & 3;
        c.Draw(TSET_HAI_BUTTON, kWind[w][s], kWindAt[s].x, kWindAt[s].y);
    }
    if (state >= MajanState::kHand) {
        // Digits go leftward from x 280: 70 draws its 0 at 280 and its 7 at 264. A negative count
        // shows as 0.
        int left = std::max(0, int(game.nTilesLeft)), x = 280;
        do {
            c.Draw(TSET_KAZU, (left % 10) * 2 + 13, x, 264);
            left /= 10;
            x -= 16;
        } while (left > 0);
        c.Draw(TSET_HAI_BUTTON, 48, 248, 264);
    }
    struct PointLayout {
        int base;
        Pt start, step;
        int minus;
    };
    // Each seat's start is where the last digit goes, and the step leads to the next higher one,
    // so the number reads along that seat's edge. For seat 0, 25000 puts its zeros at x 224, 200
    // and 176, the 5 at 152 and the 2 at 128; a minus would follow at 104.
    static const PointLayout kPoints[4] = {{37, {224, 457}, {-24, 0}, 92},
                                           {63, {617, 232}, {0, 24}, 93},
                                           {37, {551, 1}, {-24, 0}, 92},
                                           {53, {0, 224}, {0, -24}, 94}};
    for (int s = 0; s < 4; ++s) {
        const PointLayout& l = kPoints[s];
        const int points = game.player[s].nPoint;
        int v = std::abs(points);
        Pt p = l.start;
        do {
            c.Draw(TSET_KAZU, l.base + v % 10, p.x, p.y);
            v /= 10;
            p.x += l.step.x;
            p.y += l.step.y;
        } while (v > 0);
        if (points < 0) c.Draw(TSET_KAZU, l.minus, p.x, p.y);
    }
    static const int kStick[4] = {32, 33, 32, 33};
    static const Pt kStickAt[4] = {{128, 376}, {562, 313}, {403, 80}, {70, 74}};
    for (int s = 0; s < 4; ++s)
        if (game.player[s].reach.bReach) c.Draw(TSET_HAI_BUTTON, kStick[s], kStickAt[s].x, kStickAt[s].y);
}

// True only for the seat whose turn it is, while the player is asked about a ron or a call;
// DrawRivers blinks that seat's last discard.
bool CMajanTable::IsOffered(int seat) const {
    const int m = game.message.nCode;
    return (m == MJMSG_RON_CHANCE || m == MJMSG_CALL_HUMAN || m == MJMSG_CALL_CHI_HUMAN) && seat == game.nTurnSeat;
}

void CMajanTable::DrawRivers() {
    struct RiverLayout {
        Pt rows[3];
        Pt step, side_offset, side_step;
    };
    static const RiverLayout kRiver[4] = {
        {{{264, 296}, {264, 320}, {264, 344}}, {18, 0}, {0, 0}, {22, 0}},
        {{{432, 264}, {454, 264}, {476, 264}}, {0, -16}, {0, -6}, {0, -16}},
        {{{344, 128}, {344, 104}, {344, 80}}, {-18, 0}, {-4, 0}, {-18, 0}},
        {{{180, 176}, {158, 176}, {136, 176}}, {0, 16}, {0, 0}, {0, 24}},
    };
    for (int s = 0; s < 4; ++s) {
        const RiverLayout& l = kRiver[s];
        const CMarjongHai* river = game.player[s].river;
        // A first pass finds the last discard still in the river, since called tiles are skipped
        // and the last entry may be one of them.
        int last = -1;
        for (int i = 0; i < CMarjongPlayer::kRiver && river[i].nId != MJ_ID_END; ++i)
            if (river[i].IsReal() && !river[i].bCalled) last = i;
        int drawn = 0;
        Pt p = l.rows[0];
        for (int i = 0; i < CMarjongPlayer::kRiver && river[i].nId != MJ_ID_END; ++i) {
            const CMarjongHai& t = river[i];
            if (!t.IsReal() || t.bCalled) continue;
            const bool hidden = i == last && IsOffered(s) && blink.Get() <= 15;
            // The position advances even when the tile is blinked out, so its neighbours do not
            // move. A sideways tile takes more room: for seat 0 a third tile laid sideways sits at
            // x 300 and the fourth at 322.
            if (t.bSideways) {
                if (!hidden) Add(p.x + l.side_offset.x, p.y + l.side_offset.y, SmallTile(s, t, true));
                p.x += l.side_step.x;
                p.y += l.side_step.y;
            } else {
                if (!hidden) Add(p.x, p.y, SmallTile(s, t, false));
                p.x += l.step.x;
                p.y += l.step.y;
            }
            ++drawn;
            // Only drawn tiles are counted, so a called one leaves no gap and each of the first
            // two rows holds six. From the 13th tile on the third row just grows longer.
            if (drawn == 6 || drawn == 12) p = l.rows[drawn / 6];
        }
    }
}

// Steps back to the first of a run of equal neighbours, so hovering any copy gives the same index:
// with copies at 4, 5 and 6, hovering 6 gives 4. A red five is not equal to a plain one.
int CMajanTable::SameTile(const CMarjongHai* hand, int i) {
    while (i > 0 && hand[i - 1].nId == hand[i].nId && hand[i - 1].bRed == hand[i].bRed) --i;
    return i;
}

bool CMajanTable::InCandidate(int i, int* first, int* second) {
    // The first pon or chi candidate holding hand index i (after the same-tile rule).
    const CMarjongPonChiKanInfo& c = Me().ponChiKan;
    // Chi entries count only under the chi message, even when bChi is set. Pon is searched first,
    // so a tile that fits both selects the pon.
    const bool chi_ok = game.message.nCode == MJMSG_CALL_CHI_HUMAN;
    for (int k = 0; c.bPon && k < CMarjongPonChiKanInfo::kSlots && c.anPon[k][0] != -1; ++k)
        if (c.anPon[k][0] == i || c.anPon[k][1] == i) {
            *first = c.anPon[k][0];
            *second = c.anPon[k][1];
            return true;
        }
    for (int k = 0; chi_ok && c.bChi && k < CMarjongPonChiKanInfo::kSlots && c.anChi[k][0] != -1; ++k)
        if (c.anChi[k][0] == i || c.anChi[k][1] == i) {
            *first = c.anChi[k][0];
            *second = c.anChi[k][1];
            return true;
        }
    return false;
}

// Works in two passes: the first sets for each tile a mark (1 possible, 2 the chosen pair) and
// whether it is raised, the second draws. Which tiles are marked depends on the message and, in
// the player's own turn, on the riichi or kan mode.
void CMajanTable::DrawPlayerHand() {
    const CMarjongHai* hand = Me().hand;
    const int n = hand[0].Length();
    const int m = game.message.nCode;
    const bool own_turn = m == MJMSG_HUMAN_TURN && game.nCurrent == 0;
    const bool call_offer = m == MJMSG_CALL_HUMAN || m == MJMSG_CALL_CHI_HUMAN;
    std::vector<uint8_t> mark(size_t(n) + 1, 0), raise(size_t(n) + 1, 0);
    // In the player's turn the last tile stands 20 pixels apart: the 14th is at x 408 instead of
    // 388.
    auto x_of = [&](int i) { return 128 + 20 * i + (own_turn && i == n - 1 ? 20 : 0); };
    if (call_offer) {
        const CMarjongPonChiKanInfo& c = Me().ponChiKan;
        int a = -1, b = -1;
        // Hovering a candidate shows its pair alone; otherwise the tiles of all candidates are
        // marked.
        if (hovered >= 0 && InCandidate(SameTile(hand, hovered), &a, &b)) {
            for (int i : {a, b})
                if (i >= 0 && i < n) mark[size_t(i)] = 2, raise[size_t(i)] = 1;
        } else {
            for (int k = 0; c.bPon && k < CMarjongPonChiKanInfo::kSlots && c.anPon[k][0] != -1; ++k)
                for (int j = 0; j < 2; ++j)
                    if (c.anPon[k][j] >= 0 && c.anPon[k][j] < n) mark[size_t(c.anPon[k][j])] = 1;
            for (int k = 0; m == MJMSG_CALL_CHI_HUMAN && c.bChi && k < CMarjongPonChiKanInfo::kSlots && c.anChi[k][0] != -1; ++k)
                for (int j = 0; j < 2; ++j)
                    if (c.anChi[k][j] >= 0 && c.anChi[k][j] < n) mark[size_t(c.anChi[k][j])] = 1;
        }
    } else if (own_turn && reach_mode) {
        for (int i = 0; i < n && i < 14; ++i)
            if (Me().tenpai.abReachOk[i]) mark[size_t(i)] = 1;
        // A tile that may not be discarded for riichi does not rise under the mouse.
        if (hovered >= 0 && hovered < n && mark[size_t(hovered)]) raise[size_t(hovered)] = 1;
    } else if (own_turn && kan_mode) {
        const CMarjongKanInfo& k = Me().kanInfo;
        for (int r = 0; k.bAnkan && r < CMarjongKanInfo::kSlots && k.anAnkan[r][0] != -1; ++r) {
            bool hot = false;
            // Any of the four tiles under the mouse raises the whole set, so the row is searched
            // before it is marked.
            for (int j = 0; j < 4; ++j) hot = hot || k.anAnkan[r][j] == hovered;
            for (int j = 0; j < 4; ++j)
                if (k.anAnkan[r][j] >= 0 && k.anAnkan[r][j] < n) {
                    mark[size_t(k.anAnkan[r][j])] = 1;
                    if (hot) raise[size_t(k.anAnkan[r][j])] = 1;
                }
        }
        for (int r = 0; k.bKakan && r < CMarjongKanInfo::kSlots && k.anKakan[r] != -1; ++r)
            if (k.anKakan[r] >= 0 && k.anKakan[r] < n) {
                mark[size_t(k.anKakan[r])] = 1;
                if (k.anKakan[r] == hovered) raise[size_t(k.anKakan[r])] = 1;
            }
    } else if (own_turn && hovered >= 0 && hovered < n) {
        raise[size_t(hovered)] = 1;
    }
    // Identical tiles of a marked tile are marked too.
    for (int i = 0; i < n; ++i)
        if (!mark[size_t(i)])
            for (int j = 0; j < n; ++j)
                if (mark[size_t(j)] && hand[j].nId == hand[i].nId && hand[j].bRed == hand[i].bRed) {
                    // A copy gets mark 1 even if its model has 2, and it is not raised: it shows
                    // as equal without looking chosen.
                    mark[size_t(i)] = 1;
                    break;
                }
    for (int i = 0; i < n; ++i) {
        const int pic = GetTileImage(hand[i]);
        if (pic) Add(x_of(i), raise[size_t(i)] ? 396 : 400, pic);
        // Marks go to the canvas at once, while the tiles wait in the draw list until ComposeTable
        // has sorted it.
        if (mark[size_t(i)]) canvas_->Draw(TSET_SIJI, 1, x_of(i) + 4, mark[size_t(i)] == 2 ? 372 : 376);
    }
}

// Melds are read from the end of the array and placed from x 560 leftward, so the last entry
// stands furthest right. MJ_ID_REMOVED separates the groups.
void CMajanTable::DrawPlayerMelds() {
    const CMarjongHai* meld = Me().meld;
    const int len = meld[0].Length();
    int x = 560;
    int end = len;
    while (end > 0) {
        int begin = end;
        while (begin > 0 && meld[begin - 1].nId != MJ_ID_REMOVED) --begin;
        for (int i = end - 1; i >= begin; --i) {
            const CMarjongHai& t = meld[i];
            int pic = t.bFaceDown ? 107 : t.bSideways ? (IsRed5(t) ? 188 : 37 + t.nKind) : (IsRed5(t) ? 189 : 73 + t.nKind);
            // x is the right edge of the free space, so the width comes off before the tile is
            // placed. Tiles 18, 18 and 22 wide land at 542, 524 and 502, and the next meld starts
            // from 482.
            x -= canvas_->Width(TSET_HAI, pic);
            Add(x, t.bSideways ? 416 : 410, pic);
        }
        // An empty group, as two separators in a row would give, adds no gap.
        if (begin < end) x -= 20;
        end = begin - 1;  // skip the separator
    }
}

void CMajanTable::DrawOtherSeats() {
    struct HandLayout {
        int picture;
        Pt start, step;
    };
    static const HandLayout kHand[4] = {{0, {0, 0}, {0, 0}}, {182, {578, 358}, {0, -20}}, {179, {496, 36}, {-20, 0}},
                                        {181, {52, 74}, {0, 20}}};
    struct MeldLayout {
        Pt start, step, side_step, side_offset, space;
    };
    // Seat 0 has an empty row because the loop starts at 1; its melds are drawn by
    // DrawPlayerMelds.
    static const MeldLayout kMeld[4] = {{},
                                        {{578, 40}, {0, 16}, {0, 22}, {4, 0}, {0, 16}},
                                        {{40, 36}, {18, 0}, {22, 0}, {0, 4}, {16, 0}},
                                        {{52, 412}, {0, -16}, {0, -22}, {0, -4}, {0, -16}}};
    for (int s = 1; s < 4; ++s) {
        const CMarjongPlayer& pl = game.player[s];
        const int n = pl.hand[0].Count();
        const bool turn = game.message.nCode == MJMSG_CPU_TURN && game.nTurnSeat == s;
        const HandLayout& h = kHand[s];
        for (int i = 0; i < n; ++i) {
            // During the seat's own turn its last tile moves one step further: for seat 1 with 14
            // tiles it stands at y 78 instead of 98.
            const int k = i + (turn && i == n - 1 ? 1 : 0);
            Add(h.start.x + h.step.x * k, h.start.y + h.step.y * k, h.picture);
        }
        const MeldLayout& l = kMeld[s];
        const CMarjongHai* meld = pl.meld;
        const int len = meld[0].Length();
        Pt p = l.start;
        int end = len;
        while (end > 0) {
            int begin = end;
            while (begin > 0 && meld[begin - 1].nId != MJ_ID_REMOVED) --begin;
            // The order within a group is reversed as for the player, but the position moves by
            // fixed steps, not by picture widths.
            for (int i = end - 1; i >= begin; --i) {
                const CMarjongHai& t = meld[i];
                if (t.bSideways) {
                    Add(p.x + l.side_offset.x, p.y + l.side_offset.y, SmallTile(s, t, true));
                    p.x += l.side_step.x;
                    p.y += l.side_step.y;
                } else {
                    Add(p.x, p.y, SmallTile(s, t, false));
                    p.x += l.step.x;
                    p.y += l.step.y;
                }
            }
            if (begin < end) {
                p.x += l.space.x;
                p.y += l.space.y;
            }
            end = begin - 1;
        }
    }
}

// Has to run once a frame, since it advances the blink counter that DrawRivers reads. The list is
// emptied first, or the tiles of the frame before would be drawn again.
void CMajanTable::ComposeTable() {
    blink++;
    draw_list_.clear();
    DrawRivers();
    DrawPlayerHand();
    DrawPlayerMelds();
    DrawOtherSeats();
    // Tiles further down the screen are drawn later and cover those behind them. The sort is
    // stable, so tiles at the same y keep the order in which they were added and their overlap
    // does not flicker.
    std::stable_sort(draw_list_.begin(), draw_list_.end(),
                     [](const TableDrawEntry& a, const TableDrawEntry& b) { return a.y < b.y; });
    for (const TableDrawEntry& e : draw_list_) canvas_->Draw(TSET_HAI, e.picture, e.x, e.y);
    // The partner's hand comes last, over the tiles, and only while the player coaches with the
    // advice switched on.
    if (pair_play && advice[0] == 0 && advice_toggle) DrawPartnerHand();
}

void CMajanTable::DrawSeatFaces() {
    static const Pt kFace[4] = {{264, 344}, {520, 176}, {264, 8}, {8, 176}};
    static const Pt kDealer[4] = {{384, 384}, {464, 216}, {384, 48}, {128, 216}};
    static const Pt kWareme[4] = {{384, 344}, {464, 176}, {384, 8}, {128, 176}};
    for (int s = 0; s < 4; ++s) canvas_->DrawFace(s, 0, kFace[s].x, kFace[s].y);
    const int d = game.rule.nFirstDealer & 3;
    canvas_->Draw(TSET_HAI_BUTTON, 27 + (game.rule.nRoundWind & 3), kDealer[d].x, kDealer[d].y);
    const int w = game.GetWaremeSeat();
    // A seat outside 0-3 means no plate; the test also guards the index into kWareme.
    if (state >= MajanState::kPause && w >= 0 && w < 4) canvas_->Draw(TSET_HAI_BUTTON, 54, kWareme[w].x, kWareme[w].y);
}

void CMajanTable::DrawHandEnd() {
    if (result_kind == 0) canvas_->Draw(TSET_HAI_BUTTON, 57, 31, 93);
    else if (result_kind == 1) canvas_->Draw(TSET_HAI_BUTTON, 58, 31, 93);
    else DrawDrawnResult();
}

// Tenpai is shown only when the wall has run out. A draw with tiles left gives plain faces and no
// labels; otherwise a seat without tenpai looks sad and gets label 51 instead of 52.
void CMajanTable::DrawDrawnResult() {
    static const Pt kFace[4] = {{264, 344}, {488, 176}, {264, 64}, {40, 176}};
    static const Pt kLabel[4] = {{248, 296}, {472, 128}, {248, 16}, {24, 128}};
    const bool exhausted = game.nTilesLeft == 0;
    for (int s = 0; s < 4; ++s) {
        const bool tenpai = exhausted && game.player[s].IsTenpai();
        canvas_->DrawFace(s, exhausted && !tenpai ? 2 : 0, kFace[s].x, kFace[s].y);
        if (exhausted) canvas_->Draw(TSET_HAI_BUTTON, tenpai ? 52 : 51, kLabel[s].x, kLabel[s].y);
    }
    canvas_->Draw(TSET_HAI_BUTTON, 53, 236, 200);
}

void CMajanTable::DrawNumber(int right_x, int y, int value, int colour, bool sign) {
    DrawTableNumber(*canvas_, right_x, y, value, colour, sign);
}
