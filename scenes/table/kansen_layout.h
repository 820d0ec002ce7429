#pragma once
// The watching table's layout: the four seats in horizontal bands of 112 pixels, band s from
// y = 40 + 112 s, each with its river, open hand, melds, wind, riichi stick and face.
#include "mahjong/marjong.h"
#include "scenes/table/table_canvas.h"

class CKansenLayout {
public:
    static constexpr int kBandTop = 40;
    static constexpr int kBand = 112;
    static int BandY(int seat) { return kBandTop + kBand * seat; }

    // Large upright tile of a hand ("hai" set), 0 for no tile.
    static int LargeTile(const CMarjongHai& t);
    // Small upright or sideways tile; face-down 107.
    static int SmallTile(const CMarjongHai& t, bool sideways);

    // The table picture, the caption and the band separators.
    static void DrawTable(ITableCanvas& c, int caption);
    // Round wind, riichi sticks and honba, seat winds, riichi sticks of the seats, and the dora
    // row when it is on the table (from the pause before the hand), its tiles face up once shown.
    static void DrawSeatPanels(ITableCanvas& c, const CMarjong& g, bool dora_row, bool dora_up);
    static void DrawRivers(ITableCanvas& c, const CMarjong& g);
    static void DrawHands(ITableCanvas& c, const CMarjong& g);
    static void DrawMelds(ITableCanvas& c, const CMarjong& g);
    // Hands, melds and rivers.
    static void ComposeTable(ITableCanvas& c, const CMarjong& g);
    static void DrawFaces(ITableCanvas& c);
    // The hand-end banner: result kind 0 self-drawn win, 1 ron, 2 draw.
    static void DrawHandEnd(ITableCanvas& c, const CMarjong& g, int result_kind);
    static void DrawDrawnResult(ITableCanvas& c, const CMarjong& g);
};
