/*
 * Draws the event-picture gallery and supplies the frame of tabs, group rows and help line that it
 * shares with the recollection gallery. CGalleryFrame holds which story and group are shown;
 * CSceneCGMode fills its grid from that group. The scene moves between three modes: 0 shows the
 * tabs alone, 1 adds rows and grid, and 2 is the full-screen view. Each frame is drawn first and
 * its clicks are read afterwards, in the order tabs, slots, rows. MakeCGList refills the one list_
 * on each call, so the view depends on OnDraw returning right after the clicked slot has filled
 * it.
 */
#include "scenes/story/cg_mode.h"

#include "game/app.h"
#include "game/bg_changer.h"
#include "game/scene_ids.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"

namespace {

constexpr int kClickSound = 10;
constexpr int kLeaveEffect = 54;

// Split where a hex digit such as B follows an escape, which would otherwise read it as part of
// its number.
const char* const kHelpTab = "\x8A\xD3\x8F\xDC\x83V\x83i\x83\x8A\x83I\x82\xF0\x90\xD8\x82\xE8\x91\xD6\x82\xA6\x82\xE9\x81""B";  // 鑑賞シナリオを切り替える。
const char* const kHelpCGRow = "\x83""C\x83x\x83\x93\x83g\x82""b\x82""f\x82\xF0\x8A\xD3\x8F\xDC\x82\xC5\x82\xAB\x82\xE9\x81""B";  // イベントＣＧを鑑賞できる。
const char* const kHelpRecollectionRow = "\x83""C\x83x\x83\x93\x83g\x82\xF0\x89\xF1\x91z\x8A\xD3\x8F\xDC\x82\xC5\x82\xAB\x82\xE9\x81""B";  // イベントを回想鑑賞できる。
const char* const kHelpDefault = "\x81y\x8A\xD3\x8F\xDC\x82\xB7\x82\xE9\x8D\x80\x96\xDA\x82\xF0\x91I\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81z";  // 【鑑賞する項目を選択して下さい】

// The slot table: the pictures of slot s of group g in showing order.
std::vector<std::vector<int>> MakeTable(int g) {
    // A slot with several pictures is stepped through in the order written here. Pictures 149, 155
    // and 167 are in no slot, so this gallery does not show them.
    std::vector<std::vector<int>> t;
    switch (g) {
    case 0:
        for (int s = 0; s <= 10; ++s) t.push_back({50 + s});
        break;
    case 1:
        // The first two pictures are swapped: slot 0 shows 62 and slot 1 shows 61. From slot 2 on
        // the numbers run in order again, from 63 to 72.
        t = {{62}, {61}};
        for (int s = 2; s <= 11; ++s) t.push_back({61 + s});
        break;
    case 2:
        for (int s = 0; s <= 11; ++s) t.push_back({73 + s});
        break;
    case 3:
        for (int s = 0; s <= 11; ++s) t.push_back({85 + s});
        break;
    case 4:
        t = {{97}, {98}, {99, 100, 101}, {102, 103}, {104, 105, 106}, {107, 108, 109}, {110}, {111}, {112}, {113}, {114, 115}, {116}};
        break;
    case 5:
        t = {{117}, {118}, {119, 120}, {121, 122}, {123, 124, 125, 126}, {127, 128}, {129, 130}, {131}, {132, 133, 134}, {135, 136}, {137}};
        break;
    case 6:
        t = {{138, 139}, {140, 141}, {142, 143}, {144, 145, 146}, {147, 148}, {150, 151}, {152}, {153, 154}, {156, 157}, {158, 159}, {160}};
        break;
    case 7:
        t = {{161}, {162}, {163, 164}, {165, 166}, {168, 169}, {170, 171, 172}, {173, 174, 175}, {176, 177}, {178, 179}, {180, 181}, {182}};
        break;
    default: break;
    }
    // Groups 0, 5, 6 and 7 define 11 slots. Padding with an empty entry keeps every index below
    // kSlots valid, and an empty entry is what marks a slot as absent.
    t.resize(CSceneCGMode::kSlots);
    return t;
}

void SetLook(CGUINormalButtonListener* l, int type, int offset) {
    l->SetType(type);
    l->SetImageOffset(offset);
}

}  // namespace

