/*
 * Shows the recollections of one group as a carousel of picture buttons and starts the talk scene
 * for the one clicked. Static tables turn a group and slot into scenario numbers, while positions_
 * maps each slot to its place, so a turn changes the mapping and not the slots. OnInit has to
 * create the listeners and transiters before SetupSlots or Scroll use them. OnDraw then handles a
 * whole frame: it paints by position, steps the counters and records in moving_ whether a slot was
 * under way, and only afterwards looks at clicks, which depend on moving_. Once returned_ is set,
 * nothing more is drawn.
 */
#include "scenes/story/cg_mode2.h"

#include <algorithm>

#include "game/app.h"
#include "game/bg_changer.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"

namespace {

constexpr int kUpShadow = 30;
constexpr int kDownShadow = 34;
constexpr int kUpPicture = 27;
constexpr int kDownPicture = 31;

const char* const kHelpDefault = "\x81y\x8A\xD3\x8F\xDC\x82\xB7\x82\xE9\x8F\xEA\x96\xCA\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81z";  // 【鑑賞する場面を選択して下さい】

// Used length of each kSources row. Shorter rows are filled up with 0, which would pass a source
// >= 0 test, so the count is what keeps the filler out.
constexpr int kCounts[CGalleryFrame::kGroups] = {10, 10, 10, 7, 11, 11, 11, 11};
// The scenario that opens each slot. Numbers may repeat: slots 3, 4 and 5 of group 3 open together
// once 148 has been seen.
constexpr int kSources[CGalleryFrame::kGroups][CSceneCGMode2::kSlots] = {
    {3, 3, 3, 15, 17, 20, 22, 31, 41, 43},
    {2, 7, 50, 51, 55, 60, 68, 71, 75, 76},
    {12, 84, 87, 92, 94, 98, 99, 105, 112, 113},
    {119, 131, 147, 148, 148, 148, 150},
    {156, 173, 174, 177, 179, 182, 184, 189, 195, 5230, 196},
    {204, 206, 209, 212, 213, 215, 217, 220, 225, 229, 231},
    {239, 241, 243, 246, 248, 250, 252, 253, 259, 263, 265},
    {161, 278, 281, 283, 285, 286, 288, 294, 295, 298, 301},
};
// The first recollection scenario of each group; the others follow one by one.
constexpr int kFirstRecollection[CGalleryFrame::kGroups] = {5143, 5153, 5163, 5173, 5180, 5191, 5202, 5213};

// Row 0 is for groups of 11, row 1 for smaller ones. Positions 0-7 are 44 pixels apart (80 + 7 *
// 44 = 388); the later ones lie within the same column, except the last of row 1, which is at 640,
// 480.
constexpr int kPlaces[2][CSceneCGMode2::kSlots][2] = {
    {{248, 80}, {248, 124}, {248, 168}, {248, 212}, {248, 256}, {248, 300}, {248, 344}, {248, 388}, {248, 376}, {248, 336}, {248, 88}},
    {{248, 80}, {248, 124}, {248, 168}, {248, 212}, {248, 256}, {248, 300}, {248, 344}, {248, 388}, {248, 376}, {248, 88}, {640, 480}},
};
// Entries are positions, not slots, and later ones are painted over earlier ones. Both orders
// begin with positions 8-10, so these end up beneath the visible eight.
constexpr int kDrawOrders[2][CSceneCGMode2::kSlots] = {{8, 9, 10, 7, 6, 5, 4, 3, 2, 1, 0}, {10, 9, 8, 7, 6, 5, 2, 3, 4, 0, 1}};

bool AtEnd(const CLinearCounter& c) { return c.current == c.end; }

// Start and end are equal in x and y, so the slot stays at its place and only the fade has a way
// to go.
void Hold(CPlaneTransiter* t, int x, int y, int fade_from, int fade_to, int steps) {
    t->GetCounterX()->Set(x, x, steps);
    t->GetCounterY()->Set(y, y, steps);
    t->GetCounterFade()->Set(fade_from, fade_to, steps);
}

}  // namespace

CSceneCGMode2::CSceneCGMode2() = default;
CSceneCGMode2::~CSceneCGMode2() = default;

// The 0 for a bad group also protects GetEntry: with a count of 0 no slot number passes its range
// test, so the tables are not indexed.
int CSceneCGMode2::GetSlotCount(int g) { return g >= 0 && g < CGalleryFrame::kGroups ? kCounts[g] : 0; }

// Recollections are numbered in one run per group, so the slot is simply added. Group 3, slot 2
// gives 5173 + 2 = 5175 with source 147.
CSceneCGMode2::Entry CSceneCGMode2::GetEntry(int g, int s) {
    if (s < 0 || s >= GetSlotCount(g)) return {-1, -1};
    return {kFirstRecollection[g] + s, kSources[g][s]};
}

