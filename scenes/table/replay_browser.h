#pragma once
// The replay browser: the replay list and the watching table in a scene control of its own, one
// replay after another until the list is left.
#include "frame/scene.h"
#include "game/base_scene.h"

class CSceneReplay : public CBaseScene {
public:
    // Nested word 0 for the data-slot screen's replay-list mode; table mode of replay playback.
    static constexpr int kListMode = 3;
    static constexpr int kReplayTableMode = 5;

    CSceneReplay();
    ~CSceneReplay() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    CSceneControl& GetNestedControl() { return control_; }
    // 0 while the list runs, 2 while a replay plays.
    int GetState() const { return state_; }

private:
    CSceneControl control_;
    int state_ = 0;
};

// Gives the factory the creators of the replay browser and the watching table.
void RegisterReplayScenes();
