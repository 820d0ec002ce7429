/*
 * Plays one quiz lesson as a state machine that OnDraw advances frame by frame: ready, question,
 * answering, judged, explaining, then the next question or the end. OnInit loads the questions and
 * draws the keys, and SetupQuestion prepares the texts and resets the per-question state before
 * each round. The time bar is kept on its own surface and redrawn only when another second has
 * been used. Running out of time leads to the end state from wherever the lesson is. Right answers
 * and level go back through the scene parameters when the player clicks on the end picture.
 */
#include "scenes/training/gaku_sidou.h"

#include <algorithm>

#include "frame/app_base.h"
#include "frame/rand.h"
#include "game/app.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"
#include "platform/window.h"

namespace gaku {

// Splits the time into thirds, one for each side of the frame: the right side empties first, then
// the bottom, then the left. Later entries are drawn over earlier ones, so the cut piece has to
// come last. With limit 60 and 25 seconds used, 35 remain: phase 1, f = (35 - 20) / 20 = 0.75, and
// the bottom piece is 0.75 × 624 = 468 pixels wide.
std::vector<TimeBarDraw> TimeBarDraws(int limit, int last_second) {
    // A limit of 0 would make the third zero and the divisions below meaningless.
    limit = std::max(limit, 1);
    const double third = limit / 3.0;
    // Past the limit the bar stays empty.
    const int remaining = std::max(limit - last_second, 0);
    int phase = int(remaining / third);
    phase = std::clamp(phase, 0, 3);
    const double f = (remaining - phase * third) / third;
    auto whole = [](int p, int x, int y) { return TimeBarDraw{p, x, y, true, {}}; };
    auto cut = [](int p, int x, int y, int w, int h) { return TimeBarDraw{p, x, y, false, {0, 0, w, h}}; };
    switch (phase) {
    case 3: return {whole(18, 8, 8), whole(19, 8, 448), whole(20, 608, 8)};
    case 2:
        // Here the cut picture grows from the top as time passes, hence 1 - f; in the two phases
        // below, the cut picture is the one that shrinks, hence f.
        return {whole(18, 8, 8), whole(19, 8, 448), whole(20, 608, 8), cut(17, 608, 8, 24, int((1 - f) * 456) + 8)};
    case 1: return {whole(17, 608, 8), whole(18, 8, 8), whole(16, 8, 448), cut(19, 8, 448, int(f * 624), 24)};
    default: return {whole(16, 8, 448), whole(17, 608, 8), whole(15, 8, 8), cut(18, 8, 8, 24, int(f * 456) + 8)};
    }
}

}  // namespace gaku

using namespace gaku;

namespace {

constexpr int kAnswerSound = 30, kRightSound = 12, kWrongSound = 13, kLessonMusic = 10;
constexpr int kDigitCodes[4] = {2, 3, 4, 5};  // keys 1-4
const char kErrorCaption[] = "error";

}  // namespace

CSceneGakuSidou::CSceneGakuSidou() = default;
CSceneGakuSidou::~CSceneGakuSidou() = default;

void CSceneGakuSidou::Blt(CPlaneBase* plane, int picture, int x, int y) {
    if (CDIB32* p = pictures_.GetPlane(picture)) plane->BltNatural(p, x, y);
}

bool CSceneGakuSidou::LeftPushed() {
    CMouseEx* mouse = GetMouse();
    return mouse && mouse->IsPushLButton();
}

bool CSceneGakuSidou::KeyPushed(int vkey) { return GetApp() && GetApp()->GetKey().IsVKeyPush(vkey); }

bool CSceneGakuSidou::ScanPressed(int code) { return GetApp() && GetApp()->GetKey().GetKeyboard().KeyPressed(code); }

