#pragma once
#include <cstdint>

#include "frame/archive.h"
#include "frame/auto_ptr.h"

// Mersenne Twister MT19937 with the 1998 reference seeding and tempering.
class CRand : public CArchive {
public:
    static constexpr int kN = 624;
    static constexpr int kUnseeded = 625;

    CRand() = default;

    // Fills the state from the seed; the next draw regenerates.
    void SetSeed(uint32_t seed);
    // The next tempered value; a generator never seeded seeds itself with 4357 first.
    uint32_t GetRand();
    // GetRand() % n; n == 0 answers 0 without drawing.
    uint32_t Get(uint32_t n);

    // The 624 words, then the index, each as a 32-bit integer (2,500 bytes). A loaded index
    // outside 0..625 rejects the load: the generator keeps its state and the stream's error flag
    // is set.
    void Serialize(CArchiveStream& s) override;

private:
    uint32_t mt_[kN] = {};
    int32_t index_ = kUnseeded;
};

// Holder of an owned generator that can start afresh.
class CRandHolder : public auto_ptr<CRand> {
public:
    CRandHolder() { Renew(); }
    // Deletes the owned generator and owns a new, unseeded one.
    void Renew() { Set(new CRand); }
};
