#pragma once
// Where the win page puts the winner's tiles: the concealed hand, the winning tile apart, and the
// called melds after a space; the same at the playing and the watching table.
#include <vector>

#include "mahjong/marjong.h"

// One large tile of the win page: its "hai" picture and top-left corner.
struct WinTile {
    int picture;
    int x;
    int y;
    bool operator==(const WinTile&) const = default;
};

// The large "hai" picture of a tile (red five 191), 0 for no tile.
int LargeTilePicture(const CMarjongHai& tile);

// The winner's tiles for a self-drawn win (result kind 0) or a ron (1): the hand from x = 176 at
// y = 236, 20 apart, the drawn winning tile 12 further right or the ron tile 24 after the hand;
// then, 40 pixels after the last of these, the melds in the order they were called, 12 pixels
// between groups, each group laid from its last tile leftward.
std::vector<WinTile> LayOutWinningHand(const CMarjong& game, int result_kind);
