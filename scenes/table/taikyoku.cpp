/*
 * Runs a match as a chain of scenes and draws the screens around the table. CSceneTaikyoku holds a
 * nested scene control: it starts either the start screen or the watching table, and when that
 * control runs empty it moves on to the result screen or returns. The start screen shows talk and
 * a caption, then jumps to the playing table. The host owns the talk and passes it on as a
 * registered handle in the scene parameters. Both screens share LoadTablePicture for their
 * background, and the result screen sorts a copy of the stored results for display.
 */
#include "scenes/table/taikyoku.h"

#include <algorithm>
#include <cstdio>

#include "frame/file.h"
#include "frame/rand.h"
#include "game/sound_effects.h"
#include "scenes/table/match_app_services.h"

namespace {

constexpr int kGameModeWord = 10;
constexpr int kTablePictures = 19;
// Week 5 has a picture of its own: week + 7 would be month 4's picture 12.
constexpr int kWeekFivePicture = 45;

std::string TableName(int n, const char* suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "kelo/interface/taku/taku%02d%s.bmp", n, suffix);
    return name;
}

// Tests for the file by opening it; Open gives 0 on success.
bool LooseFileExists(const std::string& name) {
    CFile f;
    const bool ok = f.Open(name, "rb") == 0;
    f.Close();
    return ok;
}

}  // namespace

// Modes 0 and 1 have fixed pictures; mode 2 draws one from those that exist, and other modes give
// an empty name. The draw is over the list of found numbers, so gaps do no harm: with 1, 2 and 5
// found, a draw of 2 gives picture 5. The same seed and files give the same picture.
std::string ChooseTablePicture(int game_mode, const char* suffix, uint32_t seed) {
    if (game_mode == 0) return TableName(1, suffix);
    if (game_mode == 1) return TableName(2, suffix);
    if (game_mode != 2) return std::string();
    std::vector<int> found;
    for (int n = 1; n <= kTablePictures; ++n)
        if (LooseFileExists(TableName(n, suffix))) found.push_back(n);
    if (found.empty()) return std::string();
    CRand rand;
    rand.SetSeed(seed);
    return TableName(found[rand.Get(uint32_t(found.size()))], suffix);
}

void LoadTablePicture(CDIB32& picture, int game_mode, const char* suffix, uint32_t seed) {
    const std::string name = ChooseTablePicture(game_mode, suffix, seed);
    int w = 0, h = 0;
    if (!name.empty() && picture.Load(name.c_str()) == 0) picture.GetSize(&w, &h);
    // An empty name or a failed load leaves the size at 0, so this one test also catches those and
    // puts a cleared 640 by 480 surface in place.
    if (w != 640 || h != 480) {
        picture.CreateSurface(640, 480);
        picture.GetSurface()->Clear(0);
    }
}

// Draws from the units digit at x leftwards, 16 pixels a digit, with the sign last. The two
// colours alternate in the set, hence the factor 2. For -3900 in colour 1 the pictures are 14, 14,
// 32 and 20, then the minus, 34, at x - 64.
void DrawResultNumber(IMatchServices* services, CPlaneBase* target, CPlaneLoaderBasePre* kazu, int x, int y, int value,
                      int colour, bool plus) {
    const int base = colour == 0 ? 13 : 14;
    // Widened first, because the lowest int has no positive counterpart in an int.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    int dx = x;
    // Runs at least once, so that 0 still shows a digit.
    do {
        DrawPicture(services, target, kazu, "kazu", base + 2 * int(magnitude % 10), dx, y);
        magnitude /= 10;
        dx -= 16;
    } while (magnitude > 0);
    if (value < 0)
        DrawPicture(services, target, kazu, "kazu", base + 20, dx, y);
    else if (plus)
        DrawPicture(services, target, kazu, "kazu", base + 22, dx, y);
}

// Returns what to draw instead of drawing it; an unknown kind gives an empty list. For kind 2,
// index 15 gives picture 43 along with picture 42, indices 0 to 11 go through the preset table,
// and other values add nothing.
std::vector<DrawnPicture> StartCaption(int kind, int index, int month, int week, const int entrants[3]) {
    std::vector<DrawnPicture> out;
    if (kind == 1) {
        static const int kKinds[9] = {-1, 20, 21, 22, 25, 26, 27, 43, 44};
        out.push_back({"taikyoku", month + 8, 24, 24});
        out.push_back({"taikyoku", week == 5 ? kWeekFivePicture : week + 7, 136, 24});
        out.push_back({"taikyoku", 17, 296, 24});
        if (index >= 1 && index <= 8) out.push_back({"taikyoku", kKinds[index], 64, 104});
        static const int kX[3] = {16, 272, 528};
        for (int s = 0; s < 3; ++s)
            if (entrants[s] > 0) out.push_back({"taikyoku", entrants[s] - 1, kX[s], 416});
    } else if (kind == 2) {
        if (index == 15 || index == 16) {
            out.push_back({"taikyoku", 42, 27, 27});
            out.push_back({"taikyoku", index + 28, 69, 104});
        } else {
            static const int kPresets[12] = {24, 19, 0, 0, 32, 37, 0, 36, 34, 29, 31, 30};
            if (index >= 0 && index < 12) out.push_back({"taikyoku", kPresets[index], 69, 104});
        }
    }
    return out;
}

