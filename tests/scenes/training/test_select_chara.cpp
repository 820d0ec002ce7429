// Character selection: the pages each mode builds, the placing rules with status variants, the
// tools and their refusals, the right click, the stale pair designation and the seat records
// written on "OK".
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/window.h"
#include "game/app.h"
#include "game/chara_manager.h"
#include "game/chara_status.h"
#include "game/game_flag.h"
#include "game/scene_factory.h"
#include "game/system_flag.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "scenes/training/select_chara.h"
#include "tests/scenes/training/training_app.h"

namespace {

// The creator handed to the scene factory; it ignores its argument, so each request for the scene
// yields a fresh one with empty places.
CBaseScene* MakeSelect(int) { return new CSceneSelectChara; }

// Fixture for the selection scene. A test calls Start to make the application and its flags, then
// Open to enter the scene, because Start creates the app_ that everything else goes through. After
// that it either calls the scene's own methods, as PlaceChara does, or sends mouse messages with
// ClickAt and RightClick.
class Select : public TrainingApp {
protected:
    void SetUp() override {
        TrainingApp::SetUp();
        CMySceneFactory::SetCreator(SCENE_SELECTCHARA, MakeSelect);
        // The hero, the story's heroines and the free-play cast.
        PutChara(0, 0, 1);
        for (int c : {1, 2, 5, 6}) PutChara(c, 10, 1);
        for (int c : {7, 8}) PutChara(c, 11, 1);
        for (int c : {23, 24}) PutChara(c, 12, 1);
        // Character 40 is the odd one out: it differs in the last argument and gets no skill file
        // below, and the preview test needs such an entry.
        PutChara(40, 13, 0);
        // The same four values for everyone: ability 0 is 40 and ability 3 is 70.
        // chara_skill::Base counts abilities from 1, so the preview test reads the 40 as ability
        // 1.
        for (int c : {0, 1, 2, 5, 6, 7, 8, 23, 24}) PutSkill(c, {{0, 40}, {1, 50}, {2, 60}, {3, 70}});
    }
    // Writes a skill file of kFileInts 32-bit words, all zero except the abilities given. Each
    // pair holds an ability counted from 0 and its base value.
    void PutSkill(int c, const std::vector<std::pair<int, int>>& abilities) {
        std::vector<int32_t> v(chara_skill::kFileInts, 0);
        // Base values of the four abilities and their rooms at knowledge 0.
        for (auto [k, value] : abilities) v[6 + size_t(k)] = value;
        char name[32];
        // The folder number is padded to three digits and the file number is not: character 5
        // gives chara/005/s5.dat.
        std::snprintf(name, sizeof name, "chara/%03d/s%d.dat", c, c);
        Put(name, LeWords(v));
    }
    // Free play: characters in `unlocked` may be chosen. Story: game mode 0 or 1 at a round.
    void Start(int game_mode, const std::vector<int>& unlocked = {1, 2, 5, 6, 7, 8, 23}, int round = 0) {
        NewApp();
        app_->GetSystemFlag()->SetWord(CSystemFlag::kGameModeWord, game_mode);
        for (int c : unlocked) flags_.SetWord(c, 1);
        if (game_mode != 2) {
            // In a story the words 0-99 are all cleared again, so `unlocked` has no effect there
            // and story pages cannot depend on the free-play unlocks.
            for (int c = 0; c < 100; ++c) flags_.SetWord(c, 0);
            flags_.SetWord(CGameFlag::kRoundWord, round);
        }
        // The status manager gets the same mode as the system word above; a test that changes one
        // must change the other.
        AttachStatus(game_mode);
    }
    // The four parameter words: pair play (1) or single (0), the mode, the number of places asked
    // for, and whether a right click may cancel. On leaving, the scene answers in word 1, over the
    // mode.
    void Open(int w0, int mode, int places, int cancel) { TrainingApp::Open(SCENE_SELECTCHARA, {w0, mode, places, cancel}); }
    CSceneSelectChara* Scene() { return TrainingApp::Scene<CSceneSelectChara>(); }
    // Places character c from page `page`.
    bool PlaceChara(int c, int page = 0) {
        CSceneSelectChara* s = Scene();
        const std::vector<int>& list = s->GetPages()[size_t(page)];
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == c) {
                s->SetCarousel(page, int(i));
                return s->PlaceCurrent();
            }
        return false;
    }
    // Sets both the polled position and the move message, so that the two ways of reading the
    // mouse agree; buttons_ is passed along so that a held button stays held during a move.
    void MouseTo(int x, int y) {
        platform::fake_mouse::SetPosition(x, y);
        app_->GetMouse()->WndProc(nullptr, platform::kMsgMouseMove, buttons_, platform::MakePoint(x, y));
    }
    // One full click: the button bit is set for the down message and cleared before the up
    // message, as Windows reports it. A frame runs after each message, because without the first
    // one the press and the release would fall into the same frame. The messages carry point 0, so
    // the position has to be set beforehand with MouseTo.
    void Press(platform::MsgParam button, uint32_t down, uint32_t up) {
        buttons_ |= button;
        app_->GetMouse()->WndProc(nullptr, down, buttons_, 0);
        app_->RunFrame();
        buttons_ &= ~button;
        app_->GetMouse()->WndProc(nullptr, up, buttons_, 0);
        app_->RunFrame();
    }
    void ClickAt(int x, int y) {
        MouseTo(x, y);
        // Lets the scene take in the new position before the button goes down.
        Frames(2);
        Press(platform::kButtonLeft, platform::kMsgLButtonDown, platform::kMsgLButtonUp);
    }
    // Clicks wherever the mouse was last, without moving it.
    void RightClick() { Press(platform::kButtonRight, platform::kMsgRButtonDown, platform::kMsgRButtonUp); }

