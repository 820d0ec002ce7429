// Frame scripts of the scenario player: each frame sets the mouse and keys, draws and moves.
#include <string>

#include <gtest/gtest.h>

#include "test_scenario_util.h"

namespace {

// The union of a choice's glyph rectangles on the screen.
Rect ChoiceRect(ScenarioRig& rig, int c) {
    // The list holds two entries per choice number: its first glyph and the one after its last.
    // Choice 1 is at indexes 2 and 3.
    const std::vector<int32_t>& ch = rig.text->choices;
    // The union starts from the first glyph, so the choice must exist and hold at least one.
    Rect r = rig.text->glyphs[size_t(ch[2 * c])];
    for (int g = ch[2 * c] + 1; g < ch[2 * c + 1]; ++g) {
        const Rect& q = rig.text->glyphs[size_t(g)];
        r.left = std::min(r.left, q.left);
        r.top = std::min(r.top, q.top);
        r.right = std::max(r.right, q.right);
        r.bottom = std::max(r.bottom, q.bottom);
    }
    // Glyph rectangles are relative to the message position. Adding it gives screen coordinates,
    // which the mouse and PixelAt use.
    int x = 0, y = 0;
    rig.player.GetMessagePos(&x, &y);
    return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}

// A choice page followed by a plain one, so that a turn shows both as a new offset and as the end
// of the choice page.
const char kChoices[] = "<BGCG 0>Which?<BR><Select 0>AAAA</Select 0><BR><Select 1>BBBB</Select 1><HR>after<HR>";

TEST(ScenarioPlayer, ChoiceClickGivesResultAndTurnsThePageInTheSameFrame) {
    ScenarioRig rig;
    rig.player.SetMessagePos(20, 300);
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open(kChoices), 0);
    EXPECT_TRUE(rig.player.IsChoicePage());
    const int first_page = rig.PageOffset();
    // Draws the page once before the mouse is placed on a choice.
    rig.Frame();
    const Rect c1 = ChoiceRect(rig, 1);
    const int x = (c1.left + c1.right) / 2, y = (c1.top + c1.bottom) / 2;
    // Hovering alone marks the choice. The result stays -1 and the page stays put.
    rig.Frame(x, y, 0);
    EXPECT_EQ(rig.player.GetHoveredChoice(), 1);
    EXPECT_EQ(rig.player.GetSelectResult(), -1);
    EXPECT_EQ(rig.PageOffset(), first_page);
    // One frame with the left button down must do both: store the result and turn the page. No
    // release is needed.
    rig.Frame(x, y, 2);
    EXPECT_EQ(rig.player.GetSelectResult(), 1);
    EXPECT_NE(rig.PageOffset(), first_page);
    EXPECT_FALSE(rig.player.IsChoicePage());
    // The result outlives its page, so a caller has to reset it before it can tell a new choice
    // from the old one.
    rig.player.ResetSelectResult();
    EXPECT_EQ(rig.player.GetSelectResult(), -1);
}

TEST(ScenarioPlayer, ChoiceClickOutsideEveryChoiceDoesNotTurn) {
    ScenarioRig rig;
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open(kChoices), 0);
    const int first_page = rig.PageOffset();
    // The frames are idle, left button down, then Space. The point lies outside both choices, and
    // on a choice page neither input may turn the page.
    for (int i = 0; i < 3; ++i) rig.Frame(630, 470, i == 1 ? 2 : 0, i == 2);
    EXPECT_EQ(rig.PageOffset(), first_page);
    EXPECT_EQ(rig.player.GetSelectResult(), -1);
}

