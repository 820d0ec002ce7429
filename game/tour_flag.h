#pragma once
// The free-play unlocks "common/data/data.dat": word c is 1 when character c may be chosen.
#include "game/game_flag_base.h"

class CTourFlag : public CGameFlagBase {
public:
    static constexpr int kWords = 2048;  // 8,192 bytes
    static constexpr const char* kFileName = "common/data/data.dat";
    // The pairs of characters unlocked by cleared stories, in order.
    static constexpr int kUnlockPairs = 8;
    static constexpr int kUnlockList[kUnlockPairs][2] = {{6, 12}, {20, 9}, {8, 16}, {19, 18},
                                                         {17, 13}, {5, 11}, {21, 22}, {15, 7}};

    // Loads the file, else all words 0. A file that exists but cannot be taken whole is kept:
    // it is not saved over, and the player is told once.
    CTourFlag();
    // Saves the file, unless it is kept.
    ~CTourFlag() override;

    bool IsUnlocked(int chara) const { return GetWord(chara) != 0; }
    void Unlock(int chara) { SetWord(chara, 1); }
    // Unlocks both characters of each of the first n pairs of the list (n clamped to 0-8).
    void UnlockPairs(int n);
};
