/*
 * Each OnDraw call runs one step of a small state machine: ready picture, typed question, choices,
 * explanation, then MoveIndex to the next key. SetupQuestion is where the current key's texts are
 * handed to the panel and the state is reset, so it has to follow any change of the index. OnInit
 * therefore loads the table and the keys first and calls it last.
 */
#include "scenes/training/gaku_sidou_view.h"

#include <algorithm>
#include <array>

#include "game/app.h"

using namespace gaku;

CSceneGakuSidouView::CSceneGakuSidouView() = default;
CSceneGakuSidouView::~CSceneGakuSidouView() = default;

void CSceneGakuSidouView::Blt(CPlaneBase* plane, int picture, int x, int y) {
    if (CDIB32* p = pictures_.GetPlane(picture)) plane->BltNatural(p, x, y);
}

void CSceneGakuSidouView::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    pictures_.Set(CApp::GetConfigPath(kSetGsidou));
    pictures_.SetColorKey(0, 255, 0);
    index_ = 0;
    LoadViewerTable(background_, NewSeed(app));
    first_question_ = true;
    LoadQuestions();
    panel_.Init();
    label_.font_.SetSize(24);
    label_.x_ = 100;
    label_.y_ = 15;
    SetupQuestion();
}

void CSceneGakuSidouView::LoadQuestions() { ReadQuestionFile(kQuestionFile, table_, &keys_); }

void CSceneGakuSidouView::SetupQuestion() {
    long_layout_ = false;
    no_explanation_ = false;
    choices_dismissed_ = explanation_dismissed_ = false;
    // The ready picture waits until the first question has been drawn. Drawing it clears the flag,
    // and later questions then start typing at once.
    state_ = first_question_ ? kReady : kQuestion;
    if (keys_.empty()) {
        // Nothing to show: no key, no texts.
        index_ = 0;
        texts_.clear();
        label_.SetEnabled(false);
        return;
    }
    // MoveIndex may add any delta because the result is clamped here. With 50 keys, 45 + 20 = 65
    // becomes 49 and 5 - 20 = -15 becomes 0. Going on from the last question sets that one up
    // again.
    index_ = std::clamp(index_, 0, int(keys_.size()) - 1);
    key_ = keys_[size_t(index_)];
    texts_ = table_[key_];
    label_.font_.SetTextFormat("q:%04d", key_);
    label_.SetEnabled(true);
    const std::array<std::string, 4> choices = {texts_[1], texts_[2], texts_[3], texts_[4]};
    long_layout_ = panel_.SetChoices(choices, kWideChoice);
    panel_.SetQuestion(texts_[kQuestionText], texts_[kExplanationText]);
    no_explanation_ = texts_[kExplanationText].empty();
}

void CSceneGakuSidouView::MoveIndex(int delta) {
    index_ += delta;
    SetupQuestion();
}

bool CSceneGakuSidouView::Advance() {
    CMouseEx* mouse = GetMouse();
    CApp* app = GetApp();
    return (mouse && mouse->IsPushLButton()) || (app && app->GetKey().IsVKeyPush(CKey::VKEY_SPACE));
}

int CSceneGakuSidouView::OnDraw(CPlaneBase* plane) {
    if (!plane) return 0;
    CApp* app = GetApp();
    plane->BltOpaque(&background_, 0, 0);
    Blt(plane, 12, 40, 8);
    Blt(plane, 13, 48, 304);
    if (!keys_.empty()) {
        switch (state_) {
        case kReady:
            Blt(plane, 34, 72, 144);
            if (GetMouse() && GetMouse()->IsPushLButton()) state_ = kQuestion;
            break;
        case kQuestion:
            first_question_ = false;
            panel_.question.Draw(plane);
            if (panel_.question.IsDone()) state_ = kChoices;
            break;
        case kChoices:
            panel_.question.Draw(plane);
            for (int k = 0; k < 4; ++k) panel_.DrawChoice(plane, k, long_layout_, pictures_.GetPlane(36 + k));
            if (Advance()) choices_dismissed_ = true;
            // The new state is acted on in the next call, so the push that ends the choices is not
            // read a second time for the explanation.
            if (choices_dismissed_) state_ = kExplaining;
            break;
        case kExplaining:
            panel_.question.Draw(plane);
            panel_.explanation.Draw(plane);
            // A question without an explanation goes on by itself as soon as the panel reports
            // done.
            if (panel_.explanation.IsDone() && (Advance() || no_explanation_)) explanation_dismissed_ = true;
            if (explanation_dismissed_) MoveIndex(1);
            break;
        default:
            break;
        }
    }
    CDirectInput* keyboard = app ? &app->GetKey().GetKeyboard() : nullptr;
    // Jumps work in any state. N is tested first, so B is ignored when both are pressed.
    if (keyboard && keyboard->KeyPressed(kNextCode)) {
        MoveIndex(kJump);
    } else if (keyboard && keyboard->KeyPressed(kBackCode)) {
        MoveIndex(-kJump);
    }
    return 0;
}
