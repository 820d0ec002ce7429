#pragma once
// The caption card before a day's event or a match.
#include <vector>

#include "game/base_scene.h"
#include "graphics/dib32.h"
#include "scenes/table/match_app_services.h"
#include "scenes/table/match_services.h"

// The caption picture of a tournament's rule preset (kind 4); other values unchanged.
int TelopPresetPicture(int preset);
// The "telop" pictures of a caption: kind, month (9 none), week, detail.
std::vector<DrawnPicture> TelopCaption(int kind, int month, int week, int detail);

class CSceneTelop : public CBaseScene, public IMatchServicesUser {
public:
    void OnInit() override;
    void UseServices(IMatchServices* services) override { services_.Use(services); }
    int OnDraw(CPlaneBase* plane) override;
    int GetDetail() const { return words_[3]; }

private:
    CSceneServices services_;
    IMatchServices* s_ = nullptr;
    smart_ptr<CPlaneLoaderBasePre> telop_;
    CDIB32 table_;
    int words_[4] = {};
    bool done_ = false;
};
