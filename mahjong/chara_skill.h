#pragma once
// A character's computer-player skill record as the engine reads it: the
// bytes of the character's skill file followed by twenty derived int32
// ability values A0-A19. The game's model owns the record; the engine reads
// it only inside CMarjongSkill::SetSkill and keeps no pointer to it.

#include <cstddef>
#include <cstdint>
#include <string>

struct _tagGrowth;

struct CCharaSkill {
    static constexpr int kFileBytes = 520;
    static constexpr int kAbilities = 20;

    // The ability values the engine reads, by index.
    enum {
        A_TARGET = 0,             // with A_TARGET_ADJUST: the preferred-target roll and its chance
        A_REACH = 1,              // riichi will
        A_CALL = 2,               // call will
        A_PERCEPTION = 3,         // danger perception
        A_TARGET_ADJUST = 6,
        A_REACH_ADJUST = 9,
        A_CALL_ADJUST = 12,
        A_PERCEPTION_ADJUST = 15,
        A_PREFER_COUNT = 16,      // 0-3 preferred target hands, or -id: target id every kyoku
        A_PREFER_FIRST = 17,      // A17-A19: preferred target hand ids 1-70, -1 none
        A_PREFER_SLOTS = 3,
    };

    uint8_t abFile[kFileBytes] = {};
    int32_t anAbility[kAbilities] = {};
    // The growth record last applied (eight int32), kept for the game's screens.
    int32_t anGrowth[8] = {};

    // Ability value A<i>; 0 for an index outside 0-19.
    int32_t A(int i) const { return (i >= 0 && i < kAbilities) ? anAbility[i] : 0; }
    void SetA(int i, int32_t v) {
        if (i >= 0 && i < kAbilities) anAbility[i] = v;
    }

    // Filled by the game's model (game/chara_skill.cpp); the engine never calls them.
    int Load(const std::string& name);
    int ApplyGrowth(_tagGrowth* growth, int direction);
};

static_assert(offsetof(CCharaSkill, anAbility) == 520, "A0 lies at byte 520");
static_assert(sizeof(CCharaSkill) == 632, "520 bytes + 20 int32 + the growth copy");