// ---- shared parts ----

void PlayGalleryClick(CApp* app) {
    if (!app) return;
    CSELoader* se = app->GetSystemSELoader();
    // A click during the sound adds no second request, so fast clicking does not restart it.
    if (!se->IsPlaying(kClickSound)) se->RequestPlay(kClickSound);
    se->FlushRequests();
}

void BeginGalleryLeave(CApp* app, CPlaneBase* plane) {
    if (!app) return;
    // Callers run this before they draw the new frame, while the plane still holds the previous
    // one; the copy is taken before the transition starts.
    app->GetTransiter()->BackupScreen(plane, 1);
    app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
}

smart_ptr<CMouseEx> CGalleryFrame::Open(CApp* app, CPlaneLoader* pictures, const char* list, int last) {
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    pictures->Set(list);
    pictures->SetColorKey(0, 255, 0);
    // last is included. Pictures with higher numbers are left to the caller, as SetupSlots does
    // for the thumbnails.
    for (int i = 0; i <= last; ++i) pictures->Load(i, -1);
    const smart_ptr<CMouseEx> mouse = app ? app->GetMouseShared() : smart_ptr<CMouseEx>();
    Create(pictures, mouse);
    return mouse;
}

void CGalleryFrame::StartSound(CApp* app) {
    if (!app) return;
    app->GetBGMLoader()->PlayLoop(kMusic);
    app->GetSystemSELoader()->Load(kClickSound, -1);
}

void CGalleryFrame::Create(CPlaneLoader* pictures, const smart_ptr<CMouseEx>& mouse) {
    // A borrowed pointer that later draws go through, so the loader has to outlive the frame. The
    // scene declares its loader before the frame, which makes it the later of the two to be
    // destroyed.
    pictures_ = pictures;
    smart_ptr<CPlaneLoaderBasePre> set(pictures, false);
    for (int t = 0; t < kTabs; ++t) {
        tab_listeners[t] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        tab_listeners[t]->SetPlaneLoader(set, 3 + 2 * t);
        tab_listeners[t]->SetType(CGUINormalButtonListener::kNormal);
        tabs[t].SetMouse(mouse);
        tabs[t].SetXY(264 + 136 * t, 16);
        tabs[t].SetListener(smart_ptr<CGUIButtonEventListener>(tab_listeners[t].Get(), false));
    }
    for (int i = 0; i < kRowButtons; ++i) {
        row_listeners[i] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        row_listeners[i]->SetPlaneLoader(set, i % 2 ? 9 : 7);
        // Rows stay hidden until the first SelectRow gives them a visible type.
        row_listeners[i]->SetType(CGUINormalButtonListener::kHidden);
        rows[i].SetMouse(mouse);
        // Two buttons per row, the even one for pictures and the odd one for recollection. Button
        // 5 lands at x 176 and y 152 + 72 * 2 = 296.
        rows[i].SetXY(i % 2 ? 176 : 128, 152 + 72 * (i / 2));
        rows[i].SetListener(smart_ptr<CGUIButtonEventListener>(row_listeners[i].Get(), false));
    }
}

void CGalleryFrame::SelectTab(int t) {
    for (int k = 0; k < kTabs; ++k)
        SetLook(tab_listeners[k].Get(), k == t ? CGUINormalButtonListener::kTransiter : CGUINormalButtonListener::kNormal, k == t ? 1 : 0);
    shown_scenario = t;
    first_group = t == 1 ? 4 : 0;
    // Keeps the group when it belongs to the chosen story. With tab 1, group 5 stays and group 2
    // becomes 4. The row buttons are not updated here, so SelectRow has to follow.
    if (shown_group < first_group || shown_group >= first_group + 4) shown_group = first_group;
}

