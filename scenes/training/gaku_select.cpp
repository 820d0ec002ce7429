/*
 * Runs the two screens around a lesson: one waits for a level to be clicked and hands it back, the
 * other counts the score up and moves on to the coaching result. Both load pictures, texts and
 * state in OnInit and then do drawing, input and state changes together in OnDraw, once per frame.
 * They talk to their neighbours through the scene parameter words, which are written before the
 * scene is left. A flag set on leaving turns later OnDraw calls into no-ops, so neither scene
 * leaves twice.
 */
#include "scenes/training/gaku_select.h"

#include <algorithm>

#include "frame/rand.h"
#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_talk.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"
#include "scenes/training/gaku_common.h"
#include "scenes/training/gaku_question.h"

using namespace gaku;

namespace {

// Two groups of four in the same order: entries 0-3 belong to voice 0 and 4-7 to voice 1. In each
// group the first three are the levels and the fourth is the general text, so a new text must keep
// this order.
const char* const kLevelTexts[8] = {
    "\x82\xD9\x82\xC6\x82\xF1\x82\xC7\x82\xAA\x8A\xEE\x96{\x96\xE2\x91\xE8\x82\xC5\x8D\x5C\x90\xAC\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x8F\x89\x8B\x89\x96\xE2\x91\xE8\x81""B\x8A\xEE\x96{\x96\xE2\x91\xE8\x82\xC9\x82\xCD\x81""A\x89\xF0\x90\xE0\x82\xAA\x95t\x82\xA2\x82\xC4\x82\xA2\x82\xE9\x82\xBC\x81""B\x8F\x89\x8B\x89\x82\xCC\x92\x86\x82\xC9\x82\xCD\x81""A\x89\xF0\x90\xE0\x82\xCC\x82\xC8\x82\xA2\x82\xE0\x82\xCC\x82\xE0\x82\xA0\x82\xE9\x82\xCC\x82\xC5\x8B""C\x82\xF0\x95t\x82\xAF\x82\xC4\x82\xAD\x82\xEA\x81I<hr>",
    "\x8A\xEE\x96{\x96\xE2\x91\xE8\x82\xC9\x89\xC1\x82\xA6\x81""A\x91\xD2\x82\xBF\x94v\x81""A\x89\xBD\x82\xF0\x90\xD8\x82\xE9\x82\xA9\x96\xE2\x91\xE8\x82\xCC\x82R\x83^\x83""C\x83v\x82\xA9\x82\xE7\x8Fo\x91\xE8\x82\xB3\x82\xEA\x82\xE9\x92\x86\x8B\x89\x96\xE2\x91\xE8\x81""B\x96\x83\x90\x9D\x82\xF0\x92m\x82\xC1\x82\xC4\x82\xA2\x82\xE9\x90l\x82\xC8\x82\xE7\x82\xBB\x82\xB1\x82\xBB\x82\xB1\x93\x9A\x82\xA6\x82\xE7\x82\xEA\x82\xE9\x96\xE2\x91\xE8\x82\xC8\x82\xCC\x82\xBE\x81I<hr>",
    "\x91\xD2\x82\xBF\x94v\x81""A\x89\xBD\x82\xF0\x90\xD8\x82\xE9\x82\xA9\x96\xE2\x91\xE8\x82\xC9\x89\xC1\x82\xA6\x81""A\x93\xBE\x93_\x8Cv\x8EZ\x96\xE2\x91\xE8\x82\xDC\x82\xC5\x93\xFC\x82\xC1\x82\xBD\x8F\xE3\x8B\x89\x96\xE2\x91\xE8\x81""B\x98r\x82\xC9\x8E\xA9\x90M\x82\xCC\x82\xA0\x82\xE9\x82\xE0\x82\xCC\x82\xCD\x92\xA7\x90\xED\x82\xB5\x82\xC4\x82\xDD\x82\xC4\x82\xAD\x82\xEA\x81""B<hr>",
    "\x8C\xC8\x82\xCC\x83\x8C\x83x\x83\x8B\x82\xF0\x8F\xE3\x82\xB0\x82\xE9\x82\xC9\x82\xCD\x81""A\x8Fo\x91\xE8\x90\x94\x82\xCC\x82W\x8A\x84\x82\xCC\x90\xB3\x89\xF0\x82\xAA\x95K\x90{\x82\xC8\x82\xCC\x82\xBE\x81""B\x83\x8C\x83x\x83\x8B\x82\xC9\x82\xE6\x82\xC1\x82\xC4\x81""A\x8Al\x93\xBE\x82\xC5\x82\xAB\x82\xE9\x8Aw\x8FK\x8Co\x8C\xB1\x92l\x82\xAA\x88\xE1\x82\xA4\x82\xCC\x82\xC5\x81""A\x82\xA2\x82\xEB\x82\xA2\x82\xEB\x8E\x8E\x82\xB5\x82\xC4\x82\xAD\x82\xEA\x81""B<hr>",
    "\x82\xD9\x82\xC6\x82\xF1\x82\xC7\x82\xAA\x8A\xEE\x96{\x96\xE2\x91\xE8\x82\xC5\x8D\x5C\x90\xAC\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x8F\x89\x8B\x89\x96\xE2\x91\xE8\x81""B\x8A\xEE\x96{\x96\xE2\x91\xE8\x82\xC9\x82\xCD\x81""A\x89\xF0\x90\xE0\x82\xAA\x95t\x82\xA2\x82\xC4\x82\xA2\x82\xE9\x82\xAF\x82\xC7\x81""A\x92\x86\x82\xC9\x82\xCD\x81""A\x89\xF0\x90\xE0\x82\xCC\x95t\x82\xA2\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xE0\x82\xCC\x82\xE0\x82\xA0\x82\xE9\x82\xCC\x82\xC5\x8B""C\x82\xF0\x95t\x82\xAF\x82\xC4\x82\xCB\x81""B<hr>",
    "\x8A\xEE\x96{\x96\xE2\x91\xE8\x82\xC9\x89\xC1\x82\xA6\x81""A\x91\xD2\x82\xBF\x94v\x81""A\x89\xBD\x82\xF0\x90\xD8\x82\xE9\x82\xA9\x96\xE2\x91\xE8\x82\xCC\x82R\x83^\x83""C\x83v\x82\xA9\x82\xE7\x8Fo\x91\xE8\x82\xB3\x82\xEA\x82\xE9\x92\x86\x8B\x89\x96\xE2\x91\xE8\x81""B\x96\x83\x90\x9D\x82\xF0\x92m\x82\xC1\x82\xC4\x82\xA2\x82\xE9\x90l\x82\xC8\x82\xE7\x82\xBB\x82\xB1\x82\xBB\x82\xB1\x93\x9A\x82\xA6\x82\xE7\x82\xEA\x82\xE9\x96\xE2\x91\xE8\x82\xC8\x82\xCC\x81""B<hr>",
    "\x91\xD2\x82\xBF\x94v\x81""A\x89\xBD\x82\xF0\x90\xD8\x82\xE9\x82\xA9\x96\xE2\x91\xE8\x82\xC9\x89\xC1\x82\xA6\x81""A\x93\xBE\x93_\x8Cv\x8EZ\x96\xE2\x91\xE8\x82\xDC\x82\xC5\x93\xFC\x82\xC1\x82\xBD\x8F\xE3\x8B\x89\x96\xE2\x91\xE8\x81""B\x8E\xA9\x95\xAA\x82\xCC\x98r\x82\xF0\x89\xDF\x90M\x82\xB5\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xCC\x82\xC8\x82\xE7\x92\xA7\x90\xED\x82\xB5\x82\xC4\x82\xDD\x82\xC4\x82\xCB\x81""B<hr>",
    "\x83\x8C\x83x\x83\x8B\x82\xF0\x8F\xE3\x82\xB0\x82\xE9\x82\xC9\x82\xCD\x81""A\x8Fo\x91\xE8\x90\x94\x82\xCC\x82W\x8A\x84\x82\xCC\x90\xB3\x89\xF0\x82\xAA\x95K\x97v\x82\xC8\x82\xCC\x81""B\x83\x8C\x83x\x83\x8B\x82\xC9\x82\xE6\x82\xC1\x82\xC4\x81""A\x8Al\x93\xBE\x82\xC5\x82\xAB\x82\xE9\x8Aw\x8FK\x8Co\x8C\xB1\x92l\x82\xAA\x88\xE1\x82\xA4\x82\xCC\x82\xC5\x81""A\x82\xA2\x82\xEB\x82\xA2\x82\xEB\x8E\x8E\x82\xB5\x82\xC4\x82\xDD\x82\xC4\x82\xCB\x81""B<hr>",
};

constexpr int kSetKazu = 13, kSetKoumoku = 16;
constexpr int kTeacherFace = 27;  // voice v: face set 27 + 6v

void OpenSet(CPlaneLoader& set, int index) {
    set.Set(CApp::GetConfigPath(index));
    set.SetColorKey(0, 255, 0);
}

// A picture the set cannot supply is skipped, and the rest of the frame is still drawn.
void Blt(CPlaneBase* plane, CPlaneLoader& set, int n, int x, int y) {
    if (CDIB32* p = set.GetPlane(n)) plane->BltNatural(p, x, y);
}

}  // namespace

