/*
 * Random words come from a block of 624: SetSeed fills it and marks it used up, and GetRand renews
 * the whole block when the index reaches the end, then hands out one tempered word per call.
 * Serialize stores block and index together, so a restored generator continues the same sequence.
 */
#include "frame/rand.h"

namespace {
constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;
}  // namespace

void CRand::SetSeed(uint32_t x) {
    for (int i = 0; i < kN; ++i) {
        mt_[i] = x & 0xFFFF0000u;
        x = 69069u * x + 1u;
        // High half from one step of the seed sequence, low half from the next.
        mt_[i] |= x >> 16;
        x = 69069u * x + 1u;
    }
    index_ = kN;
}

uint32_t CRand::GetRand() {
    static constexpr uint32_t mag01[2] = {0u, kMatrixA};
    if (index_ >= kN || index_ < 0) {
        if (index_ != kN) SetSeed(4357u);
        int k = 0;
        for (; k < kN - kM; ++k) {
            const uint32_t y = (mt_[k] & kUpper) | (mt_[k + 1] & kLower);
            mt_[k] = mt_[k + kM] ^ (y >> 1) ^ mag01[y & 1u];
        }
        // From k = 227 on, k + 397 would pass the end, so the source wraps: k = 227 reads mt_[0],
        // already renewed in this pass.
        for (; k < kN - 1; ++k) {
            const uint32_t y = (mt_[k] & kUpper) | (mt_[k + 1] & kLower);
            mt_[k] = mt_[k + (kM - kN)] ^ (y >> 1) ^ mag01[y & 1u];
        }
        const uint32_t y = (mt_[kN - 1] & kUpper) | (mt_[0] & kLower);
        mt_[kN - 1] = mt_[kM - 1] ^ (y >> 1) ^ mag01[y & 1u];
        index_ = 0;
    }
    uint32_t y = mt_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

uint32_t CRand::Get(uint32_t n) {
    if (n == 0) return 0;
    return GetRand() % n;
}

void CRand::Serialize(CArchiveStream& s) {
    if (s.IsStoring()) {
        for (uint32_t& w : mt_) s.SerializeInt(w);
        s.SerializeInt(index_);
        return;
    }
    // Read into locals first, since the index that can reject the load comes last.
    uint32_t words[kN];
    for (uint32_t& w : words) s.SerializeInt(w);
    int32_t index = 0;
    s.SerializeInt(index);
    if (s.IsError() || index < 0 || index > kUnseeded) {
        s.SetError();
        return;
    }
    for (int i = 0; i < kN; ++i) mt_[i] = words[i];
    index_ = index;
}