// Any n other than 11 selects row 1, including the 0 that OnInit passes before a group is known. A
// position outside 0-10 gives 640, 480.
void CSceneCGMode2::GetPositionXY(int n, int p, int& x, int& y) {
    const int row = n == kSlots ? 0 : 1;
    x = p >= 0 && p < kSlots ? kPlaces[row][p][0] : 640;
    y = p >= 0 && p < kSlots ? kPlaces[row][p][1] : 480;
}

bool CSceneCGMode2::IsScenarioSeen(int n) const {
    CApp* app = GetApp();
    return app && app->GetSystemFlag()->IsScenarioSeen(n);
}

// Looks at the shown group, so the answer for the same slot changes with the row selected. The
// sign test stops the -1 of a slot past the count from being looked up as a scenario.
bool CSceneCGMode2::IsAvailable(int s) const {
    const Entry e = GetEntry(frame_.shown_group, s);
    return e.source >= 0 && IsScenarioSeen(e.source);
}

// The parameter words are filled in before the call, since they are how the talk scene is told
// what to play. Word 5 is left as it was.
void CSceneCGMode2::StartRecollection(int n, int word1, int word4) {
    if (int32_t* w = GetSceneParam()) {
        w[0] = n;
        w[1] = word1;
        w[2] = 0;
        w[3] = 0;
        w[4] = word4;
        w[6] = 0;
    }
    if (GetSceneControl()) GetSceneControl()->CallSceneFast(SCENE_TALK);
    if (CApp* app = GetApp()) app->GetSystemFlag()->SetScenarioSeen(n);
}

void CSceneCGMode2::OnInit() {
    CApp* app = GetApp();
    const smart_ptr<CMouseEx> mouse = frame_.Open(app, &pictures_, kPictureList, 38);
    // Passed with false so that the pointer does not own pictures_, which is a member of this
    // scene.
    smart_ptr<CPlaneLoaderBasePre> set(&pictures_, false);
    for (int s = 0; s < kSlots; ++s) {
        slot_listeners_[s] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        slot_listeners_[s]->SetPlaneLoader(set, kUnavailable);
        slot_listeners_[s]->SetType(CGUINormalButtonListener::kTransiter);
        slot_listeners_[s]->SetImageOffset(1);
        transiters_[s] = smart_ptr<CPlaneTransiter>(new CPlaneTransiter);
        int x = 0, y = 0;
        GetPositionXY(0, s, x, y);
        Hold(transiters_[s].Get(), x, y, 0, 255, 30);
        slot_listeners_[s]->SetPlaneTransiter(transiters_[s]);
        slots_[s].SetMouse(mouse);
        // The button gets a non-owning pointer too; slot_listeners_ stays the owner and is also
        // what OnDraw asks for clicks.
        slots_[s].SetListener(smart_ptr<CGUIButtonEventListener>(slot_listeners_[s].Get(), false));
    }
    CGUIButton* scroll[2] = {&up_, &down_};
    smart_ptr<CGUINormalButtonListener>* scroll_listeners[2] = {&up_listener_, &down_listener_};
    for (int k = 0; k < 2; ++k) {
        *scroll_listeners[k] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        (*scroll_listeners[k])->SetPlaneLoader(set, k ? kDownPicture : kUpPicture);
        (*scroll_listeners[k])->SetType(CGUINormalButtonListener::kNormal);
        scroll[k]->SetMouse(mouse);
        scroll[k]->SetXY(k ? 584 : 536, 16);
        scroll[k]->SetListener(smart_ptr<CGUIButtonEventListener>(scroll_listeners[k]->Get(), false));
    }

    int32_t* words = GetSceneParam();
    const int group = words ? words[0] : -1;
    // Without a valid group in word 0 the scene opens in mode 0: tabs and background only, no
    // carousel until a tab is clicked.
    if (group < 0 || group >= CGalleryFrame::kGroups) {
        frame_.first_group = 0;
        mode_ = 0;
    } else {
        mode_ = 1;
        // Set ahead of SelectScenario, which works out the row button and the carousel from it.
        // Groups 0-3 belong to tab 0, 4-7 to tab 1.
        frame_.shown_group = group;
        SelectScenario(nullptr, group > 3 ? 1 : 0);
    }
    chosen_ = -1;
    draw_order_ = 0;
    CGalleryFrame::StartSound(app);
}