int CGalleryFrame::SelectRow(int i, CPlaneBase* plane) {
    // The second modulo brings negative numbers into range: -1 becomes 7. With first_group 4,
    // button 5 then selects group 4 + 5 / 2 = 6.
    i = ((i % kRowButtons) + kRowButtons) % kRowButtons;
    shown_group = first_group + i / 2;
    for (int k = 0; k < kRowButtons; ++k)
        SetLook(row_listeners[k].Get(), k == i ? CGUINormalButtonListener::kTransiter : CGUINormalButtonListener::kNormal, k == i ? 1 : 0);
    // The rows were already drawn in this frame when the click was read; drawing them again shows
    // the new selection without a frame's delay.
    if (plane)
        for (CGUIButton& b : rows) b.OnDraw(plane);
    return shown_group;
}

void CGalleryFrame::SettleTabs(CApp* app, CPlaneBase* plane, int guard) {
    if (app) {
        app->ResetInput();
        app->GetMouse()->SetGuardTime(guard);
    }
    if (plane)
        for (CGUIButton& b : tabs) b.OnDraw(plane);
}

void CGalleryFrame::Draw(CPlaneBase* plane, bool with_rows) {
    if (CDIB32* caption = pictures_ ? pictures_->GetPlane(1) : nullptr) plane->BltKeyed(caption, 8, 8);
    for (CGUIButton& t : tabs) t.OnDraw(plane);
    if (!with_rows) return;
    for (int r = 0; r < 4; ++r) {
        const int k = first_group + r;
        // Each group has two label pictures, from 11 and 12 for group 0 to 25 and 26 for group 7.
        // The row position depends on r and the picture on the group number.
        if (CDIB32* a = pictures_->GetPlane(11 + 2 * k)) plane->BltKeyed(a, 32, 120 + 72 * r);
        if (CDIB32* b = pictures_->GetPlane(12 + 2 * k)) plane->BltKeyed(b, 128, 120 + 72 * r);
    }
    for (CGUIButton& b : rows) b.OnDraw(plane);
}

int CGalleryFrame::ClickedTab() {
    for (int t = 0; t < kTabs; ++t)
        if (tab_listeners[t]->IsLClick()) return t;
    return -1;
}

int CGalleryFrame::ClickedRow() {
    for (int i = 0; i < kRowButtons; ++i)
        if (row_listeners[i]->IsLClick()) return i;
    return -1;
}

int CGalleryFrame::TakeRowClick(CScene* scene, CApp* app, CPlaneBase* plane, bool recollection, int other_scene) {
    const int row = ClickedRow();
    if (row < 0) return kNoRow;
    PlayGalleryClick(app);
    // Comes before the jump because JumpWithGroup passes on the shown_group set here.
    SelectRow(row, plane);
    // Odd buttons belong to the recollection gallery. For the picture gallery button 4 is kRowHere
    // and button 5 is kRowAway.
    if ((row % 2 == 1) == recollection) return kRowHere;
    JumpWithGroup(scene, other_scene);
    return kRowAway;
}

bool CGalleryFrame::DrawBackground(CScene* scene, CApp* app, CPlaneBase* plane, bool leave, bool with_rows) {
    if (leave) {
        // Placed ahead of the background so that the transition copies the last finished frame.
        // Drawing then goes on as usual, giving the leaving frame its full content.
        BeginGalleryLeave(app, plane);
        scene->ReturnScene();
    }
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    Draw(plane, with_rows);
    return leave;
}

void CGalleryFrame::JumpWithGroup(CScene* scene, int scene_no) {
    // The word is written before the jump so that the gallery entered finds the group there.
    // Without parameter words the jump still happens, but no group is passed.
    if (int32_t* words = scene->GetSceneParam()) words[0] = shown_group;
    if (scene->GetSceneControl()) scene->GetSceneControl()->JumpScene(scene_no);
}

