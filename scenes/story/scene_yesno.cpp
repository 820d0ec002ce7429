/*
 * Asks yes / no questions over a frozen screen and hands the answer back through the scene's
 * parameter words. The two dialogs collect their background from transition slot 0 in OnInit, so
 * the caller must copy the screen there before calling them. Inside, answer_ is 0 while open, 1
 * for yes and 2 for no; once set, it is held while a 16-step counter shows the pressed button, and
 * only then does the scene return. CSceneCConfirm draws no dialog itself: it calls CSceneYesNo up
 * to twice and decides on the answers.
 */
#include "scenes/story/scene_yesno.h"

#include "frame/app_base.h"
#include "frame/key_base.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/scene_ids.h"
#include "game/sound_effects.h"
#include "graphics/dib32.h"

namespace {

constexpr int kCommonSet = 4;
constexpr int kKakuninSet = 11;
constexpr int kKansenSet = 12;
constexpr int kEnterCode = 0x1C;
constexpr int kLeftAlt = 0x38;
constexpr int kRightAlt = 0xB8;

// The listener is shared between the button and the scene: the button uses it for its events,
// while the scene keeps it to change the button's look once an answer is chosen.
void SetUpButton(CGUIButton& button, smart_ptr<CGUINormalButtonListener>& listener,
                 const smart_ptr<CPlaneLoader>& pictures, int base, int x, int y, CApp* app) {
    listener = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
    listener->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(pictures), base);
    listener->SetType(CGUINormalButtonListener::kOnOff);
    button.SetListener(smart_ptr<CGUIButtonEventListener>(listener));
    if (app) button.SetMouse(app->GetMouseShared());
    button.SetXY(x, y);
}

bool EnterPressed(CApp* app) {
    if (!app) return false;
    CKeyBase* keyboard = app->GetKey().GetDevice(0);
    // Alt+Enter is the display-mode accelerator, not an answer.
    return keyboard && keyboard->KeyPressed(kEnterCode) && !keyboard->KeyDown(kLeftAlt) &&
           !keyboard->KeyDown(kRightAlt);
}

// Shifts from the present position, so repeated calls add up; the dialogs call it once, in the
// frame the answer is taken. The yes button at (236, 256) goes to (244, 264).
void Moved(CGUIButton& button, int dx, int dy) {
    int x = 0, y = 0;
    button.GetXY(&x, &y);
    button.SetXY(x + dx, y + dy);
}

}  // namespace

// ---- CSceneYesNo ----

CSceneYesNo::CSceneYesNo() = default;
CSceneYesNo::~CSceneYesNo() = default;

void CSceneYesNo::OnInit() {
    CApp* app = GetApp();
    if (app) {
        app->ResetInput();
        // Taken before the slot is released; from then on background_ holds the copy and slot 0 is
        // empty. A caller that asks again has to fill the slot again.
        background_ = app->GetTransiter()->GetPlane(0);
        app->GetTransiter()->ReleasePlane(0);
    }
    if (!question_form_) {
        // Darkens the copy itself, once, by 0x64 in each colour channel: 150 becomes 50. OnDraw
        // can then blit it unchanged every frame.
        if (background_ && background_->GetDIB32Base()) background_->GetDIB32Base()->SubColor(0x646464);
        question_ = YESNO_QUIT;
    } else {
        question_ = GetSceneParam() ? GetSceneParam()[YESNO_PARAM_QUESTION] : 0;
    }
    SetNoTransition(true);
    kakunin_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    kakunin_->Set(CApp::GetConfigPath(kKakuninSet));
    common_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    common_->Set(CApp::GetConfigPath(kCommonSet));
    common_->SetColorKey(0, 255, 0);
    SetUpButton(buttons_[0], listeners_[0], common_, 23, 236, 256, app);
    SetUpButton(buttons_[1], listeners_[1], common_, 26, 340, 256, app);
    answer_ = 0;
    answer_counter_.Set(0, 16, 1);
    answer_counter_.Reset();
}

int CSceneYesNo::OnDraw(CPlaneBase* plane) {
    CApp* app = GetApp();
    if (background_) plane->BltOpaque(background_.Get(), 0, 0);
    // The question number is also the plane number of its panel in this set.
    if (CDIB32* panel = kakunin_->GetPlane(question_)) plane->BltOpaque(panel, 220, 160);
    for (CGUIButton& b : buttons_) {
        int x = 0, y = 0;
        b.GetXY(&x, &y);
        if (CDIB32* shadow = common_->GetPlane(19)) plane->BltNatural(shadow, x + 8, y + 8);
        b.OnDraw(plane);
    }
    // Only the first answer counts; later clicks and keys are ignored while the counter runs. If
    // both buttons report a push, yes wins, but a push on no alone beats Enter in the same frame.
    if (answer_ == 0) {
        // Enter answers yes.
        if (buttons_[1].IsPushed() && !buttons_[0].IsPushed()) {
            answer_ = 2;
        } else if (buttons_[0].IsPushed() || EnterPressed(app)) {
            answer_ = 1;
        }
        if (answer_ != 0) {
            Moved(buttons_[answer_ - 1], 8, 8);
            listeners_[answer_ - 1]->SetType(CGUINormalButtonListener::kTransiter);
            listeners_[answer_ - 1]->SetImageOffset(2);
            if (app) app->GetSystemSELoader()->RequestPlay(se::kPoint);
        }
    }
    if (answer_ == 0) return 0;
    answer_counter_.Inc();
    if (!answer_counter_.IsEnd()) return 0;
    // The question form turns 1 (yes) into 1 and 2 (no) into 0. The quit form writes no word: yes
    // closes the window, no merely returns.
    if (question_form_) {
        GetSceneParam()[YESNO_PARAM_ANSWER] = 2 - answer_;
    } else if (answer_ == 1 && app && app->GetAppWindow()) {
        app->GetAppWindow()->Close();
    }
    // Keeps the click that answered from being seen again by the scene underneath.
    if (app) app->GetMouse()->ResetButton();
    ReturnScene();
    return 0;
}

