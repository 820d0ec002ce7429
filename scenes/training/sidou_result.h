#pragma once
// The coaching result: what one practice match (mode 1) or one quiz (mode 2) did to the raised
// character. Everything is decided and written into the cached status record when the scene
// starts; the frames animate the style gauges and the experience count-down and wait for the
// click that leaves (to the bonus choice when a quiz has just raised knowledge to 10).
#include <array>
#include <memory>

#include "frame/counter.h"
#include "game/base_scene.h"
#include "game/chara_skill.h"
#include "game/growth.h"
#include "game/scene_words.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "graphics/plane_transiter.h"

class CCharaManager;
class CCharaStatusManager;

// The quiz's words besides the character and the mode (game/scene_words.h): score and level.
enum { COACH_RESULT_PARAM_SCORE = 2, COACH_RESULT_PARAM_LEVEL = 3 };

class CSceneSidouResult : public CBaseScene {
public:
    CSceneSidouResult();
    ~CSceneSidouResult() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    int GetMode() const { return mode_; }
    bool HasRecord() const { return has_record_; }
    bool IsWon() const { return won_; }
    bool IsKnowledgeMax() const { return knowledge_max_; }
    bool IsLevelUp() const { return level_up_; }
    const _tagGrowth& GetBefore() const { return before_; }
    const _tagGrowth& GetAfter() const { return after_; }
    int GetNeededBefore() const { return needed_before_; }
    int GetNeededAfter() const { return needed_after_; }
    int GetCountDown() const { return countdown_.Get(); }
    // Whether a click now leaves.
    bool IsDone() const;

private:
    void DrawExperience(CPlaneBase* plane);
    void Leave();

    smart_ptr<CPlaneLoader> koumoku_, status_set_, kazu_;
    CCharaManager* chara_db_ = nullptr;
    CCharaStatusManager* status_ = nullptr;
    int chara_ = 0;
    int mode_ = 1;
    bool has_record_ = false;
    std::array<CPlaneTransiter, 4> markers_;
    std::unique_ptr<CCharaSkill> skill_;
    int32_t counters_[5] = {};
    _tagGrowth before_, after_;
    int base_[4] = {};
    std::array<CRootCounterS, 4> lower_, upper_;
    CRootCounterS wait_, slide_, countdown_;
    int needed_before_ = 0, needed_after_ = 0;
    bool knowledge_max_ = false, level_up_ = false, bars_moving_ = false, done_ = false, won_ = false;
    CRootCounter tick_;
    CPlaneTransiter level_picture_;
    CDIB32 tati_;
    bool left_ = false;
};
