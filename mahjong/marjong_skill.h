/*
 * Holds the settings that steer one seat's computer play, with the table they work on and a
 * pointer to the owning game. The call flags, depths and wishes exist twice, as nStored/abStored
 * fields and as active fields, and abKeptFlag is a third set of the same flags.
 */
#pragma once
// Computer-play parameters of one seat: target hand, wills, perception, call
// flags, luck (wished draws) and their per-kyoku active copies.

#include <cstdint>

#include "frame/archive.h"

class CMarjong;
struct CCharaSkill;

class CMarjongSkill : public CArchive {
public:
    enum {
        FLAG_PON = 0,
        FLAG_MINKAN = 1,
        FLAG_ANKAN = 2,
        FLAG_CHI = 3,
        FLAG_PON_PREFER = 4,
        FLAG_MINKAN_PREFER = 5,
        FLAG_KAKAN_ALWAYS = 6,
        // Sizes the three flag arrays, so a new flag must go before it, and the positional
        // initialiser of abStoredFlag must grow in step.
        FLAG_COUNT = 7,
    };
    static constexpr int kTargets = 70;
    static constexpr int kTable = 800;

    int32_t nTarget = 0;
    uint8_t bNoDeclare = 0;
    int32_t nReserved = 1;
    int32_t nTargetChance = 50;
    int32_t nReachWill = 50;
    int32_t nCallWill = 50;
    int32_t nPerception = 0;
    uint8_t bBelowHalf = 1;
    uint8_t abReserved[3] = {1, 1, 1};
    int32_t nPreferCount = 0;
    int32_t anPrefer[3] = {-1, -1, -1};
    uint8_t bCheat = 0;
    // Only index 6, FLAG_KAKAN_ALWAYS, starts at 1, whereas abCallFlag starts all zero.
    uint8_t abStoredFlag[FLAG_COUNT] = {0, 0, 0, 0, 0, 0, 1};
    int32_t nStoredDealDepth = 20;
    int32_t nStoredDrawDepth = 3;
    int32_t nStoredReachDepth = 1;
    int32_t nStoredShantenWish = 0;
    int32_t nStoredTargetWish = 0;
    uint8_t abCallFlag[FLAG_COUNT] = {};
    int32_t nDealDepth = 20;
    int32_t nDrawDepth = 3;
    int32_t nReachDepth = 1;
    int32_t nShantenWish = 0;
    int32_t nTargetWish = 0;
    uint8_t abKeptFlag[FLAG_COUNT] = {};
    uint8_t bNoWish = 0;
    uint8_t bCallAll = 0;
    int32_t anTable[kTable] = {};
    CMarjong* pOwner = nullptr;

    // Init runs after the member initialisers, so its value wins for any field it writes.
    CMarjongSkill() { Init(); }
    ~CMarjongSkill() override = default;
    void Serialize(CArchiveStream& ar) override;

    void Init();
    void SetSkill(const CCharaSkill* record);
    void SetTarget(int id);
    void SetCheat();
    void SetLuck(int shantenWish, int targetWish);
    void InitKyoku();
    void SaveFlags();
    void RestoreFlags();

    // Kinds of the target hand (multiset), in table order; count returned.
    // 0 for no target.
    int GetTargetTiles(int32_t* kinds) const;
    // No buffer size is passed, so the caller must supply enough room.
    static int TargetTiles(int id, int32_t* kinds);

private:
    uint32_t Rand(uint32_t n) const;
    void TakeStoredValues();
};
