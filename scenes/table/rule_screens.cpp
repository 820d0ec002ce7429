/*
 * Runs three screens drawn frame by frame: the rule presets, the switches of one preset, and the
 * tournaments. The preset and tournament screens put a preset into word 0 and the edit permission
 * into word 1, then call the switches screen, which answers with word 0 set to 1 and word 1 either
 * 0 or PARAM_CANCEL. On their next draw they read that answer and either return or let the player
 * choose again. All three lock their buttons with busy_ after OK and act when wait_ ends, storing
 * the results in the system flag.
 */
#include "scenes/table/rule_screens.h"

#include <cstring>

#include "frame/file.h"
#include "game/sound_effects.h"
#include "game/system_flag.h"
#include "platform/charset.h"
#include "scenes/table/match_app_services.h"
#include "scenes/table/rule_setup.h"

namespace {

constexpr int kGameModeWord = 10;
// The tournament index is added to these: tournament 2 has its won word at 102 for single play and
// 112 for pairs.
constexpr int kWonSingleWord = 100;
constexpr int kWonPairWord = 110;
constexpr const char* kHelpFile = "kelo/interface/rule/Help.txt";

// Lines of a Shift-JIS CR LF text file (empty when it cannot be read).
std::vector<std::string> ReadLines(const char* name) {
    std::vector<std::string> lines;
    CFile f;
    if (f.Read(name) != CFile::kReadOk) return lines;
    const char* p = static_cast<const char*>(f.GetMemory());
    const char* end = p + f.GetSize();
    while (p < end) {
        // CR LF, CR or LF each end one line and empty lines are kept, so an index matches its line
        // in the file. Shift-JIS trail bytes start at 0x40, so the byte scan cannot split a
        // character.
        const char* e = p;
        while (e < end && *e != '\r' && *e != '\n') ++e;
        lines.emplace_back(p, e);
        if (e < end && *e == '\r') ++e;
        if (e < end && *e == '\n') ++e;
        p = e;
    }
    return lines;
}

// The nine tournament descriptions (tagged text).
const char* const kTourText[CSceneSelectTour::kTournaments] = {
    "プロ麻雀公式ルールを元にしたルール。基本的にリーチ、一発、裏ドラがあるのだ。日本プロ麻雀公式ルールをプレーしてみたい人は挑戦してみてくれるといいぞ。<hr>",
    "親の上がりでも連荘が無いルール。つまり、半荘だと８回麻雀すれば、そのまま終了するというわけだ。さくさくと進めたいプレイヤーにはオススメのルール。<hr>",
    "全手役１翻扱いのルール。（ただし、ドラの枚数分の翻数は認める）このルールで九連宝塔を出したとしても、付くのはたったの１飜。涙が出るくらい悲しいわね。<hr>",
    "支払いの点数を、１万点単位に切り上げるドえらいルール。ツモのみ、だろうが、リーチのみだろうが、必ず１万点は保証されているルールなのだ<hr>",
    "配牌時に全員２５００点徴収され（持ち点がマイナスでも徴収される）、その場にアガった人が総取りし、流局になると積まれていくの。<hr>",
    "沈んでいる人の支払いを倍にするルール。もう負け決定の雀士に追い討ちを掛けるという、悪魔の如きルール。ただし、勝っている者は、得点が二倍のウハウハルール。<hr>",
    "一発、河底、海底、嶺上開花、槍槓をいずれも３翻計算、さらに裏ドラ１枚を２翻計算するドえらいルール。<BR>簡単に数え役萬を作れる男らしいルールだ。<hr>",
    "単騎待ちアガリの場合は点数が倍になるルール。手牌を単騎待ちにするだけで、点数が倍。難しい役を作るのに最適なルールと言えよう。<hr>",
    "親アガリの点数は倍になり、支払いが半分になる。（１００点未満は切り上げ）親になれば、ムカツクあいつを徹底的に狙ってやろう<hr>",
};

}  // namespace

// ---- parts ----

void CRuleButton::Setup(const smart_ptr<CPlaneLoaderBasePre>& set, int base, int x, int y, IMatchServices* s) {
    listener = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
    listener->SetPlaneLoader(set, base);
    listener->SetType(CGUINormalButtonListener::kOnOff);
    button.SetListener(listener);
    button.SetXY(x, y);
    if (s) button.SetMouse(s->GetMouse());
}

bool CRuleButton::Poll(CPlaneBase* target) {
    button.OnDraw(target);
    return listener->IsLClick();
}

