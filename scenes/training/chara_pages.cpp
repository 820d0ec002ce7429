/*
 * Gives the character screens their shared picture sets, buttons, leaving transition and list
 * browsing. A screen reads its request, builds a CharaList when it browses, and passes arrow
 * clicks to MoveGroup or MoveMember; Current then names the character to show. CharaList keeps two
 * indexes, the member index counting within the current entry, so the two have to change together.
 */
#include "scenes/training/chara_pages.h"

#include <algorithm>

#include "game/app.h"
#include "game/base_scene.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/system_flag.h"
#include "graphics/scene_transiter.h"

namespace chara_pages {

constexpr int kModeWord = 10;

smart_ptr<CPlaneLoader> OpenSet(int number, bool keyed) {
    smart_ptr<CPlaneLoader> set(new CPlaneLoader);
    set->Set(CApp::GetConfigPath(number));
    if (keyed) set->SetColorKey(0, 255, 0);
    return set;
}

void Blt(CPlaneBase* plane, CPlaneLoader* set, int n, int x, int y) {
    if (!set) return;
    if (CDIB32* p = set->GetPlane(n)) plane->BltNatural(p, x, y);
}

void MakeButton(CApp* app, std::vector<smart_ptr<CGUINormalButtonListener>>& listeners, CGUIButton& b,
                smart_ptr<CPlaneLoader>& set, int base, int type, int offset, int x, int y) {
    if (app) b.SetMouse(app->GetMouseShared());
    smart_ptr<CGUINormalButtonListener> l(new CGUINormalButtonListener);
    // The false makes this pointer non-owning, as with the listener handed to the button below.
    // The set and the listeners vector must therefore outlive the button.
    l->SetPlaneLoader(smart_ptr<CPlaneLoaderBasePre>(set.Get(), false), base);
    l->SetType(type);
    l->SetImageOffset(offset);
    b.SetListener(smart_ptr<CGUIButtonEventListener>(l.Get(), false));
    b.SetXY(x, y);
    listeners.push_back(l);
}

bool LeaveOnRightClick(CBaseScene& scene, CPlaneBase* plane) {
    CApp* app = scene.GetApp();
    CMouseEx* mouse = app ? app->GetMouse() : nullptr;
    if (!mouse || !mouse->IsPushRButton()) return false;
    app->GetTransiter()->BackupScreen(plane, 1);
    app->GetTransiter()->BeginTransition(kLeaveEffect, 16, 0, 256);
    scene.ReturnScene();
    return true;
}

int WrapIndex(int index, bool next, int count) {
    if (count <= 0) return 0;
    // Adding count before the second remainder keeps the result from going negative: index 0 moved
    // back over 5 entries gives -1, then 4. Index 4 moved on gives 5, then 0.
    return ((index + (next ? 1 : -1)) % count + count) % count;
}

int CharaList::Current() const {
    if (members.empty()) return -1;
    const std::vector<int>& list = members[size_t(group_index)];
    // The member index is reduced to the list's length, but the group index is used as it is, so
    // code that sets group_index directly must keep it below members.size().
    return list.empty() ? -1 : list[size_t(member_index) % list.size()];
}

// In the stories groups stays empty while members may hold an entry, so this gives -1 there even
// though Current finds a character.
int CharaList::CurrentGroup() const { return group_index < int(groups.size()) ? groups[size_t(group_index)] : -1; }

void CharaList::MoveGroup(bool next) {
    group_index = WrapIndex(group_index, next, int(members.size()));
    // The new entry may be shorter than the old one, so browsing restarts at its first member.
    member_index = 0;
}

void CharaList::MoveMember(bool next) {
    if (members.empty()) return;
    member_index = WrapIndex(member_index, next, int(members[size_t(group_index)].size()));
}

bool CharaList::Find(int chara) {
    bool found = false;
    for (size_t g = 0; g < members.size(); ++g) {
        const auto it = std::find(members[g].begin(), members[g].end(), chara);
        if (it == members[g].end()) continue;
        group_index = int(g);
        member_index = int(it - members[g].begin());
        found = true;
    }
    return found;
}

Request ReadRequest(const int32_t* w) {
    Request r;
    // Without words, or with -1 in the first, the defaults stand: list mode, character 0, variant
    // 0. Words 1 and 2 are not looked at then.
    if (!w || w[0] == -1) return r;
    r.list_mode = false;
    r.chara = w[0];
    // Word 1 counts only for character 0; for others it is ignored.
    r.hero_second = r.chara == 0 && w[1] == 1;
    r.variant = std::clamp(int(w[2]), 0, chara_status::kVariants - 1);
    return r;
}

int GameMode(CApp* app) { return app ? app->GetSystemFlag()->GetWord(kModeWord) : 2; }

CharaList GroupList(CApp* app, const CCharaManager* chara, bool story) {
    CharaList list;
    if (chara) BuildCharaGroupList(*chara, story, GameMode(app), list);
    return list;
}

int PollArrows(CGUIButton (&arrows)[2], CPlaneBase* plane) {
    int clicked = -1;
    // Both arrows are drawn even after a click on the first, or the second would be absent for
    // that frame. If both report a click, the next arrow wins.
    for (int a = 0; a < 2; ++a) {
        arrows[a].OnDraw(plane);
        if (arrows[a].GetListener()->IsLClick()) clicked = a;
    }
    return clicked;
}

int PlateGroup(const CCharaManager* chara, bool story, bool list_mode, const CharaList& list, int chara_id) {
    if (story) return 10;
    if (list_mode) return list.CurrentGroup();
    const _tagChara* c = chara ? chara->GetChara(chara_id) : nullptr;
    return c ? c->nGroup : -1;
}

void DrawPlate(CPlaneBase* plane, CPlaneLoader* common, CCharaManager* chara, int group, int x, int y) {
    // The frame goes down first because the plate is drawn over it.
    Blt(plane, common, 32, x + 8, y + 8);
    // Group picture g × 3 + 1 is the plate of form 1 of group g.
    if (chara && group >= 0)
        if (CDIB32* g = chara->GetGroupPlane(group, 1)) plane->BltNatural(g, x, y);
}

}  // namespace chara_pages

void BuildCharaGroupList(const CCharaManager& chara, bool story, int game_mode, chara_pages::CharaList& out) {
    out = chara_pages::CharaList();
    std::vector<int>& groups = out.groups;
    std::vector<std::vector<int>>& members = out.members;
    if (story) {
        std::vector<int> list;
        chara.GetGroupMembers(game_mode == 0 ? 10 : 12, list, true);
        // Only members is filled in the stories; PlateGroup supplies the plate number itself and
        // does not ask the list.
        if (!list.empty()) members.push_back(list);
        return;
    }
    std::vector<int> all;
    chara.GetGroups(all);
    for (int g : all) {
        // An odd group is taken in with the even one below it, so groups 10 and 11 make one entry
        // numbered 10. Listing 11 on its own as well would show its members twice.
        if (g < 10 || g % 2 != 0) continue;
        std::vector<int> list;
        chara.GetGroupMembers(g, list, true);
        chara.GetGroupMembers(g + 1, list, true);
        if (list.empty()) continue;
        // Both vectors grow together, and only for a non-empty list, so one group_index serves for
        // both.
        members.push_back(list);
        groups.push_back(g);
    }
}
