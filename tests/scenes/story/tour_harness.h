#pragma once
// Free play in a scratch tree: a small cast with its groups, kinds and exclusions, the unlocks,
// and the steps that stand for the child scenes' returns on the way to a tournament match.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/scene_words.h"
#include "game/system_flag.h"
#include "game/tour_flag.h"
#include "scenes/story/admin_tour.h"
#include "scenes/story/scene_talk.h"
#include "tests/scenes/story/menu_harness.h"

using WordList = std::vector<std::pair<int, int>>;

class Tour : public MenuFrames {
protected:
    void SetUp() override {
        MenuFrames::SetUp();
        PutMenuPictures();
        PutChara(0, 0, 1, -1);
        for (int c : {5, 6}) PutChara(c, 10, 1, -1);
        PutChara(7, 11, 1, -1);
        PutChara(8, 11, 1, -1);   // locked
        PutChara(9, 12, 1, 7);    // excludes 7
        PutChara(40, 11, 0, -1);  // tournament opponent only
        PutChara(41, 13, 0, -1);
        PutChara(42, 10, 0, -1);  // group 10: never an opponent
        PutUnlocks({5, 6, 7, 9});
    }
    // The application with the shuffle's seed fixed; the tree has no talk lines, so no talk
    // event plays a scenario.
    CApp& Start() {
        CApp& app = MenuFrames::Start();
        app.SetSeedSource([] { return kSeed; });
        return app;
    }
    static constexpr uint32_t kSeed = 99;
    void PutChara(int c, int group, int kind, int excluded) {
        char folder[16];
        std::snprintf(folder, sizeof folder, "chara/%03d/", c);
        Put(std::string(folder) + "id.csv", std::to_string(c) + ",t,name" + std::to_string(c) + "," + std::to_string(group) +
                                                 ",title," + std::to_string(kind) + ",s" + std::to_string(c) + "," +
                                                 std::to_string(c + 1) + "," + std::to_string(excluded) + ",0,s" +
                                                 std::to_string(c) + ",s" + std::to_string(c) + ",1,1,1,-1\r\n");
    }
    void PutUnlocks(const std::vector<int>& unlocked) {
        std::vector<int32_t> words(CTourFlag::kWords, 0);
        for (int c : unlocked) words[size_t(c)] = 1;
        Put(CTourFlag::kFileName, LeWords(words));
    }
    void Open() {
        Start();
        app_->GetSceneControl()->JumpScene(SCENE_ADMINTOUR);
        Frame();
        ASSERT_EQ(SceneNo(), SCENE_ADMINTOUR);
    }
    CSceneAdminTour* Admin() { return dynamic_cast<CSceneAdminTour*>(app_->GetSceneControl()->GetScene().Get()); }
    CSceneControl* Child() { return Admin()->GetChildControl(); }
    int ChildNo() { return Child()->GetSceneNo(); }
    int32_t* ChildWords() { return Child()->GetSceneParam(); }
    // The scenario of the talk child (its word 0 holds the picture shown once it runs).
    int TalkNo() {
        auto* talk = dynamic_cast<CSceneTalk*>(Child()->GetScene().Get());
        return talk ? talk->GetScenarioNo() : -1;
    }
    // A one-page scenario file, so that a talk of it stays until it is ended.
    void PutTalk(int n) {
        char name[40];
        std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", n);
        Put(name, "<html><body>\x82\xA0<HR></body></html>\r\n");
    }
    void ChildReturns(const WordList& words) {
        for (const auto& [w, v] : words) ChildWords()[w] = v;
        Child()->ReturnScene();
        Frame();
    }
    // From the free-play menu to the match: kind, chosen characters, tournament t.
    void RunToMatch(int kind, const std::vector<int>& chosen, int t) {
        ChildReturns({{PARAM_STATE, FREE_TOURNAMENT}});
        ASSERT_EQ(ChildNo(), SCENE_MENU);
        ChildReturns({{0, kind}, {1, 0}});
        ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
        CSystemFlag* sys = app_->GetSystemFlag();
        sys->ResetSeats();
        for (size_t k = 0; k < chosen.size(); ++k) {
            sys->seats[k].used = 1;
            sys->seats[k].chara = chosen[k];
            sys->seats[k].variant = 0;
        }
        ChildReturns({{1, 0}});
        ASSERT_EQ(ChildNo(), SCENE_SELECTTOUR);
        sys->tournament = t;
        sys->rule_preset = 3 + t;
        ChildReturns({{1, 0}});
        ASSERT_EQ(ChildNo(), SCENE_TELOP);
        EXPECT_EQ(ChildWords()[3], 3 + t);
        ChildReturns({{1, 0}});
        ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
    }
    // The match ends with the character of seat `top` ahead of the others.
    void MatchEnds(int top_seat) {
        CSystemFlag* sys = app_->GetSystemFlag();
        const int top = sys->seats[top_seat].chara;
        for (int k = 0; k < 4; ++k) {
            sys->results[k].chara = sys->seats[k].chara;
            sys->results[k].points = sys->seats[k].chara == top ? 40000 : 20000 - k;
            sys->results[k].entrant = k;
        }
        ChildReturns({{1, 0}});
    }
};

