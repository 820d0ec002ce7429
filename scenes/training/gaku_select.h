#pragma once
// Before and after a quiz lesson: the level choice, where a teacher explains each of three
// levels while the pointer rests on its button, and the quiz result, which counts the score up,
// keeps the best score of the level and lets the raised character react.
#include <array>
#include <memory>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"
#include "text/text_draw.h"

class CCharaTalk;

class CSceneGakuSidouSelect : public CBaseScene {
public:
    static constexpr int kLevels = 3;
    static constexpr int kTexts = 4;     // the three levels and the general text
    static constexpr int kWaitFrames = 15;
    static constexpr int kChooseSound = 9;

    CSceneGakuSidouSelect();
    ~CSceneGakuSidouSelect() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // The Shift-JIS text of index k + 4 × voice.
    static const char* LevelText(int index);
    // Voices of the four texts by game mode (0 and 1 the two teachers, 2 each at random).
    static std::array<int, kTexts> ChooseVoices(int game_mode, uint32_t seed);

    int GetVoice(int k) const { return voices_[size_t(k & 3)]; }
    int GetChosen() const { return chosen_; }
    int GetShownText() const { return shown_; }
    bool IsReturned() const { return returned_; }

private:
    CPlaneLoader gsidou_;
    CPlaneLoader save_;
    CGUIButton buttons_[kLevels];
    smart_ptr<CGUINormalButtonListener> listeners_[kLevels];
    std::array<CTextDrawContext, kTexts> contexts_;
    std::array<CTextDrawDIB32A, kTexts> draws_;
    std::array<int, kTexts> voices_ = {};
    CDIB32 background_;
    int chosen_ = -1;
    bool chosen_flag_ = false;
    CRootCounter fade_;
    int shown_ = 3;
    bool returned_ = false;
};

class CSceneGakuSidouResult : public CBaseScene {
public:
    static constexpr int kCountSound = 3, kEndSound = 4;
    static constexpr int kNextScene = 29;  // the coaching result
    // Words 2 and 3 of the coaching result in quiz mode: the score and the level.
    static constexpr int kScoreWord = 2, kLevelWord = 3;

    CSceneGakuSidouResult();
    ~CSceneGakuSidouResult() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // The talk event of a score: 20 from 80, 21 from 60, else 22.
    static int TalkEvent(int score);

    int GetScore() const { return score_; }
    int GetBest() const { return best_; }
    int GetLevel() const { return level_; }
    int GetShownScore() const { return count_.Get(); }
    bool IsFinished() const { return finished_ != 0; }
    CCharaTalk* GetTalk() const { return talk_.get(); }

private:
    void DrawNumber(CPlaneBase* plane, int value, const int (&hundred)[3], int x10, int x1, int xsign, int y);

    CPlaneLoader koumoku_;
    CPlaneLoader save_;
    CPlaneLoader kazu_;
    CDIB32 background_;
    int score_ = 0;
    int chara_ = 0;
    int level_ = 0;
    int best_ = 0;
    CRootCounterS count_;
    int finished_ = 0;
    bool left_ = false;
    std::unique_ptr<CCharaTalk> talk_;
};
