/*
 * Copies a chosen download file into a character variant or a replay slot. OnInit opens the
 * picture sets and reads the lists; each OnDraw then draws, polls the mouse and moves step_ from
 * file to place to import. DrawLists records the pick in chosen_, chosen_file_ and target_, and
 * Import uses it. in_use_ is rebuilt together with the row texts and decides whether a yes/no
 * scene is called before the import. That scene's answer arrives in the first scene parameter
 * word, and asked_ tells the next draw to read it. Changing tab or character drops the pick.
 */
#include "scenes/story/regist.h"

#include <algorithm>
#include <cstdio>

#include "frame/file.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/replay_data.h"
#include "game/scene_ids.h"
#include "graphics/geometry.h"
#include "platform/charset.h"
#include "sound/se_loader.h"

namespace {

// Config path indices for OpenSet. The picture numbers used while drawing count within one of
// these sets, so a number means nothing without its set.
constexpr int kSetBg = 0, kSetCommon = 4, kSetKoumoku = 16, kSetReplay = 38;
// A row covers 20 of its 32 pixels: row 1 is hit from y 216 to 235, and the 12 pixels below it
// belong to no row.
constexpr int kRowY = 184, kRowPitch = 32, kRowH = 20;
constexpr int kLeftX = 56, kRightX = 368;
constexpr int kStateX = 124;  // the place's state after the tab of its row
constexpr uint32_t kRowFill = 0x7D9812;
constexpr int kLeaveEffect = 18;
constexpr int kTitleSize = 18, kFileSize = 16, kHelpSize = 20;
constexpr int kSeBlink = 33, kSeTab = 8, kSeHover = 9, kSeArrow = 10;

// Arrow buttons: position, "common" base picture, shadow picture (4 and 5 are never drawn).
struct ArrowSpec {
    // In each entry shadow is base + 3; base + 0 is the hover picture and base + 1 the idle one,
    // as DrawButton selects them.
    int x, y, base, shadow;
};
constexpr ArrowSpec kArrows[8] = {{52, 140, 0, 3},   {228, 140, 4, 7},   {260, 184, 8, 11}, {260, 332, 12, 15},
                                  {368, 140, 0, 3},  {536, 140, 4, 7},   {572, 184, 8, 11}, {572, 340, 12, 15}};
// Indexed by the value of kind_, so the order must match kKindChara and kKindReplay. Both tabs
// share one shadow picture.
constexpr int kTabX[2] = {128, 360}, kTabY = 392, kTabBase[2] = {3, 6}, kTabShadow = 11;

// With keyed set, pure green becomes the colour key, which the sets drawn over the background
// need. The background set itself is opened without one.
smart_ptr<CPlaneLoader> OpenSet(int index, bool keyed) {
    smart_ptr<CPlaneLoader> set(new CPlaneLoader);
    set->Set(CApp::GetConfigPath(index));
    if (keyed) set->SetColorKey(0, 255, 0);
    return set;
}

// Sets the size on every call because the same picture can be rendered at different sizes. An
// empty text becomes one space, so a cleared row still gets a new picture in place of its old
// text.
void Render(CTextDIB32& pic, const std::string& text, int size) {
    CFont* font = pic.GetFont();
    font->SetSize(size);
    font->SetColor(0xFFFFFF);
    font->SetShadowColor(0x202020);
    font->SetText(text.empty() ? std::string(" ") : text);
    pic.UpdateTextAA();
}

// Right and bottom edges are exclusive. The mouse position -1, -1 that DrawLists uses without an
// app therefore hits no row.
bool InRow(int mx, int my, int left, int right, int row) {
    const int y = kRowY + kRowPitch * row;
    return mx >= left && mx < right && my >= y && my < y + kRowH;
}

// Paints straight onto the plane, so it has to run before the row's text is drawn. The rectangle
// is cut to the plane's size, and nothing is painted when the cut leaves it empty or the plane has
// no surface.
void FillRow(CPlaneBase* plane, int left, int right, int row) {
    CDIB32Base* s = plane ? plane->GetDIB32Base() : nullptr;
    if (!s) return;
    int w = 0, h = 0;
    plane->GetSize(&w, &h);
    const int y = kRowY + kRowPitch * row;
    const Rect r{std::max(left, 0), std::max(y, 0), std::min(right, w), std::min(y + kRowH, h)};
    if (r.left < r.right && r.top < r.bottom) s->Clear(kRowFill, &r);
}

std::string Sjis(const char* utf8) { return platform::Utf8ToSjis(utf8); }

}  // namespace