int CGalleryFrame::Hovered(CMouseEx* mouse) {
    if (!mouse) return -1;
    int mx = 0, my = 0;
    mouse->GetXY(mx, my);
    // Mouse coordinates are made relative to the button, and a listener of type 0 is passed over.
    // The result does not say whether the rows are on screen; GetHelpText decides that with
    // rows_shown.
    auto under = [&](CGUIButton& b, CGUINormalButtonListener* l) {
        int x = 0, y = 0;
        b.GetXY(&x, &y);
        return l->GetType() != 0 && l->IsButton(mx - x, my - y);
    };
    for (int t = 0; t < kTabs; ++t)
        if (under(tabs[t], tab_listeners[t].Get())) return 0;
    for (int i = 0; i < kRowButtons; ++i)
        if (under(rows[i], row_listeners[i].Get())) return i % 2 ? 2 : 1;
    return -1;
}

// fallback must not be null, since a std::string is built from it.
std::string CGalleryFrame::GetHelpText(CApp* app, bool rows_shown, const char* fallback) {
    switch (Hovered(app ? app->GetMouse() : nullptr)) {
    case 0: return kHelpTab;
    case 1: return rows_shown ? kHelpCGRow : fallback;
    case 2: return rows_shown ? kHelpRecollectionRow : fallback;
    default: return fallback;
    }
}

void CGalleryFrame::DrawHelpLine(CPlaneBase* plane, const std::string& text) {
    // The text is rendered again when it differs from the last one; otherwise help_ still holds
    // the image.
    if (text != help_text) {
        help_text = text;
        help_.GetFont()->SetSize(kHelpSize);
        help_.GetFont()->SetText(text);
        help_.UpdateTextAA();
    }
    if (text.empty()) return;
    if (CDIB32* bar = pictures_ ? pictures_->GetPlane(2) : nullptr) plane->BltKeyed(bar, 0, 448);
    plane->BltNaturalPos(&help_, 320, 464, 0, 256);
}

// ---- the event-picture gallery ----

CSceneCGMode::CSceneCGMode() = default;
CSceneCGMode::~CSceneCGMode() = default;

const std::vector<int>& CSceneCGMode::GetSlotCGs(int g, int s) {
    // Built once on the first call and kept for the rest of the program, so the references handed
    // out stay valid. There has to be one initialiser for each group, or the last ones would be
    // empty vectors that the index below overruns.
    static const std::vector<std::vector<int>> tables[CGalleryFrame::kGroups] = {
        MakeTable(0), MakeTable(1), MakeTable(2), MakeTable(3), MakeTable(4), MakeTable(5), MakeTable(6), MakeTable(7)};
    static const std::vector<int> none;
    if (g < 0 || g >= CGalleryFrame::kGroups || s < 0 || s >= kSlots) return none;
    return tables[g][size_t(s)];
}

bool CSceneCGMode::IsCGUnlocked(const CSystemFlag* sys, int n) { return sys && sys->IsPictureSeen(n); }

bool CSceneCGMode::IsCGUnlocked(int n) const {
    CApp* app = GetApp();
    return app && IsCGUnlocked(app->GetSystemFlag(), n);
}

// Overwrites list_ on each call. For group 4, slot 4 holds {104, 105, 106}; with 104 and 106 seen,
// the list becomes {104, 106} and the result is 2.
int CSceneCGMode::MakeCGList(int g, int s) {
    list_.clear();
    const std::vector<int>& all = GetSlotCGs(g, s);
    if (all.empty()) return 0;
    for (int n : all)
        if (IsCGUnlocked(n)) list_.push_back(n);
    return list_.empty() ? 1 : 2;
}

void CSceneCGMode::GetSlotXY(int s, int& x, int& y) {
    // Three columns and four rows, filled row by row: slot 7 is at x 264 + 120 = 384 and y 72 +
    // 192 = 264.
    x = 264 + 120 * (s % 3);
    y = 72 + 96 * (s / 3);
}

