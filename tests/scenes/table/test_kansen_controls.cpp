/*
 * The caption choice and the control buttons are checked here without a table or a canvas. Time is
 * counted in calls: a helper steps a delay until it ends and returns the number of steps, so the
 * expected values are frame counts. Each test begins with a fresh CKansenControls, and the order
 * of clicks matters because the toggles affect one another and the delays.
 */
#include "scenes/table/kansen_controls.h"

#include <gtest/gtest.h>

namespace {

TEST(KansenCaption, FromTheMatchWords) {
    struct Case {
        int w6, w7;
        bool replay;
        int caption;
    };
    // A replay gives 10 whatever the words are. Otherwise w6 picks the group: under 1, a w7 of 8
    // gives 18 and the other values tried give 17; under 2, each listed w7 has its own caption and
    // the gaps, such as 3 or 6, give 0.
    const Case cases[] = {
        {1, 8, false, 18},  {1, 0, false, 17}, {1, 16, false, 17}, {2, 16, false, 18}, {2, 0, false, 1},
        {2, 1, false, 2},   {2, 4, false, 3},  {2, 5, false, 4},   {2, 7, false, 5},   {2, 8, false, 6},
        {2, 9, false, 7},   {2, 10, false, 8}, {2, 11, false, 9},  {2, 2, false, 0},   {2, 3, false, 0},
        {2, 6, false, 0},   {2, 13, false, 0}, {0, 0, false, 0},   {3, 8, false, 0},   {1, 8, true, 10},
        {2, 16, true, 10},  {0, 0, true, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KansenCaption(c.w6, c.w7, c.replay), c.caption) << c.w6 << "/" << c.w7 << (c.replay ? " replay" : "");
}

// The result counts from 1, the call that ends the delay included; -1 means that 99 calls were not
// enough.
int FramesUntil(CKansenControls& c) {
    for (int f = 1; f < 100; ++f)
        if (c.StepDelay()) return f;
    return -1;
}

int TalkFrames(CKansenControls& c) {
    // The reset makes each measurement start from a full talk delay. The step comes before the
    // question, so the smallest result is 1.
    c.ResetTalk();
    for (int f = 1; f < 100; ++f) {
        c.StepTalk();
        if (c.IsTalkOver()) return f;
    }
    return -1;
}

TEST(KansenControls, MessageAndTalkDelaysFollowTheSpeed) {
    CKansenControls c;
    EXPECT_EQ(FramesUntil(c), 6);
    EXPECT_EQ(FramesUntil(c), 6) << "the delay starts again";
    EXPECT_EQ(TalkFrames(c), 60);

    EXPECT_FALSE(c.OnClick(CKansenControls::kFast));
    EXPECT_TRUE(c.IsFastSpeed());
    EXPECT_EQ(c.ImageOffset(CKansenControls::kFast), 1);
    EXPECT_EQ(FramesUntil(c), 1);
    EXPECT_EQ(TalkFrames(c), 1);

    c.OnClick(CKansenControls::kFast);  // off again
    EXPECT_FALSE(c.IsFastSpeed());
    EXPECT_EQ(FramesUntil(c), 6);
    // Turning fast speed off does not bring back the 60 frames of a fresh object; the talk delay
    // is now 30.
    EXPECT_EQ(TalkFrames(c), 30);
}

TEST(KansenControls, PauseAndFastSpeedExcludeEachOther) {
    CKansenControls c;
    c.OnClick(CKansenControls::kPause);
    EXPECT_TRUE(c.IsPaused());
    EXPECT_EQ(TalkFrames(c), 30) << "a pause click while fast speed is off";
    c.OnClick(CKansenControls::kFast);
    EXPECT_TRUE(c.IsFastSpeed());
    EXPECT_FALSE(c.IsPaused());
    c.OnClick(CKansenControls::kPause);
    EXPECT_TRUE(c.IsPaused());
    EXPECT_FALSE(c.IsFastSpeed());
    EXPECT_EQ(FramesUntil(c), 6);
    // Neither -1 nor 3 names a button that changes the state, so the pause has to survive both.
    c.OnClick(-1);
    c.OnClick(3);
    EXPECT_TRUE(c.IsPaused());
}

TEST(KansenControls, SkipAnswerMakesOneFastFrame) {
    int32_t words[8] = {};
    CKansenControls c;
    c.OnClick(CKansenControls::kPause);
    EXPECT_TRUE(c.OnClick(CKansenControls::kSkip)) << "the skip question is asked";
    EXPECT_TRUE(c.IsOn(CKansenControls::kSkip));

    // No: word 0 stays 0; nothing changes but the skip toggle.
    EXPECT_FALSE(c.BeginFrame(words));
    EXPECT_FALSE(c.IsOn(CKansenControls::kSkip));
    EXPECT_TRUE(c.IsPaused());

    // Yes: this frame runs fast, the toggles are cleared, word 0 := 0.
    words[0] = 1;
    EXPECT_TRUE(c.BeginFrame(words));
    EXPECT_TRUE(c.IsFastMode());
    EXPECT_FALSE(c.IsPaused());
    EXPECT_EQ(words[0], 0);
    EXPECT_TRUE(c.StepDelay()) << "nothing waits in fast mode";
    // The yes was used up when word 0 was cleared, so the next frame runs at normal speed again.
    EXPECT_FALSE(c.BeginFrame(words));
}

}  // namespace