CSceneRegist::CSceneRegist() = default;
CSceneRegist::~CSceneRegist() = default;

// CheckCharaFile runs only when the download could be read. It is given no expected character and
// reports the one it finds, whereas Import rechecks the file against the character shown.
int CSceneRegist::ReadCharaFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    int chara = -1;
    if (exchange::ReadDownload(path, bytes) != exchange::Check::kOk ||
        exchange::CheckCharaFile(bytes.data(), bytes.size(), &chara) != exchange::Check::kOk)
        return -1;
    return chara;
}

// Runs the same recheck as Import and discards the bytes; the different failure codes all become
// -1.
int CSceneRegist::ReadReplayFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    return exchange::RecheckReplayFile(path, bytes) == exchange::Check::kOk ? 0 : -1;
}

// The sets must be open before CreateButtons, which hands them to the listeners, and the replay
// files must be listed before UpdateReplayTexts turns them into rows. The screen starts on the
// replay tab, so the character list is read only when that tab is opened.
void CSceneRegist::OnInit() {
    CApp* app = GetApp();
    if (app) app->ResetInput();
    bg_ = OpenSet(kSetBg, false);
    replay_ = OpenSet(kSetReplay, true);
    koumoku_ = OpenSet(kSetKoumoku, true);
    common_ = OpenSet(kSetCommon, true);
    CreateButtons();
    group_index_ = member_index_ = 0;
    step_ = kStepFile;
    left_page_ = right_page_ = 0;
    kind_ = kKindReplay;
    blink_.Set(0, 30, 1);
    blink_.Reset();
    BuildCharaGroups();
    ListReplayFiles();
    UpdateReplayTexts();
    target_ = chosen_ = -1;
    place_hover_ = file_hover_ = asked_ = false;
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    if (int32_t* w = GetSceneParam()) w[0] = 0;
}

// Gives each button a new listener. The buttons and listeners are passed pointers marked false for
// ownership, so listeners_ and the set members have to stay alive as long as the buttons are used.
void CSceneRegist::CreateButtons() {
    CApp* app = GetApp();
    listeners_.clear();
    auto make = [&](CGUIButton& b, const smart_ptr<CPlaneLoader>& set, int base, int x, int y) {
        if (app) b.SetMouse(app->GetMouseShared());
        smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
        l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(set.Get(), false), base);
        l->SetType(CGUINormalButtonListener::kTransiter2);
        l->SetImageOffset(1);
        b.SetListener(smart_ptr<CGUIButtonEventListener>(l.Get(), false));
        b.SetXY(x, y);
        listeners_.push_back(l);
    };
    for (int i = 0; i < 8; ++i) make(arrows_[i], common_, kArrows[i].base, kArrows[i].x, kArrows[i].y);
    for (int t = 0; t < 2; ++t) make(tabs_[t], replay_, kTabBase[t], kTabX[t], kTabY);
}

// Joins each even group from 10 up with the odd group after it. Pair 10 and 11 is stored under key
// 10, and group_list_ keeps the keys in the order the manager gave them, which is the order the
// arrows step through.
void CSceneRegist::BuildCharaGroups() {
    groups_.clear();
    group_list_.clear();
    CApp* app = GetApp();
    CCharaManager* chara = app ? app->GetCharaManager().Get() : nullptr;
    if (!chara) return;
    std::vector<int> groups;
    chara->GetGroups(groups);
    for (int g : groups) {
        if (g < 10 || g % 2 != 0) continue;
        std::vector<int> found, members;
        chara->GetGroupMembers(g, found, true);
        chara->GetGroupMembers(g + 1, found, true);
        // A character can be in both groups of a pair; only the first occurrence is kept, so the
        // member arrows do not stop at it twice.
        for (int c : found)
            if (std::find(members.begin(), members.end(), c) == members.end()) members.push_back(c);
        // A pair without members gets no entry, so every group in group_list_ has at least one
        // character to show.
        if (members.empty()) continue;
        group_list_.push_back(g);
        groups_[g] = members;
    }
}

