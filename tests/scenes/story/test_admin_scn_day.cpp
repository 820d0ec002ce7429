// The story administrator's start and its day loop: a new story and its opening, the prologue of
// a story played again, the days with and without events and calendar codes, the event kinds,
// the practice and classroom chains, save, load and quit from the story-day menu, and the saves
// and calendars it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_flag.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_yesno.h"
#include "scenes/table/taikyoku.h"
#include "tests/scenes/story/story_harness.h"

namespace {

constexpr int kOpening = 3001;

TEST_F(Story, ANewStoryWritesItsCastAndOpensWithThePhaseTenEvent) {
    PutEvents({{kOpening, 0, 10, 4, 6}, {kOpening + 1, 0, 1, 4, 6}, {kOpening + 2, 1, 10, 4, 6}});
    PutTalk(kOpening);
    NewStory(0);
    ASSERT_NE(Admin(), nullptr);
    EXPECT_EQ(TalkNo(), kOpening);
    EXPECT_EQ(Date(), "4/6");
    EXPECT_EQ(SaveWord(CGameFlag::kVariantWord), 0);
    EXPECT_EQ(SaveWord(CGameFlag::kHeroNameCodeWord), 1);
    EXPECT_EQ(Admin()->GetSaveGame().GetHeroName(), CCharaManager::kDefaultHeroName);
    EXPECT_EQ(SaveWord(CGameFlag::kPlayCountWord), 1);
    EXPECT_EQ(SaveWord(CGameFlag::kPhaseWord), 10);
    EXPECT_EQ(SaveWord(CGameFlag::kScenarioWord), kOpening);
    const int cast[8] = {27, 28, 29, 1, 3, 4, 2, 0};
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(SaveWord(1399 + p), cast[p - 1]) << p;
    EXPECT_EQ(app_->GetCurrentFlag(), &Admin()->GetSaveGame());
    EXPECT_EQ(app_->GetEventFlag(), &Admin()->GetEventFlag());
    // After the opening the days run on to the first ranking day, 13 April, and its menu.
    TalkEnds();
    EXPECT_TRUE(Sys()->IsScenarioSeen(kOpening));
    EXPECT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/13");
    ChildReturns({});
    EXPECT_TRUE(AtStoryDayMenu());
}

TEST_F(Story, WithoutAnOpeningEventTheFirstDayShownIsTheRankingDay) {
    PutEvents({});
    NewStory(0);
    EXPECT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/13");
    EXPECT_EQ(Admin()->GetScenario(), -1);
}

struct PrologueCase {
    const char* name;
    int variant;
    int ending;  // the ending scenario seen before, -1 none
    int answer;  // the prologue's talk answer
    int first_talk;
    std::string first_date;
    bool skipped;
};

void PrintTo(const PrologueCase& c, std::ostream* os) { *os << c.name; }

const PrologueCase kPrologues[] = {
    {"NoEndingSeen", 0, -1, -1, kOpening, "4/6", false},
    {"First0Skips", 0, 150, 0, CSceneAdminScn::kPrologueScenario, "4/13", true},
    {"First1Opens", 0, 43, 1, CSceneAdminScn::kPrologueScenario, "4/6", false},
    {"Second0Skips", 1, 301, 0, CSceneAdminScn::kPrologueScenario + 1, "4/13", true},
    {"OtherStorysEnding", 1, 151, 0, kOpening + 1, "4/6", false},
};

class StoryPrologue : public Story, public ::testing::WithParamInterface<PrologueCase> {};

TEST_P(StoryPrologue, TheFirstDayShown) {
    const PrologueCase& c = GetParam();
    PutEvents({{kOpening, 0, 10, 4, 6}, {kOpening + 1, 1, 10, 4, 6}});
    for (int n : {kOpening, kOpening + 1, CSceneAdminScn::kPrologueScenario, CSceneAdminScn::kPrologueScenario + 1})
        PutTalk(n);
    Start();
    if (c.ending >= 0) Sys()->SetScenarioSeen(c.ending);
    NewStory(c.variant);
    ASSERT_EQ(TalkNo(), c.first_talk);
    if (c.first_talk >= CSceneAdminScn::kPrologueScenario) {
        EXPECT_EQ(Admin()->GetState(), STORY_PROLOGUE);
        TalkEnds(c.answer);
    }
    if (c.first_date == "4/6") {
        EXPECT_EQ(TalkNo(), c.variant == 0 ? kOpening : kOpening + 1);
        EXPECT_EQ(Date(), "4/6");
    } else {
        EXPECT_EQ(ChildNo(), SCENE_TELOP);
        EXPECT_EQ(Date(), c.first_date);
    }
    EXPECT_EQ(SaveWord(500 + 145), c.skipped ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Start, StoryPrologue, ::testing::ValuesIn(kPrologues),
                         [](const ::testing::TestParamInfo<PrologueCase>& i) { return std::string(i.param.name); });

// The weekday (1 Monday) and the week of the month (1-5, the week of the 1st is week 1) of a
// day of 2019, from the library's calendar.
void Reference2019(int month, int day, int& wd, int& wk) {
    namespace c = std::chrono;
    const c::year_month_day date{c::year{2019}, c::month{unsigned(month)}, c::day{unsigned(day)}};
    wd = int(c::weekday{c::sys_days{date}}.iso_encoding());
    const c::year_month_day first{c::year{2019}, c::month{unsigned(month)}, c::day{1}};
    const int first_wd = int(c::weekday{c::sys_days{first}}.iso_encoding());
    wk = (day + first_wd - 2) / 7 + 1;
}

TEST(StoryCalendar, EveryDayFromAprilToJulyIsThatOf2019) {
    CSceneAdminScn admin;
    admin.SetDate(4, 1);
    std::vector<std::string> dates;
    for (int n = 0; n < 130; ++n) {
        const int month = admin.GetMonth(), day = admin.GetDay();
        int weekday = 0, week = 0;
        Reference2019(month, day, weekday, week);
        EXPECT_EQ(admin.GetWeekOfMonth(), week) << month << "/" << day;
        EXPECT_EQ(admin.GetWeekday(), weekday) << month << "/" << day;
        EXPECT_EQ(admin.GetSaveGame().GetWord(CGameFlag::kMonthWord), month);
        EXPECT_EQ(admin.GetSaveGame().GetWord(CGameFlag::kDayWord), day);
        EXPECT_EQ(admin.GetSaveGame().GetWord(CGameFlag::kDateCodeWord), admin.GetDateCode());
        dates.push_back(std::to_string(month) + "/" + std::to_string(day));
        admin.NextDay();
        if (admin.GetMonth() == month && admin.GetDay() == day) break;
    }
    // 1 April to 31 July, each day once; July does not roll over.
    ASSERT_EQ(dates.size(), 30u + 31u + 30u + 31u);
    EXPECT_EQ(dates.back(), "7/31");
    EXPECT_EQ(dates[30], "5/1");
    EXPECT_EQ(dates[61], "6/1");
    EXPECT_EQ(dates[91], "7/1");
}

TEST(StoryCalendar, TheDateCodes) {
    struct Code {
        int month, day, code;
    };
    const Code codes[] = {{4, 12, 0}, {4, 13, 1}, {4, 27, 2},  {5, 11, 3},   {5, 25, 4},   {6, 8, 5},  {6, 22, 6},
                          {7, 6, 7},  {7, 20, 8}, {7, 23, 100}, {7, 24, 110}, {7, 25, 9},  {7, 26, 120}, {7, 27, 0}};
    CSceneAdminScn admin;
    for (const Code& c : codes) {
        admin.SetDate(c.month, c.day);
        EXPECT_EQ(admin.GetDateCode(), c.code) << c.month << "/" << c.day;
    }
    // A date off the calendar changes nothing.
    admin.SetDate(9, 1);
    EXPECT_EQ(admin.GetMonth(), 7);
    EXPECT_EQ(admin.GetDay(), 27);
}

// A story loaded on 1 April with an event on every day: the caption of each day shown carries the
// month, the week and the weekday of 2019 (the calendar days also stop at the story-day menu).
TEST_F(Story, TheCaptionOfEveryDayShownIsThatOf2019) {
    std::vector<StoryEvent> events;
    int n = 1000;
    for (int month = 4; month <= 7; ++month)
        for (int day = 1; day <= (month % 2 == 0 ? 30 : 31) && !(month == 7 && day > 22); ++day)
            events.push_back({n++, 0, 1, month, day});
    PutEvents(events);
    for (const StoryEvent& e : events) PutTalk(e.event);
    PutSave(0, 4, 1, STORY_DAYLOOP, 0);
    LoadStory(0);
    int shown = 0;
    for (;;) {
        ASSERT_EQ(ChildNo(), SCENE_TELOP) << Date();
        if (Date() == "7/23") break;
        int weekday = 0, week = 0;
        Reference2019(Admin()->GetMonth(), Admin()->GetDay(), weekday, week);
        EXPECT_EQ(ChildWords()[TELOP_PARAM_KIND], 0) << Date();
        EXPECT_EQ(ChildWords()[TELOP_PARAM_MONTH], Admin()->GetMonth()) << Date();
        EXPECT_EQ(ChildWords()[TELOP_PARAM_WEEK], week) << Date();
        EXPECT_EQ(ChildWords()[TELOP_PARAM_DETAIL], weekday) << Date();
        ++shown;
        ChildReturns({});
        ASSERT_EQ(ChildNo(), SCENE_TALK) << Date();
        const bool calendar_day = Admin()->GetDateCode() != 0;
        TalkEnds();
        if (calendar_day) {
            ASSERT_TRUE(AtStoryDayMenu()) << Date();
            GoOnFromMenu();
        }
    }
    // 2 April to 22 July.
    EXPECT_EQ(shown, 29 + 31 + 30 + 22);
}

// A day script of an event table: what the child shows, day by day.
TEST_F(Story, DaysWithoutEventsPassAndCalendarDaysShowTheirCaptionAndMenu) {
    PutEvents({{3010, 0, 1, 4, 15}, {3011, 0, 1, 4, 27}});
    PutTalk(3010);
    PutTalk(3011);
    PutSave(0, 4, 12, STORY_DAYLOOP, 0);
    LoadStory(0);
    // 13 April without an event: caption, then the story-day menu.
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/13");
    ChildReturns({});
    ASSERT_TRUE(AtStoryDayMenu());
    GoOnFromMenu();
    // 14 April passes unseen; 15 April: caption, talk, then the next event day.
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/15");
    ChildReturns({});
    ASSERT_EQ(TalkNo(), 3010);
    TalkEnds();
    // 27 April with an event: caption, talk, menu.
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/27");
    ChildReturns({});
    ASSERT_EQ(TalkNo(), 3011);
    TalkEnds();
    EXPECT_TRUE(AtStoryDayMenu());
    EXPECT_EQ(SaveWord(CGameFlag::kPhaseWord), 1);
}

TEST_F(Story, TheLastDaysOfJuly) {
    PutEvents({{3020, 0, 1, 7, 23}, {3021, 0, 1, 7, 27}});
    PutTalk(3020);
    PutTalk(3021);
    // 23 July: caption and event, then the special day.
    PutSave(0, 7, 22, STORY_DAYLOOP, 0);
    LoadStory(0);
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    ChildReturns({});
    ASSERT_EQ(TalkNo(), 3020);
    TalkEnds();
    EXPECT_EQ(Admin()->GetState(), STORY_SPECIALDAY);
    // 24 July without an event: caption, then the special day; 25 July the final.
    for (const auto& [day, state] : {std::pair{24, STORY_SPECIALDAY}, std::pair{25, STORY_FINAL}}) {
        PutSave(0, 7, day - 1, STORY_DAYLOOP, 0);
        LoadStory(0);
        ASSERT_EQ(ChildNo(), SCENE_TELOP);
        EXPECT_EQ(Admin()->GetDay(), day);
        ChildReturns({});
        EXPECT_EQ(Admin()->GetState(), state) << day;
    }
    // 26 July without an event shows its caption and goes on; 27 July plays its event without one.
    PutSave(0, 7, 25, STORY_DAYLOOP, 0);
    LoadStory(0);
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "7/26");
    ChildReturns({});
    EXPECT_EQ(TalkNo(), 3021);
    EXPECT_EQ(Date(), "7/27");
}

TEST_F(Story, AfterTheLastDayTheStoryEndsInsteadOfLooping) {
    PutEvents({});
    PutSave(0, 7, 27, STORY_DAYLOOP, 0);
    LoadStory(0);
    Frames(2);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    ASSERT_EQ(Admin(), nullptr);
}

TEST_F(Story, ABranchPlaysTheRowItsAnswerNamesOrGoesOnWithoutOne) {
    // Event 3030 branches to rows 3031 or 3032; those have their own follow-up scenario 3040.
    PutEvents({{3030, 0, 1, 4, 15, 2}, {3031, 0, 9, 0, 0, 0, 3040}, {3032, 0, 9, 0, 0}, {3033, 0, 1, 4, 16}});
    for (int n : {3030, 3031, 3032, 3033, 3040}) PutTalk(n);
    PutSave(0, 4, 14, STORY_DAYLOOP, 0);
    LoadStory(0);
    ChildReturns({});
    ASSERT_EQ(TalkNo(), 3030);
    TalkEnds(3031);
    ASSERT_EQ(TalkNo(), 3031);
    EXPECT_EQ(Sys()->talk_answer, -1);
    TalkEnds();
    ASSERT_EQ(TalkNo(), 3040);
    EXPECT_EQ(SaveWord(CGameFlag::kScenarioWord), 3040);
    TalkEnds();
    EXPECT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/16");
    // No answer: the day goes on, whatever answer an earlier talk left.
    PutSave(0, 4, 14, STORY_DAYLOOP, 0);
    LoadStory(0);
    Sys()->talk_answer = 3032;
    ChildReturns({});
    ASSERT_EQ(TalkNo(), 3030);
    ChildReturns({});
    EXPECT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/16");
}

TEST_F(Story, TheEndsOfTheStory) {
    PutEvents({{3050, 0, 1, 5, 2, 9}, {3051, 0, 1, 5, 3, 10}});
    ASSERT_NO_FATAL_FAILURE(PlayDayEvent(3050, 5, 2));
    Frame();
    EXPECT_EQ(SceneNo(), SCENE_TITLE);

    ASSERT_NO_FATAL_FAILURE(PlayDayEvent(3051, 5, 3));
    // The ending runs (or has already left the story).
    if (Admin()) {
        EXPECT_EQ(Admin()->GetState(), STORY_ENDING);
        const std::vector<std::string>& reports = Admin()->GetReports();
        EXPECT_NE(std::find(reports.begin(), reports.end(), "TrueEnd"), reports.end());
    }
}

struct AfterMatchCase {
    const char* name;
    int event;   // the after-match event of the day (kind 9), -1 none
    bool ends;   // its kind is acted on
};

void PrintTo(const AfterMatchCase& c, std::ostream* os) { *os << c.name; }

const AfterMatchCase kAfterMatches[] = {
    {"Rematch42", 42, true}, {"Rematch5229", 5229, true}, {"Other", 3070, false}, {"None", -1, false}};

class StoryAfterMatch : public Story, public ::testing::WithParamInterface<AfterMatchCase> {};

// After an event match: the after-match scenarios 42 and 5229 go on with their own kind, any other
// continues the day; without an after-match event the day goes on, even when the match was 42.
TEST_P(StoryAfterMatch, TheDayGoesOn) {
    const AfterMatchCase& c = GetParam();
    std::vector<StoryEvent> events = {{3071, 0, 1, 5, 3}};
    if (c.event >= 0) events.push_back({c.event, 0, 12, 5, 2, 9});
    PutEvents(events);
    for (int n : {c.event, 3071}) PutTalk(n);
    PutSave(0, 5, 2, STORY_DAYLOOP, 6, {{CGameFlag::kScenarioWord, 42}, {CGameFlag::kEventFlagWord + 144, 1}});
    LoadStory(0);
    if (c.event >= 0) {
        ASSERT_EQ(TalkNo(), c.event);
        EXPECT_EQ(SaveWord(CGameFlag::kPhaseWord), 12);
        TalkEnds();
    }
    Frame();
    if (c.ends) {
        EXPECT_EQ(SceneNo(), SCENE_TITLE);
        return;
    }
    ASSERT_NE(Admin(), nullptr);
    EXPECT_EQ(ChildNo(), SCENE_TELOP) ;
    EXPECT_EQ(Date(), "5/3");
}

INSTANTIATE_TEST_SUITE_P(Events, StoryAfterMatch, ::testing::ValuesIn(kAfterMatches),
                         [](const ::testing::TestParamInfo<AfterMatchCase>& i) { return std::string(i.param.name); });

// The event match 42 without an after-match event: played once, then the day goes on.
TEST_F(Story, TheMatchOf42IsNotPlayedAgain) {
    PutEvents({{42, 0, 1, 5, 2, 3}, {3072, 0, 1, 5, 3}});
    PutTalk(3072);
    ASSERT_NO_FATAL_FAILURE(PlayDayEvent(42, 5, 2));
    ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
    MatchEnds({30000, 25000, 20000, 25000});
    EXPECT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "5/3");
}