// ---- host ----

CSceneTaikyoku::CSceneTaikyoku() = default;

CSceneTaikyoku::~CSceneTaikyoku() {
    DropTalk();
    nested_.ExitScene();
}

// Unregisters before the talk is destroyed, so the handle cannot lead to a dead object. A handle
// of 0 means none, which makes repeated calls harmless.
void CSceneTaikyoku::DropTalk() {
    if (talk_handle_) match_talk::Unregister(talk_handle_);
    talk_handle_ = 0;
    talk_.reset();
}

void CSceneTaikyoku::OnInit() {
    s_ = services_.For(this);
    s_->ResetInput();
    s_->Silence();
    nested_.SetSceneFactory(s_->GetSceneFactory());
    DropTalk();
    talk_.reset(s_->NewTalk());
    talk_handle_ = match_talk::Register(talk_.get());

    const int32_t* w = GetSceneParam();
    for (int i = 0; i < 3; ++i) words_[i] = w[i];
    state_ = 0;
    if (w[MATCH_PARAM_HUMAN] == 1)
        nested_.JumpScene(SCENE_TAIKYOKUSTART);
    else if (w[MATCH_PARAM_HUMAN] == 0)
        nested_.JumpScene(SCENE_KANSEN);
    int32_t* n = nested_.GetSceneParam();
    // Words 3 and 10 are left out of the copy, and the talk word gets the handle of the talk made
    // above.
    for (int i : {0, 1, 2, 4, 5, 6, 7, 8, 9, 11}) n[i] = w[i];
    n[MATCH_PARAM_TALK] = talk_handle_;
}

int CSceneTaikyoku::OnDraw(CPlaneBase* plane) {
    nested_.OnDraw(plane);
    // The result screen is drawn in the same frame the table ends, so no frame goes by without a
    // scene. The loop then tests again, in case that screen has already returned. Table mode 1
    // returns without a result screen.
    while (nested_.IsEmpty()) {
        if (state_ == 0) {
            if (words_[MATCH_PARAM_TABLEMODE] == 1) {
                ReturnScene();
                return 0;
            }
            nested_.JumpScene(SCENE_TAIKYOKURESULT);
            state_ = 1;
            nested_.OnDraw(plane);
        } else {
            ReturnScene();
            return 0;
        }
    }
    return 0;
}

// ---- start screen ----

void CSceneTaikyokuStart::OnInit() {
    s_ = services_.For(this);
    s_->ResetInput();
    bg_ = s_->OpenSet("bg", false);
    chara_ = s_->OpenSet("chara", false);
    taikyoku_ = s_->OpenSet("taikyoku", true);
    int32_t* w = GetSceneParam();
    pair_ = w[MATCH_PARAM_PAIR];
    human_ = w[MATCH_PARAM_HUMAN];
    mode_ = w[MATCH_PARAM_TABLEMODE];
    // The host owns this talk. If none is found, OnDraw treats the talk as finished and a press
    // goes straight to the table.
    talk_ = match_talk::Find(w[MATCH_PARAM_TALK]);
    if (talk_) talk_->SetBalloonSet(taikyoku_);
    CSystemFlag* sys = s_->GetSystemFlag();
    LoadTablePicture(table_, sys ? sys->GetWord(kGameModeWord) : 0, "", s_->GetTicks());
    caption_ = w[MATCH_PARAM_CAPTION] == 1;
    if (caption_)
        for (int i = 0; i < 4; ++i) caption_words_[i] = w[MATCH_PARAM_CAPTIONKIND + i];
    jumped_ = false;
    if (mode_ == 0 || mode_ == 2 || mode_ == 3) {
        if (talk_) {
            talk_->SetReplaceStrings({sys ? sys->GetHeroName() : std::string()});
            talk_->SetSpeakers(2, pair_ == 1, sys ? sys->seats : nullptr);
            // Without pairs, seats 1 to 3 each speak to nobody in particular. With pairs, seat 1
            // speaks to 3 and seat 0 to 2.
            if (pair_ == 0) {
                for (int seat = 1; seat <= 3; ++seat) talk_->PushTalkEvent(1, 0, seat, -1);
            } else {
                talk_->PushTalkEvent(1, 1, 1, 3);
                talk_->PushTalkEvent(1, 1, 0, 2);
            }
            talk_->UpdateTalk();
        }
    }
    // Modes 1 and 4 skip this screen. jumped_ keeps OnDraw from jumping a second time, and mode 4
    // is written back as 3 before the jump.
    if (mode_ == 1) {
        GetSceneControl()->JumpScene(SCENE_MAJAN);
        jumped_ = true;
    } else if (mode_ == 4) {
        w[MATCH_PARAM_TABLEMODE] = 3;
        GetSceneControl()->JumpScene(SCENE_MAJAN);
        jumped_ = true;
    } else {
        s_->PlaySystemSE(se::kMatchStart);
    }
}