// Both indices are checked against the current lists, so an empty table gives -1 and callers need
// only test for a negative number.
int CSceneRegist::GetShownChara() const {
    if (group_index_ < 0 || size_t(group_index_) >= group_list_.size()) return -1;
    const auto it = groups_.find(group_list_[size_t(group_index_)]);
    if (it == groups_.end() || member_index_ < 0 || size_t(member_index_) >= it->second.size()) return -1;
    return it->second[size_t(member_index_)];
}

// in_use_ covers just the rows last listed. A replay slot on another page has no entry and reads
// as free, so ask only about places on the page shown.
bool CSceneRegist::IsPlaceInUse(int place) const {
    const auto it = in_use_.find(place);
    return it != in_use_.end() && it->second;
}

// Splits the text at its first tab: the part before goes to left_, the part after to left_state_.
// Without a tab the whole text goes to left_ and the state picture is blank. The unsplit text is
// stored because DrawLists looks for the tab in it.
void CSceneRegist::SetLeftText(int i, const std::string& text, int size) {
    left_texts_[size_t(i)] = text;
    const size_t tab = text.find('\t');
    Render(left_[i], text.substr(0, tab), size);
    Render(left_state_[i], tab == std::string::npos ? std::string() : text.substr(tab + 1), size);
}

void CSceneRegist::SetRightText(int i, const std::string& text, int size) {
    right_texts_[size_t(i)] = text;
    Render(right_[i], text, size);
}

// Must match the total in SetRightTitle and the clamps on right_page_. No files still give one
// page; 6 files give 2.
int CSceneRegist::FilePages() const { return int(GetFiles().size() / kRows) + 1; }

// With right_page_ 1 and 14 files the title is 02/03. Call it after right_page_ has been clamped
// to the new list, or the title may name a page that is gone.
void CSceneRegist::SetRightTitle(size_t count) {
    char title[32];
    std::snprintf(title, sizeof title, "%02d/%02d", right_page_ + 1, int(count / kRows) + 1);
    SetRightText(0, title, kTitleSize);
}

// Reads the variants and the download folder again on each call, so it also serves as the refresh
// after an import or a page turn. Without a shown character the file list is empty. Left rows 4 to
// 6 keep their former text, which DrawLists does not draw for this kind.
void CSceneRegist::ListCharaFiles() {
    CApp* app = GetApp();
    CCharaManager* chara = app ? app->GetCharaManager().Get() : nullptr;
    const int n = GetShownChara();
    const _tagChara* entry = chara && n >= 0 ? chara->GetChara(n) : nullptr;
    SetLeftText(0, entry ? entry->strText2 : std::string(), kTitleSize);
    in_use_.clear();
    std::map<int, bool> variants;
    if (chara && n >= 0) chara->GetAppendVariants(n, variants);
    for (int i = 0; i < kPlaces; ++i) {
        // Places count from 0 here but variants from 1, so place 2 is variant 3. Import adds the
        // same 1.
        const auto v = variants.find(i + 1);
        const bool used = v != variants.end() && v->second;
        in_use_[i] = used;
        SetLeftText(i + 1, (entry ? entry->strText1 : std::string()) + "\t" + Sjis(used ? "登録済み" : "未登録"), kTitleSize);
    }
    chara_files_ = n >= 0 ? exchange::ListCharaFiles(n) : std::vector<exchange::DownloadFile>();
    // The new list may be shorter than the old one: page index 3 with 8 files falls back to 1, the
    // last page.
    right_page_ = std::min(right_page_, int(chara_files_.size() / kRows));
    SetRightTitle(chara_files_.size());
    for (int k = 0; k < kRows; ++k) {
        const size_t at = size_t(right_page_) * kRows + size_t(k);
        if (at < chara_files_.size()) SetRightText(k + 1, chara_files_[at].name, kFileSize);
        else SetRightText(k + 1, " ", kTitleSize);
    }
}

// OnInit calls this once and page turns then work on the stored list, unlike ListCharaFiles, which
// reads the folder each time.
void CSceneRegist::ListReplayFiles() { replay_files_ = exchange::ListReplayFiles(); }

