/*
 * Paints the watched table onto a canvas from the game passed in, holding no state of its own.
 * Positions come from a seat's number times the band height, so a fix at one seat moves all four
 * alike. Rivers are walked to their end marker, hands and melds to a stored length capped at the
 * array size, and tiles become picture numbers through LargeTile and SmallTile. DrawHandEnd hands
 * every result but the two wins to DrawDrawnResult, which draws the faces itself.
 */
#include "scenes/table/kansen_layout.h"

#include <algorithm>

#include "scenes/table/win_hand.h"

namespace {

// Needs the flag as well as the kind; a tile with just one of them gets its ordinary picture.
bool IsRed5(const CMarjongHai& t) { return t.nKind == MJ_KIND_RED5P && t.bRed; }

constexpr int kWindPicture[4] = {14, 20, 17, 23};  // East, South, West, North

// Digit pictures are numbered by their digit and the tens are drawn even when zero: 7 shows as 07,
// and 120 is held at 99.
void DrawTwoDigits(ITableCanvas& c, int value, int x, int y) {
    const int v = std::clamp(value, 0, 99);
    c.Draw(TSET_KAZU, v / 10, x, y);
    c.Draw(TSET_KAZU, v % 10, x + 13, y);
}

}  // namespace

int CKansenLayout::LargeTile(const CMarjongHai& t) { return LargeTilePicture(t); }

int CKansenLayout::SmallTile(const CMarjongHai& t, bool sideways) {
    // Face-down is tested first, so a hidden tile gives the same back whichever way it lies.
    // Otherwise kind 3 is 40 sideways and 76 upright.
    if (t.bFaceDown) return 107;
    if (sideways) return IsRed5(t) ? 188 : 37 + t.nKind;
    return IsRed5(t) ? 189 : 73 + t.nKind;
}

void CKansenLayout::DrawTable(ITableCanvas& c, int caption) {
    c.DrawTablePicture();
    c.Draw(TSET_KANSEN, caption, 8, 0);
    // Each line lies 12 pixels above the top of band 1, 2 or 3, for example 152 - 12 = 140.
    for (int y : {140, 252, 364}) c.Draw(TSET_KANSEN, 0, 0, y);
}

void CKansenLayout::DrawSeatPanels(ITableCanvas& c, const CMarjong& g, bool dora_row, bool dora_up) {
    c.Draw(TSET_HAI_BUTTON, 27 + (g.rule.nRoundWind & 3), 328, 0);
    c.Draw(TSET_HAI_BUTTON, 44, 384, 6);
    c.Draw(TSET_KAZU, 10, 409, 13);
    DrawTwoDigits(c, g.nReachSticks, 422, 13);
    c.Draw(TSET_HAI_BUTTON, 43, 453, 6);
    c.Draw(TSET_KAZU, 10, 478, 13);
    DrawTwoDigits(c, g.rule.nHonba, 491, 13);
    for (int s = 0; s < 4; ++s) {
        c.Draw(TSET_HAI_BUTTON, kWindPicture[g.player[s].GetSeatWind() & 3], 464, BandY(s));
        if (g.player[s].reach.bReach) c.Draw(TSET_HAI_BUTTON, 32, 360, 88 + kBand * s);
    }
    if (!dora_row) return;
    const bool shown = dora_up;
    int place = 0;
    for (; place < MJ_DORA_CAP && g.dora.dora[place].nId != MJ_ID_END; ++place) {
        const CMarjongHai& t = g.dora.dora[place];
        const bool up = shown && !t.bFaceDown && t.IsReal();
        c.Draw(TSET_HAI, up ? 73 + t.nKind : 107, 524 + 18 * place, 2);
    }
    // Goes on from the place where the first loop stopped, so two indicators are followed by four
    // backs.
    for (; place < 6; ++place) c.Draw(TSET_HAI, 107, 524 + 18 * place, 2);
}

