#pragma once
// The quiz lesson: ten questions of the chosen level over the mahjong table, four choices each,
// answered by mouse, arrows, digits and Enter, judged and explained, under a time limit that
// runs only while the player may answer and shows as a bar round the screen's edge.
#include <array>
#include <string>
#include <vector>

#include "frame/clock.h"
#include "frame/counter.h"
#include "frame/timer.h"
#include "game/base_scene.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "scenes/training/gaku_common.h"
#include "scenes/training/gaku_question.h"

namespace gaku {

// One picture of the time bar: "gsidou" picture at (x, y), whole or cut to `cut`.
struct TimeBarDraw {
    int picture = 0;
    int x = 0;
    int y = 0;
    bool whole = true;
    Rect cut;
};

// The time bar's pictures in drawing order for a limit (≥ 1) and the last shown second.
std::vector<TimeBarDraw> TimeBarDraws(int limit, int last_second);

}  // namespace gaku

class CSceneGakuSidou : public CBaseScene {
public:
    enum State { kQuestion = 0, kAnswering = 1, kJudged = 2, kExplaining = 3, kReady = 4, kEnd = 5, kLeft = 6 };
    static constexpr int kWideChoice = 236;  // a wider choice puts the question in the long layout
    static constexpr uint32_t kHighlight = 0x3B7180;

    CSceneGakuSidou();
    ~CSceneGakuSidou() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // Reads the question file and draws the lesson's keys for the level: 0, or -1 after the
    // message box.
    int LoadQuestions();
    // Prepares the question at the current index: choice order, layout, views, state.
    void SetupQuestion();
    // Selection, answer and choice drawing while answering.
    void HandleInput(CPlaneBase* plane);

    // The clock the lesson's timer reads (not owned; the process clock by default). Set before
    // OnInit.
    void SetClock(CClock* clock) { clock_ = clock; }

    int GetState() const { return state_; }
    int GetIndex() const { return index_; }
    int GetRightAnswers() const { return right_answers_; }
    int GetLevel() const { return level_; }
    int GetTimeLimit() const { return time_limit_; }
    int GetSelected() const { return selected_; }
    int GetRightChoice() const { return right_choice_; }
    bool IsAnswered() const { return answered_; }
    bool IsLongLayout() const { return long_layout_; }
    bool IsFailed() const { return failed_; }
    // Whole seconds of answering time used.
    int GetUsedSeconds() const { return int(timer_.GetByFrame() / 1000); }
    const std::vector<int>& GetKeys() const { return keys_; }
    const gaku::QuestionTable& GetTable() const { return table_; }
    // Text numbers (1 the right answer) in display order.
    const std::array<int, 4>& GetOrder() const { return order_; }

private:
    void DrawTimeBar();
    void DrawNumber(CPlaneBase* plane);
    void DrawHighlight(CPlaneBase* plane, int slot);
    void DrawJudged(CPlaneBase* plane);
    void ShuffleOrder();
    void Blt(CPlaneBase* plane, int picture, int x, int y);
    bool LeftPushed();
    bool KeyPushed(int vkey);
    bool ScanPressed(int code);

    CClock* clock_ = nullptr;
    CPlaneLoader pictures_;
    CDIB32 bar_;
    int index_ = 0;
    CRootCounter state_counter_;
    CRootCounter blink_{0, 30, 5};
    int state_ = kReady;
    int sub_step_ = 0;
    int time_limit_ = gaku::kDefaultTimeLimit;
    double third_ = gaku::kDefaultTimeLimit / 3.0;
    CTimerEx timer_;
    int last_second_ = 0;
    int selected_ = 0;
    int right_choice_ = 0;
    bool long_layout_ = false;
    bool answered_ = false;
    bool first_question_ = true;
    bool dismissed_ = false;
    bool no_explanation_ = false;
    bool failed_ = false;
    gaku::QuestionTable table_;
    std::vector<int> keys_;
    int right_answers_ = 0;
    int level_ = 0;
    std::array<int, 4> order_ = {1, 2, 3, 4};
    gaku::CGakuPanel panel_;
    CDIB32 background_;
};