TEST(ScenarioPlayer, ChoiceZeroIsNegatedBeforeAnyHover) {
    ScenarioRig rig;
    rig.player.SetMessagePos(20, 300);
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open(kChoices), 0);
    // With the mouse on no choice, choice 0 counts as hovered from the start.
    rig.Frame(630, 10, 0);
    EXPECT_EQ(rig.player.GetHoveredChoice(), 0);
    const Rect c0 = ChoiceRect(rig, 0);
    const Rect c1 = ChoiceRect(rig, 1);
    // Sampled while choice 0 is drawn negated and choice 1 is plain. Moving the mouse to choice 1
    // must swap the two, so both pixels end up as their complement.
    const uint32_t lit0 = PixelAt(rig.screen, c0.left, c0.top);
    const uint32_t lit1 = PixelAt(rig.screen, c1.left, c1.top);
    rig.Frame((c1.left + c1.right) / 2, (c1.top + c1.bottom) / 2, 0);
    // The mask drops the top byte, which the complement sets and a pixel's colour does not use:
    // 0x0000FF turns into 0xFFFF00.
    EXPECT_EQ(PixelAt(rig.screen, c0.left, c0.top), ~lit0 & 0xFFFFFF);
    EXPECT_EQ(PixelAt(rig.screen, c1.left, c1.top), ~lit1 & 0xFFFFFF);
    // The last hovered choice stays lit when the mouse leaves.
    rig.Frame(630, 10, 0);
    EXPECT_EQ(rig.player.GetHoveredChoice(), 1);
}

TEST(ScenarioPlayer, EmptyOrUnendedChoicesAreIgnored) {
    ScenarioRig rig;
    rig.player.SetTextSpeed(100);
    // Choice 0 has no text and choice 3 is never closed before the page ends. Only choice 2
    // counts, and it is enough to make this a choice page.
    ASSERT_EQ(rig.Open("<Select 0></Select 0>ab<BR><Select 2>cd</Select 2><BR><Select 3>ef<HR>next<HR>"), 0);
    EXPECT_TRUE(rig.player.IsChoicePage());
    rig.Frame();
    // Choices are stored under their own number and not packed, so index 2 is right although it is
    // the only usable one.
    const Rect c2 = ChoiceRect(rig, 2);
    const int x = (c2.left + c2.right) / 2, y = (c2.top + c2.bottom) / 2;
    rig.Frame(x, y, 0);
    EXPECT_EQ(rig.player.GetHoveredChoice(), 2);
    rig.Frame(x, y, 2);
    EXPECT_EQ(rig.player.GetSelectResult(), 2);
}

TEST(ScenarioPlayer, ShownBackgroundGoesThroughTheSetsListener) {
    // Stands for a caller that maps picture numbers to others, here by adding 10.
    struct Shift : CLoadCacheListener {
        void TranslateIndex(int* index) override { *index += 10; }
    };
    ScenarioRig rig;
    // Before a scenario sets a background, the answer is -1.
    EXPECT_EQ(rig.player.GetShownBG(), -1);
    ASSERT_EQ(rig.Open("<BGCG 2>a<HR>"), 0);
    EXPECT_EQ(rig.player.GetShownBG(), 2);
    rig.bg->SetListener(smart_ptr<CLoadCacheListener>(new Shift));
    // The shown number is translated at the time of asking, 2 + 10, while GetBG keeps the number
    // the scenario wrote.
    EXPECT_EQ(rig.player.GetShownBG(), 12);
    EXPECT_EQ(rig.player.GetBG(), 2);
}

TEST(ScenarioPlayer, SkipTurnsAPageAFrameAndStopsAtTheFirstChoicePage) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("one<HR>two<HR>three<HR><Select 0>pick</Select 0><HR>after<HR>"), 0);
    rig.player.SetSkip(true);
    EXPECT_TRUE(rig.player.IsSkip());
    int turns = 0;
    int last = rig.PageOffset();
    // Ten frames are more than the three turns need, so a skip that ran past the choice page would
    // be counted too.
    for (int i = 0; i < 10; ++i) {
        rig.Frame();
        if (rig.PageOffset() != last) ++turns;
        last = rig.PageOffset();
    }
    // From "one" to "two", to "three", to the choice page. Arriving there also switches skip off.
    EXPECT_EQ(turns, 3);
    EXPECT_TRUE(rig.player.IsChoicePage());
    EXPECT_FALSE(rig.player.IsSkip());
}