TEST_F(Story, APracticeEventRunsItsMatchAndResult) {
    PutEvents({{10, 0, 1, 4, 9, 4}, {3060, 0, 1, 4, 10}});
    PutTalk(3060);
    ASSERT_NO_FATAL_FAILURE(PlayDayEvent(10, 4, 9));
    ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
    EXPECT_EQ(ChildWords()[1], 88);
    EXPECT_EQ(ChildWords()[2], 1);
    EXPECT_EQ(ChildWords()[3], 0);
    Sys()->seats[0].chara = 2;
    ChildReturns({{1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_KIND], 3);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_MONTH], 4);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_WEEK], 2);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_DETAIL], 1);
    ChildReturns({});
    ASSERT_EQ(MenuPage(), MENUPAGE_COACHSTYLE);
    ChildReturns({{MENU_PARAM_CHOICE, 2}});
    ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
    EXPECT_EQ(Sys()->coaching_style, 2);
    EXPECT_EQ(Sys()->rule_preset, 13);
    const int chara[4] = {0, 32, 2, 32}, variant[4] = {0, 0, 0, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Sys()->seats[k].used, 1) << k;
        EXPECT_EQ(Sys()->seats[k].chara, chara[k]) << k;
        EXPECT_EQ(Sys()->seats[k].variant, variant[k]) << k;
        EXPECT_EQ(Sys()->seats[k].seat_no, k) << k;
        EXPECT_EQ(Sys()->seats[k].pair, 0) << k;
    }
    const int words[][2] = {{0, 0}, {1, 1}, {2, 1}, {5, 1}, {6, 1}, {7, 7}, {8, 4}, {9, 2}, {11, 0}};
    for (const auto& [w, v] : words) EXPECT_EQ(ChildWords()[w], v) << w;
    MatchEnds({30000, 25000, 25000, 20000});
    ASSERT_EQ(ChildNo(), SCENE_SIDOURESULT);
    EXPECT_EQ(ChildWords()[0], 2);
    EXPECT_EQ(ChildWords()[1], 1);
    ChildReturns({});
    EXPECT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/10");
    EXPECT_TRUE(Admin()->GetReports().empty());
}

