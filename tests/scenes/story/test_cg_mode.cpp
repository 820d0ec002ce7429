// The event-picture gallery: its slot table, the seen filter, entry with a group, the view of a
// slot's seen pictures and the way to the recollection gallery.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/scene_ids.h"
#include "scenes/story/cg_mode.h"
#include "tests/scenes/story/gallery_harness.h"

namespace {

// Drives the event-picture gallery through frames and simulated clicks, and checks its static slot
// table without starting a game. SetUp puts the pictures in place before a test opens the scene. A
// test then marks pictures as seen in the system flags, reached after Start() or Open(), and reads
// back the mode: 0 tabs alone, 1 grid, 2 picture view. Gallery() gives null once another scene has
// taken over, so tests that leave the gallery ask for it again instead of keeping the pointer.
class CGMode : public GalleryFrames {
protected:
    void SetUp() override {
        GalleryFrames::SetUp();
        PutGallerySet("cgkansho2", 319, 104, 78);
        PutEventPictures();
    }
    CSceneCGMode* Gallery() { return SceneOf<CSceneCGMode>(); }
    // The 20-pixel offset moves the click off the slot's own coordinates and into its thumbnail.
    void ClickSlot(int s) {
        int x = 0, y = 0;
        CSceneCGMode::GetSlotXY(s, x, y);
        ClickAt(x + 20, y + 20);
    }
};

TEST(CGModeTable, EveryEventPictureIsInOneSlotExceptThree) {
    std::map<int, int> seen;
    // Filled slots per group, always from slot 0 up without gaps: group 0 has 11, so its slot 11
    // must be empty. The 92 filled slots share 130 pictures.
    const int slots[8] = {11, 12, 12, 12, 12, 11, 11, 11};
    for (int g = 0; g < 8; ++g) {
        for (int s = 0; s < 12; ++s) {
            const std::vector<int>& list = CSceneCGMode::GetSlotCGs(g, s);
            EXPECT_EQ(list.empty(), s >= slots[g]) << g << "/" << s;
            for (int n : list) ++seen[n];
        }
    }
    // Indexing the map creates a 0 for a picture that no slot holds, so a missing picture and one
    // listed twice both fail here.
    for (int n = 50; n <= 182; ++n) EXPECT_EQ(seen[n], n == 149 || n == 155 || n == 167 ? 0 : 1) << n;
    EXPECT_EQ(CSceneCGMode::GetSlotCGs(1, 0), std::vector<int>{62});
    EXPECT_EQ(CSceneCGMode::GetSlotCGs(1, 1), std::vector<int>{61});
    EXPECT_EQ(CSceneCGMode::GetSlotCGs(5, 4), (std::vector<int>{123, 124, 125, 126}));
    // A group past the last one or a negative slot gives an empty list.
    EXPECT_TRUE(CSceneCGMode::GetSlotCGs(8, 0).empty());
    EXPECT_TRUE(CSceneCGMode::GetSlotCGs(0, -1).empty());
}

TEST_F(CGMode, TheListKeepsOnlySeenPicturesAndOneClickEndsAOnePictureView) {
    Open(SCENE_CGMODE, 4);
    CSceneCGMode* g = Gallery();
    ASSERT_NE(g, nullptr);
    // The result is 0 for a slot without pictures, 1 when none of its pictures has been seen and 2
    // when at least one has.
    EXPECT_EQ(g->MakeCGList(4, 2), 1);
    EXPECT_EQ(g->MakeCGList(0, 11), 0);
    Sys()->SetPictureSeen(100);
    EXPECT_EQ(g->MakeCGList(4, 2), 2);
    EXPECT_EQ(g->GetCGList(), std::vector<int>{100});
    // The scene was opened while picture 100 was still unseen, so the slots are set up again
    // before slot 2 is clicked.
    g->SetupSlots(4);
    ClickSlot(2);
    ASSERT_EQ(g->GetMode(), 2);
    EXPECT_EQ(g->GetViewedCG(), 100);
    // With one picture in the list there is no next one to show, so this click closes the view.
    Click();
    Frames(2);
    EXPECT_EQ(g->GetMode(), 1);
}

TEST_F(CGMode, GroupZeroShowsElevenThumbnailsAndSlotZeroViewsPictureFifty) {
    Start();
    for (int n = 50; n <= 60; ++n) Sys()->SetPictureSeen(n);
    Open(SCENE_CGMODE, 0);
    CSceneCGMode* g = Gallery();
    ASSERT_NE(g, nullptr);
    // Word 0 is how a group is handed to a gallery; after entry it reads -1.
    EXPECT_EQ(Words()[0], -1);
    EXPECT_EQ(g->GetMode(), 1);
    int unlocked = 0;
    // The last call here makes the list for slot 11, so the view of picture 50 below also shows
    // that a click makes the list of its own slot.
    for (int s = 0; s < 12; ++s) unlocked += g->MakeCGList(0, s) == 2;
    EXPECT_EQ(unlocked, 11);
    EXPECT_EQ(g->GetSlotListener(11)->GetType(), 0);
    ClickSlot(0);
    ASSERT_EQ(g->GetMode(), 2);
    EXPECT_EQ(g->GetChosenSlot(), 0);
    EXPECT_EQ(g->GetViewedCG(), 50);
    Click();
    Frames(2);
    EXPECT_EQ(g->GetMode(), 1);
    EXPECT_EQ(SceneNo(), SCENE_CGMODE);
}

TEST_F(CGMode, AnUnseenSlotDoesNotOpen) {
    Open(SCENE_CGMODE, 0);
    ClickSlot(3);
    EXPECT_EQ(Gallery()->GetMode(), 1);
}

TEST_F(CGMode, EntryWithGroupFiveSelectsTheSecondTabAndItsRow) {
    Open(SCENE_CGMODE, 5);
    CSceneCGMode* g = Gallery();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetShownScenario(), 1);
    EXPECT_EQ(g->GetShownGroup(), 5);
    CGalleryFrame& f = g->GetFrame();
    EXPECT_EQ(f.first_group, 4);
    EXPECT_EQ(f.tab_listeners[1]->GetType(), CGUINormalButtonListener::kTransiter);
    EXPECT_EQ(f.tab_listeners[0]->GetType(), CGUINormalButtonListener::kNormal);
    // Each row has two buttons, pictures first. Group 5 is row 5 - 4 = 1 of the second tab, so its
    // picture button is 2 * 1 = 2.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.row_listeners[i]->GetType() == CGUINormalButtonListener::kTransiter, i == 2) << i;
    // Group 5 has 11 slots: the twelfth is hidden, the others locked.
    EXPECT_EQ(g->GetSlotListener(11)->GetType(), 0);
    // A locked slot has the same listener type as a selected tab or row: neither takes a click.
    EXPECT_EQ(g->GetSlotListener(10)->GetType(), CGUINormalButtonListener::kTransiter);
}

