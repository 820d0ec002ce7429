// The staff roll: its time line and fades, when input may cut it short, and the one-second leaving
// with the music's fade, on a hand-driven clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/clock.h"
#include "frame/interval_timer.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "platform/audio.h"
#include "scenes/story/scene_staff.h"
#include "sound/bgm_loader.h"
#include "tests/scenes/story/app_harness.h"

namespace {

TEST(StaffTimeLine, EntriesByTheClock) {
    CSceneStaff s;
    s.OnInit();
    const struct {
        int ms, entry, offset;
    } cases[] = {{0, 0, 0},        {1499, 0, 1499},     {1500, 1, 0},     {5699, 1, 4199},
                 {5700, 2, 0},     {64499, 15, 4199},   {64500, 16, 0},   {1000000, 16, 935500}};
    for (const auto& c : cases) {
        int32_t e = -1, t = -1;
        ASSERT_EQ(s.GetTimeLine().Find(c.ms, e, t), 0) << c.ms;
        EXPECT_EQ(e, c.entry) << c.ms;
        EXPECT_EQ(t, c.offset) << c.ms;
    }
    const int counts[CSceneStaff::kEntries] = {0, 1, 2, 4, 3, 2, 2, 5, 2, 3, 4, 2, 2, 2, 2, 2, 1};
    for (int e = 0; e < CSceneStaff::kEntries; ++e) EXPECT_EQ(s.GetCreditCount(e), counts[e]) << e;
    EXPECT_EQ(CSceneStaff::CreditPicture(16, 0), 0);
    EXPECT_EQ(CSceneStaff::CreditPicture(7, 4), 18);
    EXPECT_EQ(CSceneStaff::CreditY(3, 2), 260);
    EXPECT_EQ(CSceneStaff::CreditY(5, 0), 136);
}

TEST(StaffFades, InOverASecondOutOverTheLastSecond) {
    const int in[][2] = {{0, 0}, {500, 128}, {999, 255}, {1000, 256}, {3000, 256}};
    for (const auto& c : in) EXPECT_EQ(CSceneStaff::FadeIn(c[0]), c[1]) << c[0];
    const int out[][2] = {{3200, 256}, {3700, 128}, {4200, 0}};
    for (const auto& c : out) EXPECT_EQ(CSceneStaff::FadeOut(c[0]), c[1]) << c[0];

    // {entry, t, d, loaded} -> {background, credit}.
    const struct {
        int k, t, d;
        bool loaded;
        int background, credit;
    } cases[] = {
        {2, 300, 0, true, 0, 0},         // fading in
        {1, 300, 0, true, 256, 0},       // entry 1 keeps entry 0's picture
        {2, 800, 500, true, 128, 128},
        {2, 2000, 1500, true, 256, 256},
        {2, 3700, 3200, true, 128, 128},  // fading out
        {2, 3100, 800, true, 204, 204},   // a late load still fades in first
        {1, 4200, 3700, false, 256, 0},   // the frame drawn as the end of entry 0
        {3, 4200, 3700, false, 0, 0},
    };
    for (const auto& c : cases) {
        int b = -1, f = -1;
        CSceneStaff::EntryFades(c.k, c.t, c.d, c.loaded, b, f);
        EXPECT_EQ(b, c.background) << c.k << " at " << c.t;
        EXPECT_EQ(f, c.credit) << c.k << " at " << c.t;
    }
}

class StaffRoll : public AppFrames {
protected:
    static constexpr uint32_t kStart = 100000;
    static constexpr uint32_t kSepia = 0x806040, kFrame = 0x302820, kCredit = 0xF0E0C0;

    void SetUp() override {
        AppFrames::SetUp();
        platform::ResetLineGains();
        PutPicture("pic/sepia.bmp", 320, 480, kSepia);
        PutPicture("pic/frame.bmp", 320, 480, kFrame);
        PutPicture("pic/heading.bmp", 200, 40, 0x000000);
        PutPicture("pic/credit.bmp", 200, 32, kCredit);
        PutList("kelo/interface/cfg/sepia.txt", std::vector<std::string>(17, "pic/sepia.bmp"));
        std::vector<std::string> staff(34, "pic/credit.bmp");
        staff[1] = "pic/heading.bmp";
        staff[2] = "pic/frame.bmp";
        PutList("kelo/interface/cfg/staff.txt", staff);
        Put("kelo/sound/bgm/roll.wav", Wav(200));
        PutList("kelo/cfg/bgm_define.txt", std::vector<std::string>(4, "kelo/sound/bgm/roll.wav"));
    }
    // Starts the roll at kStart with system word 12 and draws its first frames.
    void Open(int finished) {
        Start();
        app_->GetSystemFlag()->SetWord(CSystemFlag::kStoryFinishedWord, finished);
        app_->GetSceneControl()->JumpScene(SCENE_STAFF);
        At(0);
        At(20);
        At(40);
        ASSERT_NE(Roll(), nullptr);
    }
    CSceneStaff* Roll() { return dynamic_cast<CSceneStaff*>(app_->GetSceneControl()->GetScene().Get()); }
    // One frame at ms from the start.
    void At(uint32_t ms) {
        clock_.SetNow(kStart + ms);
        CAppIntervalTimer::CallAllTimers();
        Frame();
    }
    // A left or right press drawn at ms, released in the next frame.
    void ClickAt(uint32_t ms, bool right = false) {
        const platform::MsgParam b = right ? platform::kButtonRight : platform::kButtonLeft;
        app_->GetMouse()->WndProc(nullptr, right ? platform::kMsgRButtonDown : platform::kMsgLButtonDown, b, 0);
        At(ms);
        app_->GetMouse()->WndProc(nullptr, right ? platform::kMsgRButtonUp : platform::kMsgLButtonUp, 0, 0);
        At(ms + 20);
    }
    uint32_t Pixel(int x, int y) { return app_->GetScreen().GetDIB32Base()->GetPixel(x, y) & 0xFFFFFF; }
    uint16_t MusicGain() {
        uint16_t l = 0, r = 0;
        platform::GetLineGain(platform::kLineWave, l, r);
        return l;
    }

