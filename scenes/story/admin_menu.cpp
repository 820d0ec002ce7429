/*
 * Drives the mode menu as a small state machine over a nested scene control. OnDraw runs the
 * child, and once it is empty reads the state word of the child's parameters: a mode number goes
 * to its handler, another value brings the top page back. Handlers answer by asking for a child
 * scene, by changing that word, or by setting ended_ and jumping the outer control to another
 * scene. The entry flag and step_ let a handler tell its first call from a child's return or
 * cancel.
 */
#include "scenes/story/admin_menu.h"

#include "frame/app_base.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "graphics/scene_transiter.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_yesno.h"

namespace {

// Child states that show the top menu.
constexpr int kTopMenuState = 10;
// Matches no MODE_ value, so OnDraw falls to its default case and shows the top page. Passing
// through it also makes choosing the same mode twice count as a change, which asks for the entry
// actions again.
constexpr int kBackToMenu = 99;

bool AnyUnlocked(const CGameFlagBase& unlocks, int first, int last) {
    for (int c = first; c <= last; ++c)
        if (unlocks.GetWord(c) == 1) return true;
    return false;
}

}  // namespace

// Only words equal to 1 count as unlocked. With just characters 12 and 20 unlocked the result is
// {0, 1, 2, 4}.
std::vector<int> FreePlayBackgroundGroups(const CGameFlagBase& unlocks) {
    std::vector<int> groups = {0, 1};
    if (AnyUnlocked(unlocks, 5, 10)) groups.push_back(3);
    if (AnyUnlocked(unlocks, 11, 16)) groups.push_back(2);
    if (AnyUnlocked(unlocks, 17, 22)) groups.push_back(4);
    return groups;
}

void SetUpFreePlayHero(CApp* app) {
    if (!app) return;
    CSystemFlag* sys = app->GetSystemFlag();
    // The default name is stored together with its code, so the two copies below take a matching
    // pair whether or not a name was there before.
    if (sys->GetLastHeroName().empty()) {
        sys->SetLastHeroName(CCharaManager::kDefaultHeroName);
        sys->SetWord(CSystemFlag::kHeroNameCodeWord, 1);
    }
    sys->hero_name = sys->GetLastHeroName();
    sys->name_code = sys->GetWord(CSystemFlag::kHeroNameCodeWord);
    if (CCharaManager* chara = app->GetCharaManager().Get()) {
        chara->SetNameCode(sys->name_code);
        chara->SetHeroName(sys->hero_name);
        chara->UpdateNamePlate();
    }
}

CSceneAdminMenu::CSceneAdminMenu() = default;

void CSceneAdminMenu::OnInit() {
    CApp* app = GetApp();
    if (!app) return;
    app->ResetInput();
    child_.reset(new CSceneControl(app->GetSceneControl()->GetSceneFactory()));
    ShowMenu(MENUPAGE_TOP, 0);
    mode_ = -1;
    step_ = 0;
    entry_ = true;
    // This has to come before the background groups are chosen, because they are worked out from
    // the unlocks in tour_ that it creates.
    SetUpFreePlay(app);
    SetUpFreePlayHero(app);
    if (CBGChanger* bg = app->GetBGChanger()) bg->group_list = FreePlayBackgroundGroups(*tour_);
}

int CSceneAdminMenu::OnDraw(CPlaneBase* plane) {
    if (ended_ || !child_) return 0;
    child_->OnDraw(plane);
    int32_t* w = child_->GetSceneParam();
    // A handler that changes the state without opening a child goes round again in the same frame,
    // so no blank frame shows between them. The bound of 8 stops states that keep handing over to
    // each other from hanging the frame.
    for (int guard = 0; guard < 8 && child_->IsEmpty() && !ended_; ++guard) {
        if (w[PARAM_STATE] != mode_) {
            mode_ = w[PARAM_STATE];
            RequestStateEntry();
        }
        bool handled = true;
        switch (mode_) {
        case MODE_STORY: StartStory(); break;
        case MODE_FREEPLAY: StartFreePlay(); break;
        case MODE_JIKAI: OpenJikai(); break;
        case MODE_GALLERY: OpenGallery(); break;
        case MODE_SYSCONFIG: OpenSysConfig(); break;
        case MODE_QUIT: ConfirmQuit(plane); break;
        default: handled = false; break;
        }
        if (handled) {
            if (ended_) return 0;
            // The child the handler asked for draws in this frame already; a handler that only
            // changed the state is followed at once.
            if (child_->GetRequest() != CSceneControl::kNone) {
                child_->OnDraw(plane);
                return 0;
            }
            continue;
        }
        ShowMenu(MENUPAGE_TOP, 0);
        child_->OnDraw(plane);
    }
    return 0;
}