    // Mask of the buttons now held, shared by MouseTo and Press.
    platform::MsgParam buttons_ = 0;
};

// One row of the page test: the flags and parameters the scene opens with, and the pages, place
// count and restriction expected from them.
struct PageCase {
    const char* name;
    int game_mode;   // system word 10
    int mode, places;
    int scenario;    // save word 1101 (story mode 88)
    // The expected characters in carousel order, one list per page. When it is empty the two
    // fields below are not checked, because the scene leaves before it can be asked.
    std::vector<std::vector<int>> pages;
    int place_count;
    bool restricted;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The rows pin these rules. Mode 0 gives four places whether 1, 2, 4 or 9 are asked for, and mode
// 88 gives one even when 3 are asked for; the other modes keep the number. Modes 1 and 88 are
// restricted. The hero leads the page in mode 0 and closes it in modes 2 and 5; in mode 1 he
// closes it with two places and is absent with one. Mode 88 takes its page from the scenario word,
// and may list characters such as 4 or 25 for which this fixture writes no files.
const PageCase kPageCases[] = {
    {"Story0Variant0", 0, 0, 1, 0, {{0, 1, 2, 7, 8}}, 4, false},
    {"Story0Variant1", 1, 0, 2, 0, {{0, 23, 24, 40}}, 4, false},
    {"Story88Scenario8", 0, 88, 3, 8, {{1, 2}}, 1, true},
    {"Story88Scenario10", 0, 88, 1, 10, {{1, 2, 4}}, 1, true},
    {"Story88Scenario159", 1, 88, 1, 159, {{23, 24, 25}}, 1, true},
    {"Story88Scenario162", 1, 88, 1, 162, {{23, 24, 25, 26}}, 1, true},
    {"Story88OtherIsNoPage", 0, 88, 1, 99, {}, 1, true},
    {"Free0HeroFirst", 2, 0, 4, 0, {{0, 1, 2, 5, 6, 7, 8}, {23}}, 4, false},
    {"Free1HeroLast", 2, 1, 2, 0, {{1, 2, 5, 6, 7, 8, 0}, {23}}, 2, true},
    {"Free1OnePlaceNoHero", 2, 1, 1, 0, {{1, 2, 5, 6, 7, 8}, {23}}, 1, true},
    {"Free2HeroLast", 2, 2, 2, 0, {{1, 2, 5, 6, 7, 8, 0}, {23}}, 2, false},
    {"Free4NoHero", 2, 4, 1, 0, {{1, 2, 5, 6, 7, 8}, {23}}, 1, false},
    {"Free5HeroLast", 2, 5, 1, 0, {{1, 2, 5, 6, 7, 8, 0}, {23}}, 1, false},
    {"FreeOtherModeNoPage", 2, 3, 1, 0, {}, 1, false},
    {"PlacesClamped", 2, 0, 9, 0, {{0, 1, 2, 5, 6, 7, 8}, {23}}, 4, false},
};

class SelectPages : public Select, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SelectPages, EachModeBuildsItsPages) {
    const PageCase& c = GetParam();
    Start(c.game_mode);
    // Has to be set before Open, since the pages are checked straight after it.
    flags_.SetWord(1101, c.scenario);
    Open(0, c.mode, c.places, 1);
    if (c.pages.empty()) {
        // No selectable character: the player is told, and the scene leaves with a cancel.
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].substr(0, 6), "Error|");
        // It does not end the game: an unsaved story goes on from the caller's cancel.
        EXPECT_EQ(boxes_[0].find("\x8FI\x97\xB9"), std::string::npos) << "no 終了";
        EXPECT_EQ(app_->GetSceneControl()->GetSceneParam()[1], PARAM_CANCEL);
        // The cancel is already in the parameter word, but the scene number changes only as frames
        // run.
        Frames(2);
        EXPECT_NE(app_->GetSceneControl()->GetSceneNo(), SCENE_SELECTCHARA);
        return;
    }
    ASSERT_NE(Scene(), nullptr);
    EXPECT_EQ(Scene()->GetPages(), c.pages);
    EXPECT_EQ(Scene()->GetPlaceCount(), c.place_count);
    EXPECT_EQ(Scene()->IsRestricted(), c.restricted);
    EXPECT_TRUE(boxes_.empty());
    // The carousel wraps without trouble.
    Frames(3);
}