TEST(ScenarioPlayer, SkipNeedsPermissionAndARightClickEndsIt) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("one<HR>two<HR>three<HR>four<HR>"), 0);
    rig.player.SetSkipEnable(false);
    // While skip is not permitted the request has no effect, and it is made again once permission
    // is back.
    rig.player.SetSkip(true);
    EXPECT_FALSE(rig.player.IsSkip());
    rig.player.SetSkipEnable(true);
    rig.player.SetSkip(true);
    rig.Frame();
    const int page = rig.PageOffset();
    // The right click must take effect before skip turns the page in this frame, or the offset
    // would have moved.
    rig.Frame(0, 0, 1);
    EXPECT_FALSE(rig.player.IsSkip());
    EXPECT_EQ(rig.PageOffset(), page);
}

TEST(ScenarioPlayer, AutoTurnsAfterExactlyItsFramesAndPausesWhileHidden) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<AUTOPLAY 90>a long page<HR>next<HR>third<HR>"), 0);
    const int first = rig.PageOffset();
    // Left button and Space come and go in different rhythms, and these 30 frames still count
    // towards the 90.
    for (int i = 0; i < 30; ++i) rig.Frame(0, 0, i % 2 ? 2 : 0, i % 3 == 0);  // clicks do not turn it
    EXPECT_EQ(rig.PageOffset(), first);
    rig.player.SetWindowShown(false);
    // More frames than the page's whole time. None may count while the window is hidden.
    for (int i = 0; i < 100; ++i) rig.Frame();
    EXPECT_EQ(rig.PageOffset(), first);
    rig.player.SetWindowShown(true);
    // 30 + 59 = 89 counted frames, one short of the turn. The next one is the 90th.
    for (int i = 0; i < 59; ++i) rig.Frame();
    EXPECT_EQ(rig.PageOffset(), first);
    rig.Frame();
    EXPECT_NE(rig.PageOffset(), first);
    // The whole page is shown at once in auto mode.
    rig.Frame();
    EXPECT_TRUE(rig.player.IsPageShown());
}

TEST(ScenarioPlayer, ClickAndSpaceTurnOnlyAShownPage) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("abcdefghij<HR>next<HR>third<HR>"), 0);
    const int first = rig.PageOffset();
    rig.Frame(0, 0, 0);
    // At the default text speed, ten letters are not out after two frames, so this click must not
    // turn the page.
    rig.Frame(0, 0, 2);  // still typing
    EXPECT_EQ(rig.PageOffset(), first);
    rig.Frame(0, 0, 0, false, true);  // Enter shows the page whole
    rig.Frame();
    EXPECT_TRUE(rig.player.IsPageShown());
    // Space turns the page once it is shown whole.
    rig.Frame(0, 0, 0, true);
    const int second = rig.PageOffset();
    EXPECT_NE(second, first);
    EXPECT_EQ(rig.player.GetRevealCounter().value, 0);  // types out again from the start
}

TEST(ScenarioPlayer, AResultDuringATransitionIsHeldUntilItEnds) {
    ScenarioRig rig;
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open("<BGCG 1 5>last page<HR>"), 0);
    rig.Frame();
    rig.Frame(0, 0, 2);  // drawn at phase 32, then the click
    // The click on the last page has ended the scenario, but the player waits for the background
    // to finish before it says so.
    EXPECT_TRUE(rig.player.IsStopped());
    // A frame answers 0 while the play goes on. The phase grows by 16 a frame, so 48 to 240 takes
    // 13 frames. The bound of 40 makes a result that never comes fail the count instead of looping
    // forever.
    int frames = 0;
    while (rig.Frame() == 0 && frames < 40) ++frames;
    EXPECT_EQ(frames, 13);  // phases 48 to 240; the frame that reaches 256 answers 1
    EXPECT_TRUE(rig.player.IsTransitionEnd());
}

TEST(ScenarioPlayer, APhaseOfExactlyZeroDoesNotHoldTheResultBack) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<BGCG 1 5>last page<HR>"), 0);
    // No frame has run, so the transition is set up but has not moved. The end is then answered at
    // once and not held, unlike in the middle of a transition.
    EXPECT_EQ(rig.player.GetBGPhase().value, 0);
    EXPECT_EQ(rig.player.GoNextPage(), CScenarioDraw::kScenarioEnd);
    EXPECT_FALSE(rig.player.IsStopped());
}

