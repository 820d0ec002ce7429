// The story on the sample tree's own data: a new first story from its opening day by day, each
// talk the day loop starts opening a scenario file of the tree.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/chara_status.h"
#include "game/scene_factory.h"
#include "scenes/story/scene_talk.h"
#include "tests/scenes/story/sample_mirror.h"
#include "tests/scenes/story/story_harness.h"

namespace {

using TalkLog = std::vector<std::pair<int, std::string>>;

// The talks started in the test running.
TalkLog g_talks;

// A talk that notes its scenario and the file it opened.
class NotedTalk : public CSceneTalk {
public:
    void OnInit() override {
        CSceneTalk::OnInit();
        g_talks.emplace_back(GetScenarioNo(), GetOpenedPath());
    }
};

// The tree's kelo/ and common/ folders are the sample tree's own: nothing is put there.
class StorySampleDays : public Story {
protected:
    void SetUp() override {
        Story::SetUp();
        if (!MirrorSampleTree(root_)) GTEST_SKIP() << "build the sample tree first";
        g_talks.clear();
        CMySceneFactory::SetCreator(SCENE_TALK, [](int) -> CBaseScene* { return new NotedTalk; });
    }
    // Answers the children as a player who takes no choice would, until the date has passed (or
    // the story has ended).
    void PlayUntil(int month, int day) {
        for (int n = 0; n < 2000 && Admin(); ++n) {
            if (Admin()->GetMonth() * 100 + Admin()->GetDay() > month * 100 + day) return;
            if (AtStoryDayMenu()) {
                GoOnFromMenu();
            } else if (ChildNo() == SCENE_TALK) {
                TalkEnds();
            } else if (ChildNo() == SCENE_SELECTCHARA) {
                Sys()->seats[0].used = 1;
                Sys()->seats[0].chara = 1;
                Sys()->seats[0].variant = 0;
                ChildReturns({{1, 0}});
            } else if (ChildNo() >= 0) {
                ChildReturns({});
            } else {
                Frame();
            }
        }
    }
};

// The first two weeks of both stories (the sample has their endings seen: a prologue comes
// first where one is): the opening of 6 April, the days' events, the practice and classroom
// lessons and the first ranking day.
TEST_F(StorySampleDays, TheFirstDaysFindEveryScenario) {
    for (int variant = 0; variant < 2; ++variant) {
        g_talks.clear();
        NewStory(variant);
        PlayUntil(4, 21);
        ASSERT_GE(g_talks.size(), 5u) << variant;
        for (const auto& [n, path] : g_talks) EXPECT_FALSE(path.empty()) << variant << ": no file for scenario " << n;
    }
}

// The pair values of the cast toward each other in the status records of a new story's save.
TEST_F(StorySampleDays, ANewStoryWritesThePairValuesOfItsCast) {
    struct Pair {
        int chara, other, value;
    };
    const Pair pairs[2][4] = {{{0, 3, 20}, {1, 2, 40}, {3, 1, 30}, {4, 0, 60}},
                              {{0, 26, 40}, {23, 26, 20}, {24, 25, 20}, {26, 24, 30}}};
    for (int variant = 0; variant < 2; ++variant) {
        NewStory(variant);
        for (const Pair& p : pairs[variant]) {
            const _tagCharaStatus* r = Admin()->GetSaveGame().GetCharaStatus(p.chara);
            ASSERT_NE(r, nullptr) << p.chara;
            EXPECT_EQ(r->GetPairValue(p.other), p.value) << variant << ": " << p.chara << " to " << p.other;
        }
    }
}

}  // namespace