// Loads each slot of the current left page from its file to get the date and the in-use mark, so
// the rows are correct straight after a save. It also clamps right_page_ and refills the file
// rows.
void CSceneRegist::UpdateReplayTexts() {
    SetLeftText(0, Sjis("リプレイ"), kTitleSize);
    in_use_.clear();
    for (int k = 0; k < kRows; ++k) {
        const int slot = left_page_ * kRows + k;
        std::string text = " ";
        // Four pages of 6 rows make 24 rows for 20 slots. On page index 3 only rows 0 and 1 are
        // slots 18 and 19; the others stay blank and get no in_use_ entry.
        if (slot < kSlots) {
            CReplayData r;
            r.slot = slot;
            const bool used = r.LoadSlot() == 0;
            in_use_[slot] = used;
            if (used) {
                char date[32];
                std::snprintf(date, sizeof date, "%04d/%02d/%02d", r.year, r.month, r.day);
                text = date;
            }
        }
        SetLeftText(k + 1, text, kTitleSize);
    }
    right_page_ = std::min(right_page_, int(replay_files_.size() / kRows));
    for (int k = 0; k < kRows; ++k) {
        const size_t at = size_t(right_page_) * kRows + size_t(k);
        SetRightText(k + 1, at < replay_files_.size() && !replay_files_[at].name.empty() ? replay_files_[at].name : " ",
                     kTitleSize);
    }
    SetRightTitle(replay_files_.size());
}

// DrawCharaButtons passes indices it has already wrapped or clamped. It also indexes group_list_
// directly, so group_index must name an existing group whenever there are groups.
void CSceneRegist::ShowChara(int group_index, int member_index) {
    group_index_ = group_index;
    member_index_ = member_index;
    // The rows now show another character's files: a file chosen from the old list is let go.
    if (step_ != kStepFile) {
        step_ = kStepFile;
        chosen_ = target_ = -1;
        asked_ = false;
    }
    ListCharaFiles();
}

void CSceneRegist::PlaySystemSe(int n, bool if_idle) {
    CSELoader* se = GetSystemSELoader();
    if (!se) return;
    if (if_idle) se->RequestPlayIfIdle(n);
    else se->RequestPlay(n);
}

// Draws the shadow 8 pixels down and right, then the button. A current tab is moved by the same 8
// pixels onto its shadow and uses picture offset 2, so it looks pressed in. The click is read
// after OnDraw.
bool CSceneRegist::DrawButton(CPlaneBase* plane, CGUIButton& button, int shadow_base, const smart_ptr<CPlaneLoader>& set,
                              bool current) {
    int x = 0, y = 0;
    button.GetXY(&x, &y);
    if (CDIB32* s = set->GetPlane(shadow_base)) plane->BltNatural(s, x + 8, y + 8);
    auto* l = static_cast<CGUINormalButtonListener*>(button.GetListener().Get());
    if (current) {
        button.SetOffset(8, 8);
        l->SetImageOffset(2);
    } else {
        button.SetOffset(0, 0);
        l->SetImageOffset(button.IsHover() ? 0 : 1);
    }
    button.OnDraw(plane);
    return l->IsLClick();
}

// Both tabs are drawn every frame; a click on the current one changes nothing. A switch resets
// both pages and drops the pick, because chosen_ and target_ count in the lists of the old kind.
void CSceneRegist::DrawKindTabs(CPlaneBase* plane) {
    for (int t = 0; t < 2; ++t) {
        const bool clicked = DrawButton(plane, tabs_[t], kTabShadow, replay_, kind_ == t);
        // The character tab ignores clicks when no group was found, so that view is entered only
        // with a character to show.
        if (!clicked || kind_ == t || (t == kKindChara && groups_.empty())) continue;
        kind_ = t;
        left_page_ = right_page_ = 0;
        step_ = kStepFile;
        chosen_ = target_ = -1;
        PlaySystemSe(kSeTab, true);
        if (t == kKindChara) ListCharaFiles();
        else UpdateReplayTexts();
    }
}

