#pragma once
// The story harness with the child scenes scripted: a child stays until the test returns it with
// the words it answers (a fake match host included); a small cast with status and line files.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/scene_factory.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/menu.h"
#include "tests/scenes/story/story_harness.h"

// A child that does nothing until it is returned.
class ScriptedChild : public CBaseScene {
public:
    int OnDraw(CPlaneBase*) override { return 0; }
};

class StoryFrames : public Story {
protected:
    void SetUp() override {
        Story::SetUp();
        std::filesystem::create_directories(root_ + "common/data/ikusei");
        for (int c : {0, 1, 2, 5, 6, 7, 23, 26, 27, 28, 32, 33, 34}) PutChara(c);
    }
    // A character of group 11 whose status and line files are named "s<c>".
    void PutChara(int c) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "chara/%03d/", c);
        const std::string s = "s" + std::to_string(c);
        Put(std::string(folder) + "id.csv",
            std::to_string(c) + ",t,name" + std::to_string(c) + ",11,title,1," + s + ",1,-1,0," + s + "," + s + ",1,1,1,-1\r\n");
    }
    // The character's line for table-talk event `code` names scenario n.
    void PutLine(int c, int code, int n) {
        char name[40];
        std::snprintf(name, sizeof name, "chara/%03d/s%d_s.csv", c, c);
        Put(name, std::to_string(code) + "," + std::to_string(n) + "\r\n");
    }
    // A new story of `variant` by hero "Taro" with the name code; the day loop's first screen.
    void Open(int variant = 0, int name_code = 1) {
        Start();
        for (int id : {SCENE_TITLE, SCENE_MENU, SCENE_TELOP, SCENE_CONFIGRULE, SCENE_SELECTCHARA, SCENE_SAVE, SCENE_TALK,
                       SCENE_DATA, SCENE_STAFF, SCENE_SIDOUSETUMEI, SCENE_SIDOURESULT, SCENE_SIDOUPAIRRESULT, SCENE_GAKUSIDOU,
                       SCENE_GAKUSIDOURESULT, SCENE_TAIKYOKU, SCENE_GAKUSIDOUSELECT, SCENE_ADMINMENU})
            CMySceneFactory::SetCreator(id, [](int) -> CBaseScene* { return new ScriptedChild; });
        CSystemFlag* sys = app_->GetSystemFlag();
        sys->SetWord(CSystemFlag::kGameModeWord, variant);
        sys->hero_name = "Taro";
        sys->name_code = name_code;
        Words()[STORY_PARAM_START] = STORY_NEW_GAME;
        app_->GetSceneControl()->JumpScene(SCENE_ADMINSCN);
        Frame();
        ASSERT_EQ(SceneNo(), SCENE_ADMINSCN);
    }
    // The selection's answer: the characters in seat records 0 on, in pairs when asked.
    void Selected(const std::vector<int>& chosen, bool pair = false) {
        CSystemFlag* sys = Sys();
        sys->ResetSeats();
        for (size_t k = 0; k < chosen.size(); ++k) {
            _tagSeat& s = sys->seats[k];
            s.used = 1;
            s.chara = chosen[k];
            s.variant = 0;
            s.seat_no = int(k);
            s.pair = pair ? 1 : 0;
            s.partner = pair ? (int(k) + 2) % 4 : -1;
        }
        ChildReturns({{1, 0}});
    }
    // The match ends with the seat `top` ahead and the others in seat order.
    void MatchEnds(int top_seat) {
        CSystemFlag* sys = Sys();
        for (int k = 0; k < 4; ++k) {
            sys->results[k].chara = sys->seats[k].chara;
            sys->results[k].variant = sys->seats[k].variant;
            sys->results[k].points = k == top_seat ? 40000 : 20000 - k;
            sys->results[k].entrant = k;
        }
        ChildReturns({{1, 0}});
    }
};
