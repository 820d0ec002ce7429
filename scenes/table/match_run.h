#pragma once
// A free match run the way the free-play administrator starts one: optionally the rule preset
// screen (with its switches), then the caption card, then the match host; the run ends after the
// match or when the rule choice is cancelled. The developer tools start matches through it.
#include "game/base_scene.h"

class CSceneMatchRun : public CBaseScene {
public:
    // With rules: the rule preset screen first. Pair: seats 0 and 2 play as partners.
    CSceneMatchRun(bool rules, bool pair) : rules_(rules), pair_(pair) {}
    int OnDraw(CPlaneBase* plane) override;
    int GetStep() const { return step_; }

private:
    bool rules_;
    bool pair_;
    int step_ = 0;
};