TEST(ScenarioPlayer, NextCursorBlinksHalfOnHalfOff) {
    ScenarioRig rig;
    // A period of 8 frames: four with the cursor, four without.
    ASSERT_EQ(rig.Layout("#mes_next 500 400 8\r\n"), 0);
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open("<BGCG 0>a<HR>b<HR>"), 0);
    // Lets the text come out first, since the cursor belongs to a page that is fully shown.
    rig.Frame();
    std::string seen;
    for (int i = 0; i < 16; ++i) {
        rig.Frame();
        // One pixel inside the cursor's corner at 500,400, compared with the colour of the
        // cursor's picture.
        seen += PixelAt(rig.screen, 501, 401) == ScnPictures::Colour(12) ? '#' : '.';
    }
    EXPECT_EQ(seen, "####....####....");
    // After a page turn it first shows for the rest of its rising half.
    rig.player.GoNextPage();
    seen.clear();
    for (int i = 0; i < 8; ++i) {
        rig.Frame();
        seen += PixelAt(rig.screen, 501, 401) == ScnPictures::Colour(12) ? '#' : '.';
    }
    EXPECT_EQ(seen.substr(0, 2), "##");
    EXPECT_EQ(seen.substr(2, 4), "....");
}

TEST(ScenarioPlayer, HoldingSpaceRepeatsOnTheBlinksFallingHalf) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Layout("#mes_next 500 400 8\r\n"), 0);
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open("a<HR>b<HR>c<HR>d<HR>e<HR>f<HR>"), 0);
    int turns = 0, last = rig.PageOffset();
    // 24 frames are three blink periods of 8. A held key must turn at least once per period, but
    // not on every frame.
    for (int i = 0; i < 24; ++i) {
        rig.Frame(0, 0, 0, true);
        if (rig.PageOffset() != last) ++turns;
        last = rig.PageOffset();
    }
    EXPECT_GE(turns, 3);
    EXPECT_LT(turns, 24);
}

TEST(ScenarioPlayer, WithoutNextCursorHoldingSpaceTurnsOnce) {
    ScenarioRig rig;
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open("a<HR>b<HR>c<HR>d<HR>"), 0);
    int turns = 0, last = rig.PageOffset();
    // The page comes out with Space up, so the first frame of the loop is a fresh press.
    rig.Frame();
    for (int i = 0; i < 20; ++i) {
        rig.Frame(0, 0, 0, true);
        if (rig.PageOffset() != last) ++turns;
        last = rig.PageOffset();
    }
    // Without a cursor there is no blink to time the repeat, so holding the key counts as one
    // press.
    EXPECT_EQ(turns, 1);
}

TEST(ScenarioPlayer, HiddenWindowShowsAgainOnRightClickOnly) {
    ScenarioRig rig;
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open("a<HR>b<HR>"), 0);
    // Skip is on as well, to show that it turns no page while the window is hidden.
    rig.player.SetSkip(true);
    rig.player.SetWindowShown(false);
    const int page = rig.PageOffset();
    rig.Frame(0, 0, 2);
    EXPECT_FALSE(rig.player.IsWindowShown());
    // The right click shows the window and ends skip in the same frame.
    rig.Frame(0, 0, 1);
    EXPECT_TRUE(rig.player.IsWindowShown());
    EXPECT_FALSE(rig.player.IsSkip());
    EXPECT_EQ(rig.PageOffset(), page);
}

TEST(ScenarioPlayer, StandingCharacterIsCentredOnItsPosition) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<StandCharaIn 0 1>a<HR>"), 0);
    rig.Frame();
    // The picture covers x from 220 to 420, and its middle is 320, half of the 640-pixel screen.
    // The pixels just outside, 219 and 421, must not be its colour.
    EXPECT_EQ(PixelAt(rig.screen, 220, 50), ScnPictures::Colour(0));
    EXPECT_EQ(PixelAt(rig.screen, 420, 50), ScnPictures::Colour(0));
    EXPECT_NE(PixelAt(rig.screen, 219, 50), ScnPictures::Colour(0));
    EXPECT_NE(PixelAt(rig.screen, 421, 50), ScnPictures::Colour(0));
}