// The row's name becomes the last part of the test name, so it must be unique in the table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, SelectPages, ::testing::ValuesIn(kPageCases),
                         [](const ::testing::TestParamInfo<PageCase>& i) { return std::string(i.param.name); });

// One row of the entrant test: a round's eight entrants, the places asked for, and the single page
// that must result.
struct EntrantCase {
    const char* name;
    std::vector<int> entrants;
    int places;
    std::vector<int> page;  // empty: no page
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const EntrantCase& c, std::ostream* os) { *os << c.name; }

// In the first row the hero (0) stands second, so 7 before him is dropped, 1 and 2 after him stay,
// and the zeros behind them count as empty. He joins the page himself only when there are two
// places. In the last row he stands at the end, nobody follows, and no page is left.
const EntrantCase kEntrants[] = {
    {"AfterTheHero", {7, 0, 1, 2, 0, 0, 0, 0}, 2, {0, 1, 2}},
    {"OnePlaceWithoutHero", {7, 0, 1, 2, 0, 0, 0, 0}, 1, {1, 2}},
    {"NoneAfterTheHeroIsNoPage", {7, 8, 1, 2, 5, 6, 23, 0}, 1, {}},
};

class SelectEntrants : public Select, public ::testing::WithParamInterface<EntrantCase> {};

TEST_P(SelectEntrants, EntrantsAfterTheHero) {
    const EntrantCase& c = GetParam();
    Start(0, {}, 3);
    // Each round owns eight words from 1400 on. Round 3 therefore uses 1424 to 1431, and the 3
    // here must match the round given to Start.
    for (size_t k = 0; k < c.entrants.size(); ++k) flags_.SetWord(1400 + 8 * 3 + int(k), c.entrants[k]);
    Open(0, 1, c.places, 1);
    if (c.page.empty()) {
        EXPECT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(app_->GetSceneControl()->GetSceneParam()[1], PARAM_CANCEL);
        return;
    }
    ASSERT_NE(Scene(), nullptr);
    // Checked with ASSERT because the next line indexes the first page.
    ASSERT_EQ(Scene()->GetPages().size(), 1u);
    EXPECT_EQ(Scene()->GetPages()[0], c.page);
}

INSTANTIATE_TEST_SUITE_P(Rounds, SelectEntrants, ::testing::ValuesIn(kEntrants),
                         [](const ::testing::TestParamInfo<EntrantCase>& i) { return std::string(i.param.name); });

