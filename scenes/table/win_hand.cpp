#include "scenes/table/win_hand.h"

#include <algorithm>

namespace {

constexpr int kHandX = 176;
constexpr int kHandY = 236;
constexpr int kTileWidth = 20;
constexpr int kDrawnGap = 12;   // the self-drawn winning tile apart
constexpr int kRonGap = 4;      // the ron tile after the hand (24 from the last tile's start)
constexpr int kMeldSpace = 40;  // between the hand and the melds
constexpr int kGroupGap = 12;   // between two melds

}  // namespace

int LargeTilePicture(const CMarjongHai& tile) {
    if (tile.nSuit < 0 || tile.nSuit > 3 || !tile.IsReal()) return 0;
    return tile.nKind == MJ_KIND_RED5P && tile.bRed ? 191 : 145 + tile.nKind;
}

std::vector<WinTile> LayOutWinningHand(const CMarjong& game, int result_kind) {
    std::vector<WinTile> out;
    const CMarjongPlayer& winner = game.player[game.nWinner & 3];
    const CMarjongHai* hand = winner.hand;
    const int n = std::min(hand[0].Length(), int(CMarjongPlayer::kHand));
    int x = kHandX, right = kHandX;
    for (int i = 0; i < n; ++i, x += kTileWidth) {
        const int at = x + (result_kind == 0 && i == n - 1 ? kDrawnGap : 0);
        if (const int pic = LargeTilePicture(hand[i])) out.push_back({pic, at, kHandY});
        right = at + kTileWidth;
    }
    if (result_kind == 1) {
        if (const int pic = LargeTilePicture(game.haiDiscard)) out.push_back({pic, x + kRonGap, kHandY});
        right = x + kRonGap + kTileWidth;
    }
    // The melds: groups between separators, each drawn from its last tile to its first.
    const CMarjongHai* meld = winner.meld;
    const int len = std::min(meld[0].Length(), int(CMarjongPlayer::kMeld));
    int left = right + kMeldSpace;
    for (int begin = 0; begin < len;) {
        int end = begin;
        while (end < len && meld[end].nId != MJ_ID_REMOVED) ++end;
        for (int i = end - 1; i >= begin; --i)
            if (const int pic = LargeTilePicture(meld[i])) out.push_back({pic, left + kTileWidth * (i - begin), kHandY});
        if (end > begin) left += kTileWidth * (end - begin) + kGroupGap;
        begin = end + 1;  // over the separator
    }
    return out;
}
