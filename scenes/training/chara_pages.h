#pragma once
// What the status, trust and statistics screens share: their picture sets and buttons, the
// browsing of raised characters by group and member, and the right-click way back.
#include <cstdint>
#include <vector>

#include "frame/smart_ptr.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"

class CApp;
class CBaseScene;
class CCharaManager;
class CPlaneBase;

namespace chara_pages {

// "common" arrow buttons (normal, lit) of the sample tree, the glyph drawn in.
constexpr int kArrowPrevious = 3, kArrowNext = 7;
constexpr int kLeaveEffect = 18;

// The interface set `number` (CApp::GetConfigPath), with the colour key (0, 255, 0) when keyed.
smart_ptr<CPlaneLoader> OpenSet(int number, bool keyed);
// Draws picture n of a set at (x, y); nothing for a missing set or picture.
void Blt(CPlaneBase* plane, CPlaneLoader* set, int n, int x, int y);
// A button on picture `base` of a set: the listener kept in `listeners`, the mouse of the app.
void MakeButton(CApp* app, std::vector<smart_ptr<CGUINormalButtonListener>>& listeners, CGUIButton& b,
                smart_ptr<CPlaneLoader>& set, int base, int type, int offset, int x, int y);
// A right push: the screen into transiter slot 1, the leaving transition, the scene returns.
// True when it left.
bool LeaveOnRightClick(CBaseScene& scene, CPlaneBase* plane);

// How a screen was called: parameter word 0 the character, -1 to browse the list; word 1 = 1
// the hero's second page (pair play data, second tab); word 2 the record variant.
struct Request {
    bool list_mode = true;
    int chara = 0;             // the hero unless called for a character
    bool hero_second = false;  // called for the hero with word 1 = 1
    int variant = 0;           // 0 .. chara_status::kVariants - 1
};
// Reads the request from the scene's parameter words (none: the list).
Request ReadRequest(const int32_t* words);

// Moves an index by one over `count` entries with wrap-around (0 for an empty list).
int WrapIndex(int index, bool next, int count);

// Raised characters in entries (groups) of members, browsed by arrows.
struct CharaList {
    std::vector<int> groups;                 // group number of each free-play entry
    std::vector<std::vector<int>> members;   // members of each entry
    int group_index = 0;
    int member_index = 0;

    bool Empty() const { return members.empty(); }
    // The character the indexes point at; -1 for an empty list.
    int Current() const;
    // The group number of the current entry; -1 without one.
    int CurrentGroup() const;
    void MoveGroup(bool next);
    void MoveMember(bool next);
    // Puts the indexes at the first place that holds `chara`, a later entry overriding an
    // earlier one; false (indexes untouched) when no entry holds it.
    bool Find(int chara);
};

// The game mode (system word 10); 2, free play, without an application.
int GameMode(CApp* app);
// Whether a game mode is one of the two stories (0 or 1).
inline bool IsStoryMode(int mode) { return mode == 0 || mode == 1; }
// The list of the status and statistics screens (BuildCharaGroupList) in the application's
// mode; empty without a character manager.
CharaList GroupList(CApp* app, const CCharaManager* chara, bool story);

// Polls and draws two arrow buttons: 0 the previous one clicked, 1 the next one, -1 none.
int PollArrows(CGUIButton (&arrows)[2], CPlaneBase* plane);

// The group whose plate is shown: 10 in the stories (their one plate), the current entry's in a
// free-play list, else the character's own; -1 for none.
int PlateGroup(const CCharaManager* chara, bool story, bool list_mode, const CharaList& list, int chara_id);

// The plate frame ("common" 32) at (x + 8, y + 8) and group's plate at (x, y); no plate for -1.
void DrawPlate(CPlaneBase* plane, CPlaneLoader* common, CCharaManager* chara, int group, int x, int y);

}  // namespace chara_pages

// The entries of the status and statistics lists: in the stories the members of group 10 or 12
// (as the mode allows), in free play every even group g of 10 or more joined with g + 1; an
// entry only for a non-empty list, with its group number in free play. The indexes start at 0.
void BuildCharaGroupList(const CCharaManager& chara, bool story, int game_mode, chara_pages::CharaList& list);