// Goes from the scenario page to either colour, name and new game, or to the data screen and a
// loaded slot. A cancel takes two off step_: 0 becomes -2 and leaves for the top menu, 1 becomes
// -1 and shows the scenario page again, and 2 becomes 0, which reopens the colour screen with the
// choice kept.
void CSceneAdminMenu::StartStory() {
    int32_t* w = child_->GetSceneParam();
    bool again = TakeEntry();
    if (!again && TakeCancel()) {
        if (step_ < -1) {
            w[PARAM_STATE] = kTopMenuState;
            return;
        }
        if (step_ == -1) again = true;
    }
    if (again) {
        step_ = 0;
        ShowMenu(MENUPAGE_SCENARIO, 1);
        // The choice is read from the page when it returns.
        scenario_choice_ = -1;
        return;
    }
    CApp* app = GetApp();
    switch (step_) {
    case 0:
        // A step gone back to keeps the choice made before.
        if (scenario_choice_ < 0) scenario_choice_ = w[MENU_PARAM_CHOICE];
        if (scenario_choice_ == 1) {
            w[SAVE_PARAM_MODE] = SAVE_MODE_COLOUR;
            w[SAVE_PARAM_CHARA] = 1;
            w[SAVE_PARAM_BACK_ALLOWED] = 1;
            ChildJump(SCENE_SAVE);
        } else if (scenario_choice_ == 2) {
            w[DATA_PARAM_MODE] = DATA_MODE_LOAD;
            ChildJump(SCENE_DATA);
        } else {
            // An unknown choice sets the entry flag and calls itself once; that call takes the
            // flag and shows the page, so the recursion stops there.
            RequestStateEntry();
            StartStory();
            return;
        }
        step_ = 1;
        break;
    case 1:
        if (scenario_choice_ == 1) {
            // Only the two story variants have a cast; anything else asks again.
            const int colour = w[SAVE_PARAM_CHOICE];
            if (colour != CSystemFlag::kFirstStoryMode && colour != CSystemFlag::kSecondStoryMode) {
                RequestStateEntry();
                StartStory();
                return;
            }
            app->GetSystemFlag()->SetWord(CSystemFlag::kGameModeWord, colour);
            ChildJump(SCENE_NAME);
            step_ = 2;
        } else {
            const int slot = w[DATA_PARAM_SLOT];
            // A negative slot means none was picked, so the scenario page returns instead of a
            // story being started.
            if (slot < 0) {
                RequestStateEntry();
                StartStory();
                return;
            }
            GetSceneParam()[STORY_PARAM_START] = STORY_LOAD_SLOT + slot;
            ended_ = true;
            GetSceneControl()->JumpScene(SCENE_ADMINSCN);
        }
        break;
    case 2:
        GetSceneParam()[STORY_PARAM_START] = STORY_NEW_GAME;
        ended_ = true;
        GetSceneControl()->JumpScene(SCENE_ADMINSCN);
        break;
    default:
        w[PARAM_STATE] = kTopMenuState;
        break;
    }
}

void CSceneAdminMenu::StartFreePlay() {
    ended_ = true;
    GetSceneControl()->JumpScene(SCENE_ADMINTOUR);
}

void CSceneAdminMenu::OpenJikai() {
    TakeEntry();
    // Set before the child opens, so a child that leaves this word alone comes back to the top
    // page. If it still held the mode, OnDraw would open the same scene again each time it ended.
    child_->GetSceneParam()[PARAM_STATE] = kBackToMenu;
    ChildJump(SCENE_JIKAI);
}

void CSceneAdminMenu::OpenSysConfig() {
    TakeEntry();
    child_->GetSceneParam()[PARAM_STATE] = kBackToMenu;
    ChildJump(SCENE_SYSCONFIG);
}

// The page's choice is handled at step 0, so its cancel gives -2 and leaves for the top menu.
void CSceneAdminMenu::OpenGallery() {
    int32_t* w = child_->GetSceneParam();
    bool again = TakeEntry();
    if (!again && TakeCancel()) {
        if (step_ < -1) {
            w[PARAM_STATE] = kTopMenuState;
            return;
        }
        again = true;
    }
    if (again) {
        step_ = 0;
        ShowMenu(MENUPAGE_GALLERY, 1);
        return;
    }
    gallery_choice_ = w[MENU_PARAM_CHOICE];
    if (gallery_choice_ == 0) {
        ChildJump(SCENE_CGMODE);
    } else if (gallery_choice_ == 1) {
        ChildJump(SCENE_BGMMODE);
    }
    // The gallery page comes back when the gallery ends.
    step_ = 0;
    // The state word is left on the gallery mode, so OnDraw calls this handler again when the
    // child is empty, and the flag makes it show the page instead of reading an old choice. A
    // choice other than 0 or 1 opens nothing and gets the page back at once.
    RequestStateEntry();
}

void CSceneAdminMenu::ConfirmQuit(CPlaneBase* plane) {
    int32_t* w = child_->GetSceneParam();
    CApp* app = GetApp();
    // The first call keeps a copy of the screen and asks the question; the next one, after the
    // child has ended, reads the answer. Anything but 1, or a missing window, returns to the top
    // menu.
    if (TakeEntry()) {
        if (app) app->GetTransiter()->BackupScreen(plane, 0);
        w[YESNO_PARAM_QUESTION] = YESNO_QUIT;
        ChildJump(SCENE_YESNO);
        return;
    }
    if (w[YESNO_PARAM_ANSWER] == 1 && app && app->GetAppWindow()) {
        ended_ = true;
        app->GetAppWindow()->Close();
        return;
    }
    w[PARAM_STATE] = kBackToMenu;
}