// ---- level choice ----

CSceneGakuSidouSelect::CSceneGakuSidouSelect() = default;
CSceneGakuSidouSelect::~CSceneGakuSidouSelect() = default;

// The mask keeps the index inside the eight entries, so 8 reads entry 0 again.
const char* CSceneGakuSidouSelect::LevelText(int index) { return kLevelTexts[index & 7]; }

// A mode other than 1 or 2 leaves all voices at 0. In mode 2 the lowest bit of each output picks
// the voice, so the same seed gives the same four voices.
std::array<int, CSceneGakuSidouSelect::kTexts> CSceneGakuSidouSelect::ChooseVoices(int game_mode, uint32_t seed) {
    std::array<int, kTexts> v = {};
    if (game_mode == 1) v.fill(1);
    if (game_mode == 2) {
        CRand rand;
        rand.SetSeed(seed);
        for (int& x : v) x = int(rand.GetRand() & 1);
    }
    return v;
}

void CSceneGakuSidouSelect::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    OpenSet(gsidou_, kSetGsidou);
    OpenSet(save_, kSetSave);
    for (int k = 0; k < kLevels; ++k) {
        if (app) buttons_[k].SetMouse(app->GetMouseShared());
        listeners_[k] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        // The set is a member of this scene, so it is passed with false and must not be deleted
        // through the pointer. The bases 24, 27 and 30 lie three apart, matching the image offsets
        // 0 to 2 that OnDraw uses.
        listeners_[k]->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(&gsidou_, false), 24 + 3 * k);
        listeners_[k]->SetType(CGUINormalButtonListener::kTransiter2);
        listeners_[k]->SetImageOffset(1);
        buttons_[k].SetListener(smart_ptr<CGUIButtonEventListener>(listeners_[k].Get(), false));
        // The three buttons stand in one row at x = 72, 240 and 408.
        buttons_[k].SetXY(72 + 168 * k, 336);
    }
    const int mode = app ? app->GetSystemFlag()->GetWord(CSystemFlag::kGameModeWord) : 0;
    voices_ = ChooseVoices(mode, NewSeed(app));
    for (size_t k = 0; k < kTexts; ++k) {
        contexts_[k] = CTextDrawContext();
        contexts_[k].width = 330;
        contexts_[k].SetFontSize(20);
        // Level 2 with voice 1 reads entry 2 + 4 = 6. Each text has its own voice, so in mode 2
        // neighbouring texts may come from different teachers.
        contexts_[k].SetText(LevelText(int(k) + 4 * voices_[k]));
        draws_[k].SetProhibitString("\x81""A\x81""B");  // 、。
        draws_[k].page_start = contexts_[k];
        // Must follow the font, text and prohibited characters set above. OnDraw only copies the
        // resulting plane and does not update the text again.
        draws_[k].UpdateText(true);
    }
    LoadLessonTable(background_, mode, NewSeed(app));
    chosen_ = -1;
    chosen_flag_ = false;
    returned_ = false;
}

