#pragma once
// The scenario player's extension interfaces and the record that restores a player's state.
#include <cstdint>

class CPlaneBase;

// A drawn effect of a scenario slot.
class CScenarioEffect {
public:
    virtual ~CScenarioEffect() = default;
    // Once per frame while the slot is active, with the slot counter's value.
    virtual void OnDraw(CPlaneBase* target, int counter) = 0;
    // The picture named by "EFFECTBG" (null: none).
    virtual void SetPlane(CPlaneBase* plane) = 0;
};

// Makes the effects of "EFFECTON" by id.
class CScenarioEffectFactory {
public:
    virtual ~CScenarioEffectFactory() = default;
    // A new effect (owned by the caller) or null.
    virtual CScenarioEffect* Create(int id) = 0;
};

// What a page command sequence leaves behind, in a form an owner can keep: 146 int32.
struct _tagScenarioState {
    struct Chara {
        int32_t id;
        int32_t phase;
        int32_t transition;
    };
    struct Effect {
        int32_t active;  // non-zero: drawn
        int32_t id;
        int32_t bg;      // background entry, -1 none
        int32_t start;
        int32_t end;
        int32_t step;
        int32_t value;
    };
    int32_t auto_frames;
    int32_t auto_count;
    Chara chara[3];
    int32_t face_mark;
    int32_t name_plate;
    int32_t bg;
    int32_t bg_phase;
    int32_t bg_transition;
    int32_t bgm;
    int32_t bgm_loop;  // non-zero loops
    int32_t options[16];
    Effect effects[16];
};
static_assert(sizeof(_tagScenarioState) == 584, "146 int32");
