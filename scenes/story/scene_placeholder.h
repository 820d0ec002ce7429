#pragma once
// Stands for a scene that is not built yet: shows the scene's name and id. A click returns
// (word 1 = PARAM_CANCEL) when the scene was called or runs in a nested control, or jumps to the
// title when it was jumped to at the top.
#include "game/base_scene.h"
#include "text/text_dib32.h"

class CScenePlaceholder : public CBaseScene {
public:
    explicit CScenePlaceholder(int id) : id_(id) {}
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    int GetId() const { return id_; }

private:
    int id_;
    CTextDIB32 title_;
    CTextDIB32 hint_;
    int frames_ = 0;
};