int CSceneTaikyokuStart::OnDraw(CPlaneBase* plane) {
    LogDrawing(s_, "taku", 0, 0, 0);
    if (plane) plane->BltOpaque(&table_, 0, 0);
    CMouseEx* mouse = s_->GetMouse().Get();
    const bool press = mouse && mouse->IsPushLButton();
    bool jump = false;
    // Taken before the press is handled: a press during the talk only moves the talk on, and jumps
    // to the table just when nothing is left to say.
    const bool finished = !talk_ || talk_->IsFinished();
    if (!finished) {
        talk_->Draw(plane);
        if (press) {
            talk_->PopFinished();
            if (talk_->IsFinished() && !talk_->IsQueueEmpty()) talk_->UpdateTalk();
            if (talk_->IsQueueEmpty() && talk_->IsFinished()) jump = true;
        }
    }
    if (caption_) {
        const _tagSeat* seats = s_->GetSystemFlag() ? s_->GetSystemFlag()->seats : nullptr;
        const int entrants[3] = {seats ? seats[1].entrant : 0, seats ? seats[2].entrant : 0,
                                 seats ? seats[3].entrant : 0};
        for (const DrawnPicture& d : StartCaption(caption_words_[0], caption_words_[1], caption_words_[2],
                                                  caption_words_[3], entrants))
            DrawPicture(s_, plane, taikyoku_.Get(), "taikyoku", d.n, d.x, d.y);
    }
    // Enter jumps even while the talk is still running.
    if ((finished && press) || s_->IsVKeyEnterPushed()) jump = true;
    if (jump && !jumped_) {
        GetSceneControl()->JumpScene(SCENE_MAJAN);
        jumped_ = true;
    }
    return 0;
}

// ---- result screen ----

void CSceneTaikyokuResult::OnInit() {
    s_ = services_.For(this);
    s_->ResetInput();
    kekka_ = s_->OpenSet("kekka", true);
    common_ = s_->OpenSet("common", true);
    koumoku_ = s_->OpenSet("koumoku", true);
    bg_ = s_->OpenSet("bg", false);
    chara_ = s_->OpenSet("chara", true);
    kazu_ = s_->OpenSet("kazu", true);
    CSystemFlag* sys = s_->GetSystemFlag();
    LoadTablePicture(table_, sys ? sys->GetWord(kGameModeWord) : 0, "", s_->GetTicks());
    for (int i = 0; i < 4; ++i) sorted_[i] = sys ? sys->results[i] : _tagSeatResult();
    // Sorts the copy, so the stored results keep their seat order. The stable sort leaves equal
    // results in that order too.
    std::stable_sort(sorted_, sorted_ + 4);
}

int CSceneTaikyokuResult::OnDraw(CPlaneBase* plane) {
    LogDrawing(s_, "taku", 0, 0, 0);
    if (plane) plane->BltOpaque(&table_, 0, 0);
    DrawPicture(s_, plane, koumoku_.Get(), "koumoku", 24, 184, 184);
    for (int p = 0; p < 4; ++p) {
        const _tagSeatResult& r = sorted_[p];
        const Row& row = kRows[p];
        LogDrawing(s_, "face", r.chara, row.face_x, row.face_y);
        s_->DrawFace(plane, row.face_x, row.face_y, r.chara, kExpression[p], r.variant);
        DrawPicture(s_, plane, kekka_.Get(), "kekka", p, row.label_x, row.label_y);
        DrawPicture(s_, plane, kekka_.Get(), "kekka", 4, row.change_x, row.change_y);
        DrawPicture(s_, plane, kekka_.Get(), "kekka", 4, row.points_x, row.points_y);
        // x is the place of the units digit and the number grows to the left, so the 148 keeps
        // numbers of any length aligned on the right.
        DrawResultNumber(s_, plane, kazu_.Get(), row.change_x + 148, row.change_y + 4, r.points - r.start_points, 1,
                         true);
        DrawResultNumber(s_, plane, kazu_.Get(), row.points_x + 148, row.points_y + 4, r.points, 0, false);
    }
    CMouseEx* mouse = s_->GetMouse().Get();
    if (mouse && mouse->IsPushLButton()) ReturnScene();
    return 0;
}