int CSceneCGMode::GetViewedCG() const { return mode_ == 2 && cursor_ < list_.size() ? list_[cursor_] : -1; }

void CSceneCGMode::OnInit() {
    CApp* app = GetApp();
    // Picture 30 is the last one before the thumbnails, which SetupSlots loads for the group it
    // shows.
    const smart_ptr<CMouseEx> mouse = frame_.Open(app, &pictures_, kPictureList, 30);
    cgs_.Set(kCGList);
    cgs_.SetColorKey(0, 255, 0);
    if (app) app->ResetInput();
    smart_ptr<CPlaneLoaderBasePre> set(&pictures_, false);
    for (int s = 0; s < kSlots; ++s) {
        slot_listeners_[s] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        slot_listeners_[s]->SetPlaneLoader(set, kFirstThumbnail + 3 * s);
        SetLook(slot_listeners_[s].Get(), CGUINormalButtonListener::kTransiter, 1);
        int x = 0, y = 0;
        GetSlotXY(s, x, y);
        slots_[s].SetMouse(mouse);
        slots_[s].SetXY(x, y);
        slots_[s].SetListener(smart_ptr<CGUIButtonEventListener>(slot_listeners_[s].Get(), false));
    }

    int32_t* words = GetSceneParam();
    const int group = words ? words[0] : -1;
    chosen_ = -1;
    if (group < 0 || group >= CGalleryFrame::kGroups) {
        frame_.first_group = 0;
        // With -1 either tab counts as a new choice, because TakeTabClick ignores a click on the
        // tab already shown.
        frame_.shown_scenario = -1;
        mode_ = 0;
    } else {
        // Set before SelectScenario, which keeps this group because the tab is chosen to match it:
        // 0 to 3 give tab 0, 4 to 7 tab 1.
        frame_.shown_group = group;
        mode_ = 1;
        SelectScenario(nullptr, group > 3 ? 1 : 0);
    }
    // The group is used up once read, so a later entry starts with the tabs alone unless a group
    // is written again.
    if (words) words[0] = -1;
    CGalleryFrame::StartSound(app);
}

void CSceneCGMode::SelectScenario(CPlaneBase* plane, int t) {
    // SelectTab comes first because it may move shown_group into the new story, and the two calls
    // after it depend on that group. Group 6 with first_group 4 selects button 4, the picture
    // button of the third row.
    frame_.SelectTab(t);
    SetupSlots(frame_.shown_group);
    SelectRow(nullptr, 2 * (frame_.shown_group - frame_.first_group));
    frame_.SettleTabs(GetApp(), plane, 1);
}

void CSceneCGMode::SelectRow(CPlaneBase* plane, int i) { frame_.SelectRow(i, plane); }

void CSceneCGMode::SetupSlots(int g) {
    chosen_ = -1;
    for (int s = 0; s < kSlots; ++s) {
        CGUINormalButtonListener* l = slot_listeners_[s].Get();
        const int kind = MakeCGList(g, s);
        if (kind == 0) {
            l->SetType(CGUINormalButtonListener::kHidden);
            continue;
        }
        // Each slot has three pictures in a row, for image offsets 0 to 2. Group 1, slot 2 starts
        // at 31 + 3 * (12 + 2) = 73; slots with nothing seen share 28 to 30.
        const int base = kind == 1 ? kLockedThumbnail : kFirstThumbnail + 3 * (kSlots * g + s);
        l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(), base);
        SetLook(l, CGUINormalButtonListener::kTransiter, 1);
        for (int k = 0; k < 3; ++k) pictures_.Load(base + k, -1);
    }
    // The loop used list_ to classify the slots, and what the last one left there is not a picture
    // list to view.
    list_.clear();
}

std::string CSceneCGMode::GetHelpText() {
    return frame_.GetHelpText(GetApp(), mode_ == 1, kHelpDefault);
}

void CSceneCGMode::DrawHelpLine(CPlaneBase* plane) { frame_.DrawHelpLine(plane, GetHelpText()); }


