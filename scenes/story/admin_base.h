#pragma once
// What the mode menu and free play share: the nested scene control their pages run in, the
// free-play unlocks and status manager they own while they live, and the entry and cancel steps
// of the state they run.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/scene.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"

#include "game/system_flag.h"

class CCharaStatusManager;
class CTourFlag;

class CSceneAdminBase : public CBaseScene {
public:
    ~CSceneAdminBase() override;

    CSceneControl* GetChildControl() { return child_.get(); }
    int GetStep() const { return step_; }
    CTourFlag* GetTourFlag() { return tour_.Get(); }

    // Starts talk scenario n in the child (words a and b are its start and saved-state words).
    virtual void PlayScenario(int n, int a, int b);
    // The character selection in the child: pair word a, mode b, places c, cancel allowed when
    // flag is 1.
    void SelectPartner(int a, int b, int c, int flag);
    // The scenario last started with PlayScenario, -1 before any.
    int GetScenario() const { return scenario_; }
    // Talk events asked for, in order (tests).
    const std::vector<int>& GetTalkEvents() const { return talk_events_; }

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
    // One table-talk event of the speakers; plays the scenario the picked line names. True when
    // it plays one.
    bool Talk(const _tagSeat* speakers, int count, uint8_t pair, int event, uint8_t flag, int target);
    // The start of a state run from a menu page: the page on entry or when the step after it is
    // cancelled (with `any_back` any later step too); a cancel of the page itself writes
    // `leave_state` into child word 10. True when the handler is done for this call.
    bool OpenStepMenu(int page, bool any_back, int leave_state);
    // The player-data page, one of its screens (the hero's statistics alone or in a pair,
    // everyone's statistics, the status pages), then the page again; its cancel writes
    // `leave_state` into child word 10.
    void RunDataPage(int leave_state);
    // A used seat record of the character and status variant.
    static _tagSeat SeatOf(int chara, int variant);

    std::unique_ptr<CSceneControl> child_;
    smart_ptr<CTourFlag> tour_;
    smart_ptr<CCharaStatusManager> status_;
    int step_ = 0;
    bool entry_ = true;
    int last_child_ = -1;  // the scene the last jump asked for
    int scenario_ = -1;
    std::vector<int> talk_events_;
};