// Draws through the listener with both state flags false and bypasses the button, so a locked
// screen shows its buttons without handling clicks.
void CRuleButton::Draw(CPlaneBase* target) {
    int x = 0, y = 0;
    button.GetXY(&x, &y);
    listener->OnDraw(target, x, y, false, false);
}

void CRuleText::Set(const std::string& sjis, int width, int size) {
    // Kept as a member because the layout below is given a bare pointer to its characters.
    text_ = sjis;
    if (text_.find("<HR>") == std::string::npos && text_.find("<hr>") == std::string::npos) text_ += "<HR>";
    draw_ = std::make_unique<CTextDrawDIB32A>();
    // These characters may not begin a line; the literal is converted because the text itself is
    // Shift-JIS.
    draw_->SetProhibitString(platform::Utf8ToSjis("、。，．・？！ゝゞヽヾ々ー）」』】〕"));
    draw_->page_start.width = width;
    draw_->page_start.SetFontSize(size);
    draw_->page_start.SetText(text_.c_str());
    draw_->UpdateText(true);
}

int CRuleText::GetWidth() const {
    if (!draw_) return 0;
    int w = 0, h = 0;
    draw_->GetPlane()->GetSize(&w, &h);
    return w;
}

void CRuleText::Draw(CPlaneBase* target, int x, int y) {
    if (!draw_ || !target) return;
    target->BltNatural(draw_->GetPlane(), x, y);
}

// ---- rule preset screen ----

void CSceneConfigRule::OnInit() {
    s_ = services_.For(this);
    s_->ResetInput();
    rsettei_ = s_->OpenSet("rsettei", true);
    bg_ = s_->OpenSet("bg", false);
    common_ = s_->OpenSet("common", true);
    CSystemFlag* sys = s_->GetSystemFlag();
    mode_ = sys ? sys->GetWord(kGameModeWord) : 0;
    if (kou46_.Load("kelo/interface/koumoku/kou46.bmp") == 0) kou46_.SetColorKey(0, 255, 0);
    // Three columns 180 apart and rows 32 apart: preset 4 lands at x 230, y 176.
    for (int i = 0; i < 13; ++i) presets_[size_t(i)].Setup(rsettei_, kButtonBase[i], 50 + 180 * (i % 3), 144 + 32 * (i / 3), s_);
    ok_.Setup(common_, 16, 510, 264, s_);
    chosen_ = -1;
    shown_ = -1;
    face_ = -2;
    default_face_ = mode_ == 1 ? 33 : 27;
    busy_ = false;
    wait_.Reset();
    const std::vector<std::string> lines = ReadLines(kDescriptionFile);
    // The file holds 13 lines per mode, so mode 2 starts at line index 26 and its preset 3 reads
    // index 29; lines past the end leave that description unset.
    const size_t skip = mode_ == 1 ? 13 : mode_ == 2 ? 26 : 0;
    for (size_t i = 0; i < 13; ++i)
        if (skip + i < lines.size()) descriptions_[i].Set(lines[skip + i], 480, 22);
    int32_t* w = GetSceneParam();
    // Cleared because a nonzero word 0 tells OnDraw that the switches screen has returned.
    w[0] = 0;
    w[1] = 0;
}