void CKansenLayout::DrawRivers(ITableCanvas& c, const CMarjong& g) {
    for (int s = 0; s < 4; ++s) {
        const CMarjongHai* river = g.player[s].river;
        int x = 16;
        const int y = 48 + kBand * s;
        for (int i = 0; i < CMarjongPlayer::kRiver && river[i].nId != MJ_ID_END; ++i) {
            const CMarjongHai& t = river[i];
            // A called tile is skipped before x moves, so the rest of the river closes up over it.
            if (!t.IsReal() || t.bCalled) continue;
            if (t.bSideways) {
                c.Draw(TSET_HAI, SmallTile(t, true), x, y + 4);
                // A sideways tile is wider: upright, sideways, upright start at x = 16, 34 and 57.
                x += 23;
            } else {
                c.Draw(TSET_HAI, SmallTile(t, false), x, y);
                x += 18;
            }
        }
    }
}

void CKansenLayout::DrawHands(ITableCanvas& c, const CMarjong& g) {
    for (int s = 0; s < 4; ++s) {
        const CMarjongHai* hand = g.player[s].hand;
        const int n = std::min(hand[0].Length(), int(CMarjongPlayer::kHand));
        const bool turn = g.message.nCode == MJMSG_CPU_TURN && g.nTurnSeat == s;
        const int y = 92 + kBand * s;
        for (int i = 0; i < n; ++i) {
            const int pic = LargeTile(hand[i]);
            if (!pic) continue;
            // On a computer's turn the last tile stands 8 pixels apart: tile 13 of 14 goes to 16 +
            // 260 + 8 = 284.
            const int x = 16 + 20 * i + (turn && i == n - 1 ? 8 : 0);
            c.DrawShadow(TSET_HAI, 186, x + 20, y + 26);
            c.Draw(TSET_HAI, pic, x, y);
        }
    }
}

// Works from right to left, last meld first, with MJ_ID_REMOVED entries separating the melds. x is
// lowered before each draw because it is the tile's left edge. Three tiles with one sideways take
// 18 + 18 + 23 = 59 pixels, so the first meld spans 441 to 500 and the next ends at 433.
void CKansenLayout::DrawMelds(ITableCanvas& c, const CMarjong& g) {
    for (int s = 0; s < 4; ++s) {
        const CMarjongHai* meld = g.player[s].meld;
        const int y = 106 + kBand * s;
        int x = 500;
        int end = std::min(meld[0].Length(), int(CMarjongPlayer::kMeld));
        while (end > 0) {
            int begin = end;
            while (begin > 0 && meld[begin - 1].nId != MJ_ID_REMOVED) --begin;
            for (int i = end - 1; i >= begin; --i) {
                const CMarjongHai& t = meld[i];
                const bool side = t.bSideways && !t.bFaceDown;
                x -= side ? 23 : 18;
                c.Draw(TSET_HAI, SmallTile(t, side), x, side ? y + 4 : y);
            }
            if (begin < end) x -= 8;
            end = begin - 1;  // over the separator
        }
    }
}

void CKansenLayout::ComposeTable(ITableCanvas& c, const CMarjong& g) {
    DrawHands(c, g);
    DrawMelds(c, g);
    DrawRivers(c, g);
}

void CKansenLayout::DrawFaces(ITableCanvas& c) {
    for (int s = 0; s < 4; ++s) c.DrawFace(s, 0, 512, BandY(s));
}

void CKansenLayout::DrawHandEnd(ITableCanvas& c, const CMarjong& g, int result_kind) {
    if (result_kind == 0) c.Draw(TSET_HAI_BUTTON, 57, 31, 93);
    else if (result_kind == 1) c.Draw(TSET_HAI_BUTTON, 58, 31, 93);
    else DrawDrawnResult(c, g);
}

void CKansenLayout::DrawDrawnResult(ITableCanvas& c, const CMarjong& g) {
    c.Draw(TSET_HAI_BUTTON, 53, 184, 196);
    const bool exhausted = g.nTilesLeft == 0;
    for (int s = 0; s < 4; ++s) {
        // Hands are tested only when the wall has run out; any other draw leaves face 0 and no
        // label. The cast is there because IsTenpai is not a const method.
        const bool tenpai = exhausted && const_cast<CMarjongPlayer&>(g.player[s]).IsTenpai();
        c.DrawFace(s, exhausted && !tenpai ? 2 : 0, 512, BandY(s));
        if (exhausted) c.Draw(TSET_HAI_BUTTON, tenpai ? 52 : 51, 360, 68 + kBand * s);
    }
}
