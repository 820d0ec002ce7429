// Per-kind counts and the greedy shanten estimate (x100) that drives the computer players.
#pragma once

#include <cstdint>

class CMarjongHai;

// Fills c[34] from a tile array (removed tiles skipped).
void CountKinds(const CMarjongHai* arr, int c[34]);
// CountKinds of the hand, then the meld tiles, a kan counting three.
void CountKindsWithMelds(const CMarjongHai* hand, const CMarjongHai* meld, int c[34]);
// Shanten x 100: -100 complete, 0 tenpai, 100 one tile from tenpai; lower is better within a level.
int CalcShanten(const int c[34]);
// The lowest CalcShanten after removing one tile of any held kind; 999 when none is held.
int MinShantenAfterDiscard(int c[34]);
// Sum of the unseen copies of every kind (other than nSkipKind) whose addition lowers the shanten
// below nShanten (-1: the shanten of c).
int CountUseful(int c[34], const int unseen[34], int nShanten, int nSkipKind);
// The lowest shanten after one discard, and the largest useful count among the discards reaching it.
void BestDiscard(int c[34], const int unseen[34], int& nShanten, int& nUseful);
