// The status pages, the trust ranking, the statistics screen's block and status call, and the
// deletion of a raised player, in a scratch data tree with a running application.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/window.h"
#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/scene_factory.h"
#include "game/system_flag.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "scenes/training/chara_clear.h"
#include "scenes/training/personal_data.h"
#include "scenes/training/sinrai.h"
#include "scenes/training/status.h"
#include "tests/scenes/training/training_app.h"

namespace {

// Scripted stand-ins for the selection and the confirmation the deletion runs.
struct Script {
    std::deque<int> picks;    // a character, or -1 to back out
    std::deque<int> answers;  // the confirmation's word 0
    // Counts how often the deletion asked for a character, so a test can tell that it went back to
    // the selection after an answer.
    int selections = 0;
};
// Global because the scene creators are lambdas without captures and the fakes are built with no
// arguments. SetUp replaces it, so no script is left over from the test before.
Script g_script;

class FakeSelect : public CBaseScene {
public:
    void OnInit() override {}
    // Answers on its first draw and returns, so the caller gets its result without any input. The
    // caller must have put 5 in word 1 before the call.
    int OnDraw(CPlaneBase*) override {
        ++g_script.selections;
        int32_t* w = GetSceneParam();
        EXPECT_EQ(w[1], 5);
        // An empty queue counts as -1, so a script that runs short backs out instead of selecting
        // for ever.
        const int pick = g_script.picks.empty() ? -1 : g_script.picks.front();
        if (!g_script.picks.empty()) g_script.picks.pop_front();
        if (pick < 0) {
            // Backing out is reported in word 1, the same word that carried the request, while a
            // choice goes to seat 0 of the system flag and leaves the words alone.
            w[1] = PARAM_CANCEL;
        } else {
            GetApp()->GetSystemFlag()->seats[0].chara = pick;
        }
        ReturnScene();
        return 0;
    }
};

class FakeConfirm : public CBaseScene {
public:
    void OnInit() override {}
    int OnDraw(CPlaneBase*) override {
        // With no scripted answer the word is 0, which the deletion takes as a no; 1 is a yes.
        GetSceneParam()[0] = g_script.answers.empty() ? 0 : g_script.answers.front();
        if (!g_script.answers.empty()) g_script.answers.pop_front();
        ReturnScene();
        return 0;
    }
};

class Training : public TrainingApp {
protected:
    void SetUp() override {
        TrainingApp::SetUp();
        // Registered after the base SetUp, because that clears every creator. The five screens
        // other than the confirmation and selection fakes' callers would otherwise have nothing to
        // build them.
        CMySceneFactory::SetCreator(SCENE_STATUS, [](int) -> CBaseScene* { return new CSceneStatus; });
        CMySceneFactory::SetCreator(SCENE_SINRAI, [](int) -> CBaseScene* { return new CSceneSinrai; });
        CMySceneFactory::SetCreator(SCENE_PERSONALDATA, [](int) -> CBaseScene* { return new CScenePersonalData; });
        CMySceneFactory::SetCreator(SCENE_CHARACLEAR, [](int) -> CBaseScene* { return new CSceneCharaClear; });
        CMySceneFactory::SetCreator(SCENE_SELECTCHARA, [](int) -> CBaseScene* { return new FakeSelect; });
        CMySceneFactory::SetCreator(SCENE_CCONFIRM, [](int) -> CBaseScene* { return new FakeConfirm; });
        g_script = Script();
        // Character 0 is the hero, and each test has it in the tree from here, in group 0.
        PutChara(0, 0, 1);
    }
    // Tests write their id.csv files before calling this. Word 10 of the system flag takes the
    // mode, and word c of flags_ set to 1 unlocks character c. Only mode 2 gives the status
    // manager records to read.
    void Start(int game_mode, const std::vector<int>& unlocked) {
        NewApp();
        app_->GetSystemFlag()->SetWord(10, game_mode);
        for (int c : unlocked) flags_.SetWord(c, 1);
        AttachStatus(game_mode);
    }
    // Moves the fake cursor and sends the matching move message, so that polled and message-driven
    // positions agree, then presses and releases the right button.
    void RightClick() {
        platform::fake_mouse::SetPosition(320, 470);
        app_->GetMouse()->WndProc(nullptr, platform::kMsgMouseMove, 0, platform::MakePoint(320, 470));
        app_->GetMouse()->WndProc(nullptr, platform::kMsgRButtonDown, platform::kButtonRight, 0);
        // One frame runs with the button down and another after its release, so a scene can react
        // to either edge.
        app_->RunFrame();
        app_->GetMouse()->WndProc(nullptr, platform::kMsgRButtonUp, 0, 0);
        app_->RunFrame();
    }
};

TEST_F(Training, GroupListJoinsEvenGroupsWithTheNext) {
    // Groups 10, 11, 12, 13, 15, 16; group 15 is odd without a 14; group 18's only member is
    // not unlocked.
    const std::vector<std::pair<int, int>> cast = {{1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 15}, {6, 16}, {7, 18}};
    std::vector<int> unlocked;
    for (auto [c, g] : cast) {
        PutChara(c, g, 1);
        // Character 7 exists on disk but stays locked, which leaves group 18 without a member to
        // list.
        if (c != 7) unlocked.push_back(c);
    }
    Start(2, unlocked);
    chara_pages::CharaList list;
    BuildCharaGroupList(*app_->GetCharaManager(), false, 2, list);
    // Group 10 takes in 11, and 12 takes in 13, each under the even number. 16 stands alone as
    // there is no 17, 15 is dropped for want of a 14, and the hero's group 0 does not appear.
    EXPECT_EQ(list.groups, (std::vector<int>{10, 12, 16}));
    EXPECT_EQ(list.members, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {6}}));
}