// Each placing of the same character takes the next free status variant: 0, then 1, then 2. The
// fourth is refused although a place is still empty, because there is no further record.
TEST_F(Select, FreeMatchPlacesACharacterOncePerStatusVariant) {
    Start(2);
    // Character 5 has append records 1 and 2.
    Put(app_->GetCharaManager()->GetStatusFileName(5, 1), "x");
    // The text "x" is no real record; the file merely has to be there for the variant to count.
    Put(app_->GetCharaManager()->GetStatusFileName(5, 2), "x");
    Open(0, 0, 4, 1);
    ASSERT_TRUE(PlaceChara(5));
    ASSERT_TRUE(PlaceChara(5));
    ASSERT_TRUE(PlaceChara(5));
    EXPECT_FALSE(PlaceChara(5));
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Scene()->GetPlace(p).chara, 5);
        EXPECT_EQ(Scene()->GetPlace(p).variant, p);
    }
    // A variant another place holds cannot be chosen; a free one can.
    EXPECT_FALSE(Scene()->CanChooseVariant(0, 1));
    // Refused for a different reason than variant 1: no place holds variant 3, but character 5 has
    // no such record.
    EXPECT_FALSE(Scene()->CanChooseVariant(0, 3));
    ASSERT_TRUE(PlaceChara(6));
    // All four places are now taken, and character 6 has no second variant either.
    EXPECT_FALSE(Scene()->PlaceCurrent());
    // Emptying place 1 frees variant 1 for place 0.
    EXPECT_TRUE(Scene()->ClickPlace(1));
    EXPECT_TRUE(Scene()->ChooseVariant(0, 1));
    EXPECT_EQ(Scene()->GetPlace(0).variant, 1);
}

TEST_F(Select, TournamentAndStoryPlaceACharacterOnlyOnce) {
    Start(2);
    // The second variant exists on purpose: in mode 2 it must not allow a second placing as it
    // does in mode 0.
    Put(app_->GetCharaManager()->GetStatusFileName(5, 1), "x");
    Open(0, 2, 2, 1);
    ASSERT_TRUE(PlaceChara(5));
    EXPECT_FALSE(PlaceChara(5));
    EXPECT_TRUE(PlaceChara(0));
    EXPECT_TRUE(Scene()->IsHeroPlaced());
    // Character 6 is new, but 5 and the hero fill both places.
    EXPECT_FALSE(PlaceChara(6));
}

TEST_F(Select, TheHeroIsPlacedOnlyOnceEvenInAFreeMatch) {
    Start(2);
    Open(0, 0, 4, 1);
    ASSERT_TRUE(PlaceChara(0));
    EXPECT_FALSE(PlaceChara(0));
    // Emptying his place must also clear the hero's placed state, or he could not be chosen again.
    EXPECT_TRUE(Scene()->ClickPlace(0));
    EXPECT_FALSE(Scene()->IsHeroPlaced());
    EXPECT_TRUE(PlaceChara(0));
}

// One row of the seat test: who is placed and marked, and what the seat records must hold after
// "OK".
struct SeatCase {
    const char* name;
    int pair;     // word 0
    int mode;
    std::vector<int> placed;      // in placing order (places 0, 1, ...)
    std::vector<int> marked;      // places marked with the pair tool, in order
    std::vector<int> seat_chara;  // seats 0-3
    // The seat number of each seat's partner, or -1 in single play.
    std::vector<int> partner;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const SeatCase& c, std::ostream* os) { *os << c.name; }

// Partners sit opposite each other, at seats 0 and 2 or 1 and 3, and a placed hero always moves to
// seat 0. Marking places 0 and 1 of {5, 6, 7, 8} pairs 5 with 6, so 6 and 7 change seats and the
// result is {5, 7, 6, 8}. Marking 0 and 2 names a pair that is already opposite, so nothing moves.
// In single play the hero changes seats with whoever was at place 0: {5, 6, 7, 0} becomes {0, 6,
// 7, 5}.
const SeatCase kSeats[] = {
    {"PairHeroAtPlaceTwo", 1, 0, {5, 6, 0, 7}, {0, 3}, {0, 5, 6, 7}, {2, 3, 0, 1}},
    {"PairMarksOnFirstTwo", 1, 0, {5, 6, 7, 8}, {0, 1}, {5, 7, 6, 8}, {2, 3, 0, 1}},
    {"PairMarksOnOneAndTwo", 1, 0, {5, 6, 7, 8}, {1, 2}, {5, 6, 8, 7}, {2, 3, 0, 1}},
    {"PairPartnerAlreadyOpposite", 1, 0, {5, 6, 7, 8}, {0, 2}, {5, 6, 7, 8}, {2, 3, 0, 1}},
    {"SingleHeroToSeatZero", 0, 0, {5, 6, 7, 0}, {}, {0, 6, 7, 5}, {-1, -1, -1, -1}},
    {"TournamentPairHeroSecond", 0, 2, {5, 0}, {}, {0, 5}, {-1, -1}},
};