void CSceneGakuSidou::OnInit() {
    // A clock set before OnInit is kept; the default is taken only when there is none.
    if (!clock_) clock_ = &GetClock();
    CTimer::SetFrameTime(clock_->Now());
    CApp* app = GetApp();
    if (app) app->ResetInput();
    pictures_.Set(CApp::GetConfigPath(kSetGsidou));
    pictures_.SetColorKey(0, 255, 0);
    index_ = 0;
    right_answers_ = 0;
    const int32_t* w = GetSceneParam();
    level_ = w ? w[QUIZ_PARAM_LEVEL] : 0;

    LoadLessonTable(background_, app ? app->GetSystemFlag()->GetWord(CSystemFlag::kGameModeWord) : 0,
                    gaku::NewSeed(app));

    time_limit_ = ReadTimeLimit();
    third_ = time_limit_ / 3.0;
    last_second_ = 0;
    bar_.CreateSurface(640, 480);
    bar_.SetColorKey(0, 255, 0);
    // The fill colour equals the colour key, so whatever Clear leaves unpainted is transparent
    // when the bar is drawn over the scene.
    if (CDIB32Base* b = bar_.GetDIB32Base()) b->SetFillColor(0x00FF00);
    // Needs the pictures, the limit and the used seconds set above.
    DrawTimeBar();

    // Held at zero until OnDraw restarts it after the first question has been shown in full.
    timer_.Pause();
    timer_.Set(0);
    blink_.Set(0, 30, 5);
    blink_.Reset();
    first_question_ = true;

    if (LoadQuestions() != 0) {
        // The panel is not set up on this path, so failed_ has to keep OnDraw from using it.
        failed_ = true;
        if (app && app->GetAppWindow()) app->GetAppWindow()->Close();
        if (!platform::IsHeadless()) clock_->Sleep(1000);
        return;
    }
    // Has to come before SetupQuestion, which renders the choices and texts through the panel.
    panel_.Init();
    SetupQuestion();
    if (app) app->GetBGMLoader()->PlayLoop(kLessonMusic);
}

int CSceneGakuSidou::LoadQuestions() {
    if (!ReadQuestionFile(kQuestionFile, table_)) {
        ShowMessageBox(kErrorCaption, kOpenFailedText);
        return -1;
    }
    CApp* app = GetApp();
    if (!app) return -1;
    const int r = DrawLesson(table_, *app->GetSystemFlag(), level_, keys_);
    if (r != kDrawOk) {
        ShowMessageBox(kErrorCaption, r == kDrawOverflow ? kOverflowText : kMissingText);
        return -1;
    }
    CRand rand;
    rand.SetSeed(gaku::NewSeed(app));
    // The draw returns the keys grouped by category; the shuffle mixes the categories.
    ShuffleKeys(keys_, rand);
    return 0;
}

// order_[slot] holds the index of the text shown there, from 1 to 4, where 1 is the right answer.
// Three swaps are enough, as the last slot takes what remains.
void CSceneGakuSidou::ShuffleOrder() {
    order_ = {1, 2, 3, 4};
    CRand rand;
    rand.SetSeed(gaku::NewSeed(GetApp()));
    for (int i = 0; i < 3; ++i) std::swap(order_[size_t(i)], order_[size_t(i) + rand.GetRand() % (4 - i)]);
}

void CSceneGakuSidou::SetupQuestion() {
    // Static, so the reference below stays valid; a key missing from the table shows six empty
    // texts.
    static const std::vector<std::string> kEmpty(kTexts);
    const auto it = index_ < int(keys_.size()) ? table_.find(keys_[size_t(index_)]) : table_.end();
    const std::vector<std::string>& texts = it != table_.end() ? it->second : kEmpty;
    long_layout_ = false;
    no_explanation_ = false;
    // A second pass always ends after SetChoices, so the rendered choices match the final order_
    // even if one is still too wide.
    for (int pass = 0; pass < 2; ++pass) {
        ShuffleOrder();
        std::array<std::string, 4> shown;
        for (size_t k = 0; k < 4; ++k) shown[k] = texts[size_t(order_[k])];
        // A choice too wide for the grid turns the long layout on and the order is dealt again.
        if (!panel_.SetChoices(shown, kWideChoice) || long_layout_) break;
        long_layout_ = true;
    }
    // Found only after the last deal: with order_ {3, 1, 4, 2} the right answer is in slot 1.
    right_choice_ = int(std::find(order_.begin(), order_.end(), 1) - order_.begin());
    panel_.SetQuestion(texts[kQuestionText], texts[kExplanationText]);
    no_explanation_ = texts[kExplanationText].empty();
    state_counter_.Set(0, 2, 1);
    state_ = first_question_ ? kReady : kQuestion;
    sub_step_ = 0;
    selected_ = 0;
    answered_ = false;
    dismissed_ = false;
}

void CSceneGakuSidou::DrawTimeBar() {
    bar_.Clear();
    for (const TimeBarDraw& d : TimeBarDraws(time_limit_, last_second_)) {
        CDIB32* p = pictures_.GetPlane(d.picture);
        if (p) bar_.BltNatural(p, d.x, d.y, d.whole ? nullptr : &d.cut);
    }
}