TEST(StatusRules, YakuPicturesAndPointsToNext) {
    // Several ids may share a picture, as 20 and 21 do with 15. The ids 51, 52 and -1 pass through
    // unchanged.
    for (auto [id, picture] : {std::pair{20, 15}, {21, 15}, {47, 43}, {0, 16}, {50, 17}, {51, 51}, {52, 52}, {-1, -1}})
        EXPECT_EQ(CLoadCacheListenerYakuS::Translate(id), picture) << id;
    // The result is the level's threshold less the experience: 99 - 70 = 29 at level 9, 70 - 41 =
    // 29 at level 8, 15 - 10 = 5 at level 3. Experience past the threshold gives 0, and from level
    // 10 on the answer is -1, as there is no next level.
    for (auto [level, experience, points] :
         {std::tuple{9, 70, 29}, {9, 41, 58}, {8, 41, 29}, {9, 120, 0}, {0, 0, 1}, {3, 10, 5}, {2, 99, 0}, {10, 0, -1}, {11, 5, -1}})
        EXPECT_EQ(CSceneStatus::PointsToNext(level, experience), points) << level << " " << experience;
}

TEST(StatusRules, YakuSlotsSkipNoneAndPicturesTheListLacks) {
    using V = std::vector<int>;
    EXPECT_EQ(CSceneStatus::DrawnYaku({-1, 7, -1}, 47), (V{7}));  // the first row, y 184
    EXPECT_EQ(CSceneStatus::DrawnYaku({52, 3, 51}, 47), (V{3}));  // 51 and 52 keep their numbers
    // A list of 53 pictures has 52 as its last index, so all three stay, in their given order.
    EXPECT_EQ(CSceneStatus::DrawnYaku({52, 3, 51}, 53), (V{52, 3, 51}));
    // Picture 15 is the last one in a list of 16. The result holds the ids and not the pictures,
    // so 21 and 20 remain distinct.
    EXPECT_EQ(CSceneStatus::DrawnYaku({21, 20}, 16), (V{21, 20}));  // both picture 15
    EXPECT_TRUE(CSceneStatus::DrawnYaku({1, 2}, 0).empty());
}

TEST_F(Training, StatusListWithoutMembersShowsAnEmptyPageAndReturns) {
    PutChara(1, 10, 1);
    Start(2, {});
    // A -1 in word 0 opens the page on the group list instead of on a given character. Nothing is
    // unlocked here, so that list is empty.
    Open(SCENE_STATUS, {-1});
    CSceneStatus* s = Scene<CSceneStatus>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsEmptyList());
    // The page has to survive being drawn with no character to show before the right click leaves
    // it.
    Frames(3);
    RightClick();
    EXPECT_NE(app_->GetSceneControl()->GetSceneNo(), SCENE_STATUS);
}