int CSceneConfigRule::OnDraw(CPlaneBase* plane) {
    int32_t* w = GetSceneParam();
    if (w[0] != 0) {
        s_->ResetInput();
        // Confirmed switches end this screen too, leaving word 1 at 0 for its caller; a cancel
        // clears the words and lets the player choose again, with chosen_ still set.
        if (w[1] != PARAM_CANCEL) {
            ReturnScene();
            return 0;
        }
        w[0] = 0;
        w[1] = 0;
    }
    DrawPicture(s_, plane, bg_.Get(), "bg", 0, 0, 0);
    LogDrawing(s_, "kou46", 0, 8, 8);
    if (plane && kou46_.IsLoaded()) plane->BltNatural(&kou46_, 8, 8);
    DrawPicture(s_, plane, rsettei_.Get(), "rsettei", 0, 32, 128);
    DrawPicture(s_, plane, rsettei_.Get(), "rsettei", 44, 12, 335);

    for (int i = 0; i < 13; ++i) {
        CRuleButton& b = presets_[size_t(i)];
        b.SetOn(i == chosen_);
        if (busy_) {
            b.Draw(plane);
        } else if (b.Poll(plane) && i != chosen_) {
            chosen_ = i;
            b.SetOn(true);
            s_->PlaySystemSE(se::kPoint);
        }
    }

    DrawPicture(s_, plane, common_.Get(), "common", 19, 518, 272);
    ok_.SetOn(busy_);
    if (busy_) {
        ok_.Draw(plane);
    } else {
        const bool click = ok_.Poll(plane);
        // Enter works like a click on OK, but neither counts until a preset is chosen.
        if ((click || s_->IsEnterPressed()) && chosen_ >= 0) {
            busy_ = true;
            wait_.Reset();
            s_->PlaySystemSE(se::kDecide);
        }
    }

    // shown_ keeps its last value when the pointer leaves the buttons, so the description stays
    // up.
    if (!busy_)
        for (int i = 0; i < 13; ++i)
            if (presets_[size_t(i)].IsHover()) {
                shown_ = i;
                break;
            }
    if (shown_ >= 0) {
        // A mode outside 0 to 2 uses the first row; -1 in the table stands for the mode's default
        // face, and a face of 0 or below is not drawn.
        const int row = mode_ >= 0 && mode_ <= 2 ? mode_ : 0;
        face_ = kFaces[row][shown_];
        if (face_ == -1) face_ = default_face_;
        LogDrawing(s_, "text", shown_, 140, 342);
        descriptions_[size_t(shown_)].Draw(plane, 140, 342);
        if (face_ > 0) s_->DrawFace(plane, 20, 342, face_, 0, 0);
    }

    // A right click backs out, but not once OK has started the wait.
    CMouseEx* mouse = s_->GetMouse().Get();
    if (!busy_ && mouse && mouse->IsPushRButton()) {
        w[1] = PARAM_CANCEL;
        ReturnScene();
        return 0;
    }

    if (busy_) {
        wait_.Inc();
        if (wait_.IsEnd()) {
            w[0] = chosen_;
            // 1 makes the switches editable on the next screen.
            w[1] = 1;
            if (CSystemFlag* sys = s_->GetSystemFlag()) sys->rule_preset = chosen_;
            GetSceneControl()->CallSceneFast(SCENE_CHECKRULE);
            // Unlocked now, so that the buttons work again if the switches screen is cancelled.
            busy_ = false;
        }
    }
    return 0;
}

// ---- rule switches screen ----

int CSceneCheckRule::GetLabelKind(int row) { return row == 3 ? 1 : row == 20 ? 3 : 0; }

// Rows 0 to 19 use pictures 6 to 25, row 20 uses 27 and later rows 28.
int CSceneCheckRule::LabelPicture(int row) { return row < 20 ? 6 + row : row == 20 ? 27 : 28; }

// Rows 0 to 10 fill the left column and the rest the right one: row 12 gets its label at x 336,
// its on button at 504 and y 96.
void CSceneCheckRule::RowPosition(int row, int& label_x, int& on_x, int& y) {
    const bool right = row >= 11;
    label_x = right ? 336 : 88;
    on_x = right ? 504 : 256;
    y = 64 + 32 * (right ? row - 11 : row);
}

void CSceneCheckRule::OnInit() {
    s_ = services_.For(this);
    s_->ResetInput();
    rule_ = s_->OpenSet("rule", true);
    bg_ = s_->OpenSet("bg", false);
    common_ = s_->OpenSet("common", true);
    switches_.assign(kRuleSwitchBytes, 0);
    int32_t* w = GetSceneParam();
    preset_ = w[0];
    editable_ = w[1] == 1;
    SetPreset(switches_, preset_);
    // Pictures by label kind: row 3 has kind 1 and so uses 33 and 36, row 20 has kind 3 and uses
    // 42 and 39, other rows use 0 and 30.
    static const int kOn[4] = {0, 33, 0, 42};
    static const int kOff[4] = {30, 36, 30, 39};
    for (int k = 0; k < kRuleSwitchesUsed; ++k) {
        int lx = 0, ox = 0, y = 0;
        RowPosition(k, lx, ox, y);
        const int kind = GetLabelKind(k);
        labels_[size_t(k)].Setup(rule_, LabelPicture(k), lx, y, s_);
        labels_[size_t(k)].listener->SetType(CGUINormalButtonListener::kNormal);
        on_[size_t(k)].Setup(rule_, kOn[kind], ox, y, s_);
        off_[size_t(k)].Setup(rule_, kOff[kind], ox + 24, y, s_);
    }
    ok_.Setup(common_, 16, 472, 8, s_);
    busy_ = false;
    wait_.Reset();
    help_ = ReadLines(kHelpFile);
    help_row_ = -1;
}