// ---- CSceneYesNo2 ----

CSceneYesNo2::CSceneYesNo2() = default;
CSceneYesNo2::~CSceneYesNo2() = default;

// Prepares the dialog as CSceneYesNo does, but takes panel and buttons from one set, reads no
// question and never darkens the copy.
void CSceneYesNo2::OnInit() {
    CApp* app = GetApp();
    if (app) {
        app->ResetInput();
        background_ = app->GetTransiter()->GetPlane(0);
        app->GetTransiter()->ReleasePlane(0);
    }
    SetNoTransition(true);
    kansen_ = smart_ptr<CPlaneLoader>(new CPlaneLoader);
    kansen_->Set(CApp::GetConfigPath(kKansenSet));
    kansen_->SetColorKey(0, 255, 0);
    SetUpButton(buttons_[0], listeners_[0], kansen_, 20, 200, 264, app);
    SetUpButton(buttons_[1], listeners_[1], kansen_, 22, 328, 264, app);
    answer_ = 0;
    answer_counter_.Set(0, 16, 1);
    answer_counter_.Reset();
}

int CSceneYesNo2::OnDraw(CPlaneBase* plane) {
    CApp* app = GetApp();
    if (background_) plane->BltOpaque(background_.Get(), 0, 0);
    if (CDIB32* panel = kansen_->GetPlane(19)) plane->BltNatural(panel, 176, 156);
    for (CGUIButton& b : buttons_) b.OnDraw(plane);
    // A click is looked at before Enter, and yes before no. A clicked button changes its listener
    // type and stays in place; Enter instead moves the yes button by 8 and leaves the type alone.
    if (answer_ == 0) {
        int pressed = 0;
        if (buttons_[0].IsPushed()) {
            pressed = 1;
        } else if (buttons_[1].IsPushed()) {
            pressed = 2;
        }
        if (pressed != 0) {
            answer_ = pressed;
            listeners_[pressed - 1]->SetType(CGUINormalButtonListener::kTransiter);
            listeners_[pressed - 1]->SetImageOffset(1);
        } else if (EnterPressed(app)) {
            answer_ = 1;
            Moved(buttons_[0], 8, 8);
            listeners_[0]->SetImageOffset(1);
        }
        if (answer_ != 0 && app) app->GetSystemSELoader()->RequestPlay(se::kPoint);
    }
    if (answer_ == 0) return 0;
    answer_counter_.Inc();
    if (!answer_counter_.IsEnd()) return 0;
    GetSceneParam()[YESNO_PARAM_ANSWER] = 2 - answer_;
    if (app) app->GetMouse()->ResetButton();
    ReturnScene();
    return 0;
}

// ---- CSceneCConfirm ----

void CSceneCConfirm::OnInit() {
    if (GetApp()) GetApp()->ResetInput();
    // The question waits for the first OnDraw, since only there is a plane at hand to copy for the
    // background.
    first_frame_ = true;
}

// Only notes that a dialog has ended; the next OnDraw reads the answer and decides what follows.
void CSceneCConfirm::OnReturn(int) { returned_ = true; }

int CSceneCConfirm::OnDraw(CPlaneBase* plane) {
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    int32_t* words = GetSceneParam();
    if (first_frame_) {
        first_frame_ = false;
        if (app) {
            app->GetTransiter()->BackupScreen(plane, 0);
            // A reference of its own, because the dialog empties slot 0 when it opens and the
            // second question needs the same picture.
            background_ = app->GetTransiter()->GetPlane(0);
        }
        // Question and answer share word 0, so the question must be written before each call, and
        // the answer read before the next one.
        words[YESNO_PARAM_QUESTION] = YESNO_DELETE;
        GetSceneControl()->CallSceneFast(SCENE_YESNO);
        first_yes_ = false;
        return 0;
    }
    if (!returned_) return 0;
    // Cleared at once, so the answer to the first question is not handled a second time while the
    // next dialog is being called.
    returned_ = false;
    // A no to either question ends here with 0. Two yeses run 3, answer 1, then 5, answer 1, and
    // return 1.
    if (words[YESNO_PARAM_ANSWER] == 0) {
        words[YESNO_PARAM_ANSWER] = 0;
        ReturnScene();
    } else if (!first_yes_) {
        first_yes_ = true;
        // Puts the kept picture back into slot 0, where the second dialog will look for its
        // background.
        if (app && background_) app->GetTransiter()->BackupScreen(background_.Get(), 0);
        words[YESNO_PARAM_QUESTION] = YESNO_DELETE_AGAIN;
        GetSceneControl()->CallSceneFast(SCENE_YESNO);
    } else {
        words[YESNO_PARAM_ANSWER] = 1;
        ReturnScene();
    }
    return 0;
}
