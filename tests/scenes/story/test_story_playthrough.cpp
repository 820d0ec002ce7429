// A whole story of the sample tree played headless by a script: talks clicked through (the first
// choice of a choice page), the story-day menus answered (coaching of one heroine, then the
// ranking day), no save, and every match played by the computer for seat 0 at the real tables.
// The story reaches the ending and the staff roll; the unlocks then show in free play.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/clock.h"
#include "game/chara_manager.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_save.h"
#include "scenes/story/scene_talk.h"
#include "scenes/table/table_scene_factory.h"
#include "scenes/training/select_chara.h"
#include "platform/audio.h"
#include "tests/scenes/story/app_harness.h"
#include "tests/scenes/story/sample_mirror.h"

namespace {

constexpr int kHeroine = 1;

class StoryPlaythrough : public AppFrames {
protected:
    void SetUp() override {
        AppFrames::SetUp();
        if (!MirrorSampleTree(root_)) GTEST_SKIP() << "build the sample tree first";
        // A first-time player: no story cleared, nothing unlocked.
        std::filesystem::remove(root_ + "kelo/data/system.dat");
        std::filesystem::remove(root_ + CTourFlag::kFileName);
    }

    CSceneAdminScn* Admin() { return dynamic_cast<CSceneAdminScn*>(app_->GetSceneControl()->GetScene().Get()); }

    // One scripted step after a frame: answers the child the story shows, clicks otherwise.
    void Act() {
        CSceneAdminScn* admin = Admin();
        if (!admin) return;
        CSceneControl* child = admin->GetChildControl();
        if (child->IsEmpty()) return;
        int32_t* w = child->GetSceneParam();
        CSystemFlag* sys = app_->GetSystemFlag();
        const int code = admin->GetDateCode();
        switch (child->GetSceneNo()) {
        case SCENE_MENU:
            switch (w[MENU_PARAM_PAGE]) {
            case MENUPAGE_STORYDAY:
                // Each ranking day: one coaching lesson of the heroine, then the day's matches.
                if (code >= 1 && code <= 8 && coached_on_ != code) {
                    coached_on_ = code;
                    w[PARAM_STATE] = STORY_COACHING;
                } else {
                    w[PARAM_STATE] = code >= 1 && code <= 8 ? STORY_TOURNAMENT : STORY_DAYLOOP;
                }
                break;
            case MENUPAGE_COACHING: w[0] = 1, w[1] = 0; break;  // a quiz lesson, one to one
            case MENUPAGE_RANKING: w[0] = 3; break;             // start the day
            case MENUPAGE_COACHSTYLE: w[0] = 0; break;
            default: w[1] = PARAM_CANCEL; break;
            }
            w[PARAM_BACK] = w[MENU_PARAM_PAGE] == MENUPAGE_STORYDAY ? 0 : w[PARAM_BACK];
            log_.push_back(Date() + " menu " + std::to_string(w[MENU_PARAM_PAGE]));
            child->ReturnScene();
            return;
        case SCENE_SELECTCHARA:
            sys->ResetSeats();
            sys->seats[0].used = 1;
            sys->seats[0].chara = kHeroine;
            w[1] = 0;
            child->ReturnScene();
            return;
        case SCENE_SAVE:
            // No save on the way; at the end, keep the heroine.
            w[0] = w[0] == 0 ? 0 : 1;
            w[1] = 0;
            if (w[0] == 0) kept_question_ = true;
            child->ReturnScene();
            return;
        case SCENE_DATA:
            w[0] = -1;
            w[1] = PARAM_CANCEL;
            child->ReturnScene();
            return;
        case SCENE_GAKUSIDOUSELECT:
        case SCENE_GAKUSIDOU:
            w[0] = 0;
            w[1] = 3;
            child->ReturnScene();
            return;
        case SCENE_STAFF:
            staff_roll_ = true;
            child->ReturnScene();
            return;
        case SCENE_TAIKYOKU:
            if (!in_match_) {
                ++matches_;
                log_.push_back(Date() + " match " + std::to_string(matches_) + " at frame " + std::to_string(frame_));
            }
            in_match_ = true;
            break;
        case SCENE_TALK:
            if (auto* talk = dynamic_cast<CSceneTalk*>(child->GetScene().Get())) {
                talks_.push_back(talk->GetScenarioNo());
                if (talk->GetScenarioDraw()->IsChoicePage()) {
                    PickFirstChoice(talk);
                    return;
                }
            }
            break;
        default: break;
        }
        if (child->GetSceneNo() != SCENE_TAIKYOKU) in_match_ = false;
        // Everything else is clicked through at the middle of the screen.
        // A press held one frame, then two frames up, as no hand clicks faster: a press at the
        // first poll after an input reset counts as held, not pressed.
        MouseTo(320, 240);
        if (frame_ % 4 == 0) LeftDown();
        else if (buttons_) LeftUp();
    }
    // Clicks over the message window, line by line, until a choice takes the click.
    void PickFirstChoice(CSceneTalk* talk) {
        if (buttons_) LeftUp();
        for (int y = 300; y < 480; y += 8)
            for (int x = 200; x < 560; x += 60) {
                MouseTo(x, y);
                Frame();
                Click();
                Frame();
                CSceneControl* child = Admin() ? Admin()->GetChildControl() : nullptr;
                if (!child || child->IsEmpty() || child->GetScene().Get() != talk || !talk->GetScenarioDraw()->IsChoicePage())
                    return;
            }
    }
    // The last steps of the log, a line each.
    std::string LastSteps() const {
        std::string out;
        for (size_t i = log_.size() > 20 ? log_.size() - 20 : 0; i < log_.size(); ++i) out += log_[i] + "\n";
        return out;
    }
    std::string Date() {
        CSceneAdminScn* a = Admin();
        return a ? std::to_string(a->GetMonth()) + "/" + std::to_string(a->GetDay()) : "-";
    }

