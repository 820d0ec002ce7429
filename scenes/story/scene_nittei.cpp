/*
 * Shows a schedule as month blocks stacked down the screen, with two buttons that slide the list a
 * month back or on. OnInit takes the month and round from the scene parameters; each frame draws
 * the blocks from the page GetShownPage gives, advances a running slide and then polls the
 * buttons. PollButton changes page_ at once, while other_page_, direction_ and slide_ let the
 * drawing catch up. A right click leaves the scene.
 */
#include "scenes/story/scene_nittei.h"

#include <algorithm>

#include "frame/mouse.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/sound_effects.h"
#include "scenes/story/cg_mode.h"
#include "scenes/training/chara_pages.h"
#include "sound/se_loader.h"

using chara_pages::Blt;

namespace {

constexpr int kSetBg = 0, kSetCommon = 4, kSetKoumoku = 16, kSetNittei = 20;
constexpr int kCaption = 23;
constexpr int kX = 240;
// The buttons: "common" base picture, its shadow, position. Button 0 goes a month back.
constexpr struct { int base, shadow, x, y; } kButtons[2] = {{8, 11, 200, 128}, {12, 15, 200, 240}};
constexpr int kPressedShift = 8;
// Offsets from a button's base picture; its shadow follows the three looks (8 + 3 = 11, 12 + 3 =
// 15).
constexpr int kLookLit = 0, kLookNormal = 1, kLookPressed = 2;

constexpr CSceneNittei::MonthBlock kBlocks[CSceneNittei::kMonths] = {{2, 4, 0}, {2, 8, 2}, {2, 12, 4}, {4, 16, 6}};

}  // namespace

CSceneNittei::CSceneNittei() = default;
CSceneNittei::~CSceneNittei() = default;

const CSceneNittei::MonthBlock& CSceneNittei::Block(int b) { return kBlocks[b >= 0 && b < kMonths ? b : 0]; }

// Month 4 opens page 0 and month 5 page 1, as far as kLastPage allows.
int CSceneNittei::StartPage(int month) { return std::clamp(month - 4, 0, kLastPage); }

// Each item has two pictures, the second for the current round; rounds count from 1 and days from
// 0. For b = 1, i = 1, round = 4 the day is 2 + 1 = 3, which equals round - 1, so the result is 8
// + 2 + 1 = 11.
int CSceneNittei::ItemPicture(int b, int i, int round) {
    const MonthBlock& m = Block(b);
    return m.first_picture + 2 * i + (m.first_day + i == round - 1 ? 1 : 0);
}

void CSceneNittei::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    bg_ = chara_pages::OpenSet(kSetBg, false);
    koumoku_ = chara_pages::OpenSet(kSetKoumoku, true);
    nittei_ = chara_pages::OpenSet(kSetNittei, true);
    common_ = chara_pages::OpenSet(kSetCommon, true);
    input_locked_ = false;
    sliding_ = false;
    pressed_ = -1;
    returned_ = false;
    const int32_t* w = GetSceneParam();
    // Without parameters the round is 0, which marks no item, and the month falls back to 4.
    round_ = w ? w[NITTEI_PARAM_ROUND] : 0;
    smart_ptr<CPlaneLoaderBasePre> set(common_.Get(), false);
    for (int i = 0; i < 2; ++i) {
        listeners_[i] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        listeners_[i]->SetPlaneLoader(set, kButtons[i].base);
        listeners_[i]->SetImageOffset(kLookNormal);
        listeners_[i]->SetType(CGUINormalButtonListener::kTransiter2);
        if (app) buttons_[i].SetMouse(app->GetMouseShared());
        buttons_[i].SetXY(kButtons[i].x, kButtons[i].y);
        buttons_[i].SetListener(smart_ptr<CGUIButtonEventListener>(listeners_[i].Get(), false));
    }
    page_ = other_page_ = StartPage(w ? w[NITTEI_PARAM_MONTH] : 4);
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
}

void CSceneNittei::GetShownPage(int& page, int& offset) const {
    page = page_;
    offset = 0;
    if (!sliding_) return;
    page = other_page_;
    // Both directions draw from the earlier of the two pages. Going on, that is the old page,
    // moving up from offset 0; going back, it is the new page, which starts kSlideEnd - 1 pixels
    // above its place and comes down to it.
    offset = direction_ == 1 ? -slide_.Get() : slide_.Get() - (kSlideEnd - 1);
}

void CSceneNittei::PollButton(int i) {
    CGUINormalButtonListener* l = listeners_[i].Get();
    l->SetImageOffset(kLookNormal);
    buttons_[i].SetOffset(0, 0);
    if (buttons_[i].IsHover()) l->SetImageOffset(kLookLit);
    if (!l->IsLClick()) return;
    if (i == 1 && page_ < kLastPage) {
        other_page_ = page_;
        ++page_;
        direction_ = 1;
    } else if (i == 0 && page_ > 0) {
        other_page_ = --page_;
        direction_ = 0;
    } else {
        return;
    }
    if (CApp* app = GetApp()) app->GetSystemSELoader()->RequestPlay(se::kScroll);
    pressed_ = i;
    sliding_ = true;
    input_locked_ = true;
    slide_ = CRootCounter(0, kSlideEnd, kSlideStep);
    l->SetImageOffset(kLookPressed);
    buttons_[i].SetOffset(kPressedShift, kPressedShift);
}

int CSceneNittei::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    Blt(plane, koumoku_.Get(), kCaption, 8, 8);

    int shown = 0, offset = 0;
    GetShownPage(shown, offset);
    for (int k = 0; k <= 3 && shown + k < kMonths; ++k) {
        const int b = shown + k;
        Blt(plane, nittei_.Get(), b, kX, HeadingY(k) + offset);
        for (int i = 0; i < Block(b).items; ++i)
            Blt(plane, nittei_.Get(), ItemPicture(b, i, round_), kX, FirstItemY(k) + kItemPitch * i + offset);
    }
    // Advanced after the blocks are drawn, so the first frame of a slide shows the counter's start
    // value.
    if (sliding_) {
        slide_.Inc();
        if (slide_.IsEnd()) {
            sliding_ = false;
            input_locked_ = false;
            pressed_ = -1;
        }
    }
    for (int i = 0; i < 2; ++i) {
        Blt(plane, common_.Get(), kButtons[i].shadow, kButtons[i].x + kPressedShift, kButtons[i].y + kPressedShift);
        buttons_[i].OnDraw(plane);
        // Leaving the buttons unpolled during a slide keeps the pressed look and page_ as they
        // are; a click that turns the page with button 0 also bars button 1 in the same frame.
        if (!input_locked_) PollButton(i);
    }
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (mouse && mouse->IsPushRButton()) {
        BeginGalleryLeave(app, plane);
        ReturnScene();
        returned_ = true;
    }
    return 0;
}
