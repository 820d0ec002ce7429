#pragma once
// The mode menu: runs the top menu in a nested scene control and acts on the chosen mode (start
// or continue a story, free play, the next-work preview, the galleries, the settings, quitting).
// It owns the free-play unlocks and the free-play status manager while it lives.
#include <vector>

#include "scenes/story/admin_base.h"

class CSystemFlag;
class CBGChanger;
class CGameFlagBase;

enum {
    MODE_STORY = 0,
    MODE_FREEPLAY = 1,
    MODE_JIKAI = 2,
    MODE_GALLERY = 3,
    MODE_SYSCONFIG = 4,
    MODE_QUIT = 5,
};

// The menu background's picture groups of the free-play cast: 0, 1, then 3, 2 and 4 when any
// character of 5-10, 11-16 and 17-22 respectively is unlocked.
std::vector<int> FreePlayBackgroundGroups(const CGameFlagBase& unlocks);
// Writes the free-play hero name (the default one, code 1, when system words 20 on are empty)
// into the system data and the character database.
void SetUpFreePlayHero(CApp* app);

class CSceneAdminMenu : public CSceneAdminBase {
public:
    CSceneAdminMenu();

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    void StartStory();
    void StartFreePlay();
    void OpenJikai();
    void OpenGallery();
    void OpenSysConfig();
    void ConfirmQuit(CPlaneBase* plane);

    int GetMode() const { return mode_; }

private:
    int mode_ = -1;
    int scenario_choice_ = 0;
    int gallery_choice_ = 0;
    bool ended_ = false;
};
