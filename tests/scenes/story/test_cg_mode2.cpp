// The recollection gallery: its table, availability by the seen source scenario, the carousel's
// turn and its pause while moving, and a recollection played through the talk scene.
#include <gtest/gtest.h>

#include <vector>

#include "game/scene_ids.h"
#include "scenes/story/cg_mode2.h"
#include "scenes/story/scene_talk.h"
#include "tests/scenes/story/gallery_harness.h"

namespace {

// Tests the recollection gallery, from its table to a recollection played in the talk scene and
// back. A slot opens once its source scenario has been seen, and several slots can share one
// source. The slots sit on a carousel: a slot number stays fixed while its position changes with
// each turn, and clicks are ignored while the carousel moves. Tests that click therefore call
// Settle() after opening, and the one about clicks during a turn starts a new turn after it.
class CGMode2 : public GalleryFrames {
protected:
    void SetUp() override {
        GalleryFrames::SetUp();
        PutGallerySet("Kaisou2", 303, 288, 40);
    }
    CSceneCGMode2* Gallery() { return SceneOf<CSceneCGMode2>(); }
    // Frames until the carousel has stopped (at most 40).
    void Settle() {
        // The limit keeps a carousel that does not stop from hanging the test. The scene is looked
        // up each time because a frame may replace it.
        for (int n = 0; n < 40 && Gallery() && Gallery()->IsMoving(); ++n) Frame();
        Frame();
    }
    // Takes a place on the carousel, not a slot number. The coordinates depend on how many slots
    // the shown group has.
    void ClickPosition(int p) {
        int x = 0, y = 0;
        CSceneCGMode2::GetPositionXY(CSceneCGMode2::GetSlotCount(Gallery()->GetShownGroup()), p, x, y);
        ClickAt(x + 40, y + 20);
    }
    // Element s is the position of slot s, so {1, 2, ..., 0} means that each slot moved on by one
    // and the last wrapped to the front.
    std::vector<int> Positions(int n) {
        std::vector<int> p;
        for (int s = 0; s < n; ++s) p.push_back(Gallery()->GetPosition(s));
        return p;
    }
};

TEST(CGMode2Table, CountsRecollectionsAndSources) {
    const int counts[8] = {10, 10, 10, 7, 11, 11, 11, 11};
    // Recollection numbers run on without a gap from group to group: 81 entries from 5143 end at
    // 5223, which leaves next at 5224.
    int next = 5143;
    for (int g = 0; g < 8; ++g) {
        EXPECT_EQ(CSceneCGMode2::GetSlotCount(g), counts[g]);
        for (int s = 0; s < counts[g]; ++s) EXPECT_EQ(CSceneCGMode2::GetEntry(g, s).recollection, next++);
        // The entry just past a group's last slot reads as -1.
        EXPECT_EQ(CSceneCGMode2::GetEntry(g, counts[g]).recollection, -1);
    }
    EXPECT_EQ(next, 5224);
    EXPECT_EQ(CSceneCGMode2::GetEntry(4, 9).source, 5230);
    EXPECT_EQ(CSceneCGMode2::GetEntry(7, 0).source, 161);
}

TEST_F(CGMode2, SeenSourcesMakeSlotsAvailable) {
    Start();
    Sys()->SetScenarioSeen(3);
    Sys()->SetScenarioSeen(148);
    Open(SCENE_CGMODE2, 0);
    CSceneCGMode2* g = Gallery();
    ASSERT_NE(g, nullptr);
    // Scenario 3 is the source of the first three slots of group 0. Scenario 148 belongs to group
    // 3 and opens nothing here.
    for (int s = 0; s < 10; ++s) EXPECT_EQ(g->IsAvailable(s), s <= 2) << s;
    g->SetupSlots(3);
    g->SelectRow(nullptr, 7);
    for (int s = 0; s < 7; ++s) EXPECT_EQ(g->IsAvailable(s), s >= 3 && s <= 5) << s;
}

TEST_F(CGMode2, ScrollTurnsGroupsOfTenAndElevenAndWraps) {
    struct Case {
        int group;
        int d;
        std::vector<int> after;
    };
    const Case cases[] = {
        {0, +1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {0, -1, {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {4, +1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
        {4, -1, {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    Open(SCENE_CGMODE2, 0);
    for (const Case& c : cases) {
        // Row buttons come in pairs, the recollection button second: group 4 is row 0 of its tab,
        // so index 1.
        Gallery()->SelectRow(nullptr, 2 * (c.group % 4) + 1);
        Gallery()->SetupSlots(c.group);
        // Positions change at once in Scroll; the movement on screen follows in later frames, so
        // no frame is needed before the check.
        Gallery()->Scroll(c.d);
        const int n = CSceneCGMode2::GetSlotCount(c.group);
        EXPECT_EQ(Positions(n), c.after) << c.group << " " << c.d;
        // A turn back must restore the starting order, including the slot that wrapped.
        Gallery()->Scroll(-c.d);
        std::vector<int> start;
        for (int s = 0; s < n; ++s) start.push_back(s);
        EXPECT_EQ(Positions(n), start);
    }
}

TEST_F(CGMode2, TheScrollButtonsTurnOnlyGroupsOfMoreThanEight) {
    // Group 3 has seven slots, so a click on a scroll button must leave them where they are.
    Open(SCENE_CGMODE2, 3);
    Settle();
    ClickAt(536 + 20, 16 + 20);
    Settle();
    EXPECT_EQ(Positions(7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    Open(SCENE_CGMODE2, 0);
    Settle();
    ClickAt(584 + 20, 16 + 20);
    // This button turns by +1: slot 9, the last of ten, wraps to position 0.
    EXPECT_EQ(Gallery()->GetPosition(9), 0);
    EXPECT_EQ(Gallery()->GetDrawOrder(), 1);
}

TEST_F(CGMode2, AClickPlaysTheRecollectionAndMarksItSeen) {
    // A recollection of two pages of text.
    Put("kelo/scn/scn0005143.html", "<html><body>\r\n\x82\xA0<HR>\r\n\x82\xA2<HR>\r\n</body></html>\r\n");
    Start();
    Sys()->SetScenarioSeen(3);
    EXPECT_FALSE(Sys()->IsScenarioSeen(5143));
    Open(SCENE_CGMODE2, 0);
    Settle();
    // A locked slot does not react.
    ClickPosition(3);
    EXPECT_EQ(SceneNo(), SCENE_CGMODE2);
    MouseTo(248 + 40, 80 + 20);
    Frames(2);
    LeftDown();
    Frame();
    LeftUp();
    Frame();
    ASSERT_EQ(SceneNo(), SCENE_TALK);
    ASSERT_NE(SceneOf<CSceneTalk>(), nullptr);
    EXPECT_EQ(SceneOf<CSceneTalk>()->GetScenarioNo(), 5143);
    EXPECT_TRUE(Sys()->IsScenarioSeen(5143));
    // Through the talk and back: the gallery's music again, the skip flag cleared.
    Sys()->skip = 1;
    // Each click moves the talk on. The limit of ten is ample for two pages and ends the loop if
    // the talk does not finish.
    for (int n = 0; n < 10 && SceneNo() == SCENE_TALK; ++n) ClickAt(300, 200);
    ASSERT_EQ(SceneNo(), SCENE_CGMODE2);
    EXPECT_EQ(Sys()->skip, 0);
    EXPECT_EQ(Gallery()->GetMode(), 1);
}

TEST_F(CGMode2, ClicksWaitWhileTheCarouselMoves) {
    Start();
    Sys()->SetScenarioSeen(3);
    Open(SCENE_CGMODE2, 0);
    Settle();
    // Slot 1 is available through scenario 3, so the movement is what holds the click back, not a
    // lock.
    Gallery()->Scroll(-1);
    // Slot 1 now moves up to position 0.
    MouseTo(248 + 40, 80 + 20);
    LeftDown();
    Frame();
    LeftUp();
    Frame();
    EXPECT_TRUE(Gallery() && Gallery()->IsMoving());
    EXPECT_EQ(SceneNo(), SCENE_CGMODE2);
}

TEST_F(CGMode2, TheCGButtonOfARowGoesBackToTheEventPictures) {
    Open(SCENE_CGMODE2, 6);
    Settle();
    // Group 6 is row 6 - 4 = 2 of the second tab, 72 pixels per row below 152.
    ClickAt(128 + 20, 152 + 72 * 2 + 10);
    EXPECT_EQ(SceneNo(), SCENE_CGMODE);
    ASSERT_NE(SceneOf<CSceneCGMode>(), nullptr);
    EXPECT_EQ(SceneOf<CSceneCGMode>()->GetShownGroup(), 6);
}

}  // namespace