TEST(ScenarioPlayer, BackgroundTransitionFromThePreviousPicture) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<BGCG 1>a<HR><BGCG 2 2>b<HR>"), 0);
    rig.Frame();
    EXPECT_EQ(PixelAt(rig.screen, 5, 5), ScnPictures::Colour(1));
    rig.player.GoNextPage();
    // Seventeen frames bring the phase to its end at 256, where only the new background is left.
    for (int i = 0; i < 17; ++i) rig.Frame();
    EXPECT_EQ(PixelAt(rig.screen, 5, 5), ScnPictures::Colour(2));
    EXPECT_EQ(rig.player.GetBGPhase().value, 256);
}

TEST(ScenarioPlayer, MissingBackgroundClearsAndHiddenWindowDrawsNoPlate) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Layout("#NamePlate 10 10\r\n#FaceMark 200 10\r\n"), 0);
    // The picture set has no background 9, while plate 1 and face 2 exist.
    ASSERT_EQ(rig.Open("<BGCG 9><NamePlate 1><FaceMark 2>a<HR>"), 0);
    // Filled with a colour other than black, so that a black pixel proves the frame cleared the
    // screen.
    rig.screen.GetSurface()->Clear(0x123456);
    rig.Frame();
    EXPECT_EQ(PixelAt(rig.screen, 600, 5), 0u);
    EXPECT_EQ(PixelAt(rig.screen, 12, 12), ScnPictures::Colour(1));
    EXPECT_EQ(PixelAt(rig.screen, 202, 12), ScnPictures::Colour(2));
    rig.player.SetWindowShown(false);
    rig.Frame();
    // The same point showed the plate a moment ago. It must be black again and not left over from
    // the last frame.
    EXPECT_EQ(PixelAt(rig.screen, 12, 12), 0u);
}

TEST(ScenarioPlayer, NoFaceMarkLineDrawsNoFace) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Layout("#NamePlate 10 10\r\n"), 0);
    ASSERT_EQ(rig.Open("<FaceMark 2>a<HR>"), 0);
    rig.Frame();
    EXPECT_FALSE(rig.player.IsFaceMarkEnabled());
    // A face drawn at 0,0 for want of a position would cover this pixel.
    EXPECT_EQ(PixelAt(rig.screen, 2, 2), 0u);
}

TEST(ScenarioPlayer, DiagnosticOverlayNamesOnlyMissingPictures) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Layout("#FaceMark 0 0\r\n"), 0);
    // Background 9, face 7 and character 5 are missing, and plate 1 is there as the
    // counterexample.
    ASSERT_EQ(rig.Open("<BGCG 9><NamePlate 1><FaceMark 7><StandCharaIn 5 2>a<HR>"), 0);
    CDIB32 overlay;
    // Must come before the surface is created: the overlay is drawn through a device context,
    // which needs a DIB section.
    overlay.GetSurface()->UseDIBSection(true);
    ASSERT_EQ(overlay.CreateSurface(320, 120), 0);
    overlay.GetSurface()->Clear(0);
    EXPECT_EQ(rig.player.OnDraw(overlay.GetSurface()->GetDC()), 0);
    // Whether a band of rows holds any drawn pixel.
    auto band = [&](int top) {
        for (int y = top; y < top + 16; ++y)
            for (int x = 0; x < 320; ++x)
                if (PixelAt(overlay, x, y) != 0) return true;
        return false;
    };
    EXPECT_TRUE(band(0));    // BG = 9
    EXPECT_FALSE(band(16));  // the name plate exists
    EXPECT_TRUE(band(32));   // FaceMark = 7
    EXPECT_FALSE(band(64));
    EXPECT_FALSE(band(80));
    EXPECT_TRUE(band(96));   // character 5 at position 2
}

