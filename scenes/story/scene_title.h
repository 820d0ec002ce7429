#pragma once
// The title: the maker's logo, then the title picture built in timed steps to music; a click
// completes each step at once, the last click plays the start sound and, once it has ended,
// the game goes on to the mode menu.
#include "frame/counter.h"
#include "game/base_scene.h"
#include "graphics/geometry.h"
#include "graphics/plane_loader.h"
#include "graphics/plane_transiter.h"

class CSceneTitle : public CBaseScene {
public:
    static constexpr int kStrips = 4;
    static constexpr int kStripX[kStrips] = {0, 139, 300, 461};

    CSceneTitle();
    ~CSceneTitle() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    virtual void DrawLogo(CPlaneBase* plane);
    virtual void DrawState1(CPlaneBase*) {}
    virtual void DrawState2(CPlaneBase*) {}
    virtual void DrawTitle(CPlaneBase* plane);

    int GetState() const { return state_; }
    int GetSubState() const { return sub_; }
    int GetVariant() const { return variant_; }
    const Rect& GetLogoRect() const { return logo_rect_; }
    bool IsSkipping() const { return skip_; }
    CPlaneLoader& GetPictures() { return pictures_; }


private:
    void Leave(CPlaneBase* plane);

    CPlaneLoader pictures_;
    CPlaneTransiter strips_[kStrips];
    CRootCounter step_;
    CRootCounter wipe_;
    CRootCounterS logo_;
    Rect logo_rect_;
    int state_ = 0;
    int sub_ = 0;
    bool started_ = false;
    bool skip_ = false;
    bool clicked_ = false;
    int variant_ = 0;
    int wipe_value_ = 0;
    int wait_frames_ = 0;
    int wait_limit_ = 0;
};