void CSceneGakuSidou::DrawNumber(CPlaneBase* plane) {
    const int n = index_ + 1;
    Blt(plane, 14, 56, 24);
    const int digits[3] = {n / 100, n / 10 % 10, n % 10};
    const int first = n >= 100 ? 0 : n >= 10 ? 1 : 2;
    // Aligned to the right with no leading zeros: 7 is drawn at x = 176 alone, 12 as 1 at 136 and
    // 2 at 176. Pictures 0-9 are the digits themselves.
    for (int i = first; i < 3; ++i) Blt(plane, digits[i], 96 + 40 * i, 24);
}

void CSceneGakuSidou::DrawHighlight(CPlaneBase* plane, int slot) {
    CDIB32Base* dib = plane->GetDIB32Base();
    if (!dib) return;
    const Point p = ChoiceXY(slot);
    const Rect r{p.x, p.y, p.x + kChoiceW, p.y + kChoiceH};
    // Fills the whole rectangle opaquely, so it has to be drawn before the choice text.
    dib->Clear(0xFF000000u | kHighlight, &r);
}

void CSceneGakuSidou::HandleInput(CPlaneBase* plane) {
    CMouseEx* mouse = GetMouse();
    int mx = -1, my = -1;
    if (mouse) mouse->GetXY(mx, my);
    if (!answered_) {
        for (int k = 0; k < 4; ++k)
            if (InChoice(k, mx, my)) {
                selected_ = k;
                break;
            }
        bool moved = true;
        // Slots run down the columns: 0 and 1 on the left, 2 and 3 on the right. Up and down
        // therefore change the slot by 1, left and right by 2, and nothing wraps at an edge.
        if (KeyPushed(CKey::VKEY_UP)) {
            if (selected_ == 1 || selected_ == 3) --selected_;
        } else if (KeyPushed(CKey::VKEY_DOWN)) {
            if (selected_ == 0 || selected_ == 2) ++selected_;
        } else if (KeyPushed(CKey::VKEY_LEFT)) {
            if (selected_ >= 2) selected_ -= 2;
        } else if (KeyPushed(CKey::VKEY_RIGHT)) {
            if (selected_ < 2) selected_ += 2;
        } else {
            moved = false;
            for (int k = 0; k < 4; ++k)
                if (ScanPressed(kDigitCodes[k])) {
                    selected_ = k;
                    moved = true;
                    break;
                }
        }
        // The pointer follows the keys; left where it was, it could select its old slot again on
        // the next frame. Updating mx and my lets the test below see the new place at once.
        if (moved && mouse) {
            const Point p = ChoiceXY(selected_);
            mouse->SetXY(p.x, p.y);
            mx = p.x;
            my = p.y;
        }
        // Enter needs the pointer inside the selected choice just as a click does. A digit key
        // only selects.
        if (InChoice(selected_, mx, my) && (LeftPushed() || KeyPushed(CKey::VKEY_ENTER))) {
            answered_ = true;
            // Time stops at the answer, so the judgement and the explanation use none of it. The
            // counter set next delays the judgement while the choice blinks.
            timer_.Pause();
            state_counter_.Set(0, 10, 1);
            state_counter_.Reset();
        }
    }
    if (!answered_) {
        DrawHighlight(plane, selected_);
    } else {
        if (blink_.Get() > 15) DrawHighlight(plane, selected_);
        blink_.IncLoop();
        if (blink_.IsEnd()) blink_.Reset();
    }
    for (int k = 0; k < 4; ++k) panel_.DrawChoice(plane, k, long_layout_, pictures_.GetPlane(36 + k));
}

// In the grid only the right and the selected choice remain visible. The long layout keeps all
// four lines but puts numbered buttons on those two alone.
void CSceneGakuSidou::DrawJudged(CPlaneBase* plane) {
    DrawHighlight(plane, selected_);
    if (!long_layout_) {
        panel_.DrawChoice(plane, right_choice_, false, nullptr);
        if (selected_ != right_choice_) panel_.DrawChoice(plane, selected_, false, nullptr);
        return;
    }
    for (int k = 0; k < 4; ++k) panel_.DrawChoice(plane, k, true, nullptr);
    Blt(plane, 36 + right_choice_, ChoiceXY(right_choice_).x, ChoiceXY(right_choice_).y);
    if (selected_ != right_choice_) Blt(plane, 36 + selected_, ChoiceXY(selected_).x, ChoiceXY(selected_).y);
}