TEST_F(Story, AClassroomEventRunsTheQuizAndItsResult) {
    PutEvents({{8, 0, 1, 4, 9, 5}, {3061, 0, 1, 4, 10, 5}});
    PutTalk(3061);
    ASSERT_NO_FATAL_FAILURE(PlayDayEvent(8, 4, 9));
    ASSERT_EQ(ChildNo(), SCENE_SELECTCHARA);
    Sys()->seats[0].chara = 1;
    ChildReturns({{1, 0}});
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_DETAIL], 0);
    ChildReturns({});
    ASSERT_EQ(ChildNo(), SCENE_GAKUSIDOUSELECT);
    ChildReturns({{0, 1}});
    ASSERT_EQ(ChildNo(), SCENE_GAKUSIDOU);
    ChildReturns({{0, 7}, {1, 2}});
    ASSERT_EQ(ChildNo(), SCENE_GAKUSIDOURESULT);
    EXPECT_EQ(ChildWords()[2], 2);
    EXPECT_EQ(ChildWords()[1], 1);
    ChildReturns({});
    // An event of the classroom kind that is not a classroom event is reported and runs the same.
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    ChildReturns({});
    ASSERT_EQ(TalkNo(), 3061);
    TalkEnds();
    ASSERT_EQ(Admin()->GetReports().size(), 1u);
}

