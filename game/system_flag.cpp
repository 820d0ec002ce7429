/*
 * Keeps the system words and the four question decks across runs. The decks exist twice: as words
 * for the file and as deques that TakeQuestion turns during play. The constructor settles the
 * words, then fills the deques; the destructor copies the deques back before saving. Reset and
 * ShuffleDecks change only the words, so FillDecks has to follow them or the old order is written
 * back.
 */
#include "game/system_flag.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "frame/clock.h"
#include "frame/rand.h"

CSystemFlag::CSystemFlag() : CGameFlagBase(kWords) {
    const int r = Load(kFileName);
    if (r == kLoadShort) {
        // The words the file holds, over the initial values; a deck the file held only in
        // part is dealt afresh.
        const std::vector<int32_t> taken(words_, words_ + GetLoadedWords());
        // Reset clears the words, which is why the loaded ones were copied out first.
        Reset();
        std::copy(taken.begin(), taken.end(), words_);
        // A file of 700 words holds only the first 200 entries of deck 0. Laid over a fresh
        // shuffle they can repeat numbers in the rest, so that deck is tested and dealt again.
        RepairDecks();
    } else if (r != kLoadOk) {
        Reset();
    }
    if (IsFileKept()) ReportKeptFile(kFileName, FileKind::kSystem);
    FillDecks();
}

bool CSystemFlag::IsDeckWhole(int k) const {
    bool seen[kDeckSize] = {};
    for (int i = 0; i < kDeckSize; ++i) {
        const int32_t q = GetWord(kDeckWord + kDeckSize * k + i);
        // The range test guards the index into seen. 500 entries in range without a repeat must
        // include every number once.
        if (q < 0 || q >= kDeckSize || seen[q]) return false;
        seen[q] = true;
    }
    return true;
}

void CSystemFlag::RepairDecks() {
    CRand rand;
    rand.SetSeed(ClockNow());
    for (int k = 0; k < kDecks; ++k) {
        if (IsDeckWhole(k)) continue;
        // ShuffleDecks rewrites all four decks, so the words are saved here and the other three
        // decks are put back afterwards.
        std::vector<int32_t> keep(words_, words_ + count_);
        ShuffleDecks(rand);
        // Only deck k takes the new order.
        for (int j = 0; j < kDecks; ++j)
            if (j != k)
                std::copy(keep.begin() + kDeckWord + kDeckSize * j, keep.begin() + kDeckWord + kDeckSize * (j + 1),
                          words_ + kDeckWord + kDeckSize * j);
    }
}

CSystemFlag::~CSystemFlag() {
    StoreDecks();
    if (!IsFileKept()) Save(kFileName);
}

void CSystemFlag::Reset() { Reset(ClockNow()); }

void CSystemFlag::Reset(uint32_t seed) {
    Clear();
    SetWord(kDisplayWord, 0);
    SetWord(kSoundEffectWord, 1);
    SetWord(kMusicWord, 1);
    SetWord(kMessageSpeedWord, 1);
    CRand rand;
    rand.SetSeed(seed);
    ShuffleDecks(rand);
}

void CSystemFlag::ShuffleDecks(CRand& rand) {
    for (int k = 0; k < kDecks; ++k) {
        int deck[kDeckSize];
        for (int i = 0; i < kDeckSize; ++i) deck[i] = i;
        for (int i = 0; i < kDeckSize - 1; ++i) {
            const uint32_t v = rand.GetRand();
            // Picks from the places not yet settled: at i = 0, v = 1203 gives 1203 % 500 = 203, so
            // entries 0 and 203 change places. The last entry has no choice left, so the loop
            // stops before it.
            const int j = i + int(v % uint32_t(kDeckSize - i));
            std::swap(deck[i], deck[j]);
        }
        for (int i = 0; i < kDeckSize; ++i) SetWord(kDeckWord + kDeckSize * k + i, deck[i]);
    }
}

void CSystemFlag::ResetSeats() {
    for (int s = 0; s < 4; ++s) {
        _tagSeat& seat = seats[s];
        seat.used = 0;
        seat.chara = -1;
        seat.variant = -1;
        seat.partner = -1;
        seat.pair = 0;
    }
}

void CSystemFlag::FillDecks() {
    for (int k = 0; k < kDecks; ++k) {
        // Without this a second call would append another 500 entries.
        decks[k].clear();
        for (int i = 0; i < kDeckSize; ++i) decks[k].push_back(GetWord(kDeckWord + kDeckSize * k + i));
    }
}

void CSystemFlag::StoreDecks() {
    for (int k = 0; k < kDecks; ++k) {
        const int base = kDeckWord + kDeckSize * k;
        int i = 0;
        for (auto it = decks[k].begin(); it != decks[k].end() && i < kDeckSize; ++it, ++i) SetWord(base + i, *it);
        // A deque with fewer than 500 entries is padded with 0; entries beyond 500 are not stored.
        for (; i < kDeckSize; ++i) SetWord(base + i, 0);
    }
}

int CSystemFlag::TakeQuestion(int k) {
    if (k < 0 || k >= kDecks || decks[k].empty()) return -1;
    const int q = decks[k].front();
    decks[k].pop_front();
    // The deck keeps its length, so a question returns only after all the others in a full deck.
    decks[k].push_back(q);
    return q;
}

bool CSystemFlag::IsScenarioSeen(int n) const {
    // One byte each: the last flag, 20000 + 67999 = 87999, is the final byte of 22000 four-byte
    // words.
    return n >= 0 && n < kScenarios && GetByte(kScenarioSeenByte + size_t(n)) != 0;
}

void CSystemFlag::SetScenarioSeen(int n, bool seen) {
    if (n >= 0 && n < kScenarios) SetByte(kScenarioSeenByte + size_t(n), seen ? 1 : 0);
}

bool CSystemFlag::IsPictureSeen(int n) const {
    return n >= 0 && n < kPictures && GetWord(kPictureSeenWord + n) != 0;
}

void CSystemFlag::SetPictureSeen(int n, bool seen) {
    if (n >= 0 && n < kPictures) SetWord(kPictureSeenWord + n, seen ? 1 : 0);
}