int CSceneGakuSidouSelect::OnDraw(CPlaneBase* plane) {
    if (!plane || returned_) return 0;
    CApp* app = GetApp();
    CSELoader* se = app ? app->GetSystemSELoader() : nullptr;
    plane->BltOpaque(&background_, 0, 0);
    Blt(plane, gsidou_, 23, 8, 8);
    Blt(plane, save_, 0, 72, 168);
    // Back to the general text on each frame; it stays unless a button below reports the pointer.
    shown_ = 3;
    for (int k = 0; k < kLevels; ++k) {
        int x = 0, y = 0;
        buttons_[k].GetXY(&x, &y);
        Blt(plane, gsidou_, 33, x + 8, y + 8);
        // Skipped once a level is chosen, so the chosen button keeps the image and the shift of 8
        // pixels given to it on the click.
        if (!chosen_flag_) {
            listeners_[k]->SetImageOffset(1);
            buttons_[k].SetOffset(0, 0);
        }
        buttons_[k].OnDraw(plane);
        // Ends input after the choice. It also covers the rest of the same frame: once one button
        // has been clicked, the later ones are drawn but not tested.
        if (chosen_flag_) continue;
        if (buttons_[k].IsHover()) {
            shown_ = k;
            listeners_[k]->SetImageOffset(0);
        }
        if (listeners_[k]->IsLClick()) {
            chosen_ = k;
            chosen_flag_ = true;
            // Starts the wait that the end of this method counts down before the scene may return.
            fade_.Set(0, kWaitFrames, 1);
            fade_.Reset();
            if (se && !se->IsPlaying(kChooseSound)) se->RequestPlay(kChooseSound);
            listeners_[k]->SetImageOffset(2);
            buttons_[k].SetOffset(8, 8);
        }
    }
    // Both values index the texts and the voices alike, so the face drawn next belongs to the
    // teacher whose text is shown: set 27 for voice 0, 33 for voice 1.
    const int t = chosen_flag_ ? chosen_ : shown_;
    if (app && app->GetCharaManager().Get())
        app->GetCharaManager()->DrawFaceBySet(plane, 80, 176, kTeacherFace + 6 * voices_[size_t(t)], 0, 0, 0);
    plane->BltNatural(draws_[size_t(t)].GetPlane(), 220, 184);
    if (chosen_flag_) {
        fade_.IncLoop();
        // Leaving needs both the end of the wait and the end of the sound, so a long sound is not
        // cut off. Without a sound loader the counter alone decides.
        if (fade_.IsEnd() && !(se && se->IsPlaying(kChooseSound))) {
            // Called when the frame is complete, since the plane it receives is the picture the
            // transition starts from.
            BeginLeave(app, plane);
            if (int32_t* w = GetSceneParam()) w[QUIZ_PARAM_LEVEL] = chosen_;
            returned_ = true;
            ReturnScene();
        }
    }
    return 0;
}