class SelectSeats : public Select, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SelectSeats, OkWritesTheSeats) {
    const SeatCase& c = GetParam();
    Start(2);
    Open(c.pair, c.mode, int(c.placed.size()), 1);
    // The places fill from 0 upwards, so the index in `placed` is also the place number used by
    // `marked`.
    for (int chara : c.placed) ASSERT_TRUE(PlaceChara(chara)) << chara;
    if (!c.marked.empty()) {
        ASSERT_TRUE(Scene()->ClickTool(CSceneSelectChara::kToolPair));
        // Two marks are enough: the two places left over form the other pair.
        for (int p : c.marked) Scene()->ClickPlace(p);
        EXPECT_TRUE(Scene()->ArePairsDesignated());
    }
    // The seats are written by this click itself; they are checked below before another frame
    // runs.
    ASSERT_TRUE(Scene()->ClickTool(CSceneSelectChara::kToolOk));
    CSystemFlag* sys = app_->GetSystemFlag();
    for (size_t k = 0; k < c.seat_chara.size(); ++k) {
        const _tagSeat& s = sys->seats[k];
        EXPECT_EQ(s.used, 1) << k;
        EXPECT_EQ(s.chara, c.seat_chara[k]) << k;
        EXPECT_EQ(s.seat_no, int(k)) << k;
        EXPECT_EQ(s.pair, c.pair ? 1 : 0) << k;
        EXPECT_EQ(s.partner, c.partner[k]) << k;
        EXPECT_EQ(s.variant, 0) << k;
    }
    // The record after the last player must be unused, so that no earlier player lingers: seats[2]
    // after two players, seats[4] after four.
    EXPECT_EQ(sys->seats[c.seat_chara.size() < 4 ? c.seat_chara.size() : 4].used, 0);
    // The ending wait, then the scene returns.
    int n = 0;
    // The limit of 40 keeps a scene that never leaves from hanging the test.
    while (app_->GetSceneControl()->GetSceneNo() == SCENE_SELECTCHARA && n < 40) {
        app_->RunFrame();
        ++n;
    }
    EXPECT_EQ(n, 15);
}

INSTANTIATE_TEST_SUITE_P(Seats, SelectSeats, ::testing::ValuesIn(kSeats),
                         [](const ::testing::TestParamInfo<SeatCase>& i) { return std::string(i.param.name); });

// Help 8 stands while four players wait for their pairs and help 10 once they are designated. In
// between, "OK" is refused and must not stay behind as the active tool.
TEST_F(Select, OkInPairPlayWaitsForThePairDesignation) {
    Start(2);
    Open(1, 0, 4, 1);
    for (int c : {5, 6, 7, 8}) ASSERT_TRUE(PlaceChara(c));
    Frames(1);
    EXPECT_EQ(Scene()->GetHelp(), 8);
    EXPECT_FALSE(Scene()->ClickTool(CSceneSelectChara::kToolOk));
    EXPECT_EQ(Scene()->GetTool(), CSceneSelectChara::kNoTool);
    ASSERT_TRUE(Scene()->ClickTool(CSceneSelectChara::kToolPair));
    Scene()->ClickPlace(0);
    Scene()->ClickPlace(1);
    Frames(1);
    EXPECT_EQ(Scene()->GetHelp(), 10);
}

