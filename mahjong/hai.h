// Tiles and fixed-capacity tile arrays ending with an end marker.
#pragma once

#include <cstdint>

#include "frame/archive.h"

class CMarjongRule;
struct SAGARI_INFO;

// Tile kinds 0-33: 0-8 characters, 9-17 circles, 18-26 bamboo, 27-30 winds, 31-33 dragons.
enum {
    MJ_KINDS = 34,
    MJ_KIND_EAST = 27,
    MJ_KIND_WHITE = 31,
    MJ_KIND_GREEN = 32,
    MJ_KIND_RED = 33,
    MJ_KIND_RED5P = 13,   // the only kind with red copies
    MJ_ID_REMOVED = 35,   // removed slot or meld separator
    MJ_ID_END = 36,       // end marker
};

// Capacities of the tile arrays used by the engine.
enum {
    MJ_HAND_CAP = 19,
    MJ_RIVER_CAP = 41,
    MJ_MELD_CAP = 23,
    MJ_WALL_CAP = 137,
    MJ_DORA_CAP = 6,
    MJ_SCRATCH_CAP = 15,
    MJ_SCRATCH5_CAP = 5,
};

class CMarjongHai : public CArchive {
public:
    int32_t nId = MJ_ID_END;
    int32_t bRed = 0;
    uint8_t bYaochu = 0;
    uint8_t bRoutou = 0;
    uint8_t bTanyao = 0;
    int32_t nSuit = 0;
    int32_t nNumber = 0;
    int32_t nKind = 0;
    uint8_t bSideways = 0;
    uint8_t bFaceDown = 0;
    uint8_t bCalled = 0;

    CMarjongHai() = default;
    CMarjongHai(const CMarjongHai&) = default;
    CMarjongHai& operator=(const CMarjongHai&) = default;
    ~CMarjongHai() override = default;

    void Serialize(CArchiveStream& ar) override;

    // Tile operations.
    void SetKind(int kind);
    void Clear();
    void SetRemoved();  // id 35, suit 4, all else 0 (also the meld separator)
    void Copy(const CMarjongHai& other) { *this = other; }
    static void Swap(CMarjongHai& a, CMarjongHai& b);
    bool IsReal() const { return nId >= 1 && nId <= 34; }
    int GetDoraKind(const CMarjongRule* pRule) const;
    int GetDoraKind(const SAGARI_INFO& info) const;

    // Array operations: `this` is the first slot of the array.
    void Append(const CMarjongHai& tile);
    void RemoveLast();
    int Count() const;
    int Length() const;
    void Sort();
    void InsertAt(const CMarjongHai& tile, int index);
    int Find(const CMarjongHai& tile) const;
    void CopyTo(CMarjongHai* dest) const;
    // Every tile up to and including the end marker, never more than nCap slots.
    void SerializeArray(CArchiveStream& ar, int nCap);
    // Serialises exactly nSlots slots (the fixed-slot form of a whole array).
    static void SerializeSlots(CArchiveStream& ar, CMarjongHai* arr, int nSlots);
    // Makes every slot of an array of capacity n an end marker.
    static void ClearArray(CMarjongHai* arr, int n);
};

// Dora kind that an indicator of kind k names (bDoraNext on).
int MJNextDoraKind(int kind);