int CSceneCGMode::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    const bool right = mouse && mouse->IsPushRButton();
    const bool left = mouse && mouse->IsPushLButton();

    if (mode_ == 2) {
        // A left click releases the current picture and steps on. Past the last entry cursor_
        // equals the list size, which ends the view below.
        if (left && cursor_ < list_.size()) {
            cgs_.Release(list_[cursor_]);
            ++cursor_;
        }
        if (cursor_ < list_.size() && !right) {
            if (CDIB32* cg = cgs_.GetPlane(list_[cursor_])) plane->BltKeyed(cg, 0, 0);
            return 0;
        }
        // After a right click the current picture is still held and is released here; after the
        // last left click there is nothing left to release.
        if (cursor_ < list_.size()) cgs_.Release(list_[cursor_]);
        PlayGalleryClick(app);
        mode_ = 1;
        if (app) {
            app->ResetInput();
            // Together with the reset, this keeps the click that closed the view from also acting
            // on the grid beneath it.
            app->GetMouse()->SetGuardTime(5);
        }
        return 0;
    }

    if (frame_.DrawBackground(this, app, plane, right, mode_ == 1)) returned_ = true;
    if (mode_ == 1) {
        CDIB32* frame = pictures_.GetPlane(27);
        for (int s = 0; s < kSlots; ++s) {
            if (slot_listeners_[s]->GetType() == CGUINormalButtonListener::kHidden) continue;
            int x = 0, y = 0;
            GetSlotXY(s, x, y);
            // The frame goes 8 pixels right of and below the slot, under the thumbnail. A pressed
            // thumbnail is shifted by the same 8 and so lands on the frame's position.
            if (frame) plane->BltKeyed(frame, x + 8, y + 8);
            slots_[s].OnDraw(plane);
        }
    }
    DrawHelpLine(plane);
    // A tab click ends the frame at once, because the slot clicks from this draw belong to the
    // group shown before.
    if (returned_ || frame_.TakeTabClick(app, [&](int tab) {
            SelectScenario(plane, tab);
            mode_ = 1;
        })) return 0;
    if (mode_ != 1) return 0;

    for (int s = 0; s < kSlots; ++s) {
        CGUINormalButtonListener* l = slot_listeners_[s].Get();
        if (l->GetType() == CGUINormalButtonListener::kHidden || GetSlotCGs(frame_.shown_group, s).empty()) continue;
        // Fills list_ with the seen pictures of this slot. If it was clicked, the return below
        // leaves the list in place for the view, before the next slot can overwrite it.
        const bool seen = MakeCGList(frame_.shown_group, s) == 2;
        CGUIButton& b = slots_[s];
        if (seen && l->IsLClick()) {
            PlayGalleryClick(app);
            cursor_ = 0;
            chosen_ = s;
            mode_ = 2;
            l->SetImageOffset(1);
            b.SetOffset(0, 0);
            if (app) {
                app->ResetInput();
                app->GetMouse()->SetGuardTime(1);
            }
            return 0;
        }
        const bool pressed = seen && b.IsHover() && b.IsPushed();
        // Offset 2 is pressed, 0 hovered and 1 idle. A slot with nothing seen stays at 1, which is
        // picture 29. Since the slots are already drawn, the choice shows on the next frame.
        l->SetImageOffset(pressed ? 2 : (seen && b.IsHover() ? 0 : 1));
        b.SetOffset(pressed ? 8 : 0, pressed ? 8 : 0);
    }
    list_.clear();

    switch (frame_.TakeRowClick(this, app, plane, false, SCENE_CGMODE2)) {
    // Stops further frames of this scene once the jump has been asked for.
    case CGalleryFrame::kRowAway: returned_ = true; return 0;
    case CGalleryFrame::kRowHere: SetupSlots(frame_.shown_group); break;
    default: break;
    }
    if (app) app->GetSystemSELoader()->UpdateRequests();
    return 0;
}
