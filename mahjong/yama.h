// The wall of one kyoku and the dora indicators.
#pragma once

#include <cstdint>

#include "frame/archive.h"
#include "mahjong/hai.h"

class CRand;
class CMarjongRule;

class CMarjongYama : public CArchive {
public:
    CMarjongHai tiles[MJ_WALL_CAP];  // slots 0-135 the tiles, slot 136 an end marker
    int32_t top = -1;                // next slot to draw, drawn from 135 downwards; -1 empty

    CMarjongYama() = default;
    ~CMarjongYama() override = default;

    // The game's generator, rule and replay flag.
    void Attach(CRand* pRand, const CMarjongRule* pRule, const uint8_t* pbReplay) {
        m_pRand = pRand;
        m_pRule = pRule;
        m_pbReplay = pbReplay;
    }

    void Serialize(CArchiveStream& ar) override;

    void Build();
    unsigned Rand(unsigned n);
    void MoveHonorsBack(int arg);
    // The tile drawn (it stays in its slot), or nullptr when the wall is empty.
    const CMarjongHai* Draw(int nWishKind, int nDepth);
    int Left() const { return top + 1; }

private:
    CRand* m_pRand = nullptr;
    const CMarjongRule* m_pRule = nullptr;
    const uint8_t* m_pbReplay = nullptr;
};

class CMarjongDora : public CArchive {
public:
    // One slot more than the six tiles, so an array always ends with an end marker.
    CMarjongHai dora[MJ_DORA_CAP + 1];
    CMarjongHai ura[MJ_DORA_CAP + 1];

    CMarjongDora() = default;
    ~CMarjongDora() override = default;

    // The wall the indicators come from, the rule, and the game's unseen counts (34 ints).
    void Attach(CMarjongYama* pYama, const CMarjongRule* pRule, int32_t* pnUnseen) {
        m_pYama = pYama;
        m_pRule = pRule;
        m_pnUnseen = pnUnseen;
    }

    void Serialize(CArchiveStream& ar) override;

    void Clear();
    // Reveals one more dora indicator; false when six are out or the wall is empty.
    bool AddDora();
    // Reveals the ura indicators of a riichi win. They are revealed once per kyoku: a further call
    // (another winner of the same discard) shares the indicators already out. Returns the number out.
    int AddUraDora();
    int DoraCount() const { return dora[0].Length(); }
    int UraCount() const { return ura[0].Length(); }

private:
    CMarjongYama* m_pYama = nullptr;
    const CMarjongRule* m_pRule = nullptr;
    int32_t* m_pnUnseen = nullptr;
};
