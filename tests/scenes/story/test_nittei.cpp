// The schedule view: the first page from the month, the lit day of each round, the two buttons
// that slide a month (inert at the page ends and while a slide runs) and the right-click way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene_ids.h"
#include "scenes/story/scene_nittei.h"
#include "tests/scenes/story/gallery_harness.h"

namespace {

class Nittei : public GalleryFrames {
protected:
    void SetUp() override {
        GalleryFrames::SetUp();
        PutPicture("pic/button.bmp", 40, 40, 0x3050A0);
        PutPicture("pic/day.bmp", 360, 44, 0xE0E0D0);
        PutList("kelo/interface/cfg/common.txt", std::vector<std::string>(16, "pic/button.bmp"));
        PutList("kelo/interface/cfg/nittei.txt", std::vector<std::string>(24, "pic/day.bmp"));
        CMySceneFactory::SetCreator(SCENE_NITTEI, [](int) -> CBaseScene* { return new CSceneNittei; });
    }
    CSceneNittei* View() { return SceneOf<CSceneNittei>(); }
    void OpenView(int round, int month) {
        if (!app_) Start();
        Words()[NITTEI_PARAM_ROUND] = round;
        Words()[NITTEI_PARAM_MONTH] = month;
        app_->GetSceneControl()->JumpScene(SCENE_NITTEI);
        Frame();
        ASSERT_NE(View(), nullptr);
    }
    // Button 0 (a month back) or 1 (a month on).
    void Press(int button) { ClickAt(200 + 20, (button == 0 ? 128 : 240) + 20); }
    void WaitSlide() {
        for (int n = 0; n < 60 && View()->IsSliding(); ++n) Frame();
    }
};

TEST_F(Nittei, TheFirstPageComesFromTheMonth) {
    const struct { int month, page; } cases[] = {{4, 0}, {5, 1}, {6, 2}, {7, 2}, {3, 0}, {12, 2}};
    for (const auto& c : cases) {
        OpenView(1, c.month);
        EXPECT_EQ(View()->GetPage(), c.page) << c.month;
        int shown = -1, offset = -1;
        View()->GetShownPage(shown, offset);
        EXPECT_EQ(shown, c.page);
        EXPECT_EQ(offset, 0);
    }
}

TEST(NitteiDays, EachRoundLightsItsOwnDayAndNoOther) {
    // The ranking days 1-8: April's two, May's two, June's two, July's first two.
    const int lit[9] = {-1, 5, 7, 9, 11, 13, 15, 17, 19};
    for (int round = 0; round <= 8; ++round) {
        std::vector<int> found;
        for (int b = 0; b < CSceneNittei::kMonths; ++b)
            for (int i = 0; i < CSceneNittei::Block(b).items; ++i) {
                const int picture = CSceneNittei::ItemPicture(b, i, round);
                EXPECT_EQ(picture / 2, (CSceneNittei::Block(b).first_picture + 2 * i) / 2) << b << "," << i;
                if (picture % 2) found.push_back(picture);
            }
        EXPECT_EQ(found, round == 0 ? std::vector<int>{} : std::vector<int>{lit[round]}) << round;
    }
}

TEST_F(Nittei, ButtonsAreInertAtThePageEndsAndWhileSliding) {
    OpenView(7, 7);
    Press(1);  // already on the last page
    EXPECT_FALSE(View()->IsSliding());
    EXPECT_EQ(View()->GetPage(), 2);

    Press(0);
    ASSERT_TRUE(View()->IsSliding());
    EXPECT_EQ(View()->GetPage(), 1);
    EXPECT_EQ(View()->GetPressed(), 0);
    int shown = -1, offset = 0;
    View()->GetShownPage(shown, offset);
    EXPECT_EQ(shown, 1);  // the earlier page comes down from above
    EXPECT_LT(offset, 0);
    Press(0);
    Press(1);
    EXPECT_EQ(View()->GetPage(), 1);
    WaitSlide();
    EXPECT_FALSE(View()->IsSliding());
    EXPECT_EQ(View()->GetPressed(), -1);
    View()->GetShownPage(shown, offset);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(offset, 0);

    Press(0);
    WaitSlide();
    EXPECT_EQ(View()->GetPage(), 0);
    Press(0);  // already on the first page
    EXPECT_FALSE(View()->IsSliding());
    EXPECT_EQ(View()->GetPage(), 0);

    Press(1);
    ASSERT_TRUE(View()->IsSliding());
    View()->GetShownPage(shown, offset);
    EXPECT_EQ(shown, 0);  // the page left goes up
    EXPECT_LT(offset, 0);
    WaitSlide();
    EXPECT_EQ(View()->GetPage(), 1);
}

TEST_F(Nittei, ARightClickLeaves) {
    OpenView(3, 5);
    Frames(3);  // the input guard after the opening
    RightClick();
    for (int n = 0; n < 30 && View(); ++n) Frame();
    EXPECT_EQ(View(), nullptr);
}

}  // namespace
