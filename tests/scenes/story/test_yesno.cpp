// The yes / no dialogs: the answer table with its 16 frames, the quit form, the second dialog and
// the two-step confirmation.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/test_support.h"
#include "scenes/story/scene_yesno.h"
#include "tests/scenes/story/app_harness.h"

namespace {

enum How { kEnter, kYesButton, kNoButton };

class Dialog : public AppFrames {
protected:
    void SetUp() override {
        AppFrames::SetUp();
        PutDialogPictures();
    }
    // Starts the game, lets the title draw, then calls the dialog fast over it.
    void Open(int id, int word0) {
        Start();
        Frames(3);
        app_->GetTransiter()->BackupScreen(&app_->GetScreen(), 0);
        Words()[0] = word0;
        app_->GetSceneControl()->CallSceneFast(id);
        Frame();
        ASSERT_EQ(SceneNo(), id);
    }
    // Points at the button (or not), waits out the input guard, then answers in the frame after.
    void Answer(How how, int yes_x = 236, int no_x = 340, int y = 256) {
        const int x = how == kNoButton ? no_x : yes_x;
        MouseTo(x + 10, y + 10);
        Frames(2);
        if (how == kEnter) {
            platform::fake_keyboard::SetKey(0x1C, true);
        } else {
            LeftDown();
        }
        Frame();
        platform::fake_keyboard::SetKey(0x1C, false);
        LeftUp();
    }
    // Frames after the answering frame until the dialog has gone (the answering frame is 1).
    int FramesToClose(int id) {
        int n = 1;
        while (SceneNo() == id && n < 100) {
            Frame();
            ++n;
        }
        return n;
    }
    CSceneYesNo* YesNo() { return dynamic_cast<CSceneYesNo*>(app_->GetSceneControl()->GetScene().Get()); }
};

struct AnswerCase {
    const char* name;
    How how;
    int word0;
};

// Short, so that CTest lists the case by it.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << "word0 " << c.word0; }

class DialogAnswers : public Dialog, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DialogAnswers, TheQuestionFormAnswersInWordZeroAfterSixteenFrames) {
    const AnswerCase& c = GetParam();
    Open(SCENE_YESNO, 2);
    EXPECT_EQ(YesNo()->GetQuestion(), 2);
    EXPECT_TRUE(YesNo()->IsNoTransition());
    Answer(c.how);
    ASSERT_EQ(SceneNo(), SCENE_YESNO);
    EXPECT_EQ(YesNo()->GetAnswer(), c.word0 == 1 ? 1 : 2);
    // Later input changes nothing.
    Answer(c.how == kNoButton ? kYesButton : kNoButton);
    platform::fake_keyboard::SetKey(0x1C, true);
    Frame();
    platform::fake_keyboard::SetKey(0x1C, false);
    EXPECT_EQ(Words()[0], 2);
    int n = 1 + 4;
    while (SceneNo() == SCENE_YESNO && n < 100) {
        EXPECT_EQ(Words()[0], 2);
        Frame();
        ++n;
    }
    EXPECT_EQ(n, 16);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], c.word0);
}

TEST_P(DialogAnswers, TheAnswerClosesTheDialogInItsSixteenthFrame) {
    const AnswerCase& c = GetParam();
    Open(SCENE_YESNO, 1);
    Answer(c.how);
    EXPECT_EQ(FramesToClose(SCENE_YESNO), 16);
    EXPECT_EQ(Words()[0], c.word0);
}

TEST_P(DialogAnswers, TheSecondDialogAnswersTheSameWay) {
    const AnswerCase& c = GetParam();
    Open(SCENE_YESNO2, 0);
    Answer(c.how, 200, 328, 264);
    EXPECT_EQ(FramesToClose(SCENE_YESNO2), 16);
    EXPECT_EQ(Words()[0], c.word0);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogAnswers,
                         ::testing::Values(AnswerCase{"yes_button", kYesButton, 1},
                                           AnswerCase{"no_button", kNoButton, 0}, AnswerCase{"enter", kEnter, 1}),
                         [](const ::testing::TestParamInfo<AnswerCase>& i) { return std::string(i.param.name); });