TEST_F(Select, ARemovalAfterTheDesignationAsksForANewOne) {
    Start(2);
    Open(1, 0, 4, 1);
    for (int c : {5, 6, 7, 8}) ASSERT_TRUE(PlaceChara(c));
    ASSERT_TRUE(Scene()->ClickTool(CSceneSelectChara::kToolPair));
    Scene()->ClickPlace(0);
    Scene()->ClickPlace(1);
    ASSERT_TRUE(Scene()->ArePairsDesignated());
    // Place 3 emptied and filled again: the marks are gone, and so is the designation.
    ASSERT_TRUE(Scene()->ClickPlace(3));
    EXPECT_FALSE(Scene()->ArePairsDesignated());
    // The same character returns to the same place, and the old designation still does not come
    // back.
    ASSERT_TRUE(PlaceChara(8));
    EXPECT_FALSE(Scene()->ClickTool(CSceneSelectChara::kToolOk));
    Frames(1);
    EXPECT_EQ(Scene()->GetHelp(), 8);
}

// Two placed characters are enough to open the tool, even with two of the four places empty.
TEST_F(Select, ThePairToolNeedsPairPlayAndTwoPlaces) {
    Start(2);
    Open(1, 0, 4, 1);
    ASSERT_TRUE(PlaceChara(5));
    EXPECT_FALSE(Scene()->ClickTool(CSceneSelectChara::kToolPair));
    ASSERT_TRUE(PlaceChara(6));
    EXPECT_TRUE(Scene()->ClickTool(CSceneSelectChara::kToolPair));
}

struct TrustCase {
    const char* name;
    int game_mode, round;
    bool allowed;
};

// Printed by its name, so that test names stay short and stable.
void PrintTo(const TrustCase& c, std::ostream* os) { *os << c.name; }

// Rounds 3 and 4 stand on either side of the limit; free play passes at round 0, so the round does
// not matter there.
const TrustCase kTrust[] = {{"StoryRound3", 0, 3, false}, {"StoryRound4", 1, 4, true}, {"FreePlay", 2, 0, true}};

class SelectTrust : public Select, public ::testing::WithParamInterface<TrustCase> {};

TEST_P(SelectTrust, TheTrustToolOpensInFreePlayOrFromRoundFour) {
    const TrustCase& c = GetParam();
    Start(c.game_mode, {1, 2, 5, 6, 7, 8, 23}, c.round);
    Open(0, 0, 4, 1);
    // Nobody is placed yet: opening the tool does not depend on a placed character.
    EXPECT_EQ(Scene()->ClickTool(CSceneSelectChara::kToolTrust), c.allowed);
    EXPECT_EQ(Scene()->GetTool(), c.allowed ? CSceneSelectChara::kToolTrust : CSceneSelectChara::kNoTool);
}

INSTANTIATE_TEST_SUITE_P(Rounds, SelectTrust, ::testing::ValuesIn(kTrust),
                         [](const ::testing::TestParamInfo<TrustCase>& i) { return std::string(i.param.name); });

TEST_F(Select, TheDataAndTrustToolsCallTheirScreensForAPlacedCharacter) {
    Start(2);
    Open(0, 0, 4, 1);
    ASSERT_TRUE(PlaceChara(6));
    ASSERT_TRUE(Scene()->ClickTool(CSceneSelectChara::kToolTrust));
    ASSERT_TRUE(Scene()->ClickPlace(0));
    // No frame runs after the click, so the call can still be read as a pending request. Word 0
    // carries the character to the other screen.
    int32_t* w = app_->GetSceneControl()->GetSceneParam();
    EXPECT_EQ(w[0], 6);
    EXPECT_EQ(w[1], 0);
    EXPECT_EQ(app_->GetSceneControl()->GetRequest(), CSceneControl::kCallFast);
    EXPECT_EQ(app_->GetSceneControl()->GetRequestedSceneNo(), SCENE_SINRAI);
    EXPECT_EQ(Scene()->GetTool(), CSceneSelectChara::kNoTool);
    // Unlike a click without a tool, this one leaves the character in place.
    EXPECT_TRUE(Scene()->GetPlace(0).used);
}

TEST_F(Select, ARightClickWithoutCancelDoesNothingOutsideATool) {
    Start(0, {}, 0);
    flags_.SetWord(1101, 8);
    Open(0, 88, 1, 0);
    ASSERT_NE(Scene(), nullptr);
    // The scene is asked directly first, then through a real mouse message, so both ways are
    // covered with cancel off.
    EXPECT_FALSE(Scene()->RightClick());
    Frames(3);
    RightClick();
    EXPECT_EQ(app_->GetSceneControl()->GetSceneNo(), SCENE_SELECTCHARA);
}