    int frame_ = 0;
    int coached_on_ = -1;
    int matches_ = 0;
    bool in_match_ = false;
    bool staff_roll_ = false;
    bool kept_question_ = false;
    std::vector<int> talks_;
    std::vector<std::string> log_;
};

TEST_F(StoryPlaythrough, TheFirstStoryReachesItsEndingAndUnlocksFreePlay) {
    // Time goes by frames, not by the machine's load: the clock steps 33 ms a frame, and a
    // silent sound is over at its next look (so no wait for a sound depends on the load).
    CFakeClock clock(1000);
    CClockScope clock_scope(&clock);
    int64_t audio_us = 0;
    platform::SetAudioClock([&audio_us] { return audio_us += 10'000'000; });
    struct AudioClockReset {
        ~AudioClockReset() { platform::SetAudioClock({}); }
    } audio_clock_reset;
    Start();
    TableSceneOptions options;
    options.computer_seat0 = true;
    uint32_t ticks = 1;
    options.ticks = [&ticks] { return ticks += 7919; };
    CTableSceneFactory::Install(*app_, options);
    app_->SetSeedSource([&ticks] { return ticks += 104729; });
    CSystemFlag* sys = app_->GetSystemFlag();
    sys->SetWord(CSystemFlag::kGameModeWord, 0);
    sys->hero_name = CCharaManager::kDefaultHeroName;
    sys->name_code = 1;
    Words()[STORY_PARAM_START] = STORY_NEW_GAME;
    app_->GetSceneControl()->JumpScene(SCENE_ADMINSCN);
    Frame();
    ASSERT_NE(Admin(), nullptr);

    constexpr int kFrameLimit = 3000000;
    for (frame_ = 0; frame_ < kFrameLimit && SceneNo() == SCENE_ADMINSCN; ++frame_) {
        clock.Advance(33);
        Frame();
        Act();
    }
    ASSERT_EQ(SceneNo(), SCENE_TITLE) << "the story did not end; last date " << Date() << "\n" << LastSteps();
    EXPECT_TRUE(staff_roll_);
    EXPECT_TRUE(kept_question_);
    EXPECT_GE(matches_, 24);  // eight ranking days of three tables at least
    EXPECT_NE(sys->GetWord(CSystemFlag::kStoryFinishedWord), 0);

    // One heroine is cleared; free play sees her and the first two characters of an ending
    // unlocked.
    static constexpr int kHeroines[8] = {1, 2, 3, 4, 23, 24, 25, 26};
    int heroine = -1;
    for (int k = 0; k < 8; ++k)
        if (sys->GetWord(200 + k) != 0) {
            EXPECT_EQ(heroine, -1) << "a second cleared heroine";
            heroine = kHeroines[k];
        }
    ASSERT_NE(heroine, -1);
    CTourFlag unlocks;
    ASSERT_EQ(unlocks.Load(CTourFlag::kFileName), 0);
    for (int c : {heroine, 6, 12}) EXPECT_EQ(unlocks.GetWord(c), 1) << "character " << c;
    app_->GetSceneControl()->JumpScene(SCENE_ADMINTOUR);
    Frame();
    ASSERT_EQ(SceneNo(), SCENE_ADMINTOUR);
    CCharaManager* db = app_->GetCharaManager().Get();
    for (int c : {heroine, 6, 12}) EXPECT_TRUE(db->IsCharaEnabled(c)) << "character " << c;
}

}  // namespace
