// The story's talks, date card and name entry on the sample tree's own data: the prologue plays
// through, the branch talk answers with the choice's event row, the card has its pictures and a
// name is taken by mouse with the sample's pictures and name lists.
#include <gtest/gtest.h>

#include <string>

#include "game/system_flag.h"
#include "scenes/story/date_card.h"
#include "scenes/story/scene_name.h"
#include "scenes/story/scene_talk.h"
#include "tests/scenes/story/app_harness.h"
#include "tests/scenes/story/sample_mirror.h"
#include "text/text_draw.h"

namespace {

class StorySample : public AppFrames {
protected:
    void SetUp() override {
        AppFrames::SetUp();
        if (!MirrorSampleTree(root_)) GTEST_SKIP() << "build the sample tree first";
        Start();
        Frames(2);
    }
    CSceneTalk* Talk(int n) {
        Words()[0] = n;
        for (int i = 1; i <= 5; ++i) Words()[i] = 0;
        app_->GetSceneControl()->CallSceneFast(SCENE_TALK);
        Frame();
        return dynamic_cast<CSceneTalk*>(app_->GetSceneControl()->GetScene().Get());
    }
    void ClickAt(int x, int y, int after = 2) {
        MouseTo(x, y);
        Frames(2);
        Click();
        Frames(after);
    }
    // Clicks in the message window until the talk has returned; the number of clicks.
    int ClickThrough(int limit) {
        int clicks = 0;
        for (; SceneNo() == SCENE_TALK && clicks < limit; ++clicks) ClickAt(330, 420, 40);
        return clicks;
    }
};

TEST_F(StorySample, TheProloguePlaysThroughByClicks) {
    CSceneTalk* talk = Talk(1);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->GetOpenedPath(), "kelo/scn/scn0000001.html");
    EXPECT_EQ(talk->GetScenarioDraw()->GetLastError(), "");
    // The school gate, then the club room.
    EXPECT_EQ(Words()[0], 4);
    const int clicks = ClickThrough(60);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_GT(clicks, 15);
    EXPECT_EQ(Words()[0], 3);
    CSystemFlag* sys = app_->GetSystemFlag();
    EXPECT_EQ(sys->GetWord(CSystemFlag::kPictureSeenWord + 4), 1);
    EXPECT_EQ(sys->GetWord(CSystemFlag::kPictureSeenWord + 3), 1);
}

TEST_F(StorySample, TheWayHomeAnswersWithTheRowOfTheChoice) {
    CSceneTalk* talk = Talk(7);
    ASSERT_NE(talk, nullptr);
    for (int i = 0; i < 10 && !talk->GetScenarioDraw()->IsChoicePage(); ++i) ClickAt(330, 420, 40);
    ASSERT_TRUE(talk->GetScenarioDraw()->IsChoicePage());
    CTextDrawBase* text = talk->GetScenarioDraw()->GetTextDraw().Get();
    ASSERT_GE(text->choices.size(), 28u);
    const Rect r = text->glyphs[size_t(text->choices[26])];
    int mx = 0, my = 0;
    talk->GetScenarioDraw()->GetMessagePos(&mx, &my);
    ClickAt(mx + (r.left + r.right) / 2, my + (r.top + r.bottom) / 2);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(app_->GetSystemFlag()->talk_answer, 13);
}

TEST_F(StorySample, TheDateCardHasEveryPicture) {
    CDateCard card;
    for (int week = 0; week < 5; ++week)
        for (const CDateCard::Blit& b : CDateCard::Layout(6, week, 7, 8)) {
            CDIB32* p = card.GetPlane(b.picture);
            ASSERT_NE(p, nullptr) << b.picture;
            EXPECT_TRUE(p->IsLoaded()) << b.picture;
        }
}

TEST_F(StorySample, ANameIsTakenByMouseAndLookedUpInTheSampleLists) {
    app_->GetSceneControl()->CallSceneFast(SCENE_NAME);
    Frames(3);
    auto* scene = dynamic_cast<CSceneName*>(app_->GetSceneControl()->GetScene().Get());
    ASSERT_NE(scene, nullptr);
    ClickAt(224 + 88, 396 + 24, 8);  // clear all
    EXPECT_EQ(scene->GetName().length, 0);
    ClickAt(360 + 22 * 6 + 11, 16 + 22 * 3 + 11);  // ば
    ClickAt(360 + 11, 16 + 22 + 11);               // か
    ClickAt(408 + 88, 396 + 24);                   // end
    EXPECT_TRUE(scene->IsAccepted());
    Frames(40);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(app_->GetSystemFlag()->hero_name, "\x82\xCE\x81\x7E");  // ば×
    EXPECT_EQ(app_->GetSystemFlag()->name_code, CSceneName::kCodeX);
}

}  // namespace