// ---- quiz result ----

CSceneGakuSidouResult::CSceneGakuSidouResult() = default;
CSceneGakuSidouResult::~CSceneGakuSidouResult() = default;

// The limits are inclusive: 80 gives event 20, 79 and 60 give 21, and 59 gives 22.
int CSceneGakuSidouResult::TalkEvent(int score) { return score >= 80 ? 20 : score >= 60 ? 21 : 22; }

void CSceneGakuSidouResult::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    OpenSet(koumoku_, kSetKoumoku);
    OpenSet(save_, kSetSave);
    OpenSet(kazu_, kSetKazu);
    CSystemFlag* sys = app ? app->GetSystemFlag() : nullptr;
    LoadLessonTable(background_, sys ? sys->GetWord(CSystemFlag::kGameModeWord) : 0, NewSeed(app));
    const int32_t* w = GetSceneParam();
    // Multiplied before the integer division: 7 right answers give 700 / 10 = 70, whereas 7 / 10
    // first would give 0.
    score_ = (w ? w[QUIZ_RESULT_PARAM_RIGHT] : 0) * 100 / kLessonLength;
    chara_ = w ? w[QUIZ_RESULT_PARAM_CHARA] : 0;
    // The best scores are words 400-402; a level outside them reads and writes level 0's.
    level_ = w ? w[QUIZ_RESULT_PARAM_LEVEL] : 0;
    const int slot = level_ >= 0 && level_ < gaku::kLevels ? level_ : 0;
    best_ = sys ? sys->GetWord(CSystemFlag::kBestQuizWord + slot) : 0;
    // The shown number starts from 0 and OnDraw advances it; score_ keeps the final value for the
    // comparison there.
    count_.Set(0, score_, 5);
    count_.value = 0;
    finished_ = 0;
    left_ = false;

    talk_ = std::make_unique<CCharaTalk>();
    if (app) talk_->SetCharaManager(app->GetCharaManager().Get());
    // The hero's name is the only replacement string, and it is empty when there is no
    // application.
    talk_->SetReplaceStrings(smart_ptr<std::vector<std::string>>(
        new std::vector<std::string>{sys ? sys->GetHeroName() : std::string()}));
    _tagSeat seats[2];
    seats[0].used = 1;
    seats[0].chara = chara_;
    seats[0].variant = 0;
    seats[0].seat_no = 0;
    talk_->SetSpeakers(CCharaTalk::kModeQuiz, 0, seats, 2);
    // The reaction is chosen and prepared here, but OnDraw shows it only after the count has
    // finished.
    talk_->PushTalkEvent(TalkEvent(score_), 0, 0, -1);
    talk_->UpdateTalk();
    // With a score of 0 there is nothing to count: OnDraw finishes on its first frame, so the
    // looping sound is not started.
    if (score_ > 0 && app) app->GetSystemSELoader()->RequestPlayLoopIfIdle(kCountSound);
}