// Alt+Enter switches the display mode; it is no answer.
TEST_F(Dialog, AltEnterDoesNotAnswer) {
    Open(SCENE_YESNO, 1);
    Frames(2);
    platform::fake_keyboard::SetKey(0x38, true);
    Frame();
    platform::fake_keyboard::SetKey(0x1C, true);
    Frames(3);
    platform::fake_keyboard::ReleaseAll();
    Frames(20);
    EXPECT_EQ(SceneNo(), SCENE_YESNO);
    EXPECT_EQ(YesNo()->GetAnswer(), 0);
}

TEST_F(Dialog, ARightClickDoesNotAnswer) {
    Open(SCENE_YESNO, 1);
    MouseTo(250, 266);
    Frames(2);
    buttons_ |= platform::kButtonRight;
    app_->GetMouse()->WndProc(nullptr, platform::kMsgRButtonDown, buttons_, 0);
    Frames(30);
    EXPECT_EQ(SceneNo(), SCENE_YESNO);
    EXPECT_EQ(YesNo()->GetAnswer(), 0);
}

// The quit form darkens its copy of the screen, asks question 1 and writes no word.
TEST_F(Dialog, TheQuitFormDarkensItsCopyAndWritesNoWord) {
    Start();
    Frames(3);
    app_->GetScreen().GetBackBuffer()->GetSurface()->Clear(0x80C020);
    app_->GetTransiter()->BackupScreen(&app_->GetScreen(), 0);
    Words()[0] = 77;
    app_->GetSceneControl()->CallSceneFast(SCENE_QUIT);
    Frame();
    ASSERT_EQ(SceneNo(), SCENE_QUIT);
    EXPECT_EQ(YesNo()->GetQuestion(), 1);
    EXPECT_TRUE(app_->GetTransiter()->GetPlane(0).IsNull());
    EXPECT_EQ(app_->GetScreen().GetBackBuffer()->GetSurface()->GetPixel(5, 5) & 0xFFFFFF, 0x1C5C00u);
    Answer(kNoButton);
    EXPECT_EQ(FramesToClose(SCENE_QUIT), 16);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], 77);
}

TEST_F(Dialog, WithoutAScreenCopyThePanelAndButtonsStillShow) {
    Start();
    Frames(3);
    app_->GetTransiter()->ReleasePlane(0);
    app_->GetScreen().GetBackBuffer()->GetSurface()->Clear(0x000000);
    Words()[0] = 1;
    app_->GetSceneControl()->CallSceneFast(SCENE_YESNO);
    Frame();
    CDIB32Base* s = app_->GetScreen().GetBackBuffer()->GetSurface();
    EXPECT_EQ(s->GetPixel(230, 170) & 0xFFFFFF, 0xE0E0D0u);  // the panel
    EXPECT_EQ(s->GetPixel(240, 260) & 0xFFFFFF, 0x3060C0u);  // the yes button
    Answer(kEnter);
    EXPECT_EQ(FramesToClose(SCENE_YESNO), 16);
    EXPECT_EQ(Words()[0], 1);
}

// Two questions: 3, then 5 after a yes; 1 only after two yeses.
struct ConfirmCase {
    const char* name;
    std::vector<How> answers;
    std::vector<int> questions;
    int word0;
};

// Short, so that CTest lists the case by it.
void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.answers.size() << " answers"; }

class Confirm : public Dialog, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(Confirm, ReturnsOneOnlyAfterTwoYeses) {
    const ConfirmCase& c = GetParam();
    Start();
    Frames(3);
    Words()[0] = 9;
    app_->GetSceneControl()->CallSceneFast(SCENE_CCONFIRM);
    Frame();
    std::vector<int> asked;
    for (How how : c.answers) {
        ASSERT_EQ(SceneNo(), SCENE_YESNO);
        asked.push_back(YesNo()->GetQuestion());
        Answer(how);
        FramesToClose(SCENE_YESNO);
    }
    EXPECT_EQ(asked, c.questions);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(Words()[0], c.word0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Confirm,
    ::testing::Values(ConfirmCase{"yes_yes", {kEnter, kYesButton}, {3, 5}, 1},
                      ConfirmCase{"no", {kNoButton}, {3}, 0},
                      ConfirmCase{"yes_no", {kYesButton, kNoButton}, {3, 5}, 0}),
    [](const ::testing::TestParamInfo<ConfirmCase>& i) { return std::string(i.param.name); });

}  // namespace