// Fills come before texts, since a later fill would cover them. The place step is handled before
// the file step and the click is sampled once, so the click that picks a file cannot also pick a
// place in the same frame.
void CSceneRegist::DrawLists(CPlaneBase* plane) {
    CApp* app = GetApp();
    int mx = -1, my = -1;
    if (app) app->GetMouse()->GetXY(mx, my);
    const bool click = app && app->GetMouse()->IsPushLButton();
    const bool chara = kind_ == kKindChara;
    const int left = chara ? 54 : 56, right = chara ? 254 : 256;
    const int place_rows = chara ? kPlaces : kRows;
    if (step_ == kStepPlace) {
        bool over = false;
        for (int row = 0; row < place_rows; ++row) {
            if (!InRow(mx, my, left, right, row)) continue;
            // Rows past slot 19 on the last page give no highlight, sound or target.
            if (!chara && left_page_ * kRows + row >= kSlots) continue;
            over = true;
            FillRow(plane, left, right, row);
            if (click) {
                // A character place is the row itself; a replay slot adds the page, so row 1 on
                // page index 2 is slot 13.
                target_ = chara ? row : left_page_ * kRows + row;
                step_ = kStepImport;
                app->GetMouse()->ResetButton();
            }
        }
        // Sounds only when the mouse comes onto a row from outside, not on each frame it rests
        // there.
        if (over && !place_hover_) PlaySystemSe(kSeHover, false);
        place_hover_ = over;
    }
    // The chosen file keeps its fill while it is on the page shown.
    if (chosen_ >= 0 && chosen_ / kRows == right_page_) FillRow(plane, 368, 568, chosen_ % kRows);

    plane->BltNaturalPos(&left_[0], 156, chara ? 155 : 156, 0, 256);
    for (int k = 0; k < kRows; ++k) {
        const int y = kRowY + kRowPitch * k;
        const bool has_place = chara ? k < kPlaces : left_page_ * kRows + k < kSlots;
        // Rows without a place show a filler picture: rows 3 to 5 for a character, rows 2 to 5 on
        // the last replay page.
        if (!has_place) {
            if (CDIB32* p = replay_->GetPlane(2)) plane->BltNatural(p, kLeftX, y);
            continue;
        }
        plane->BltNatural(&left_[k + 1], kLeftX, y);
        if (!left_texts_[size_t(k + 1)].empty() && left_texts_[size_t(k + 1)].find('\t') != std::string::npos)
            plane->BltNatural(&left_state_[k + 1], kLeftX + kStateX, y);
    }

    if (step_ == kStepFile) {
        bool over = false;
        const std::vector<exchange::DownloadFile>& files = GetFiles();
        for (int k = 0; k < kRows; ++k) {
            if (!InRow(mx, my, 368, 568, k)) continue;
            over = true;
            FillRow(plane, 368, 568, k);
            const int at = right_page_ * kRows + k;
            if (click && size_t(at) < files.size()) {
                // Counts through the whole list, not the page: row 2 on page index 2 gives 14,
                // which the fill above splits back into page and row. The record is copied too,
                // because the list may be read again before the import.
                chosen_ = at;
                chosen_file_ = files[size_t(at)];
                step_ = kStepPlace;
                app->GetMouse()->ResetButton();
            }
        }
        if (over && !file_hover_) PlaySystemSe(kSeHover, false);
        file_hover_ = over;
    }
    plane->BltNaturalPos(&right_[0], 468, 156, 0, 256);
    for (int k = 0; k < kRows; ++k) plane->BltNatural(&right_[k + 1], kRightX, kRowY + kRowPitch * k);
}

