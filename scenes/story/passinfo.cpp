/*
 * Shows the outcome of an export as a message beside a face until the left button is pressed.
 * OnInit turns the three parameter words into a finished text image once, and OnDraw merely layers
 * pictures, face and text on each frame.
 */
#include "scenes/story/passinfo.h"

#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "platform/charset.h"
#include "text/text_draw.h"

namespace {

constexpr int kSetBg = 0, kSetKoumoku = 16, kSetSave = 23;
constexpr int kTextWidth = 360;
constexpr int kTextSize = 20;

// The colour key makes pure green transparent. The background set is opened without it because
// OnDraw copies that picture opaquely.
smart_ptr<CPlaneLoader> OpenSet(int index, bool keyed) {
    smart_ptr<CPlaneLoader> set(new CPlaneLoader);
    set->Set(CApp::GetConfigPath(index));
    if (keyed) set->SetColorKey(0, 255, 0);
    return set;
}

}  // namespace

CScenePassInfo::CScenePassInfo() = default;
CScenePassInfo::~CScenePassInfo() = default;

// Failure is tested before the kind, so its message is the same for both exports. If the character
// cannot be found, the name is left empty and the rest of the sentence still appears.
std::string CScenePassInfo::BuildText(CCharaManager* chara, int kind, int chara_no, bool failed) {
    if (failed) return platform::Utf8ToSjis("パスワード化に失敗しました。<HR>");
    if (kind == kKindChara) {
        const _tagChara* entry = chara ? chara->GetChara(chara_no) : nullptr;
        return (entry ? entry->strName : std::string()) +
               platform::Utf8ToSjis("のパスワード化が終了しました。passwdフォルダにある\"ikuseipasswd.dat\""
                                    "を専用ロビーの雀士育成データＢＢＳにアップロードしてください。<HR>");
    }
    if (kind == kKindReplay)
        return platform::Utf8ToSjis("リプレイデータのパスワード化が終了しました。passwdフォルダにある\"replaydata.dat\""
                                    "を専用ロビーのリプレイデータＢＢＳにアップロードしてください。<HR>");
    return std::string();
}

void CScenePassInfo::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    koumoku_ = OpenSet(kSetKoumoku, true);
    bg_ = OpenSet(kSetBg, false);
    save_ = OpenSet(kSetSave, true);
    const int32_t* w = GetSceneParam();
    kind_ = w ? w[0] : 0;
    chara_ = w ? w[1] : -1;
    // Only -1 in word 2 means failure; without parameter words the scene assumes kind 0, no
    // character and success.
    failed_ = w && w[2] == -1;
    text_ = BuildText(app ? app->GetCharaManager().Get() : nullptr, kind_, chara_, failed_);
    draw_ = std::make_unique<CTextDrawDIB32A>();
    // Punctuation, repeat marks and closing brackets, which Japanese typesetting keeps from
    // starting a line; set before the text is laid out.
    draw_->SetProhibitString(platform::Utf8ToSjis("、。，．・？！ゝゞヽヾ々ー）」』】〕"));
    draw_->page_start.width = kTextWidth;
    draw_->page_start.SetFontSize(kTextSize);
    draw_->page_start.SetText(text_.c_str());
    // An unknown kind yields no text, so nothing is rendered, and OnDraw skips the text as well.
    if (!text_.empty()) draw_->UpdateText(true);
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

int CScenePassInfo::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* p = bg_->GetPlane(0)) plane->BltOpaque(p, 0, 0);
    if (CDIB32* p = koumoku_->GetPlane(34)) plane->BltNatural(p, 8, 8);
    if (CDIB32* p = save_->GetPlane(0)) plane->BltNatural(p, 88, 168);
    if (app && app->GetCharaManager()) {
        // The face sits 8 pixels inside the picture drawn at (88, 168). A replay has no single
        // character, so a fixed face number stands in.
        if (kind_ == kKindChara) app->GetCharaManager()->DrawFace(plane, 96, 176, chara_, 0, 0, 0);
        else if (kind_ == kKindReplay) app->GetCharaManager()->DrawFace(plane, 96, 176, kReplayFace, 0, 0, 0);
    }
    if (!text_.empty() && draw_->GetPlane()) plane->BltNatural(draw_->GetPlane(), 224, 184);
    if (app && app->GetMouse()->IsPushLButton()) {
        // The press is cleared before returning so that the next scene does not take it as its own
        // click.
        app->GetMouse()->ResetButton();
        returned_ = true;
        ReturnScene();
    }
    return 0;
}
