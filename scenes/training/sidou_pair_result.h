#pragma once
// The pair coaching result: after a pair-coaching match, raises the coached pair's values in
// their status records when the pair won, shows the pair's standing pictures and counts the
// compatibility from its old to its new value; a click after the count returns.
#include <array>

#include "frame/counter.h"
#include "game/base_scene.h"
#include "game/growth.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"

class CSceneSidouPairResult : public CBaseScene {
public:
    CSceneSidouPairResult();
    ~CSceneSidouPairResult() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    const growth::Pair& GetPair() const { return pair_; }
    bool IsWon() const { return won_; }
    int GetBefore() const { return before_; }
    int GetAfter() const { return after_; }
    int GetShown() const { return count_.Get(); }
    bool HasLeft() const { return left_; }

private:
    smart_ptr<CPlaneLoader> koumoku_, status_set_;
    growth::Pair pair_;
    bool won_ = false;
    int before_ = 0, after_ = 0;
    std::array<CDIB32, 2> tati_;
    CRootCounterS count_;
    bool left_ = false;
};