int CSceneCheckRule::OnDraw(CPlaneBase* plane) {
    int32_t* w = GetSceneParam();
    DrawPicture(s_, plane, bg_.Get(), "bg", 0, 0, 0);
    DrawPicture(s_, plane, rule_.Get(), "rule", 45, 80, 8);
    DrawPicture(s_, plane, rule_.Get(), "rule", 29, 88, 16);
    DrawPicture(s_, plane, common_.Get(), "common", 19, 480, 16);
    ok_.SetOn(busy_);
    bool ok = false;
    if (busy_) {
        ok_.Draw(plane);
    } else {
        ok = ok_.Poll(plane);
    }

    int hovered = -1;
    for (int k = 0; k < kRuleSwitchesUsed; ++k) {
        const size_t i = size_t(k);
        // Labels are polled even while the buttons are locked, so the help line keeps following
        // the pointer.
        labels_[i].Poll(plane);
        if (labels_[i].IsHover()) hovered = k;
        on_[i].SetOn(switches_[i] == 1);
        off_[i].SetOn(switches_[i] == 0);
        if (editable_ && !busy_) {
            if (on_[i].Poll(plane)) {
                s_->PlaySystemSE(se::kPoint);
                switches_[i] = 1;
            }
            if (off_[i].Poll(plane)) {
                s_->PlaySystemSE(se::kPoint);
                switches_[i] = 0;
            }
            // Refreshed after the clicks so the two buttons of a row agree: clicking off stores 0,
            // which sets the off button and clears the on button.
            on_[i].SetOn(switches_[i] == 1);
            off_[i].SetOn(switches_[i] == 0);
        } else {
            on_[i].Draw(plane);
            off_[i].Draw(plane);
        }
    }

    // Help line of the row under the pointer (it says which switches change nothing).
    if (hovered != help_row_) {
        // The text is laid out again only when the row changes; a missing or empty help line
        // clears it.
        help_row_ = hovered;
        if (hovered >= 0 && size_t(hovered) < help_.size() && !help_[size_t(hovered)].empty())
            help_text_.Set(help_[size_t(hovered)], 640, 18);
        else
            help_text_ = CRuleText();
    }
    if (help_row_ >= 0 && !help_text_.IsEmpty()) {
        DrawPicture(s_, plane, rule_.Get(), "rule", 46, 0, 448);
        LogDrawing(s_, "help", help_row_, 0, 452);
        // Centred on x 320: a text 200 wide starts at 220.
        help_text_.Draw(plane, 320 - help_text_.GetWidth() / 2, 455);
    }

    CMouseEx* mouse = s_->GetMouse().Get();
    if (!busy_ && mouse && mouse->IsPushRButton()) {
        // Word 0 is 1 for a cancel as well, since the calling screen takes any nonzero value as a
        // return, even after sending preset 0.
        w[0] = 1;
        w[1] = PARAM_CANCEL;
        ReturnScene();
        return 0;
    }
    if (!busy_ && (ok || s_->IsEnterPressed())) {
        busy_ = true;
        wait_.Reset();
        s_->PlaySystemSE(se::kDecide);
    }
    if (busy_) {
        wait_.Inc();
        if (wait_.IsEnd()) {
            // Switches reach the system flag only when the wait after OK ends, so a cancel leaves
            // the earlier ones untouched.
            if (CSystemFlag* sys = s_->GetSystemFlag()) sys->rule_switches = switches_;
            w[0] = 1;
            w[1] = 0;
            ReturnScene();
        }
    }
    return 0;
}

// ---- tournament choice ----

void CSceneSelectTour::ButtonPosition(int i, int& x, int& y) {
    // Two columns of four with the ninth button midway below them: 5 goes to x 336, y 176, and 8
    // to x 216, y 296.
    if (i < 4) {
        x = 96;
        y = 136 + 40 * i;
    } else if (i < 8) {
        x = 336;
        y = 136 + 40 * (i - 4);
    } else {
        x = 216;
        y = 296;
    }
}

