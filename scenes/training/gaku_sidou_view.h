#pragma once
// The question viewer: every question of the question file in file order with its key, typed
// out over the table; a click shows the choices (right answer first), the next the explanation,
// the next goes on to the following question. N and B jump 20 questions ahead or back.
#include <string>
#include <vector>

#include "game/base_scene.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "scenes/training/gaku_common.h"
#include "scenes/training/gaku_question.h"
#include "text/text_layer.h"

class CSceneGakuSidouView : public CBaseScene {
public:
    enum State { kQuestion = 0, kChoices = 1, kExplaining = 3, kReady = 4 };
    static constexpr int kWideChoice = 200;
    static constexpr int kJump = 20;
    static constexpr int kNextCode = 0x31, kBackCode = 0x30;  // N, B

    CSceneGakuSidouView();
    ~CSceneGakuSidouView() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // Reads the question file into the table and the key list in file order (both empty when
    // it cannot be read).
    void LoadQuestions();
    // Prepares the question at the current index, kept inside the key list.
    void SetupQuestion();
    // Moves the index by `delta`, kept inside the key list, and sets that question up.
    void MoveIndex(int delta);

    int GetIndex() const { return index_; }
    int GetState() const { return state_; }
    int GetKey() const { return key_; }
    bool IsLongLayout() const { return long_layout_; }
    const std::vector<int>& GetKeys() const { return keys_; }
    // The texts of the question shown (empty with an empty list).
    const std::vector<std::string>& GetTexts() const { return texts_; }
    const CTextLayer& GetLabel() const { return label_; }

private:
    void Blt(CPlaneBase* plane, int picture, int x, int y);
    bool Advance();

    CPlaneLoader pictures_;
    gaku::QuestionTable table_;
    std::vector<int> keys_;
    std::vector<std::string> texts_;
    int index_ = 0;
    int key_ = 0;
    int state_ = kReady;
    bool first_question_ = true;
    bool long_layout_ = false;
    bool choices_dismissed_ = false;
    bool explanation_dismissed_ = false;
    bool no_explanation_ = false;
    CTextLayer label_;
    gaku::CGakuPanel panel_;
    CDIB32 background_;
};
