#pragma once
// The yes / no dialogs over a frozen copy of the screen. The answer comes back in word 0:
// 1 yes, 0 no. In its quit form (the factory clears the question flag) the dialog asks the fixed
// quit question over a darkened copy, and a yes closes the program.
#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"

// The dialogs' word: in the question, out the answer (1 yes, 0 no).
enum { YESNO_PARAM_QUESTION = 0, YESNO_PARAM_ANSWER = 0 };
// Questions of the "kakunin" pictures.
enum { YESNO_QUIT = 1, YESNO_OVERWRITE = 2, YESNO_DELETE = 3, YESNO_DELETE_AGAIN = 5 };

class CSceneYesNo : public CBaseScene {
public:
    CSceneYesNo();
    ~CSceneYesNo() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    void SetQuestionForm(bool on) { question_form_ = on; }
    bool IsQuestionForm() const { return question_form_; }
    int GetAnswer() const { return answer_; }
    int GetQuestion() const { return question_; }
    CGUIButton& GetButton(int i) { return buttons_[i & 1]; }

private:
    smart_ptr<CPlaneLoader> kakunin_;
    smart_ptr<CPlaneLoader> common_;
    CGUIButton buttons_[2];
    smart_ptr<CGUINormalButtonListener> listeners_[2];
    CRootCounter answer_counter_{0, 16, 1};
    smart_ptr<CPlaneBase> background_;
    bool question_form_ = true;
    int answer_ = 0;
    int question_ = 0;
};

// The watching table's dialog with its own pictures.
class CSceneYesNo2 : public CBaseScene {
public:
    CSceneYesNo2();
    ~CSceneYesNo2() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    int GetAnswer() const { return answer_; }
    CGUIButton& GetButton(int i) { return buttons_[i & 1]; }

private:
    smart_ptr<CPlaneLoader> kansen_;
    CGUIButton buttons_[2];
    smart_ptr<CGUINormalButtonListener> listeners_[2];
    CRootCounter answer_counter_{0, 16, 1};
    smart_ptr<CPlaneBase> background_;
    int answer_ = 0;
};

// Two questions before a deletion (3, then 5): word 0 = 1 only after two yeses.
class CSceneCConfirm : public CBaseScene {
public:
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    void OnReturn(int sceneNo) override;
    bool IsFirstAnsweredYes() const { return first_yes_; }

private:
    bool first_frame_ = true;
    bool first_yes_ = false;
    bool returned_ = false;
    smart_ptr<CPlaneBase> background_;
};