TEST_F(Training, StatusOfAStoryCharacterWithoutARecord) {
    PutChara(5, 10, 1);
    Start(0, {});
    // The story's manager holds no record outside a save game.
    Open(SCENE_STATUS, {5, 0, 0});
    CSceneStatus* s = Scene<CSceneStatus>();
    ASSERT_NE(s, nullptr);
    // Any mode but 2 leaves the status manager without records, so the page holds a null record.
    // Knowledge then reads as 0 and the titles as empty.
    EXPECT_EQ(s->GetRecord(), nullptr);
    EXPECT_EQ(s->GetKnowledge(), 0);
    EXPECT_TRUE(s->GetTitles(0).empty());
    Frames(3);
}

TEST_F(Training, StatusTabsAndHeroPage) {
    PutChara(5, 10, 1);
    Start(2, {5});
    _tagCharaStatus* r = status_->GetStatus(5, 0);
    ASSERT_NE(r, nullptr);
    // anWin keeps two counters per tournament, so index 6 is tournament 3 won alone. It must show
    // up in GetTitles(0) and not in GetTitles(1).
    r->anWin[2 * 3] = 1;  // tournament 3 won alone
    r->growth.nKnowledge = 9;
    r->growth.nExperience = 70;
    Open(SCENE_STATUS, {5, 1, 0});
    CSceneStatus* s = Scene<CSceneStatus>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->IsHero());
    EXPECT_EQ(s->GetTab(), 0);  // word 1 counts only for the hero
    EXPECT_EQ(s->GetTitles(0), (std::vector<int>{3}));
    EXPECT_TRUE(s->GetTitles(1).empty());
    // Knowledge 9 has its threshold at 99, and 99 - 70 leaves 29.
    EXPECT_EQ(s->GetPointsToNext(), 29);

    Open(SCENE_STATUS, {0, 1, 0});
    // Fetched again because the earlier pointer belongs to the page that the jump left.
    s = Scene<CSceneStatus>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsHero());
    EXPECT_EQ(s->GetTab(), 1);
    int x = 0, y = 0;
    s->GetTabButton(0).GetXY(&x, &y);
    EXPECT_EQ(std::pair(x, y), std::pair(363, 160));
    s->GetTabButton(1).GetXY(&x, &y);
    EXPECT_EQ(std::pair(x, y), std::pair(363, 184));
}

TEST_F(Training, StatusArrowsWrapOverGroupsAndMembers) {
    // Gives three list entries: group 10 with characters 1 and 2, group 12 with 3, and group 16
    // with 4.
    for (auto [c, g] : {std::pair{1, 10}, {2, 10}, {3, 12}, {4, 16}}) PutChara(c, g, 1);
    Start(2, {1, 2, 3, 4});
    Open(SCENE_STATUS, {-1});
    CSceneStatus* s = Scene<CSceneStatus>();
    ASSERT_NE(s, nullptr);
    // Opened from the list, the page starts at the first member of the first group.
    EXPECT_EQ(s->GetChara(), 1);
    s->MoveChara(true);
    EXPECT_EQ(s->GetChara(), 2);
    s->MoveGroup(false);  // from the first entry to the last
    EXPECT_EQ(s->GetList().group_index, 2);
    // The member index was 1 in group 10 and goes back to 0 on a change of group, so it cannot
    // point past the end of a shorter group.
    EXPECT_EQ(s->GetList().member_index, 0);
    EXPECT_EQ(s->GetChara(), 4);
    s->MoveGroup(true);
    EXPECT_EQ(s->GetChara(), 1);
    // Stepping back from member 0 wraps within the group, here from character 1 to 2, and does not
    // move to another group.
    s->MoveChara(false);
    EXPECT_EQ(s->GetChara(), 2);
}

TEST(SinraiRules, DenseRanksStopAtNine) {
    std::vector<CSceneSinrai::Entry> e;
    // Ten values go in and nine come out: the lowest, 10, is cut off after sorting.
    for (int v : {80, 10, 90, 70, 80, 60, 50, 40, 30, 20}) e.push_back({v, 0, v, 0});
    CSceneSinrai::RankEntries(e);
    ASSERT_EQ(e.size(), 9u);
    std::vector<int> values, ranks;
    for (const auto& x : e) {
        values.push_back(x.value);
        ranks.push_back(x.rank);
    }
    EXPECT_EQ(values, (std::vector<int>{90, 80, 80, 70, 60, 50, 40, 30, 20}));
    // Equal values share a rank and the next value takes the following number, so both 80s are 2
    // and 70 is 3, not 4.
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 2, 3, 4, 5, 6, 7, 8}));
    using G = std::vector<std::pair<int, int>>;
    // Each pair is a picture and its x. Digit d uses picture 73 + d, and the digits are aligned
    // right in steps of 32: the units stand at 504, the tens at 472 and the hundreds at 440.
    // Leading zeros are left out.
    EXPECT_EQ(CSceneSinrai::ValueGlyphs(100), (G{{74, 440}, {73, 472}, {73, 504}}));
    EXPECT_EQ(CSceneSinrai::ValueGlyphs(5), (G{{78, 504}}));
    EXPECT_EQ(CSceneSinrai::ValueGlyphs(42), (G{{77, 472}, {75, 504}}));
}

