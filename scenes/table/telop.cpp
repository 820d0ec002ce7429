/*
 * Shows one caption card over a table picture until a left click or the skip flag ends it. OnInit
 * copies the four scene parameter words and settles the detail word once; each OnDraw then
 * rebuilds the picture list from those words through TelopCaption and draws it over the table.
 * TelopCaption is a pure function of its arguments, so the layout depends on no scene state.
 */
#include "scenes/table/telop.h"

#include "game/sound_effects.h"
#include "game/system_flag.h"
#include "scenes/table/match_app_services.h"
#include "scenes/table/taikyoku.h"

int TelopPresetPicture(int preset) {
    static const int kMap[12] = {11, 9, 2, 3, 17, 22, 6, 21, 18, 12, 16, 15};
    return preset >= 0 && preset < 12 ? kMap[preset] : preset;
}

std::vector<DrawnPicture> TelopCaption(int kind, int month, int week, int detail) {
    std::vector<DrawnPicture> out;
    auto add = [&](int n, int x, int y) { out.push_back({"telop", n, x, y}); };
    // Kinds 0 to 3 share a date line above their own picture. Month 4, week 2 gives picture 3 at x
    // 160 and picture 1 at x 336, with 27, 23 and 26 filling the places between and after them;
    // month 9 has one picture for the whole line.
    if (kind >= 0 && kind <= 3) {
        if (month == 9) {
            add(28, 167, 136);
        } else {
            add(month - 1, 160, 136);
            add(27, 208, 136);
            add(23, 288, 136);
            add(week - 1, 336, 136);
            add(26, 384, 136);
        }
    }
    switch (kind) {
    case 0: add(detail + 28, 232, 208); break;
    case 1: add(20, 160, 208); break;
    case 2: add(10, 216, 208); break;
    case 3: add(detail + 13, 232, 208); break;
    case 4:
        add(19, 160, 136);
        add(detail, 168, 208);
        break;
    case 5: add(28, 167, 136); break;
    default: break;
    }
    return out;
}

void CSceneTelop::OnInit() {
    s_ = services_.For(this);
    s_->ResetInput();
    telop_ = s_->OpenSet("telop", true);
    CSystemFlag* sys = s_->GetSystemFlag();
    LoadTablePicture(table_, sys ? sys->GetWord(CSystemFlag::kGameModeWord) : 0, "b", s_->GetTicks());
    const int32_t* w = GetSceneParam();
    for (int i = 0; i < 4; ++i) words_[i] = w[i];
    // Only kind 4 carries a preset number here. It is turned into a picture number before it is
    // stored, so GetDetail and TelopCaption both see the picture: preset 4 becomes 17.
    if (words_[0] == 4) words_[3] = TelopPresetPicture(words_[3]);
    s_->Silence();
    s_->PlaySystemSEIfIdle(sys && sys->GetWord(CSystemFlag::kGameModeWord) == 2 ? se::kCaptionFreePlay : se::kCaptionStory);
    done_ = false;
}

int CSceneTelop::OnDraw(CPlaneBase* plane) {
    if (done_) return 0;
    LogDrawing(s_, "taku", 0, 0, 0);
    if (plane) plane->BltOpaque(&table_, 0, 0);
    DrawPicture(s_, plane, telop_.Get(), "telop", 25, 360, 368);
    DrawPicture(s_, plane, telop_.Get(), "telop", 8, 144, 104);
    for (const DrawnPicture& d : TelopCaption(words_[0], words_[1], words_[2], words_[3]))
        DrawPicture(s_, plane, telop_.Get(), "telop", d.n, d.x, d.y);
    CMouseEx* mouse = s_->GetMouse().Get();
    CSystemFlag* sys = s_->GetSystemFlag();
    const bool press = mouse && mouse->IsPushLButton();
    if (press || (sys && sys->skip)) {
        // Only a click clears the skip flag; when the flag itself closed the card it stays set.
        if (press && sys) sys->skip = 0;
        s_->BeginLeaveTransition(plane);
        done_ = true;
        ReturnScene();
    }
    return 0;
}
