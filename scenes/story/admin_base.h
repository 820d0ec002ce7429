#pragma once
// What the mode menu and free play share: the nested scene control their pages run in, the
// free-play unlocks and status manager they own while they live, and the entry and cancel steps
// of the state they run.
#include <memory>

#include "frame/scene.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"

class CCharaStatusManager;
class CTourFlag;

class CSceneAdminBase : public CBaseScene {
public:
    ~CSceneAdminBase() override;

    CSceneControl* GetChildControl() { return child_.get(); }
    int GetStep() const { return step_; }
    CTourFlag* GetTourFlag() { return tour_.Get(); }

protected:
    // A new free-play status manager and unlocks, made the app's current ones; the mode word set
    // to free play and the characters' game state attached.
    void SetUpFreePlay(CApp* app);
    void ChildJump(int scene);
    // Menu page `page` in the child; `back` 1 lets the page be cancelled.
    void ShowMenu(int page, int back);
    void RequestStateEntry() { entry_ = true; }
    // Entry actions pending: runs them (clearing the flag); true when it ran them.
    bool TakeEntry();
    // A cancelled child: sound, two steps back; true when it was one.
    bool TakeCancel();

    std::unique_ptr<CSceneControl> child_;
    smart_ptr<CTourFlag> tour_;
    smart_ptr<CCharaStatusManager> status_;
    int step_ = 0;
    bool entry_ = true;
    int last_child_ = -1;  // the scene the last jump asked for
};