void CSceneCGMode2::OnReturn(int) {
    CApp* app = GetApp();
    if (!app) return;
    app->GetBGMLoader()->PlayLoop(CGalleryFrame::kMusic);
    if (CBGChanger* bg = app->GetBGChanger()) {
        // The list must not be empty here, as the random number is drawn from its size and used as
        // an index.
        if (!bg->group_list.empty()) bg->group = bg->group_list[bg->rand.Get(uint32_t(bg->group_list.size()))];
        bg->index = int(bg->rand.Get(6));
    }
    app->GetSystemFlag()->skip = 0;
}

void CSceneCGMode2::SetupSlots(int g) {
    count_ = GetSlotCount(g);
    for (int s = 0; s < kSlots; ++s) {
        // Back to the unturned state, where slot s stands at position s.
        positions_[s] = s;
        const Entry e = GetEntry(g, s);
        const bool available = e.source >= 0 && IsScenarioSeen(e.source);
        // Each slot has three pictures and each group room for 11 slots, hence 33 a group. Group
        // 2, slot 4 starts at 39 + 66 + 12 = 117 and uses 117-119.
        const int base = available ? kFirstThumbnail + 33 * g + 3 * s : kUnavailable;
        CGUINormalButtonListener* l = slot_listeners_[s].Get();
        l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(), base);
        int x = 0, y = 0;
        GetPositionXY(count_, s, x, y);
        // The fade ends at 256, one above what a colour channel holds; OnDraw clamps it before
        // use.
        Hold(transiters_[s].Get(), x, y, 0, 256, kScrollSteps);
        l->SetType(CGUINormalButtonListener::kTransiter);
        l->SetImageOffset(1);
        slots_[s].SetOffset(0, 0);
        for (int k = 0; k < 3; ++k) pictures_.Load(base + k, -1);
    }
}

// Every slot takes over the position of the slot d further on. From the unturned state, d = +1
// puts slot 0 at position 1 and the last slot at position 0.
void CSceneCGMode2::Scroll(int d) {
    const int n = count_;
    if (n <= 0) return;
    // The remainder of a negative number is negative in C++, so n is added first: d = -1 with n =
    // 10 gives -1, then 9.
    const int k = ((d % n) + n) % n;
    // The new positions are collected in a copy, because writing in place would overwrite values
    // still to be read.
    int rotated[kSlots];
    for (int s = 0; s < n; ++s) rotated[s] = positions_[(s + k) % n];
    for (int s = 0; s < n; ++s) positions_[s] = rotated[s];
    for (int s = 0; s < kSlots; ++s) {
        CPlaneTransiter* t = transiters_[s].Get();
        int x = 0, y = 0;
        slots_[s].GetXY(&x, &y);
        int tx = 0, ty = 0;
        GetPositionXY(n, positions_[s], tx, ty);
        // Image offset 2 marks a pressed button, which is drawn 8 pixels down and right, so its
        // target is shifted alike.
        if (slot_listeners_[s]->GetImageOffset() == 2) {
            tx += 8;
            ty += 8;
        }
        t->GetCounterX()->Set(x, tx, kScrollSteps);
        t->GetCounterY()->Set(y, ty, kScrollSteps);
        t->GetCounterFade()->Set(255, 255, kScrollSteps);
    }
    draw_order_ = d < 0 ? 0 : 1;
}

void CSceneCGMode2::SelectScenario(CPlaneBase* plane, int t) {
    frame_.SelectTab(t);
    // Each group has two row buttons, and the odd one is the recollection row. With first_group 4
    // and shown_group 5 this is row 3.
    SelectRow(nullptr, 2 * (frame_.shown_group - frame_.first_group) + 1);
    SetupSlots(frame_.shown_group);
    frame_.SettleTabs(GetApp(), plane, 10);
}

void CSceneCGMode2::SelectRow(CPlaneBase* plane, int i) {
    frame_.SelectRow(i, plane);
    chosen_ = -1;
}

std::string CSceneCGMode2::GetHelpText() {
    return frame_.GetHelpText(GetApp(), mode_ == 1, kHelpDefault);
}

void CSceneCGMode2::DrawHelpLine(CPlaneBase* plane) { frame_.DrawHelpLine(plane, GetHelpText()); }

bool CSceneCGMode2::Reached(int s) {
    CPlaneTransiter* t = transiters_[s].Get();
    return AtEnd(*t->GetCounterX()) && AtEnd(*t->GetCounterY()) && AtEnd(*t->GetCounterFade());
}