int CSceneGakuSidou::OnDraw(CPlaneBase* plane) {
    if (failed_ || !plane) return 0;
    CTimer::SetFrameTime(clock_->Now());
    CApp* app = GetApp();
    CSELoader* se = app ? app->GetSystemSELoader() : nullptr;
    plane->BltOpaque(&background_, 0, 0);
    Blt(plane, 12, 40, 8);
    Blt(plane, 13, 48, 304);
    const int s = GetUsedSeconds();
    if (s > last_second_) {
        last_second_ = s;
        DrawTimeBar();
    }
    const Rect strips[3] = {{8, 8, 32, 472}, {8, 448, 632, 472}, {608, 8, 632, 472}};
    // Only the left, bottom and right edges are copied, each to the place it has on the bar
    // surface; the middle holds nothing to draw.
    for (const Rect& r : strips) plane->BltNatural(&bar_, r.left, r.top, &r);
    // Strictly greater, so with a limit of 60 the lesson ends when 61 seconds are reached. The
    // test stands before the switch, so the end picture appears in the same frame.
    if (s > time_limit_ && state_ != kEnd && state_ != kLeft) {
        if (!timer_.IsPaused()) timer_.Pause();
        state_ = kEnd;
    }

    switch (state_) {
    case kReady:
        Blt(plane, 34, 72, 144);
        if (LeftPushed()) state_ = kQuestion;
        break;
    case kQuestion:
        first_question_ = false;
        DrawNumber(plane);
        // A short wait comes first, then the question is drawn until it is complete; only then
        // does the clock run and input count.
        if (sub_step_ == 0) {
            if (state_counter_.IsEnd()) {
                sub_step_ = 1;
                state_counter_.Set(0, 30, 1);
            }
        } else {
            panel_.question.Draw(plane);
            if (panel_.question.IsDone()) {
                timer_.Restart();
                if (se) se->RequestPlayLoopIfIdle(kAnswerSound);
                sub_step_ = 0;
                state_ = kAnswering;
            }
        }
        state_counter_.IncLoop();
        break;
    case kAnswering:
        DrawNumber(plane);
        panel_.question.Draw(plane);
        HandleInput(plane);
        if (answered_) {
            if (state_counter_.IsEnd()) {
                if (se) se->Stop(kAnswerSound);
                state_ = kJudged;
                state_counter_.Set(0, 30, 1);
                state_counter_.Reset();
                if (se) se->RequestPlay(selected_ == right_choice_ ? kRightSound : kWrongSound);
            } else {
                state_counter_.IncLoop();
            }
        }
        break;
    case kJudged:
        DrawNumber(plane);
        panel_.question.Draw(plane);
        DrawJudged(plane);
        Blt(plane, selected_ == right_choice_ ? 21 : 22, 0, 0);
        if (state_counter_.IsEnd()) {
            // Counted on the one frame that leaves this state, so an answer scores once.
            if (selected_ == right_choice_) ++right_answers_;
            state_ = kExplaining;
        } else {
            state_counter_.IncLoop();
        }
        break;
    case kExplaining:
        DrawNumber(plane);
        panel_.question.Draw(plane);
        panel_.explanation.Draw(plane);
        if (panel_.explanation.IsDone()) {
            // Input is ignored until the explanation is complete; a question without one moves on
            // by itself.
            if (LeftPushed() || KeyPushed(CKey::VKEY_SPACE) || no_explanation_) dismissed_ = true;
        }
        if (dismissed_) {
            ++index_;
            if (index_ < kLessonLength && index_ < int(keys_.size())) {
                // Also clears dismissed_; left set, it would skip the next explanation.
                SetupQuestion();
            } else {
                state_ = kEnd;
            }
        }
        break;
    case kEnd:
        Blt(plane, 35, 72, 144);
        // A lesson stopped by the time limit can arrive here with the answering sound still
        // looping.
        if (se) se->Stop(kAnswerSound);
        if (LeftPushed()) {
            if (int32_t* w = GetSceneParam()) {
                w[QUIZ_PARAM_RIGHT] = right_answers_;
                w[QUIZ_PARAM_LESSON_LEVEL] = level_;
            }
            BeginLeave(app, plane);
            ReturnScene();
            // This state falls to the default branch, so a further frame cannot return the scene
            // again.
            state_ = kLeft;
        }
        break;
    default:
        break;
    }
    return 0;
}