    CFakeClock clock_{kStart};
    CClockScope scope_{&clock_};
};

TEST_F(StaffRoll, EntriesLoadOneFrameLateAndFadeInFromTheirLoad) {
    Open(0);
    EXPECT_EQ(Roll()->GetEntry(), 0);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), CSceneStaff::kMusic);
    // Entry 1 begins: one frame drawn as an end, then its pictures come.
    At(1600);
    EXPECT_EQ(Roll()->GetEntry(), 0);
    EXPECT_FALSE(Roll()->IsEntryLoaded());
    EXPECT_EQ(Roll()->GetBackgroundFade(), 256);
    EXPECT_EQ(Roll()->GetCreditFade(), 0);
    At(1800);
    EXPECT_EQ(Roll()->GetEntry(), 1);
    EXPECT_EQ(Roll()->GetStartDelay(), 300);
    At(2300);
    EXPECT_EQ(Roll()->GetCreditFade(), 128);
    At(3000);
    EXPECT_EQ(Pixel(10, 10), kSepia);
    EXPECT_EQ(Pixel(330, 460), kFrame);
    EXPECT_EQ(Pixel(361, 221), kCredit);  // a list of one at (360, 220)
    EXPECT_EQ(Pixel(361, 219), kFrame);
    // A load late in its entry starts the fade-in at most 500 ms in.
    At(5800);
    At(6600);
    EXPECT_EQ(Roll()->GetEntry(), 2);
    EXPECT_EQ(Roll()->GetStartDelay(), 500);
    EXPECT_EQ(Roll()->GetCreditFade(), 400 * 256 / 1000);
}

TEST_F(StaffRoll, OnAFirstClearInputWaitsForTheLastEntry) {
    Open(0);
    EXPECT_FALSE(Roll()->MaySkip());
    ClickAt(1000);
    ClickAt(30000, true);
    platform::fake_keyboard::SetKey(0x1C, true);  // Enter
    At(64000);
    platform::fake_keyboard::SetKey(0x1C, false);
    At(64100);
    ASSERT_NE(Roll(), nullptr);
    EXPECT_FALSE(Roll()->IsLeaving());
    // Esc does not leave the last entry; a click does.
    platform::fake_keyboard::SetKey(0x01, true);
    At(64500);
    At(64600);
    platform::fake_keyboard::SetKey(0x01, false);
    At(200000);
    ASSERT_NE(Roll(), nullptr);
    EXPECT_EQ(Roll()->GetEntry(), CSceneStaff::kLastEntry);
    EXPECT_FALSE(Roll()->IsLeaving());
    ClickAt(200100);
    ASSERT_NE(Roll(), nullptr);
    EXPECT_TRUE(Roll()->IsLeaving());
}

TEST_F(StaffRoll, AKeyHeldWhenTheLastEntryBeginsLeavesAtOnce) {
    Open(0);
    platform::fake_keyboard::SetKey(200, true);  // Up
    At(60000);
    At(64499);
    ASSERT_NE(Roll(), nullptr);
    EXPECT_FALSE(Roll()->IsLeaving());
    At(64500);
    EXPECT_TRUE(Roll()->IsLeaving());
    platform::fake_keyboard::SetKey(200, false);
}

TEST_F(StaffRoll, AfterAClearAClickLeavesWithTheMusicOverOneSecond) {
    Open(1);
    EXPECT_TRUE(Roll()->MaySkip());
    At(3000);
    const uint32_t shown = Pixel(10, 10);
    ClickAt(3000);
    ASSERT_TRUE(Roll()->IsLeaving());
    EXPECT_EQ(shown, kSepia);
    // Half-way the held screen and the music are at half.
    At(3500);
    EXPECT_NEAR(int(Pixel(10, 10) >> 16), 0x40, 1);
    EXPECT_NEAR(MusicGain(), 0x7FFF, 0x100);
    At(4000);
    EXPECT_EQ(SceneNo(), SCENE_STAFF);
    EXPECT_EQ(MusicGain(), 0);
    At(4001);
    EXPECT_EQ(SceneNo(), -1);
    EXPECT_EQ(app_->GetBGMLoader()->GetPlayingNo(), -1);
    EXPECT_EQ(MusicGain(), 0xFFFF);
}

}  // namespace