// The story-day menu of 13 April, reached from a save of the day before.
class StoryDay : public Story {
protected:
    void OpenDayMenu() {
        PutEvents({});
        PutSave(0, 4, 12, STORY_DAYLOOP, 0);
        LoadStory(0);
        ChildReturns({});
        ASSERT_TRUE(AtStoryDayMenu());
    }
};

TEST_F(Story, SavedFromTheMenuALoadResumesAtTheMenuOfThatDay) {
    PutEvents({});
    NewStory(0);
    ChildReturns({});
    ASSERT_TRUE(AtStoryDayMenu());
    ChooseDayItem(STORY_SAVELOAD);
    ASSERT_EQ(MenuPage(), MENUPAGE_SAVELOAD);
    ChildReturns({{MENU_PARAM_CHOICE, 0}});
    ASSERT_EQ(ChildNo(), SCENE_DATA);
    EXPECT_EQ(ChildWords()[DATA_PARAM_MODE], DATA_MODE_SAVE);
    ChildReturns({{DATA_PARAM_SLOT, 0}});
    EXPECT_TRUE(AtStoryDayMenu());
    EXPECT_EQ(SlotWord(0, CGameFlag::kResumeStateWord), 0);
    EXPECT_EQ(SlotWord(0, CGameFlag::kResumeStepWord), 2);
    EXPECT_EQ(SlotWord(0, CGameFlag::kMonthWord), 4);
    EXPECT_EQ(SlotWord(0, CGameFlag::kDayWord), 13);
    EXPECT_EQ(SlotWord(0, CGameFlag::kPlayCountWord), 1);
    // The load from the same menu: the story starts again on the slot, at its story-day menu.
    ChooseDayItem(STORY_SAVELOAD);
    ChildReturns({{MENU_PARAM_CHOICE, 1}});
    ASSERT_EQ(ChildNo(), SCENE_DATA);
    EXPECT_EQ(ChildWords()[DATA_PARAM_MODE], DATA_MODE_LOAD);
    ChildReturns({{DATA_PARAM_SLOT, 0}});
    Frame();
    ASSERT_NE(Admin(), nullptr);
    EXPECT_EQ(Words()[STORY_PARAM_START], STORY_LOAD_SLOT);
    EXPECT_TRUE(AtStoryDayMenu());
    EXPECT_EQ(Date(), "4/13");
    EXPECT_EQ(SaveWord(CGameFlag::kPlayCountWord), 2);
    EXPECT_EQ(SaveWord(CGameFlag::kVariantWord), 0);
}

