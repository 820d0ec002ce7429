#pragma once
// Deletion of a raised player: character selection and a two-question confirmation run in a
// nested scene control, in a loop, until the player backs out of the selection; a confirmed
// character's record is emptied and written to its status file.
#include <memory>

#include "frame/scene.h"
#include "game/base_scene.h"

class CSceneCharaClear : public CBaseScene {
public:
    // Selection words: not pair play, the mode for resetting data, one place, cancel allowed.
    static constexpr int kSelectWords[4] = {0, 5, 1, 1};

    CSceneCharaClear();
    ~CSceneCharaClear() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    int GetPhase() const { return phase_; }
    int GetChosen() const { return chosen_; }
    CSceneControl* GetChild() const { return child_.get(); }

private:
    void StartSelection();

    std::unique_ptr<CSceneControl> child_;
    int phase_ = 0;
    int chosen_ = -1;
    bool returned_ = false;
};