TEST(ScenarioPlayer, OpenResults) {
    // A start position of -1 and empty labels mean not set. 1 is a start that cannot be found, and
    // 5 a start that is already at the stop label.
    struct Row {
        const char* start_label;
        const char* stop_label;
        int start_position;
        int expected;
    } rows[] = {
        {"", "", -1, 0},
        {"nowhere", "", -1, 1},
        {"here", "", -1, 0},
        {"here", "here", -1, 5},
        {"", "", 9, 0},
        {"", "", 100000, 1},
    };
    // "first<HR>" takes 9 characters, so position 9 is where the second page begins, and 100000
    // lies past the end.
    const char text[] = "first<HR><JUMPLABEL \"here\">second<HR>third<HR>";
    for (const Row& r : rows) {
        // Labels and positions are settings of the player and must be given before it opens the
        // text, hence a new rig for each row.
        ScenarioRig rig;
        rig.player.SetStartLabel(r.start_label);
        rig.player.SetStopLabel(r.stop_label);
        rig.player.SetStartPosition(r.start_position);
        EXPECT_EQ(rig.Open(text), r.expected) << r.start_label << "/" << r.stop_label << "/" << r.start_position;
    }
    ScenarioRig rig;
    EXPECT_EQ(rig.player.Open("no/such/scenario.html"), 1);
}

TEST(ScenarioPlayer, StartLabelPositionsThePageWithoutRunningPassedCommands) {
    ScenarioRig rig;
    rig.player.SetStartLabel("here");
    ASSERT_EQ(rig.Open("<BGCG 1>first<HR><JUMPLABEL \"here\">second<HR>"), 0);
    // The background command stands before the label and is passed over without being run.
    EXPECT_EQ(rig.player.GetBG(), -1);
    // Six glyphs are exactly "second", so nothing of the first page was laid out.
    EXPECT_EQ(rig.text->glyphs.size(), 6u);
}

TEST(ScenarioPlayer, StopPositionEndsThePlay) {
    ScenarioRig rig;
    rig.player.SetStopPosition(10);
    ASSERT_EQ(rig.Open("first<HR>second<HR>third<HR>"), 0);
    // The second page starts at 9, still below the stop at 10. The third starts at 19 and ends the
    // play.
    EXPECT_EQ(rig.player.GoNextPage(), 0);  // offset 9
    EXPECT_EQ(rig.player.GoNextPage(), CScenarioDraw::kStopPosition);
}

TEST(ScenarioPlayer, EndOfTextEndsThePlayThroughOnMove) {
    ScenarioRig rig;
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open("only<HR>"), 0);
    rig.Frame();
    // The click turns past the last page. No transition is running, so the same frame gives the
    // result.
    EXPECT_EQ(rig.Frame(0, 0, 2), CScenarioDraw::kScenarioEnd);
}

TEST(ScenarioPlayer, AgeingSkipsCollaboratorsThatAreNotSet) {
    // A player with no picture sets, sounds or text at all must still count its frames.
    CScenarioDraw player;
    for (int i = 0; i < 200; ++i) player.OnMove();
    EXPECT_EQ(player.GetFrameCount(), 200);
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<BGCG 1>a<HR>"), 0);
    rig.Frame();
    ASSERT_TRUE(rig.bg->IsLoaded(1));
    rig.player.SetBGLoader(smart_ptr<CPlaneLoaderBasePre>());
    rig.player.SetSELoader(smart_ptr<CSELoader>());
    // Six ageing rounds of 56 frames. The set taken away from the player must not grow older,
    // though the rig still holds it.
    for (int i = 0; i < 56 * 6; ++i) rig.player.OnMove();
    EXPECT_EQ(rig.bg->GetAge(1), 0);
}

TEST(ScenarioPlayer, AgeingReleasesAPictureUnusedForFiveRounds) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<NamePlate 1>a<HR>"), 0);
    // Loads a picture that the page does not use. Only OnMove runs from here on, so nothing asks
    // for it again.
    rig.name->GetPlane(2);
    ASSERT_TRUE(rig.name->IsLoaded(2));
    for (int i = 0; i < 56 * 5; ++i) rig.player.OnMove();
    EXPECT_FALSE(rig.name->IsLoaded(2));
}

}  // namespace