void CSceneSelectTour::OnInit() {
    s_ = services_.For(this);
    s_->ResetInput();
    koumoku_ = s_->OpenSet("koumoku", true);
    bg_ = s_->OpenSet("bg", false);
    taikai_ = s_->OpenSet("taikai", true);
    common_ = s_->OpenSet("common", true);
    s_->SetMenuBackgroundStatic();
    int32_t* w = GetSceneParam();
    // Read before the words are cleared below; it selects between the single and pair won words.
    pair_ = w[0] == 1;
    for (int i = 0; i < kTournaments; ++i) {
        int x = 0, y = 0;
        ButtonPosition(i, x, y);
        // Each button owns three pictures in a row: tournament 8 starts at 25, just before picture
        // 28, which is drawn behind the buttons.
        buttons_[size_t(i)].Setup(taikai_, 1 + 3 * i, x, y, s_);
        descriptions_[size_t(i)].Set(platform::Utf8ToSjis(kTourText[i]), 480, 20);
    }
    ok_.Setup(common_, 16, 560, 296, s_);
    wait_.Reset();
    busy_ = false;
    chosen_ = -1;
    shown_ = -1;
    face_ = -2;
    default_face_ = 33;
    decided_ = -1;
    w[0] = 0;
    w[1] = 0;
}

int CSceneSelectTour::OnDraw(CPlaneBase* plane) {
    int32_t* w = GetSceneParam();
    if (w[0] != 0) {
        s_->ResetInput();
        if (w[1] != PARAM_CANCEL) {
            ReturnScene();
            return 0;
        }
        w[0] = 0;
        w[1] = 0;
    }
    s_->DrawMenuBackground(plane);
    DrawPicture(s_, plane, koumoku_.Get(), "koumoku", 16, 8, 8);
    DrawPicture(s_, plane, taikai_.Get(), "taikai", 0, 8, 336);

    CSystemFlag* sys = s_->GetSystemFlag();
    for (int i = 0; i < kTournaments; ++i) {
        CRuleButton& b = buttons_[size_t(i)];
        int x = 0, y = 0;
        ButtonPosition(i, x, y);
        DrawPicture(s_, plane, taikai_.Get(), "taikai", 28, x, y);
        b.SetOn(i == chosen_);
        if (busy_) {
            b.Draw(plane);
        } else if (b.Poll(plane) && i != chosen_) {
            chosen_ = i;
            b.SetOn(true);
            s_->PlaySystemSE(se::kPoint);
        }
        // Drawn after the button so the mark lies on top of it.
        if (sys && sys->GetWord((pair_ ? kWonPairWord : kWonSingleWord) + i) != 0)
            DrawPicture(s_, plane, taikai_.Get(), "taikai", 30, x + 8, y + 8);
    }

    DrawPicture(s_, plane, common_.Get(), "common", 19, 568, 304);
    ok_.SetOn(busy_);
    if (busy_) {
        ok_.Draw(plane);
    } else {
        const bool click = ok_.Poll(plane);
        if ((click || s_->IsEnterPressed()) && chosen_ >= 0) {
            busy_ = true;
            wait_.Reset();
            decided_ = chosen_;
            s_->PlaySystemSE(se::kDecide);
        }
    }

    CMouseEx* mouse = s_->GetMouse().Get();
    if (!busy_ && mouse && mouse->IsPushRButton()) {
        w[1] = PARAM_CANCEL;
        ReturnScene();
        return 0;
    }

    // The description follows the decided tournament, then the chosen one, then the hovered one,
    // and otherwise stays as it was; hovering therefore stops mattering once something is chosen.
    int show = busy_ ? decided_ : chosen_;
    if (show < 0)
        for (int i = 0; i < kTournaments; ++i)
            if (buttons_[size_t(i)].IsHover()) {
                show = i;
                break;
            }
    if (show < 0) show = shown_;
    if (show != shown_) {
        shown_ = show;
        face_ = kFaces[show];
    }
    if (shown_ >= 0) {
        LogDrawing(s_, "text", shown_, 140, 352);
        descriptions_[size_t(shown_)].Draw(plane, 140, 352);
        const int face = face_ == -1 ? default_face_ : face_;
        if (face > 0) s_->DrawFace(plane, 16, 344, face, 0, 0);
    }

    if (busy_) {
        wait_.Inc();
        if (wait_.IsEnd()) {
            const int preset = kPresets[decided_];
            if (sys) {
                sys->rule_preset = preset;
                sys->tournament = decided_;
            }
            w[0] = preset;
            // 0 makes the switches read-only: a tournament's rules can be looked at but not
            // changed.
            w[1] = 0;
            GetSceneControl()->CallSceneFast(SCENE_CHECKRULE);
            busy_ = false;
        }
    }
    return 0;
}