TEST_F(Training, SinraiListsOtherVariantsButNotItself) {
    for (auto [c, g] : {std::pair{1, 10}, {2, 11}}) PutChara(c, g, 1);
    // A default record under this name is what gives character 1 its variant 1.
    Put("common/data/append/s101.dat", chara_status::BuildStatusFile(_tagCharaStatus()));
    Start(2, {1, 2});
    Open(SCENE_SINRAI, {1, 0});
    CSceneSinrai* s = Scene<CSceneSinrai>();
    ASSERT_NE(s, nullptr);
    bool other_variant = false;
    for (const auto& e : s->GetRanking()) {
        // The ranking leaves out only the exact pair it was opened for, so character 1 may still
        // appear as another variant.
        EXPECT_FALSE(e.chara == 1 && e.variant == 0);
        if (e.chara == 1 && e.variant == 1) other_variant = true;
    }
    EXPECT_TRUE(other_variant);
    // Hero, character 2 and variant 1 of character 1: three entries, no scrolling.
    EXPECT_EQ(s->GetRanking().size(), 3u);
    EXPECT_FALSE(s->ScrollDown());
    EXPECT_EQ(s->GetTop(), 0);
    EXPECT_FALSE(s->ScrollUp());

    // Word 1 is the variant. Opened on variant 1, the screen hides its arrows, and both moves
    // leave the character as it is.
    Open(SCENE_SINRAI, {1, 1});
    s = Scene<CSceneSinrai>();
    EXPECT_FALSE(s->ArrowsShown());
    s->MoveChara(true);
    s->MoveGroup(true);
    EXPECT_EQ(s->GetChara(), 1);
}

TEST_F(Training, PersonalDataReadsTheChosenBlockAndCallsTheStatusPages) {
    PutChara(5, 10, 1);
    Start(2, {5});
    for (int c : {0, 5}) {
        _tagCharaStatus* r = status_->GetStatus(c, 0);
        ASSERT_NE(r, nullptr);
        // Every slot gets its own value and the pair block is offset by 1000, so one read tells
        // both which block and which index it came from.
        for (int k = 0; k < 400; ++k) {
            r->anPlayData[k] = k;
            r->anPairPlayData[k] = k + 1000;
        }
    }
    Open(SCENE_PERSONALDATA, {0, 1, 0});
    CScenePersonalData* s = Scene<CScenePersonalData>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsPair());
    // Samples the block at both ends and in between; slot 399 is the last one filled.
    for (int k : {0, 32, 208, 399}) EXPECT_EQ(s->GetPlayData()[k], k + 1000);
    s->AdvanceSlide(true);
    ASSERT_TRUE(s->ClickFirst(3));
    // Leaves enough frames for the click to lead into the called scene.
    Frames(20);
    EXPECT_EQ(app_->GetSceneControl()->GetSceneNo(), SCENE_STATUS);
    const int32_t* w = app_->GetSceneControl()->GetSceneParam();
    // The call passes on the hero and the pair flag, and for the hero that flag selects tab 1 of
    // the status page.
    EXPECT_EQ(w[0], 0);
    EXPECT_EQ(w[1], 1);
    EXPECT_EQ(w[2], 0);
    CSceneStatus* status = Scene<CSceneStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetTab(), 1);
    RightClick();
    Frames(20);
    // An assertion, because s is used below without being fetched again: the calling scene stays
    // alive under the status page and becomes current once more.
    ASSERT_EQ(app_->GetSceneControl()->GetSceneNo(), SCENE_PERSONALDATA);
    // Back from the call, the menu is at its top level with no choice kept.
    EXPECT_EQ(s->GetDepth(), 0);
    EXPECT_EQ(s->GetChoice(0), -1);

    // A raised character's single block; the pair flag is the hero's only.
    Open(SCENE_PERSONALDATA, {5, 1, 0});
    s = Scene<CScenePersonalData>();
    EXPECT_FALSE(s->IsPair());
    // Slot 5 reads 5 and not 1005, so the request for the pair block was ignored.
    EXPECT_EQ(s->GetPlayData()[5], 5);
}

