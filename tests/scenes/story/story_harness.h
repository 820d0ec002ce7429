#pragma once
// The story in a scratch tree: an event table of chosen rows, save games put in their slots, a new
// story or a loaded one started at the top, and the steps that stand for the child scenes'
// returns (a talk ended with an answer, a caption, a menu choice).
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/chara_manager.h"
#include "game/event_flag.h"
#include "game/game_flag.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_talk.h"
#include "tests/scenes/story/menu_harness.h"

using StoryWords = std::vector<std::pair<int, int>>;

// One row of the event table; the event number is also the row it is written in.
struct StoryEvent {
    int event;
    int variant;
    int phase;
    int month;
    int day;
    int kind = 0;
    int after = 0;
};

class Story : public MenuFrames {
protected:
    void SetUp() override {
        MenuFrames::SetUp();
        PutMenuPictures();
    }

    // The event table of the rows (any order); the rows between them never match.
    void PutEvents(const std::vector<StoryEvent>& events) {
        std::map<int, StoryEvent> by_row;
        for (const StoryEvent& e : events) by_row[e.event] = e;
        const int last = by_row.empty() ? -1 : by_row.rbegin()->first;
        std::string text;
        for (int r = 0; r <= last; ++r) {
            const auto it = by_row.find(r);
            const StoryEvent e = it != by_row.end() ? it->second : StoryEvent{r, 99, 0, 0, 0};
            const int cells[CEventFlag::kColumns] = {e.event, e.variant, e.phase, e.month, e.day, 0, e.kind, e.after, 0};
            for (int c = 0; c < CEventFlag::kColumns; ++c) text += std::to_string(cells[c]) + (c + 1 < CEventFlag::kColumns ? "," : "\r\n");
        }
        Put(CEventFlag::kFileName, text);
    }
    // A one-page scenario file, so that a talk of it stays until it is ended.
    void PutTalk(int n) {
        char name[40];
        std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", n);
        Put(name, "<html><body>\x82\xA0<HR></body></html>\r\n");
    }
    // A save game in the slot: a story of variant 0 on the date, resuming at the state and step,
    // with the words given on top.
    void PutSave(int slot, int month, int day, int state, int step, const StoryWords& words = {}) {
        CGameFlag save;
        save.SetWord(CGameFlag::kVariantWord, 0);
        save.SetWord(CGameFlag::kMonthWord, month);
        save.SetWord(CGameFlag::kDayWord, day);
        save.SetWord(CGameFlag::kResumeStateWord, state);
        save.SetWord(CGameFlag::kResumeStepWord, step);
        save.SetWord(CGameFlag::kPlayCountWord, 1);
        save.SetHeroName(CCharaManager::kDefaultHeroName);
        save.SetWord(CGameFlag::kHeroNameCodeWord, 1);
        for (const auto& [w, v] : words) save.SetWord(w, v);
        save.SetSlot(slot);
        ASSERT_EQ(save.SaveSlot(), 0);
    }
    // A word of the slot's save game as its file holds it.
    int SlotWord(int slot, int word) {
        CGameFlag save;
        save.SetSlot(slot);
        EXPECT_EQ(save.LoadSlot(), 0);
        return save.GetWord(word);
    }

    // A new story of the variant, with the default hero name as name entry leaves it.
    void NewStory(int variant = 0) {
        if (!app_) Start();
        CSystemFlag* sys = app_->GetSystemFlag();
        sys->SetWord(CSystemFlag::kGameModeWord, variant);
        sys->hero_name = CCharaManager::kDefaultHeroName;
        sys->name_code = 1;
        Words()[STORY_PARAM_START] = STORY_NEW_GAME;
        app_->GetSceneControl()->JumpScene(SCENE_ADMINSCN);
        Frame();
    }
    // The story continued from the slot's save game.
    void LoadStory(int slot) {
        if (!app_) Start();
        Words()[STORY_PARAM_START] = STORY_LOAD_SLOT + slot;
        app_->GetSceneControl()->JumpScene(SCENE_ADMINSCN);
        Frame();
    }

    CSceneAdminScn* Admin() { return dynamic_cast<CSceneAdminScn*>(app_->GetSceneControl()->GetScene().Get()); }
    CSceneControl* Child() { return Admin()->GetChildControl(); }
    // The child scene running, -1 when none runs.
    int ChildNo() { return Admin() && !Child()->IsEmpty() ? Child()->GetSceneNo() : -1; }
    int32_t* ChildWords() { return Child()->GetSceneParam(); }
    CSystemFlag* Sys() { return app_->GetSystemFlag(); }
    int SaveWord(int w) { return Admin()->GetSaveGame().GetWord(w); }
    // The scenario of the talk child, -1 when no talk runs.
    int TalkNo() {
        auto* talk = dynamic_cast<CSceneTalk*>(Child()->GetScene().Get());
        return ChildNo() == SCENE_TALK && talk ? talk->GetScenarioNo() : -1;
    }
    // The menu page the child shows, -1 when the child is not a menu.
    int MenuPage() { return ChildNo() == SCENE_MENU ? ChildWords()[MENU_PARAM_PAGE] : -1; }
    bool AtStoryDayMenu() { return MenuPage() == MENUPAGE_STORYDAY; }

    // The child ends with the words written.
    void ChildReturns(const StoryWords& words) {
        for (const auto& [w, v] : words) ChildWords()[w] = v;
        Child()->ReturnScene();
        Frame();
    }
    // The talk ends with the answer of its last choice page (-1 none).
    void TalkEnds(int answer = -1) {
        Sys()->talk_answer = answer;
        ChildReturns({});
    }
    // The story-day menu's item for the state (1-6).
    void ChooseDayItem(int state) { ChildReturns({{PARAM_STATE, state}}); }
    // From the story-day menu on with the day loop, as a state that has ended does.
    void GoOnFromMenu() {
        ChooseDayItem(CSceneAdminScn::kStoryDayMenu);
        ChooseDayItem(STORY_DAYLOOP);
    }
    // The date of the story as "M/D".
    std::string Date() { return std::to_string(Admin()->GetMonth()) + "/" + std::to_string(Admin()->GetDay()); }
};
