/*
 * Runs in two phases over the same gauge display. Phase 0 turns the presenter's pages with left
 * presses; phase 1 shows a caption and waits for a press on a gauge side. Each OnDraw first lets
 * DrawGauges work out the pointed direction from the mouse, and the caption and the choice then
 * use that value. The choice is stored in the character's record just before the scene returns.
 */
#include "scenes/training/sidou_up.h"

#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/growth.h"
#include "game/scene_words.h"
#include "platform/charset.h"
#include "scenes/training/sidou_panel.h"

namespace {

// Indexed by direction. Entry 0 is the prompt, shown while the mouse points at no gauge side.
const char* const kCaptions[9] = {
    "ボーナスポイントをつけたい能力を選ぶ", "速さ重視へ", "得点重視へ", "リーチ少へ", "リーチ多へ",
    "鳴き低へ", "鳴き高へ", "危険察知低へ", "危険察知高へ",
};

const char* const kPageTexts[CSceneSidouUp::kPages] = {
    "麻雀知識ＭＡＸおめでとう～！がんばってくれたキミにプレゼントを与えよう。<HR>",
    "キミの好きなパラメータを少しだけ黄色いバーを増やしてあげるよ！<BR>さて、どのバーを増やして欲しい？<HR>",
};

}  // namespace

CSceneSidouUp::CSceneSidouUp() : skill_(new CCharaSkill) {}
CSceneSidouUp::~CSceneSidouUp() = default;

// Directions outside 0 to 8 fall back to the prompt: both -1 and 9 give entry 0.
const char* CSceneSidouUp::CaptionOf(int direction) { return kCaptions[direction >= 0 && direction <= 8 ? direction : 0]; }

void CSceneSidouUp::OnInit() {
    using namespace sidou_panel;
    CApp* app = GetApp();
    if (app) app->ResetInput();
    koumoku_ = sidou_panel::OpenSet(kSetKoumoku);
    common_ = sidou_panel::OpenSet(kSetCommon);
    status_set_ = sidou_panel::OpenSet(kSetStatus);
    kazu_ = sidou_panel::OpenSet(kSetKazu);
    save_ = sidou_panel::OpenSet(kSetSave);
    chara_ = GetSceneParam()[BONUS_PARAM_CHARA];
    chara_db_ = app ? app->GetCharaManager().Get() : nullptr;
    status_ = app ? app->GetCharaStatusManager().Get() : nullptr;
    sidou_panel::LoadChara(chara_db_, chara_, tati_, *skill_);
    _tagCharaStatus* s = status_ ? status_->GetStatus(chara_, 0) : nullptr;
    _tagGrowth none;
    // Without a record the gauges show the character's own values with blank growth and no bonus
    // direction.
    skill_->ApplyGrowth(s ? &s->growth : &none, s ? s->nBonusDirection : 0);
    phase_ = 0;
    page_ = 0;
    choosing_ = false;
    pointed_ = captioned_ = 0;
    // An empty remembered caption differs from any real one, so the first DrawCaption renders the
    // text.
    caption_shown_.clear();
    left_ = false;
    page_picture_ = LayOutPage(kPageTexts[0], page_text_);
    // Matches page_, so the first OnDraw uses the layout just made instead of repeating it.
    page_laid_out_ = 0;
}

void CSceneSidouUp::DrawGauges(CPlaneBase* plane, int mx, int my) {
    using namespace sidou_panel;
    DrawPanel(plane, *status_set_, *kazu_, chara_skill::Growth(*skill_).nKnowledge);
    const int band = BandWidth(*status_set_);
    int base[4];
    for (int i = 0; i < 4; ++i) base[i] = chara_skill::Base(*skill_, i + 1);
    // Updated in both phases, and it has to run before OnDraw reads pointed_ for the caption or
    // the press.
    pointed_ = growth::PointedDirection(mx, my, base, band);
    for (int i = 0; i < 4; ++i) {
        // lower and upper are copies for this frame. The preview changes what the bar shows and
        // leaves skill_ as it is, so moving the mouse away restores the old bar.
        int lower = chara_skill::LowerRoom(*skill_, i + 1), upper = chara_skill::UpperRoom(*skill_, i + 1);
        if (choosing_) growth::PreviewRoom(pointed_, i, base[i], lower, upper);
        DrawRow(plane, *status_set_, i, base[i], lower, upper);
        if (CDIB32* m = status_set_->GetPlane(21))
            plane->BltNatural(m, MarkerX(chara_skill::Ability(*skill_, i + 1), band), RowY(i) + 4);
    }
}

void CSceneSidouUp::DrawCaption(CPlaneBase* plane) {
    const std::string text = platform::Utf8ToSjis(CaptionOf(captioned_));
    // Text is rendered again only when the caption changes; otherwise the finished picture in
    // caption_ is reused.
    if (text != caption_shown_) {
        caption_shown_ = text;
        caption_.GetFont()->SetSize(20);
        caption_.GetFont()->SetText(text);
        caption_.UpdateTextAA();
    }
    if (CDIB32* bar = common_->GetPlane(45)) plane->BltNatural(bar, 0, 448);
    plane->BltNaturalPos(&caption_, 320, 464, 0, 256);
}

int CSceneSidouUp::OnDraw(CPlaneBase* plane) {
    if (left_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    // Without a mouse the position stays at -1, -1, outside the screen.
    int mx = -1, my = -1;
    if (mouse) mouse->GetXY(mx, my);
    // One press does one thing: the press that turns the last page is not also a choice.
    bool press = mouse && mouse->IsPushLButton();

    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* t = koumoku_->GetPlane(35)) plane->BltNatural(t, 8, 8);
    sidou_panel::DrawTati(plane, tati_);
    DrawGauges(plane, mx, my);

    if (phase_ == 0) {
        // A press turns the page after drawing, so the new text is laid out and shown on the next
        // call.
        if (page_ != page_laid_out_) {
            page_picture_ = sidou_panel::LayOutPage(kPageTexts[page_], page_text_);
            page_laid_out_ = page_;
        }
        sidou_panel::DrawPage(plane, *save_, chara_db_, kPresenterFaceSet, page_picture_.get());
        if (press) {
            press = false;
            // On the last page the increment reaches kPages. page_ goes back to 1, so it stays a
            // valid index, and the choice begins.
            if (++page_ >= kPages) {
                page_ = kPages - 1;
                phase_ = 1;
                // The gauges of this call are already drawn, so the preview starts on the next
                // one, while the caption appears at once.
                choosing_ = true;
            }
        }
    }
    captioned_ = pointed_;
    if (phase_ == 1) DrawCaption(plane);
    // A press that points at no gauge side is ignored and the scene goes on waiting.
    if (phase_ == 1 && press && pointed_ > 0) {
        _tagCharaStatus* s = status_ ? status_->GetStatus(chara_, 0) : nullptr;
        // Just the direction is stored. With no record the scene returns without keeping the
        // choice.
        if (s) s->nBonusDirection = pointed_;
        left_ = true;
        ReturnScene();
    }
    return 0;
}