int CSceneCGMode2::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    // Leaving is only noted here. The rest of the frame is still painted, and the returned_ test
    // after the help line keeps clicks from being handled.
    if (frame_.DrawBackground(this, app, plane, mouse && mouse->IsPushRButton(), mode_ == 1)) returned_ = true;
    moving_ = false;
    if (mode_ == 1) {
        CDIB32* shadow = pictures_.GetPlane(kUnavailable);
        for (int p : kDrawOrders[draw_order_]) {
            if (p >= count_) continue;
            // Looks up which slot holds position p, as the painting order goes by position while
            // buttons and transiters are kept by slot.
            int s = -1;
            for (int k = 0; k < count_; ++k)
                if (positions_[k] == p) s = k;
            if (s < 0) continue;
            int x = 0, y = 0;
            slots_[s].GetXY(&x, &y);
            // A pressed button has itself been offset by 8 each way, so the shift of its shadow
            // drops from 8 to 0.
            const int shift = slot_listeners_[s]->GetImageOffset() == 2 ? 0 : 8;
            if (Reached(s)) {
                if (shadow) plane->BltKeyed(shadow, x + shift, y + shift);
                slots_[s].OnDraw(plane);
            } else {
                // Without the clamp a fade of 256 would make 255 - f wrap around. Multiplying by
                // 0x010101 copies the value into three channels: 128 becomes 0x808080.
                const uint32_t f = uint32_t(std::clamp(transiters_[s]->GetCounterFade()->Get(), 0, 255));
                if (shadow) plane->BltRateKeyed(shadow, x + shift, y + shift, (255 - f) * 0x010101u, f * 0x010101u);
                slots_[s].OnDraw(plane);
                transiters_[s]->StepForward();
                moving_ = true;
            }
        }
        if (CDIB32* p = pictures_.GetPlane(kUpShadow)) plane->BltKeyed(p, 544, 24);
        if (CDIB32* p = pictures_.GetPlane(kDownShadow)) plane->BltKeyed(p, 592, 24);
        up_.OnDraw(plane);
        down_.OnDraw(plane);
    }
    DrawHelpLine(plane);
    // A tab click rebuilds the carousel, so the frame ends here and the same click is not tried on
    // the new slots.
    if (returned_ || frame_.TakeTabClick(app, [&](int tab) {
            SelectScenario(plane, tab);
            mode_ = 1;
        })) return 0;
    if (mode_ == 1) {
        // Groups that fit into the eight visible places do not turn; group 3 with its 7 slots is
        // one. While a slot is under way the scroll buttons are not asked.
        if (count_ > kVisible && !moving_) {
            if (up_listener_->IsLClick()) Scroll(-1);
            else if (down_listener_->IsLClick()) Scroll(+1);
            up_.SetOffset(up_.IsPushed() && up_.IsHover() ? 8 : 0, up_.IsPushed() && up_.IsHover() ? 8 : 0);
            down_.SetOffset(down_.IsPushed() && down_.IsHover() ? 8 : 0, down_.IsPushed() && down_.IsHover() ? 8 : 0);
        }
        if (!moving_) {
            for (int s = 0; s < count_; ++s) {
                if (!IsAvailable(s)) continue;
                CGUINormalButtonListener* l = slot_listeners_[s].Get();
                CGUIButton& b = slots_[s];
                int x = 0, y = 0;
                GetPositionXY(count_, positions_[s], x, y);
                Hold(transiters_[s].Get(), x, y, 255, 255, 1);
                // Slots at positions 8-10 lie beneath others and must not take clicks meant for
                // those.
                if (positions_[s] < kVisible && l->IsLClick()) {
                    chosen_ = s;
                    // Put back to the idle look before leaving, so that the button is not still
                    // drawn pressed on return.
                    l->SetImageOffset(1);
                    b.SetOffset(0, 0);
                    StartRecollection(GetEntry(frame_.shown_group, s).recollection, 0, 0);
                    return 0;
                }
                const bool visible = positions_[s] < kVisible;
                const bool pressed = visible && b.IsHover() && b.IsPushed();
                // The three pictures of a slot are 0 for hover, 1 for idle and 2 for pressed.
                // Locked slots were skipped above and keep 1.
                l->SetImageOffset(pressed ? 2 : visible && b.IsHover() ? 0 : 1);
                b.SetOffset(pressed ? 8 : 0, pressed ? 8 : 0);
            }
        }
        const int row = frame_.TakeRowClick(this, app, plane, true, SCENE_CGMODE);
        if (row != CGalleryFrame::kNoRow) chosen_ = -1;
        if (row == CGalleryFrame::kRowAway) {
            returned_ = true;
            return 0;
        }
        // The row may have changed the shown group, so the carousel is built anew and any turn is
        // lost.
        if (row == CGalleryFrame::kRowHere) SetupSlots(frame_.shown_group);
    }
    if (app) app->GetSystemSELoader()->UpdateRequests();
    return 0;
}