// Arrows 0 and 1 change the group, 2 and 3 the member, 6 and 7 the file page. Groups wrap round,
// while members and pages stop at their ends.
void CSceneRegist::DrawCharaButtons(CPlaneBase* plane) {
    const int groups = int(group_list_.size());
    const auto it = groups > 0 ? groups_.find(group_list_[size_t(group_index_)]) : groups_.end();
    const int members = it == groups_.end() ? 0 : int(it->second.size());
    for (int b : {0, 1}) {
        // DrawButton stands first in the test so that the arrow is drawn even when there are no
        // groups.
        if (!DrawButton(plane, arrows_[b], kArrows[b].shadow, common_) || groups == 0) continue;
        PlaySystemSe(kSeArrow, false);
        // Adding groups - 1 steps back without a negative remainder: from index 0 of 5 groups, (0
        // + 4) % 5 gives 4. The new group starts at its first member.
        ShowChara((group_index_ + (b == 0 ? groups - 1 : 1)) % groups, 0);
    }
    for (int b : {2, 3}) {
        if (!DrawButton(plane, arrows_[b], kArrows[b].shadow, common_)) continue;
        const int next = std::clamp(member_index_ + (b == 2 ? -1 : 1), 0, std::max(members - 1, 0));
        if (next == member_index_) continue;
        PlaySystemSe(kSeArrow, false);
        ShowChara(group_index_, next);
    }
    for (int b : {6, 7}) {
        if (!DrawButton(plane, arrows_[b], kArrows[b].shadow, common_)) continue;
        const int next = std::clamp(right_page_ + (b == 6 ? -1 : 1), 0, FilePages() - 1);
        if (next == right_page_) continue;
        right_page_ = next;
        PlaySystemSe(kSeArrow, false);
        // Turning the page keeps the step and the pick, so a chosen file survives browsing.
        ListCharaFiles();
    }
}

// Arrows 2 and 3 turn the slot pages here, 6 and 7 the file pages. Neither drops a chosen file, so
// the player can look for a slot on another page; UpdateReplayTexts rebuilds in_use_ for the page
// shown.
void CSceneRegist::DrawReplayButtons(CPlaneBase* plane) {
    for (int b : {2, 3}) {
        if (!DrawButton(plane, arrows_[b], kArrows[b].shadow, common_)) continue;
        const int next = std::clamp(left_page_ + (b == 2 ? -1 : 1), 0, kSlotPages - 1);
        if (next == left_page_) continue;
        left_page_ = next;
        PlaySystemSe(kSeArrow, true);
        UpdateReplayTexts();
    }
    for (int b : {6, 7}) {
        if (!DrawButton(plane, arrows_[b], kArrows[b].shadow, common_)) continue;
        const int next = std::clamp(right_page_ + (b == 6 ? -1 : 1), 0, FilePages() - 1);
        if (next == right_page_) continue;
        right_page_ = next;
        UpdateReplayTexts();
    }
}

// A hovered tab or group arrow takes precedence over the hint for the current step.
std::string CSceneRegist::GetHelpText() const {
    if (tabs_[0].IsHover()) return Sjis("ダウンロードしてきたキャラクターを追加する。");
    if (tabs_[1].IsHover()) return Sjis("ダウンロードしてきたリプレイを追加する。");
    if (kind_ == kKindChara && (arrows_[0].IsHover() || arrows_[1].IsHover())) return Sjis("選択可能になるキャラクターを切り替える。");
    if (step_ == kStepFile) return Sjis("ダウンロードしたデータを選んで下さい。");
    if (step_ == kStepPlace) return Sjis("データを追加する場所を選んで下さい。");
    return Sjis("追加するデータの種類を選んで下さい。");
}

void CSceneRegist::DrawHelpLine(CPlaneBase* plane) {
    const std::string text = GetHelpText();
    // The text is rendered again only when it changes, as this runs on every frame.
    if (text != help_shown_) {
        help_shown_ = text;
        help_text_.GetFont()->SetSize(kHelpSize);
        help_text_.GetFont()->SetText(text);
        if (!text.empty()) help_text_.UpdateTextAA();
    }
    if (text.empty()) return;
    if (CDIB32* bar = common_->GetPlane(45)) plane->BltNatural(bar, 0, 448);
    plane->BltNaturalPos(&help_text_, 320, 464, 0, 256);
}

