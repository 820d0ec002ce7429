#pragma once
// The watching table's layout: the four seats in horizontal bands of 112 pixels, band s from
// y = 40 + 112 s, each with its river, open hand, melds, wind, riichi stick and face.
#include "mahjong/marjong.h"

// The watching table's picture sets, in the order of their interface lists.
enum KansenSet {
    KSET_BG = 0,
    KSET_HAI,
    KSET_HAI_BUTTON,
    KSET_KAZU,
    KSET_KEKKA,
    KSET_SYAKU,
    KSET_KANSEN,
    KSET_SERIFU,
    KSET_COUNT
};

// Where the watching table draws (the scene draws on the screen, tests record the calls).
class IKansenCanvas {
public:
    virtual ~IKansenCanvas() = default;
    // Picture of a set, keyed, top-left at (x, y); nothing for a missing one.
    virtual void Draw(int set, int picture, int x, int y) = 0;
    virtual void DrawOpaque(int set, int picture, int x, int y) = 0;
    // The picture as a shadow: destination kept at 0x333333, the picture added at 0xcccccc.
    virtual void DrawShadow(int set, int picture, int x, int y) = 0;
    // Width of a picture (0 when it does not load).
    virtual int Width(int set, int picture) = 0;
    // The face of the seat's player with an expression (0 plain, 2 sad).
    virtual void DrawFace(int seat, int expression, int x, int y) = 0;
    // The face on a result page, with the player's name plate where one belongs.
    virtual void DrawResultFace(int seat, int expression, int x, int y) { DrawFace(seat, expression, x, y); }
    // The table picture at (0, 0), opaque.
    virtual void DrawTablePicture() = 0;
};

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
    static void DrawTable(IKansenCanvas& c, int caption);
    // Round wind, riichi sticks and honba, seat winds, riichi sticks of the seats, and the dora
    // row when it is on the table (from the pause before the hand), its tiles face up once shown.
    static void DrawSeatPanels(IKansenCanvas& c, const CMarjong& g, bool dora_row, bool dora_up);
    static void DrawRivers(IKansenCanvas& c, const CMarjong& g);
    static void DrawHands(IKansenCanvas& c, const CMarjong& g);
    static void DrawMelds(IKansenCanvas& c, const CMarjong& g);
    // Hands, melds and rivers.
    static void ComposeTable(IKansenCanvas& c, const CMarjong& g);
    static void DrawFaces(IKansenCanvas& c);
    // The hand-end banner: result kind 0 self-drawn win, 1 ron, 2 draw.
    static void DrawHandEnd(IKansenCanvas& c, const CMarjong& g, int result_kind);
    static void DrawDrawnResult(IKansenCanvas& c, const CMarjong& g);
};