TEST_F(StoryDay, ASaveThatCannotBeWrittenIsSaidAndThePageShownAgain) {
    OpenDayMenu();
    std::filesystem::remove_all(Path("kelo/data/save"));
    ChooseDayItem(STORY_SAVELOAD);
    ChildReturns({{MENU_PARAM_CHOICE, 0}});
    ChildReturns({{DATA_PARAM_SLOT, 0}});
    EXPECT_EQ(MenuPage(), MENUPAGE_SAVELOAD);
    EXPECT_EQ(boxes_.size(), 1u);
}

struct CancelCase {
    const char* name;
    int state;
    int page;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

const CancelCase kCancels[] = {{"PlayerData", STORY_DATA, MENUPAGE_DATA}, {"SaveLoad", STORY_SAVELOAD, MENUPAGE_SAVELOAD}};

class StoryDayCancel : public StoryDay, public ::testing::WithParamInterface<CancelCase> {};

// A page left by cancel shows the story-day menu, whose same item opens the page again.
TEST_P(StoryDayCancel, TheSameItemOpensThePageAgain) {
    const CancelCase& c = GetParam();
    OpenDayMenu();
    ChooseDayItem(c.state);
    ASSERT_EQ(MenuPage(), c.page);
    ChildReturns({{PARAM_BACK, PARAM_CANCEL}});
    ASSERT_TRUE(AtStoryDayMenu());
    ChooseDayItem(c.state);
    EXPECT_EQ(MenuPage(), c.page);
    // A screen after the page left by cancel (or without a choice) shows the page again.
    ChildReturns({{MENU_PARAM_CHOICE, c.state == STORY_DATA ? 3 : 1}});
    ASSERT_EQ(ChildNo(), c.state == STORY_DATA ? SCENE_STATUS : SCENE_DATA);
    if (c.state == STORY_DATA)
        ChildReturns({{PARAM_BACK, PARAM_CANCEL}});
    else
        ChildReturns({{DATA_PARAM_SLOT, -1}});
    EXPECT_EQ(MenuPage(), c.page);
}

INSTANTIATE_TEST_SUITE_P(Pages, StoryDayCancel, ::testing::ValuesIn(kCancels),
                         [](const ::testing::TestParamInfo<CancelCase>& i) { return std::string(i.param.name); });

TEST_F(StoryDay, TheDataPageOpensEachScreen) {
    OpenDayMenu();
    ChooseDayItem(STORY_DATA);
    const int screens[4][3] = {{SCENE_PERSONALDATA, 0, 0}, {SCENE_PERSONALDATA, 0, 1}, {SCENE_PERSONALDATA, -1, -1},
                               {SCENE_STATUS, -1, -1}};
    for (int item = 0; item < 4; ++item) {
        ASSERT_EQ(MenuPage(), MENUPAGE_DATA);
        ChildReturns({{MENU_PARAM_CHOICE, item}, {1, 0}});
        ASSERT_EQ(ChildNo(), screens[item][0]) << item;
        EXPECT_EQ(ChildWords()[0], screens[item][1]) << item;
        if (screens[item][2] >= 0) {
            EXPECT_EQ(ChildWords()[1], screens[item][2]) << item;
        }
        ChildReturns({});
    }
    EXPECT_EQ(MenuPage(), MENUPAGE_DATA);
}

TEST_F(StoryDay, QuitAsksAndNoShowsTheMenuAgain) {
    OpenDayMenu();
    ChooseDayItem(STORY_QUIT);
    ASSERT_EQ(ChildNo(), SCENE_YESNO);
    EXPECT_EQ(ChildWords()[YESNO_PARAM_QUESTION], YESNO_QUIT);
    ChildReturns({{YESNO_PARAM_ANSWER, 0}});
    ASSERT_TRUE(AtStoryDayMenu());
    ChooseDayItem(STORY_QUIT);
    ASSERT_EQ(ChildNo(), SCENE_YESNO);
    ChildReturns({{YESNO_PARAM_ANSWER, 1}});
    Frame();
    EXPECT_EQ(SceneNo(), SCENE_ADMINMENU);
}

struct BadSaveCase {
    const char* name;
    int month, day, state;
    bool file;
    int step = 0;
};

void PrintTo(const BadSaveCase& c, std::ostream* os) { *os << c.name; }

const BadSaveCase kBadSaves[] = {
    {"NoFile", 4, 13, 0, false}, {"ResetSave", 0, 0, 0, true},  {"Month9", 9, 1, 0, true},
    {"June31", 6, 31, 0, true},  {"State11", 4, 13, 11, true}, {"DayLoopStepWithoutAction", 4, 13, 0, true, 9},
};

class StoryBadSave : public Story, public ::testing::WithParamInterface<BadSaveCase> {};

TEST_P(StoryBadSave, IsRefusedForTheModeMenu) {
    const BadSaveCase& c = GetParam();
    PutEvents({});
    if (c.file) PutSave(1, c.month, c.day, c.state, c.step);
    LoadStory(1);
    Frames(2);
    EXPECT_EQ(SceneNo(), SCENE_ADMINMENU);
    EXPECT_EQ(boxes_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Load, StoryBadSave, ::testing::ValuesIn(kBadSaves),
                         [](const ::testing::TestParamInfo<BadSaveCase>& i) { return std::string(i.param.name); });

TEST_F(Story, ALoadedHeroNameStaysInItsTwelveBytes) {
    PutEvents({});
    PutSave(0, 4, 12, STORY_DAYLOOP, 0, {{1120, 0x41414141}, {1121, 0x41414141}, {1122, 0x41414141}, {1123, 0x42424242}});
    LoadStory(0);
    ASSERT_NE(Admin(), nullptr);
    EXPECT_LE(Sys()->hero_name.size(), 12u);
    EXPECT_EQ(Sys()->hero_name.find('B'), std::string::npos);
    EXPECT_EQ(Sys()->name_code, 0x42424242);
}

}  // namespace