TEST_F(CGMode, EntryWithoutAGroupShowsTheTabsAloneUntilOneIsChosen) {
    Open(SCENE_CGMODE, -1);
    CSceneCGMode* g = Gallery();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetMode(), 0);
    EXPECT_EQ(g->GetShownScenario(), -1);
    ClickAt(264 + 20, 16 + 20);
    EXPECT_EQ(g->GetMode(), 1);
    EXPECT_EQ(g->GetShownScenario(), 0);
    EXPECT_EQ(g->GetShownGroup(), 0);
    // The tab already shown does nothing; the other one shows the second story's first group.
    ClickAt(264 + 20, 16 + 20);
    EXPECT_EQ(g->GetShownGroup(), 0);
    ClickAt(400 + 20, 16 + 20);
    EXPECT_EQ(g->GetShownScenario(), 1);
    EXPECT_EQ(g->GetShownGroup(), 4);
}

TEST_F(CGMode, ARightClickInTheViewGoesBackToTheGridAndASecondLeaves) {
    Start();
    Sys()->SetPictureSeen(50);
    Open(SCENE_CGMODE, 0);
    ClickSlot(0);
    ASSERT_EQ(Gallery()->GetMode(), 2);
    RightClick();
    Frames(6);
    // The first right click must end the view without also leaving the gallery.
    ASSERT_NE(Gallery(), nullptr);
    EXPECT_EQ(Gallery()->GetMode(), 1);
    RightClick();
    Frames(3);
    EXPECT_EQ(Gallery(), nullptr);
}

TEST_F(CGMode, RowButtonsShowAGroupOrJumpToItsRecollections) {
    Open(SCENE_CGMODE, 0);
    // Row 2's picture button: group 2.
    ClickAt(128 + 20, 152 + 144 + 10);
    EXPECT_EQ(Gallery()->GetShownGroup(), 2);
    // Row 1's recollection button: the recollection gallery with group 1.
    ClickAt(176 + 20, 152 + 72 + 10);
    EXPECT_EQ(SceneNo(), SCENE_CGMODE2);
    // The group travels to the other gallery in word 0.
    EXPECT_EQ(Words()[0], 1);
}

}  // namespace
