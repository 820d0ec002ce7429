// A whole story on the sample tree's own event table and talks, played by the story administrator
// from the prologue to its ending: the child screens are stand-ins that a script returns (the
// hero wins every match, the heroine leads the lessons), every talk the story opens is in the
// tree, and the story reaches that heroine's ending and leaves the administrator after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/chara_status.h"
#include "game/scene_factory.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_placeholder.h"
#include "tests/scenes/story/sample_mirror.h"
#include "tests/scenes/story/story_harness.h"

namespace {

class StorySampleRun : public Story {
protected:
    void SetUp() override {
        Story::SetUp();
        if (!MirrorSampleTree(root_)) GTEST_SKIP() << "build the sample tree first";
        for (int id : {SCENE_MENU, SCENE_TELOP, SCENE_TALK, SCENE_TAIKYOKU, SCENE_RANK, SCENE_NITTEI, SCENE_SAVE, SCENE_DATA,
                       SCENE_SELECTCHARA, SCENE_SIDOURESULT, SCENE_SIDOUPAIRRESULT, SCENE_SIDOUSETUMEI, SCENE_GAKUSIDOUSELECT,
                       SCENE_GAKUSIDOU, SCENE_GAKUSIDOURESULT, SCENE_STAFF, SCENE_YESNO})
            CMySceneFactory::SetCreator(id, [](int n) -> CBaseScene* { return new CScenePlaceholder(n); });
    }

    // The first choice number of a talk's last choice page, -1 for a talk without choices.
    int FirstChoice(int n) {
        char name[40];
        std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", n);
        std::ifstream in(root_ + name, std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        std::smatch m;
        static const std::regex kSelect("<Select ([0-9]+)>");
        return std::regex_search(text, m, kSelect) ? std::stoi(m[1]) : -1;
    }
    bool HasTalk(int n) {
        char name[40];
        std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", n);
        return std::filesystem::is_regular_file(root_ + name);
    }

    // The match in the child ends with the hero first, then the seats in order.
    void HeroWins() {
        for (int k = 0; k < 4; ++k) {
            _tagSeatResult& r = Sys()->results[k];
            r.chara = Sys()->seats[k].chara;
            r.points = Sys()->seats[k].chara == 0 ? 50000 : 30000 - 1000 * k;
            r.entrant = Sys()->seats[k].entrant;
        }
        ChildReturns({});
    }

    // Plays the story until it leaves the administrator: the talks played, in order.
    // `skip`: the prologue of a repeated story skips the opening.
    std::vector<int> Play(int heroine, bool skip, int limit) {
        std::vector<int> talks;
        for (int i = 0; i < limit && Admin(); ++i) {
            switch (ChildNo()) {
                case SCENE_TALK: {
                    const int n = Admin()->GetScenario();
                    talks.push_back(n);
                    // The prologue of a repeated story: from the opening (choice 1) or the first
                    // ranking day (choice 0).
                    TalkEnds(n == 7248 || n == 7249 ? (skip ? 0 : 1) : FirstChoice(n));
                    break;
                }
                case SCENE_MENU:
                    if (AtStoryDayMenu()) ChooseDayItem(Admin()->GetDateCode() >= 1 && Admin()->GetDateCode() <= 8 ? STORY_TOURNAMENT : STORY_DAYLOOP);
                    else if (MenuPage() == MENUPAGE_RANKING) ChildReturns({{MENU_PARAM_CHOICE, 3}});
                    else ChildReturns({{MENU_PARAM_CHOICE, 0}});
                    break;
                case SCENE_SELECTCHARA:
                    // The practice and the lesson are given to the heroine.
                    Sys()->seats[0].chara = heroine;
                    Sys()->seats[0].used = 1;
                    ChildReturns({});
                    break;
                case SCENE_TAIKYOKU: HeroWins(); break;
                case SCENE_SAVE: ChildReturns({{SAVE_PARAM_CHOICE, 1}}); break;
                case SCENE_DATA: ChildReturns({{DATA_PARAM_SLOT, -1}}); break;
                case -1: Frame(); break;
                default: ChildReturns({}); break;
            }
        }
        return talks;
    }
};

TEST_F(StorySampleRun, TheHeroineWhoLeadsTheLessonsHasHerEnding) {
    static const struct {
        int variant, heroine;
        bool skip;
        int ending;
    } kCases[] = {{0, 2, false, 76}, {0, 3, false, 113}, {0, 3, true, 113}, {1, 24, false, 231}, {1, 26, false, 301}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("story " + std::to_string(c.variant) + ", heroine " + std::to_string(c.heroine) + (c.skip ? ", opening skipped" : ""));
        NewStory(c.variant);
        ASSERT_NE(Admin(), nullptr);
        // Her lessons lead from the start (the practice and lesson events add to them).
        Admin()->GetSaveGame().GetCharaStatus(c.heroine)->nPracticeCount = 3;
        const std::vector<int> talks = Play(c.heroine, c.skip, 20000);
        EXPECT_EQ(Admin(), nullptr) << "the story did not end; last talk " << (talks.empty() ? -1 : talks.back());
        for (int n : talks) EXPECT_TRUE(HasTalk(n)) << n;
        EXPECT_NE(std::find(talks.begin(), talks.end(), c.ending), talks.end());
        // Nothing but an epilogue follows the ending (a first clear shows one).
        ASSERT_FALSE(talks.empty());
        EXPECT_TRUE(talks.back() == c.ending || (talks.back() >= 7260 && talks.back() <= 7274)) << talks.back();
        EXPECT_GT(talks.size(), 40u);
    }
}

}  // namespace