TEST_F(Select, ARightClickDuringThePairDesignationAbandonsOnlyIt) {
    Start(2);
    Open(1, 0, 4, 1);
    for (int c : {5, 6, 7, 8}) ASSERT_TRUE(PlaceChara(c));
    ASSERT_TRUE(Scene()->ClickTool(CSceneSelectChara::kToolPair));
    Scene()->ClickPlace(2);
    // The first right click is used up by the tool: the marks and the list go, the four players
    // stay, and the scene remains. Only the next one reaches the cancel.
    EXPECT_TRUE(Scene()->RightClick());
    EXPECT_EQ(Scene()->GetTool(), CSceneSelectChara::kNoTool);
    EXPECT_TRUE(Scene()->GetPairList().empty());
    EXPECT_FALSE(Scene()->GetPlace(2).mark);
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(Scene()->GetPlace(p).used);
    EXPECT_EQ(app_->GetSceneControl()->GetSceneNo(), SCENE_SELECTCHARA);
    // Now a right click cancels.
    Frames(3);
    RightClick();
    EXPECT_EQ(app_->GetSceneControl()->GetSceneParam()[1], PARAM_CANCEL);
    EXPECT_NE(app_->GetSceneControl()->GetSceneNo(), SCENE_SELECTCHARA);
}

TEST_F(Select, AClickOnTheCarouselPlacesTheMiddleFace) {
    Start(2);
    Open(0, 2, 2, 1);
    Frames(3);
    // Taken before the click, so the comparison does not depend on what placing does to the
    // carousel.
    const int first = Scene()->GetCurrentChara();
    ClickAt(31 + 50, 184 + 60);
    EXPECT_TRUE(Scene()->GetPlace(0).used);
    EXPECT_EQ(Scene()->GetPlace(0).chara, first);
    // The help line asks for the second player.
    EXPECT_EQ(Scene()->GetHelp(), 9);
}

TEST_F(Select, TheScrollMovesTheCarouselAndHoldsInputWhileItRuns) {
    Start(2);
    Open(0, 2, 2, 1);
    Scene()->Scroll(true);
    EXPECT_TRUE(Scene()->IsBusy());
    // The new character counts as current at once; the 11 busy frames that follow are the
    // movement.
    EXPECT_EQ(Scene()->GetCurrentChara(), 2);
    EXPECT_FALSE(Scene()->ClickTool(CSceneSelectChara::kToolOk));
    int n = 0;
    while (Scene()->IsBusy() && n < 40) {
        app_->RunFrame();
        ++n;
    }
    EXPECT_EQ(n, 11);
    Scene()->Scroll(false);
    // Called while the first step is still running: both count, from 2 to 1 and then around the
    // start to the last entry.
    Scene()->Scroll(false);
    EXPECT_EQ(Scene()->GetCurrentChara(), 0);  // wrapped to the last: the hero
}

TEST_F(Select, PagesTurnAroundAtBothEnds) {
    Start(2);
    Open(0, 0, 4, 1);
    // Back from the first of two pages leads to the last, which holds 23 alone.
    Scene()->ChangePage(false);
    EXPECT_EQ(Scene()->GetPage(), 1);
    EXPECT_EQ(Scene()->GetCurrentChara(), 23);
    Scene()->ChangePage(true);
    EXPECT_EQ(Scene()->GetPage(), 0);
}

TEST_F(Select, ThePreviewShowsTheSkillOfAnEnabledCharacterOnly) {
    Start(1, {}, 0);
    Open(0, 0, 4, 1);
    Frames(1);
    EXPECT_EQ(Scene()->GetPreviewChara(), 0);
    EXPECT_TRUE(Scene()->IsPreviewValid());
    EXPECT_EQ(chara_skill::Base(Scene()->GetPreviewSkill(), 1), 40);
    // Character 40 (never selectable) has no preview and breaks nothing.
    Scene()->SetCarousel(0, 3);
    Frames(1);
    EXPECT_EQ(Scene()->GetPreviewChara(), 40);
    EXPECT_FALSE(Scene()->IsPreviewValid());
}

}  // namespace
