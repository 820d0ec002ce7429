// The music gallery: the player's state table and the music it starts, the wrap of the track
// number, the picture lists from the seen pictures and the slide show's timing and fade rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene_ids.h"
#include "scenes/story/bgm_mode.h"
#include "tests/scenes/story/gallery_harness.h"

namespace {

// Runs the music gallery frame by frame against small generated sound and picture files, by
// clicking its buttons or by calling SelectTrack and StopTrack directly. The effects are read from
// the player's state and from the music loader's playing and paused numbers. Tracks count from 0
// while music numbers count from 1, so track 0 plays music 1. The slide show test replaces the
// scene's clock with now_, so that time moves only when the test advances it.
class BGMMode : public GalleryFrames {
protected:
    void SetUp() override {
        GalleryFrames::SetUp();
        std::string define;
        // Entries 0 to 27 are written because the 27 tracks play music 1 to 27; entry 0 keeps the
        // numbers in line.
        for (int n = 0; n <= 27; ++n) define += "bgm/m" + std::to_string(n) + ".wav\r\n";
        Put("kelo/cfg/bgm_define.txt", define);
        for (int n = 0; n <= 27; ++n) Put("bgm/m" + std::to_string(n) + ".wav", Wav(200));
        PutPicture("pic/button.bmp", 56, 32, 0x3050A0);
        PutList("kelo/interface/cfg/music2.txt", std::vector<std::string>(41, "pic/button.bmp"));
        PutEventPictures();
    }
    CSceneBGMMode* Player() { return SceneOf<CSceneBGMMode>(); }
    void Press(int button) {
        int x = 0, y = 0;
        CSceneBGMMode::GetButtonXY(button, x, y);
        // The offset puts the click inside the button, whose picture is 56 by 32.
        ClickAt(x + 20, y + 10);
        Frames(10);  // the guard after a button
    }
    int Playing() { return app_->GetBGMLoader()->GetPlayingNo(); }
    uint32_t now_ = 100000;
    void OpenPlayer() {
        Start();
        app_->GetSceneControl()->JumpScene(SCENE_BGMMODE);
        // The jump takes effect in the next frame, so the player can be fetched only after it.
        Frame();
        ASSERT_NE(Player(), nullptr);
    }
};

TEST(BGMModeFade, TheRateRunsFrom255To0AndNeverLeavesTheRange) {
    const struct {
        uint32_t left;
        int rate;
    } cases[] = {{1000, 255}, {500, 127}, {1, 0}, {0, 0}, {1500, 255}, {5500, 255}};
    // The rate is 255 * left / 1000 rounded down, held at 255 for longer times: 500 left gives
    // 127, and 1 left gives 0.
    for (const auto& c : cases) EXPECT_EQ(CSceneBGMMode::FadeRate(20000 + c.left, 20000), c.rate) << c.left;
    // The end already lies in the past. An unsigned 100 - 5000 would wrap to a huge time left and
    // give 255, so the rate must be 0 here.
    EXPECT_EQ(CSceneBGMMode::FadeRate(100, 5000), 0);
}

TEST_F(BGMMode, PicturesAreTheSeenOnesInTableOrderOrTheDefault) {
    OpenPlayer();
    EXPECT_EQ(CSceneBGMMode::MakePictureList(Sys(), 0), std::vector<int>{1});
    // The pictures are marked out of order on purpose; the list must follow the table and not the
    // order of marking.
    for (int n : {175, 50, 110}) Sys()->SetPictureSeen(n);
    EXPECT_EQ(CSceneBGMMode::MakePictureList(Sys(), 0), (std::vector<int>{50, 110, 175}));
    EXPECT_EQ(CSceneBGMMode::MakePictureList(Sys(), 10), (std::vector<int>{50, 110, 175}));
    // None of the three seen pictures belongs to track 3, so it falls back to the default picture
    // 1.
    EXPECT_EQ(CSceneBGMMode::MakePictureList(Sys(), 3), std::vector<int>{1});
    EXPECT_EQ(CSceneBGMMode::GetTrackCGs(23).size(), 21u);
}

TEST_F(BGMMode, PlayStartsMusicOneAndNextTwentySevenTimesComesBack) {
    OpenPlayer();
    EXPECT_EQ(Playing(), -1);
    Press(CSceneBGMMode::BUTTON_PLAY);
    EXPECT_EQ(Player()->GetState(), CSceneBGMMode::STATE_PLAYING);
    EXPECT_EQ(Playing(), 1);
    for (int k = 1; k <= 27; ++k) {
        Player()->SelectTrack(Player()->GetTrack() + 1, CSceneBGMMode::BUTTON_NEXT);
        // After k steps the track is k % 27 and its music one higher: k = 26 plays 27, and k = 27
        // wraps to 1.
        EXPECT_EQ(Playing(), k % 27 + 1) << k;
    }
    EXPECT_EQ(Player()->GetTrack(), 0);
    // Going below track 0 wraps to the last track, 26, and the music keeps playing through the
    // change.
    Player()->SelectTrack(-1, CSceneBGMMode::BUTTON_PREVIOUS);
    EXPECT_EQ(Player()->GetTrack(), 26);
    EXPECT_EQ(Playing(), 27);
}

TEST_F(BGMMode, TheStateTable) {
    OpenPlayer();
    CSceneBGMMode* p = Player();
    // Stopped: next and previous only change the number.
    p->SelectTrack(1, CSceneBGMMode::BUTTON_NEXT);
    EXPECT_EQ(p->GetState(), CSceneBGMMode::STATE_STOPPED);
    EXPECT_EQ(Playing(), -1);
    EXPECT_EQ(p->GetTrack(), 1);
    // Playing, then paused: the pause button shows selected and the music waits.
    Press(CSceneBGMMode::BUTTON_PLAY);
    EXPECT_EQ(Playing(), 2);
    Press(CSceneBGMMode::BUTTON_PAUSE);
    EXPECT_EQ(p->GetState(), CSceneBGMMode::STATE_PAUSED);
    EXPECT_EQ(app_->GetBGMLoader()->GetPausedNo(), 2);
    // The button of the current state has the type kTransiter, and the others go back to kNormal.
    EXPECT_EQ(p->GetListener(CSceneBGMMode::BUTTON_PAUSE)->GetType(), CGUINormalButtonListener::kTransiter);
    EXPECT_EQ(p->GetListener(CSceneBGMMode::BUTTON_PLAY)->GetType(), CGUINormalButtonListener::kNormal);
    // Play resumes the same track.
    Press(CSceneBGMMode::BUTTON_PLAY);
    EXPECT_EQ(p->GetState(), CSceneBGMMode::STATE_PLAYING);
    EXPECT_EQ(Playing(), 2);
    // Paused, another track: stopped; play then starts the new track afresh.
    Press(CSceneBGMMode::BUTTON_PAUSE);
    Press(CSceneBGMMode::BUTTON_NEXT);
    EXPECT_EQ(p->GetState(), CSceneBGMMode::STATE_STOPPED);
    EXPECT_EQ(p->GetTrack(), 2);
    Press(CSceneBGMMode::BUTTON_PLAY);
    EXPECT_EQ(p->GetState(), CSceneBGMMode::STATE_PLAYING);
    EXPECT_EQ(Playing(), 3);
    // The old paused music must be forgotten, or a later play could resume it instead of the
    // chosen track.
    EXPECT_EQ(app_->GetBGMLoader()->GetPausedNo(), -1);
    // Stop.
    Press(CSceneBGMMode::BUTTON_STOP);
    EXPECT_EQ(p->GetState(), CSceneBGMMode::STATE_STOPPED);
    EXPECT_EQ(Playing(), -1);
    EXPECT_EQ(p->GetListener(CSceneBGMMode::BUTTON_STOP)->GetType(), CGUINormalButtonListener::kTransiter);
}

TEST_F(BGMMode, TheSlideShowChangesEveryFiveSecondsAndFadesForOne) {
    Start();
    for (int n : {50, 69}) Sys()->SetPictureSeen(n);
    app_->GetSceneControl()->JumpScene(SCENE_BGMMODE);
    Frame();
    CSceneBGMMode* p = Player();
    ASSERT_NE(p, nullptr);
    // The clock is replaced before play starts, so that both deadlines are counted from now_.
    p->SetClock([this] { return now_; });
    Frame();
    p->SelectTrack(0, CSceneBGMMode::BUTTON_PLAY);
    EXPECT_EQ(p->GetFrontPicture(), 50);
    EXPECT_EQ(p->GetNextChange(), now_ + 5000);
    EXPECT_EQ(p->GetFadeEnd(), now_ + 1000);
    // One millisecond short of the five seconds, the picture must not change yet.
    now_ += 4999;
    Frame();
    EXPECT_EQ(p->GetFrontPicture(), 50);
    now_ += 1;
    Frame();
    EXPECT_EQ(p->GetNextChange(), now_ + 5000);
    const int front = p->GetFrontPicture();
    // Either seen picture is accepted, as the test does not fix which one comes next; the renewed
    // deadline above is what proves the change.
    EXPECT_TRUE(front == 50 || front == 69);
    // Stopped: back to the default picture.
    p->StopTrack();
    Frame();
    EXPECT_EQ(p->GetFrontPicture(), 1);
}

TEST_F(BGMMode, ARightClickStopsTheMusicAndLeaves) {
    OpenPlayer();
    Press(CSceneBGMMode::BUTTON_PLAY);
    ASSERT_EQ(Playing(), 1);
    RightClick();
    Frames(2);
    EXPECT_EQ(Playing(), -1);
    // The scene is gone by now, so Player() is asked again instead of keeping a pointer from
    // before the click.
    EXPECT_EQ(Player(), nullptr);
}

}  // namespace
