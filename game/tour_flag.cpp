/*
 * Ties the unlock words to the object's lifetime: construction loads them or starts from zero,
 * destruction saves them unless the file is kept.
 */
#include "game/tour_flag.h"

CTourFlag::CTourFlag() : CGameFlagBase(kWords) {
    if (Load(kFileName) != kLoadOk) {
        Clear();
        if (IsFileKept()) ReportKeptFile(kFileName, FileKind::kTour);
    }
}

CTourFlag::~CTourFlag() {
    if (!IsFileKept()) Save(kFileName);
}

void CTourFlag::UnlockPairs(int n) {
    // With n = 2 characters 6, 12, 20 and 9 are unlocked; a negative n unlocks nobody.
    if (n > kUnlockPairs) n = kUnlockPairs;
    for (int i = 0; i < n; ++i) {
        Unlock(kUnlockList[i][0]);
        Unlock(kUnlockList[i][1]);
    }
}
