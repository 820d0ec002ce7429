#pragma once
// A character's skill: the 520-byte skill file and the play style worked out from it and a
// raised player's growth record. The record itself is the engine's CCharaSkill; its two game
// operations are defined in chara_skill.cpp.
//
// Skill file, 130 little-endian int32:
//   1      strategy always used
//   2, 3   strategy added at knowledge 9 (-1 none); 3 replaces 2 when ability 1 is above 49
//   4, 5   strategy added at practice level 4 (-1 none); 5 replaces 4 likewise
//   6-9    base values of abilities 1-4
//   10-17  starting rooms (lower, upper) of abilities 1-4
//   18-97  row n (1-10) at 10 + 8n: rooms added at knowledge level n
//   98-129 row m (1-4) at 90 + 8m: rooms added at practice level m
#include <cstdint>

#include "mahjong/chara_skill.h"

// The growth record: ints 1-8 of the raised player's status record.
struct _tagGrowth {
    int32_t nKnowledge = 0;   // 0-10
    int32_t nExperience = 0;  // knowledge experience
    int32_t nPractice = 0;    // 0-4
    int32_t nExtra = 0;       // carried along
    int32_t anDelta[4] = {};  // ability deltas d1-d4

    void Clear() { *this = _tagGrowth(); }
};
static_assert(sizeof(_tagGrowth) == 32, "eight int32");

namespace chara_skill {

constexpr int kFileInts = 130;
constexpr int kMaxKnowledge = 10;
constexpr int kMaxPractice = 4;
// Derived values in CCharaSkill::anAbility.
constexpr int kBase = 0;            // A0-A3 base values of abilities 1-4
constexpr int kTriple = 4;          // A4 + 3(k-1): lower room, upper room, delta of ability k
constexpr int kStrategyCount = 16;  // A16
constexpr int kStrategy = 17;       // A17-A19

// Int i of the file image; 0 outside it.
int32_t FileInt(const CCharaSkill& s, int i);
void SetFileInt(CCharaSkill& s, int i, int32_t v);

// Ability k (1-4) after ApplyGrowth: base value, rooms, delta, and value shown (base + delta).
inline int32_t Base(const CCharaSkill& s, int k) { return s.A(kBase + k - 1); }
inline int32_t LowerRoom(const CCharaSkill& s, int k) { return s.A(kTriple + 3 * (k - 1)); }
inline int32_t UpperRoom(const CCharaSkill& s, int k) { return s.A(kTriple + 3 * (k - 1) + 1); }
inline int32_t Delta(const CCharaSkill& s, int k) { return s.A(kTriple + 3 * (k - 1) + 2); }
inline int32_t Ability(const CCharaSkill& s, int k) { return Base(s, k) + Delta(s, k); }
inline int32_t StrategyCount(const CCharaSkill& s) { return s.A(kStrategyCount); }
inline int32_t Strategy(const CCharaSkill& s, int i) { return s.A(kStrategy + i); }
// The growth record last applied.
_tagGrowth Growth(const CCharaSkill& s);

}  // namespace chara_skill