// Digit d is picture 73 + d. A value of 70 draws picture 80 at x10 and 73 at x1; a value below 10
// leaves the tens place blank. From 100 upwards the digits are fixed as 1, 0, 0 at the three given
// positions. Picture 83 follows in each case at xsign.
void CSceneGakuSidouResult::DrawNumber(CPlaneBase* plane, int value, const int (&hundred)[3], int x10, int x1, int xsign,
                                       int y) {
    if (value >= 100) {
        for (int i = 0; i < 3; ++i) Blt(plane, kazu_, i == 0 ? 74 : 73, hundred[i], y);
    } else {
        if (value >= 10) Blt(plane, kazu_, 73 + value / 10, x10, y);
        Blt(plane, kazu_, 73 + value % 10, x1, y);
    }
    Blt(plane, kazu_, 83, xsign, y);
}

int CSceneGakuSidouResult::OnDraw(CPlaneBase* plane) {
    if (!plane || left_) return 0;
    CApp* app = GetApp();
    CSELoader* se = app ? app->GetSystemSELoader() : nullptr;
    plane->BltOpaque(&background_, 0, 0);
    Blt(plane, koumoku_, 35, 8, 8);
    Blt(plane, save_, 0, 72, 168);
    Blt(plane, save_, 1, 88, 328);
    if (app && app->GetCharaManager().Get()) app->GetCharaManager()->DrawFace(plane, 80, 176, chara_, 0, 0, 0);
    DrawNumber(plane, count_.Get(), {96, 132, 168}, 132, 168, 204, 360);
    DrawNumber(plane, best_, {320, 356, 392}, 352, 392, 428, 360);
    count_.Inc(true);
    // Until the count is through, neither the talk nor a click is handled, so the count cannot be
    // skipped.
    if (count_.Get() < score_) return 0;
    // Runs once, guarded by finished_. Otherwise the end sound would be requested again on each
    // later frame.
    if (!finished_) {
        if (se) {
            se->Stop(kCountSound);
            se->RequestPlay(kEndSound);
        }
        finished_ = 1;
        // An equal score writes nothing. The numbers of this frame are already drawn, so a new
        // best appears from the next frame on.
        if (score_ > best_) {
            best_ = score_;
            const int slot = level_ >= 0 && level_ < gaku::kLevels ? level_ : 0;
            if (app) app->GetSystemFlag()->SetWord(CSystemFlag::kBestQuizWord + slot, score_);
        }
    }
    talk_->Draw(plane);
    CMouseEx* mouse = GetMouse();
    if (mouse && mouse->IsPushLButton()) {
        BeginLeave(app, plane);
        if (se) se->ReleaseAll(0x7FFFFFFF);
        if (int32_t* w = GetSceneParam()) {
            // These words carry the next scene's parameters and replace those this scene was
            // started with. Character and level come from the members saved in OnInit, so the
            // overwriting loses nothing.
            w[COACH_RESULT_PARAM_CHARA] = chara_;
            w[COACH_RESULT_PARAM_MODE] = COACH_RESULT_QUIZ;
            w[kScoreWord] = score_;
            w[kLevelWord] = level_;
        }
        left_ = true;
        if (CSceneControl* control = GetSceneControl()) control->JumpScene(kNextScene);
    }
    return 0;
}