TEST_F(Training, PersonalDataListWithoutMembers) {
    // Only the hero is in the tree and nobody is unlocked.
    Start(2, {});
    Open(SCENE_PERSONALDATA, {-1});
    CScenePersonalData* s = Scene<CScenePersonalData>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsEmptyList());
    Frames(3);
    RightClick();
    EXPECT_NE(app_->GetSceneControl()->GetSceneNo(), SCENE_PERSONALDATA);
}

class Deletion : public Training {
protected:
    void SetUp() override {
        Training::SetUp();
        PutChara(5, 10, 1);
        PutChara(6, 10, 1);
        PutChara(7, 10, 1);
        // Character 7 gets a record like the others but stays locked, to show that the deletion
        // checks this itself.
        Start(2, {5, 6});
        for (int c : {5, 6, 7}) {
            _tagCharaStatus* r = status_->GetStatus(c, 0);
            ASSERT_NE(r, nullptr);
            // Values other than zero, so that a cleared record differs from an untouched one.
            r->growth.nKnowledge = 4;
            r->anPlayData[0] = 12;
        }
    }
    // The setup changes records in memory only, so the file's presence shows that the deletion
    // wrote it.
    bool Written(int c) const { return Exists("common/data/ikusei/s" + std::to_string(c) + ".dat"); }
    void Run() {
        int32_t* w = app_->GetSceneControl()->GetSceneParam();
        app_->GetSceneControl()->CallSceneFast(SCENE_CHARACLEAR);
        // Cleared before the first frame, so the 5 that FakeSelect expects has to come from the
        // deletion.
        w[1] = 0;
        // The limit of 12 frames keeps a deletion that does not return from hanging the test.
        for (int i = 0; i < 12 && app_->GetSceneControl()->GetSceneNo() != SCENE_COUNT; ++i) {
            app_->RunFrame();
            // Stops once a frame ends in another scene. The fakes therefore have to be called and
            // finished within a frame, which they manage by returning on their first draw.
            if (app_->GetSceneControl()->GetSceneNo() != SCENE_CHARACLEAR) break;
        }
    }
};

TEST_F(Deletion, CancelAtOnceWritesNothing) {
    g_script.picks = {-1};
    Run();
    EXPECT_EQ(g_script.selections, 1);
    EXPECT_NE(app_->GetSceneControl()->GetSceneNo(), SCENE_CHARACLEAR);
    for (int c : {5, 6, 7}) EXPECT_FALSE(Written(c));
}

TEST_F(Deletion, NoWritesNothingAndSelectsAgain) {
    g_script.picks = {5, -1};
    g_script.answers = {0};
    Run();
    // The no leads back to the selection, where the second pick, -1, ends the deletion.
    EXPECT_EQ(g_script.selections, 2);
    EXPECT_FALSE(Written(5));
    EXPECT_EQ(status_->GetStatus(5, 0)->growth.nKnowledge, 4);
}

TEST_F(Deletion, YesClearsEachChosenEnabledCharacter) {
    g_script.picks = {5, 6, 7, -1};
    g_script.answers = {1, 1, 1};
    Run();
    // Three characters and the final -1 make four selections, so a yes also returns to the
    // selection.
    EXPECT_EQ(g_script.selections, 4);
    for (int c : {5, 6}) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(Written(c));
        const std::string b = Bytes("common/data/ikusei/s" + std::to_string(c) + ".dat");
        ASSERT_EQ(b.size(), 4876u);
        EXPECT_EQ(b.substr(0, 8), std::string("QOTAR01\x01", 8));
        int32_t id = -1;
        // The character's number sits at byte 32 and takes four bytes.
        std::memcpy(&id, b.data() + 32, 4);
        EXPECT_EQ(id, c);
        bool zeros = true;
        // Everything after the number, from byte 36 to 4875, must be zero, including the knowledge
        // and play data set above.
        for (size_t i = 36; i < b.size(); ++i) zeros = zeros && b[i] == 0;
        EXPECT_TRUE(zeros);
    }
    // Character 7 is not unlocked in free play: confirmed, yet kept.
    EXPECT_FALSE(Written(7));
    EXPECT_EQ(status_->GetStatus(7, 0)->growth.nKnowledge, 4);
}

}  // namespace