// Checks the file once more and writes the bytes that check filled in, so a file changed or
// removed since it was listed is judged as it is now. A file that fails leaves the place as it
// was. The rows are read again in either case.
void CSceneRegist::Import() {
    if (chosen_ < 0 || target_ < 0) return;
    // The file of the row clicked, even if the listing has been read again since.
    const std::string path = chosen_file_.path;
    std::vector<uint8_t> bytes;
    CApp* app = GetApp();
    if (kind_ == kKindChara) {
        CCharaManager* chara = app ? app->GetCharaManager().Get() : nullptr;
        const int n = GetShownChara();
        // The place's name comes from the character table, never from the file.
        const std::string name = chara && target_ < kPlaces ? chara->GetStatusFileName(n, target_ + 1) : std::string();
        // An empty name stops the import before the download is read. The recheck receives the
        // shown character's number as well as the path.
        if (!name.empty() && exchange::RecheckCharaFile(path, n, bytes) == exchange::Check::kOk) {
            CFile file;
            CCharaStatusManager* status = app ? app->GetCharaStatusManager().Get() : nullptr;
            // The manager's record of this variant is dropped only after a successful write, so a
            // failed write does not touch it.
            if (file.Write(name, bytes.data(), bytes.size()) == CFile::kWriteOk && status) status->DropRecord(n, target_ + 1);
        }
        ListCharaFiles();
    } else {
        CReplayData replay;
        // The checked bytes must also load as a replay before SaveAs puts them into the target
        // slot.
        if (target_ < kSlots && exchange::RecheckReplayFile(path, bytes) == exchange::Check::kOk &&
            replay.LoadImage(bytes.data(), bytes.size()) == 0)
            replay.SaveAs(target_);
        UpdateReplayTexts();
    }
}

// Returns to the file step whether or not anything was written, and clears the parameter word so
// that no old answer remains in it.
void CSceneRegist::EndImport() {
    step_ = kStepFile;
    chosen_ = target_ = -1;
    asked_ = false;
    if (int32_t* w = GetSceneParam()) w[0] = 0;
}

// The tabs, lists and arrows run before the import step, so a place clicked in this frame is
// imported or asked about in the same call. After the scene has been left, nothing is drawn.
int CSceneRegist::OnDraw(CPlaneBase* plane) {
    if (returned_) return 0;
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (CDIB32* p = koumoku_->GetPlane(31)) plane->BltNatural(p, 8, 8);
    if (CDIB32* p = replay_->GetPlane(0)) {
        plane->BltNatural(p, 24, 136);
        plane->BltNatural(p, 336, 136);
    }
    if (step_ == kStepPlace) {
        blink_.Inc();
        if (blink_.Get() > 15) {
            // Picture 10 lies 8 pixels down and right of picture 9 and is drawn first, as its
            // shadow. Both appear only while the counter is above 15, which makes them blink.
            if (CDIB32* p = replay_->GetPlane(10)) plane->BltNatural(p, 299, 248);
            if (CDIB32* p = replay_->GetPlane(9)) plane->BltNatural(p, 291, 240);
        }
        if (blink_.IsEnd()) {
            PlaySystemSe(kSeBlink, false);
            blink_.Reset();
        }
    }
    DrawKindTabs(plane);
    DrawLists(plane);
    if (kind_ == kKindChara) DrawCharaButtons(plane);
    else DrawReplayButtons(plane);

    int32_t* w = GetSceneParam();
    // asked_ separates the two passes of the import step: the first asks, and the next draw after
    // the call takes the parameter word as the answer, with anything but 0 meaning yes.
    if (step_ == kStepImport && asked_) {
        if (w && w[0] != 0) {
            Import();
            EndImport();
        } else {
            // After a no the file stays chosen, and the player can click another place.
            step_ = kStepPlace;
            asked_ = false;
            if (w) w[0] = 0;
        }
    } else if (step_ == kStepImport) {
        if (!IsPlaceInUse(target_)) {
            asked_ = true;
            if (w) w[0] = 1;
            Import();
            EndImport();
        } else if (app && GetSceneControl()) {
            // The screen is saved while it still holds this frame's lists, before the question
            // scene takes over. The parameter word carries the question out and the answer back.
            app->GetTransiter()->BackupScreen(plane, 0);
            if (w) w[0] = kOverwriteQuestion;
            GetSceneControl()->CallSceneFast(SCENE_YESNO);
            asked_ = true;
            return 0;
        }
    }

    DrawHelpLine(plane);
    if (!app || !app->GetMouse()->IsPushRButton()) return 0;
    app->GetMouse()->ResetButton();
    // With a file chosen, a right click only drops the pick; it takes another one in the file step
    // to leave the screen.
    if (step_ != kStepFile) {
        step_ = kStepFile;
        chosen_ = target_ = -1;
        asked_ = false;
        return 0;
    }
    app->GetTransiter()->BackupScreen(plane, 1);
    app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
    returned_ = true;
    ReturnScene();
    if (w) w[0] = 0;
    return 0;
}
