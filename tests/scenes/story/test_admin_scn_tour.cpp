// The story's matches: the event matches' set-ups and results, the seat shuffle, the hero's
// place at single and pair tables, a whole ranking day with scripted results (single tables,
// from day 5 the pair tables), the final, and resuming a game saved at the end of those days.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/event_flag.h"
#include "game/scene_factory.h"
#include "game/scene_words.h"
#include "game/system_flag.h"
#include "scenes/story/admin_scn.h"
#include "scenes/story/menu.h"
#include "scenes/story/scene_placeholder.h"
#include "scenes/table/taikyoku.h"
#include "tests/scenes/story/story_harness.h"

namespace {

// The new game's club list of the first story (round 0): the hero last.
const std::vector<int> kRoundZero = {27, 28, 29, 1, 3, 4, 2, 0};

// The story with its children as stand-ins that stay until the test returns them with the words
// the real screen would leave (the match host's return writes the seat results).
class StoryTour : public Story {
protected:
    void SetUp() override {
        Story::SetUp();
        for (int id : {SCENE_MENU, SCENE_TELOP, SCENE_TALK, SCENE_TAIKYOKU, SCENE_RANK, SCENE_NITTEI, SCENE_SAVE, SCENE_DATA})
            CMySceneFactory::SetCreator(id, [](int n) -> CBaseScene* { return new CScenePlaceholder(n); });
    }
    static constexpr uint32_t kSeed = 12345;
    // A new story with the shuffle's seed fixed, at the story-day menu of ranking day 1.
    void Open() {
        Start();
        app_->SetSeedSource([] { return kSeed; });
        NewStory();
        ASSERT_EQ(ChildNo(), SCENE_TELOP);
        ChildReturns({});
        ASSERT_TRUE(AtStoryDayMenu());
        ASSERT_EQ(Date(), "4/13");
    }
    CGameFlag& Save() { return Admin()->GetSaveGame(); }
    // From the story-day menu into a state on a date.
    void Enter(int state, int month, int day) {
        Admin()->SetDate(month, day);
        ASSERT_TRUE(AtStoryDayMenu());
        ChildReturns({{PARAM_STATE, state}});
    }
    // The four pairs: 0 the hero's with 3, 1 = (1, 2), 2 = (27, 28), 3 = (29, 4).
    void PutPairs() {
        const int members[4][2] = {{0, 3}, {1, 2}, {27, 28}, {29, 4}};
        for (int i = 0; i < 4; ++i) Save().SetSeatPair(i, members[i][0], members[i][1]);
    }
    void SetRound(int round, const std::vector<int>& chara) {
        for (int p = 1; p <= 8; ++p) Save().SetWord(CGameFlag::ClubStandingWord(round, p), chara[size_t(p - 1)]);
    }
    std::vector<int> Round(int round) {
        std::vector<int> out;
        for (int p = 1; p <= 8; ++p) out.push_back(Save().GetEntrant(round, p));
        return out;
    }
    std::vector<int> Pairs(int round) {
        std::vector<int> out;
        for (int p = 1; p <= 4; ++p) out.push_back(Save().GetWord(CGameFlag::PairStandingWord(round, p)));
        return out;
    }
    std::vector<int> SeatCharas() {
        std::vector<int> out;
        for (int k = 0; k < 4; ++k) out.push_back(Sys()->seats[k].chara);
        return out;
    }
    // Returns the talks in the child; their scenarios in order.
    std::vector<int> PassTalks() {
        std::vector<int> played;
        while (ChildNo() == SCENE_TALK) {
            played.push_back(Admin()->GetScenario());
            ChildReturns({});
        }
        return played;
    }
    // The match in the child ends with the characters finishing in `order`.
    void MatchEnds(const std::vector<int>& order) {
        ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
        for (int k = 0; k < 4; ++k) {
            _tagSeatResult& r = Sys()->results[k];
            r.chara = Sys()->seats[k].chara;
            const auto at = std::find(order.begin(), order.end(), r.chara);
            ASSERT_NE(at, order.end()) << "character " << r.chara << " is not at the table";
            r.points = 40000 - 5000 * int(at - order.begin());
            r.entrant = Sys()->seats[k].entrant;
        }
        ChildReturns({});
    }
    // The words of the match and its caption: pair, hero, table mode, caption on, group, number.
    void ExpectClubMatch(int pair, int hero, int caption) {
        ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
        const int32_t* w = ChildWords();
        EXPECT_EQ(w[MATCH_PARAM_PAIR], pair);
        EXPECT_EQ(w[MATCH_PARAM_HUMAN], hero);
        EXPECT_EQ(w[MATCH_PARAM_TABLEMODE], 3);
        EXPECT_EQ(w[MATCH_PARAM_CAPTION], 1);
        EXPECT_EQ(w[MATCH_PARAM_CAPTIONKIND], 1);
        EXPECT_EQ(w[MATCH_PARAM_CAPTIONINDEX], caption);
        EXPECT_EQ(w[MATCH_PARAM_MONTH], Admin()->GetMonth());
        EXPECT_EQ(w[MATCH_PARAM_WEEK], Admin()->GetWeekOfMonth());
        EXPECT_EQ(Sys()->rule_preset, 13);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Sys()->seats[k].seat_no, k);
            EXPECT_EQ(Sys()->seats[k].pair, pair);
            EXPECT_EQ(Sys()->seats[k].partner, pair ? (k + 2) % 4 : -1);
        }
    }
    // Each seat's entrant number is its character's position in round 0.
    void ExpectEntrantsFromRoundZero() {
        for (int k = 0; k < 4; ++k) {
            const int c = Sys()->seats[k].chara;
            const int want = int(std::find(kRoundZero.begin(), kRoundZero.end(), c) - kRoundZero.begin()) + 1;
            EXPECT_EQ(Sys()->seats[k].entrant, want) << "character " << c;
        }
    }
    std::vector<int> Entrants() {
        std::vector<int> out;
        for (int k = 0; k < 4; ++k) out.push_back(Sys()->seats[k].entrant);
        return out;
    }
    // The standings screens and the save question at the end of a day (`slot` -1 declines the
    // save); then the day loop goes on to the caption of the next day with one.
    void EndOfDay(const std::vector<std::pair<int, int>>& rankings, int slot, const std::string& next) {
        for (const auto& [pairs, round_word] : rankings) {
            ASSERT_EQ(ChildNo(), SCENE_RANK);
            EXPECT_EQ(ChildWords()[0], pairs);
            EXPECT_EQ(ChildWords()[1], round_word);
            ChildReturns({});
        }
        ASSERT_EQ(ChildNo(), SCENE_SAVE);
        EXPECT_EQ(ChildWords()[SAVE_PARAM_MODE], 1);
        EXPECT_EQ(ChildWords()[SAVE_PARAM_CHARA], 27);
        EXPECT_EQ(ChildWords()[SAVE_PARAM_BACK_ALLOWED], 0);
        if (slot < 0) {
            ChildReturns({{SAVE_PARAM_CHOICE, 1}});
        } else {
            ChildReturns({{SAVE_PARAM_CHOICE, 0}});
            ASSERT_EQ(ChildNo(), SCENE_DATA);
            EXPECT_EQ(ChildWords()[DATA_PARAM_MODE], DATA_MODE_SAVE);
            ChildReturns({{DATA_PARAM_SLOT, slot}});
        }
        EXPECT_EQ(Admin()->GetState(), STORY_DAYLOOP);
        EXPECT_EQ(ChildNo(), SCENE_TELOP);
        EXPECT_EQ(Date(), next);
    }
    // A game saved at the end of a day continues with the day loop on the next day with a caption,
    // nothing of the saved day again.
    void ExpectResumesOn(int slot, const std::string& next) {
        LoadStory(slot);
        ASSERT_NE(Admin(), nullptr);
        EXPECT_EQ(Admin()->GetState(), STORY_DAYLOOP);
        EXPECT_EQ(ChildNo(), SCENE_TELOP);
        EXPECT_EQ(Date(), next);
        EXPECT_EQ(Admin()->GetScenario(), -1);
    }
    // The ranking day's menu up to its start item.
    void StartRankingDay(int month, int day) {
        Enter(STORY_TOURNAMENT, month, day);
        ASSERT_EQ(ChildNo(), SCENE_TELOP);
        ChildReturns({});
        ASSERT_EQ(ChildNo(), SCENE_MENU);
        EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], MENUPAGE_RANKING);
        ChildReturns({{MENU_PARAM_CHOICE, 3}});
    }
};

// ---- Seatings -------------------------------------------------------------------------------

struct ShuffleCase {
    uint32_t seed;
    std::vector<int> seats;  // of the entries 5, 6, 7, 0 (the hero last)
};

TEST(StorySeatShuffle, TheSeedDecidesTheTableAndTheHeroSitsFirst) {
    const ShuffleCase cases[] = {
        {12345, {0, 6, 5, 7}},
        {7, {0, 7, 5, 6}},
        {99, {0, 5, 7, 6}},
        {2024, {0, 7, 6, 5}},
    };
    for (const ShuffleCase& c : cases) {
        std::vector<int> entries = {5, 6, 7, 0};
        EXPECT_TRUE(CSceneAdminScn::SeatSingleTable(entries, c.seed));
        EXPECT_EQ(entries, c.seats) << "seed " << c.seed;
    }
    std::vector<int> watched = {5, 6, 7, 8};
    EXPECT_FALSE(CSceneAdminScn::SeatSingleTable(watched, 12345));
    EXPECT_EQ(watched, (std::vector<int>{5, 6, 8, 7}));
}

TEST(StoryHeroPlacement, OneSwapBringsTheHeroToSeatZero) {
    const struct {
        std::vector<int> in, out;
        bool hero;
    } cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 3}, true},
        {{1, 0, 2, 3}, {0, 1, 2, 3}, true},
        {{1, 2, 0, 3}, {0, 2, 1, 3}, true},
        {{1, 2, 3, 0}, {0, 2, 3, 1}, true},
        {{1, 2, 3, 4}, {1, 2, 3, 4}, false},
    };
    for (const auto& c : cases) {
        std::vector<int> e = c.in;
        EXPECT_EQ(CSceneAdminScn::PlaceHero(e), c.hero);
        EXPECT_EQ(e, c.out);
    }
}

TEST(StoryPairSeating, PairsSitOppositeWithTheHeroAtSeatZero) {
    const struct {
        int a[2], b[2];
        std::vector<int> seats;
        bool hero;
    } cases[] = {
        {{0, 1}, {2, 3}, {0, 2, 1, 3}, true},  // A.first
        {{1, 0}, {2, 3}, {0, 2, 1, 3}, true},  // A.second
        {{1, 2}, {0, 3}, {0, 1, 3, 2}, true},  // B.first
        {{1, 2}, {3, 0}, {0, 2, 3, 1}, true},  // B.second
        {{1, 2}, {3, 4}, {1, 3, 2, 4}, false},
    };
    for (const auto& c : cases) {
        int seats[4];
        EXPECT_EQ(CSceneAdminScn::SeatPairTable(c.a, c.b, seats), c.hero);
        EXPECT_EQ(std::vector<int>(seats, seats + 4), c.seats);
    }
}

// ---- Event matches --------------------------------------------------------------------------

TEST_F(StoryTour, EventMatchesSeatTheirTablesAndRule) {
    const struct {
        int event;
        std::vector<int> chara;
        int variant3, pair, preset;
    } cases[] = {
        {4, {0, 32, 3, 32}, 1, 0, 18},   {42, {0, 32, 1, 32}, 1, 0, 19},  {5229, {0, 32, 23, 32}, 1, 0, 20},
        {19, {0, 27, 1, 28}, 0, 1, 17},  {126, {0, 27, 4, 28}, 0, 1, 17}, {175, {0, 34, 23, 33}, 0, 1, 17},
        {279, {0, 34, 26, 33}, 0, 1, 17},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        ChildWords()[MATCH_PARAM_CAPTION] = 7;
        ASSERT_TRUE(Admin()->StartEventMatch(c.event));
        Frame();
        ASSERT_EQ(ChildNo(), SCENE_TAIKYOKU);
        EXPECT_EQ(SeatCharas(), c.chara);
        EXPECT_EQ(Sys()->rule_preset, c.preset);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Sys()->seats[k].used, 1);
            EXPECT_EQ(Sys()->seats[k].seat_no, k);
            EXPECT_EQ(Sys()->seats[k].variant, k == 3 ? c.variant3 : 0);
            EXPECT_EQ(Sys()->seats[k].pair, c.pair);
            EXPECT_EQ(Sys()->seats[k].partner, c.pair ? (k + 2) % 4 : -1);
        }
        const int32_t* w = ChildWords();
        EXPECT_EQ(w[MATCH_PARAM_PAIR], c.pair);
        EXPECT_EQ(w[MATCH_PARAM_HUMAN], 1);
        EXPECT_EQ(w[MATCH_PARAM_TABLEMODE], 4);
        EXPECT_EQ(w[MATCH_PARAM_CAPTION], 0);
        ChildReturns({});
    }
}

TEST_F(StoryTour, AnEventWithoutAMatchIsRefusedWithAMessage) {
    Open();
    Sys()->ResetSeats();
    EXPECT_FALSE(Admin()->StartEventMatch(5));
    Frame();
    EXPECT_NE(ChildNo(), SCENE_TAIKYOKU);
    EXPECT_EQ(Sys()->seats[0].used, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("\x97\x5C\x92\xE8\x8A\x4F"), std::string::npos);  // 予定外
    EXPECT_EQ(Admin()->GetReports().size(), 1u);
}

TEST_F(StoryTour, EventMatchResultsSetTheirFlags) {
    const struct {
        int event, p0, p2, flag, value, word1404;
    } cases[] = {
        {4, 30000, 20000, 143, 1, 3},   {4, 20000, 20000, 143, 0, 30}, {40, 25001, 25000, 140, 1, 3},
        {42, 10000, 30000, 140, 0, 3},  {195, 30000, 0, 144, 1, 3},    {5229, 0, 30000, 144, 0, 3},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        SetRound(0, kRoundZero);
        *Admin()->GetEventFlag().GetFlagWord(c.flag) = 1 - c.value;
        Sys()->results[0].points = c.p0;
        Sys()->results[2].points = c.p2;
        Admin()->ApplyEventMatchResult(c.event);
        EXPECT_EQ(*Admin()->GetEventFlag().GetFlagWord(c.flag), c.value);
        EXPECT_EQ(Save().GetWord(1404), c.word1404);
    }
}

// ---- Ranking days ---------------------------------------------------------------------------

TEST_F(StoryTour, RankingDayOneWritesRoundOneFromTheTablesAndResumesAfterItsSave) {
    Open();
    ASSERT_EQ(Round(0), kRoundZero);
    Enter(STORY_TOURNAMENT, 4, 13);
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_KIND], 1);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_MONTH], 4);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_WEEK], 2);
    EXPECT_EQ(ChildWords()[TELOP_PARAM_DETAIL], 6);  // 13 April is a Saturday
    ChildReturns({});
    // The standings and schedule items come back to the menu; only the start item plays the day.
    for (const auto& [item, scene, w0, w1] :
         std::vector<std::tuple<int, int, int, int>>{{0, SCENE_RANK, 0, 1}, {1, SCENE_RANK, 1, 1}, {2, SCENE_NITTEI, 1, 4}}) {
        ASSERT_EQ(ChildNo(), SCENE_MENU);
        EXPECT_EQ(ChildWords()[MENU_PARAM_PAGE], MENUPAGE_RANKING);
        ChildReturns({{MENU_PARAM_CHOICE, item}});
        ASSERT_EQ(ChildNo(), scene);
        EXPECT_EQ(ChildWords()[0], w0);
        EXPECT_EQ(ChildWords()[1], w1);
        ChildReturns({});
    }
    ChildReturns({{MENU_PARAM_CHOICE, 3}});
    EXPECT_EQ(PassTalks(), std::vector<int>{7234});

    // Table A, positions 8-5 of round 0: the hero plays at seat 0.
    ExpectClubMatch(0, 1, 1);
    std::vector<int> a = {0, 2, 4, 3};  // positions 8, 7, 6, 5
    CSceneAdminScn::SeatSingleTable(a, kSeed);
    EXPECT_EQ(SeatCharas(), a);
    EXPECT_EQ(a[0], 0);
    ExpectEntrantsFromRoundZero();
    MatchEnds({4, 2, 3, 0});
    EXPECT_EQ(PassTalks(), std::vector<int>{7235});

    // Table B, positions 4-1: watched.
    ExpectClubMatch(0, 0, 1);
    a = {1, 29, 28, 27};
    CSceneAdminScn::SeatSingleTable(a, kSeed);
    EXPECT_EQ(SeatCharas(), a);
    MatchEnds({1, 29, 27, 28});
    EXPECT_EQ(PassTalks(), std::vector<int>{7236});

    // Table C, positions 3-6 of round 1 (27, 28, 4, 2): watched, entrants from round 0.
    ExpectClubMatch(0, 0, 1);
    ExpectEntrantsFromRoundZero();
    MatchEnds({2, 27, 4, 28});
    EXPECT_EQ(PassTalks(), std::vector<int>{});
    const std::vector<int> round1 = {1, 29, 2, 27, 4, 28, 3, 0};
    EXPECT_EQ(Round(1), round1);
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(Save().GetWord(1407 + p), round1[size_t(p - 1)]);
    EXPECT_EQ(Save().GetWord(CGameFlag::kRoundWord), 1);
    // Days 1-4 show only the single ranking.
    EndOfDay({{0, 2}}, 1, "4/27");
    EXPECT_EQ(Save().GetWord(CGameFlag::kResumeStateWord), 1);
    EXPECT_EQ(Save().GetWord(CGameFlag::kResumeStepWord), 19);
    ExpectResumesOn(1, "4/27");
    EXPECT_EQ(Round(1), round1);
}

TEST_F(StoryTour, FromDayFiveThePairTablesWriteThePairStandings) {
    Open();
    const std::vector<int> round4 = {1, 27, 29, 2, 28, 4, 3, 0};
    SetRound(4, round4);
    Save().SetWord(CGameFlag::kRoundWord, 4);
    // Round 4's pair standings 2, 1, 0, 3.
    PutPairs();
    const std::vector<int> pairs4 = {2, 1, 0, 3};
    for (int p = 1; p <= 4; ++p) Save().SetBracket(pairs4[size_t(p - 1)], 4, p);
    StartRankingDay(6, 8);
    EXPECT_EQ(PassTalks(), std::vector<int>{7234});
    for (int table = 0; table < 3; ++table) {
        std::vector<int> order = SeatCharas();
        MatchEnds(order);
        PassTalks();
    }
    EXPECT_EQ(Admin()->GetScenario(), 7237);

    // Table 1: A = pair 3 (position 4), B = the hero's pair (position 3), the hero B.first. The
    // partner scores most and the hero least: the hero's pair wins.
    ExpectClubMatch(1, 1, 4);
    EXPECT_EQ(SeatCharas(), (std::vector<int>{0, 29, 3, 4}));
    EXPECT_EQ(Entrants(), (std::vector<int>{3, 4, 3, 4}));
    MatchEnds({3, 29, 4, 0});
    EXPECT_EQ(PassTalks(), std::vector<int>{7238});
    // Table 2: A = pair 1 (position 2), B = pair 2 (position 1): watched; pair 2 wins.
    ExpectClubMatch(1, 0, 4);
    EXPECT_EQ(SeatCharas(), (std::vector<int>{1, 27, 2, 28}));
    MatchEnds({28, 1, 2, 27});
    EXPECT_EQ(PassTalks(), std::vector<int>{7239});
    // Table 3: positions 3 (the hero's pair) and 2 (pair 1) of round 5; the hero's pair wins.
    ExpectClubMatch(1, 1, 5);
    EXPECT_EQ(SeatCharas(), (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(Entrants(), (std::vector<int>{3, 2, 3, 2}));
    MatchEnds({3, 1, 2, 0});
    EXPECT_EQ(PassTalks(), std::vector<int>{});
    const std::vector<int> pairs5 = {2, 0, 1, 3};
    EXPECT_EQ(Pairs(5), pairs5);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(Save().GetWord(1493 + 20 + p), pairs5[size_t(p - 1)]);
    EndOfDay({{0, 6}, {1, 6}}, -1, "6/22");
    EXPECT_EQ(Save().GetWord(CGameFlag::kResumeStateWord), 0);
}

TEST_F(StoryTour, PairStandingsThatNameAPairTwiceSkipThePairTables) {
    Open();
    SetRound(4, kRoundZero);
    Save().SetWord(CGameFlag::kRoundWord, 4);
    StartRankingDay(6, 8);  // round 4's pair words never registered: all pair 0
    for (int table = 0; table < 3; ++table) {
        PassTalks();
        MatchEnds(SeatCharas());
    }
    EXPECT_EQ(PassTalks(), std::vector<int>{});
    EXPECT_EQ(Admin()->GetReports().size(), 1u);
    EndOfDay({{0, 6}, {1, 6}}, -1, "6/22");
}

TEST_F(StoryTour, ARankingDayAskedForOnAnOrdinaryDayGoesBackToTheDayLoop) {
    Open();
    Enter(STORY_TOURNAMENT, 4, 14);
    EXPECT_EQ(Admin()->GetState(), STORY_DAYLOOP);
    EXPECT_EQ(ChildNo(), SCENE_TELOP);
    EXPECT_EQ(Date(), "4/27");
    EXPECT_EQ(Admin()->GetReports().size(), 1u);
    EXPECT_EQ(Save().GetWord(CGameFlag::kRoundWord), 0);
}

TEST_F(StoryTour, TheDaysPhaseEventsPlayAroundTheMatchesAndDayEightSkipsTheClosingOne) {
    Open();
    // An event with a completion flag, available today, closes day 8; three more, numbers without
    // rules, fill the morning, afternoon and evening.
    CEventFlag& events = Admin()->GetEventFlag();
    int closing = 0;
    for (int e = 1; e < 400 && closing == 0; ++e)
        if (CEventFlag::GetDoneFlag(e) > 0 && events.IsEventAvailable(e)) closing = e;
    ASSERT_GT(closing, 0);
    std::string table;
    for (const auto& [event, phase] : std::vector<std::pair<int, int>>{{9001, 2}, {9003, 4}, {closing, 6}, {9002, 5}})
        table += std::to_string(event) + ",0," + std::to_string(phase) + ",7,20,0,0,0,0\r\n";
    events = CEventFlag(table, true);
    events.SetGameFlag(&Save());
    SetRound(7, kRoundZero);
    Save().SetWord(CGameFlag::kRoundWord, 7);
    PutPairs();
    for (int i = 0; i < 4; ++i) Save().SetBracket(i, 7, i + 1);
    Enter(STORY_TOURNAMENT, 7, 20);
    ASSERT_EQ(ChildNo(), SCENE_TELOP);
    ChildReturns({});
    EXPECT_EQ(PassTalks(), std::vector<int>{9001});
    ASSERT_EQ(ChildNo(), SCENE_MENU);
    ChildReturns({{MENU_PARAM_CHOICE, 3}});
    std::vector<int> talks;
    int matches = 0;
    for (int n = 0; n < 40 && ChildNo() != SCENE_SAVE; ++n) {
        if (ChildNo() == SCENE_TALK) {
            talks.push_back(Admin()->GetScenario());
            ChildReturns({});
        } else if (ChildNo() == SCENE_TAIKYOKU) {
            ++matches;
            MatchEnds(SeatCharas());
        } else {
            ASSERT_EQ(ChildNo(), SCENE_RANK);
            ChildReturns({});
        }
    }
    EXPECT_EQ(matches, 6);
    EXPECT_EQ(talks, (std::vector<int>{7234, 7235, 7236, 7237, 7238, 7239, 9003, 9002}));
    EXPECT_EQ(Save().GetWord(CGameFlag::kEventFlagWord + CEventFlag::GetDoneFlag(closing)), 1);
    EXPECT_EQ(Save().GetWord(CGameFlag::kPhaseWord), 5);
}

// ---- The final ------------------------------------------------------------------------------

class StoryFinal : public StoryTour {
protected:
    // Round 8 with the hero at `hero_at`, pair standings 1, 2, 3, 0 with the hero's pair moved to
    // `pair_at`; then the final's first steps.
    void OpenFinal(int hero_at, int pair_at) {
        Open();
        round8_ = {27, 28, 29, 1, 3, 4, 2, 23};
        round8_.insert(round8_.begin() + (hero_at - 1), 0);
        round8_.pop_back();
        SetRound(8, round8_);
        pairs8_ = {1, 2, 3};
        pairs8_.insert(pairs8_.begin() + (pair_at - 1), 0);
        for (int p = 1; p <= 4; ++p) Save().SetBracket(pairs8_[size_t(p - 1)], 8, p);
        PutPairs();
        Save().SetWord(CGameFlag::kRoundWord, 8);
        Enter(STORY_FINAL, 7, 25);
        ASSERT_EQ(Admin()->GetState(), STORY_FINAL);
        ASSERT_EQ(ChildNo(), SCENE_TELOP);
        EXPECT_EQ(ChildWords()[TELOP_PARAM_KIND], 1);
        ChildReturns({});
    }
    std::vector<int> round8_, pairs8_;
};

TEST_F(StoryFinal, AHeroAtPositionFiveSkipsBothFinals) {
    OpenFinal(5, 3);
    EXPECT_EQ(PassTalks(), std::vector<int>{});
    EXPECT_EQ(Round(9), round8_);
    EXPECT_EQ(Pairs(9), pairs8_);
    EXPECT_EQ(Save().GetWord(CGameFlag::kRoundWord), 9);
    EndOfDay({{0, 10}, {1, 10}}, 2, "7/26");
    EXPECT_EQ(Save().GetWord(CGameFlag::kResumeStateWord), 9);
    EXPECT_EQ(Save().GetWord(CGameFlag::kResumeStepWord), 13);
    ExpectResumesOn(2, "7/26");
}

TEST_F(StoryFinal, ASaveThatCannotBeWrittenIsTold) {
    OpenFinal(5, 3);
    std::filesystem::remove_all(Path("kelo/data/save"));
    Put("kelo/data/save", "not a folder");
    EndOfDay({{0, 10}, {1, 10}}, 2, "7/26");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].find("\x83\x5A\x81\x5B\x83\x75"), std::string::npos);  // セーブ
}

TEST_F(StoryFinal, TheHeroInTheTopFourAndTopTwoPairsPlaysBothFinals) {
    OpenFinal(2, 1);
    EXPECT_EQ(PassTalks(), std::vector<int>{7246});
    ExpectClubMatch(0, 1, 3);
    EXPECT_EQ(SeatCharas()[0], 0);
    MatchEnds({28, 27, 0, 29});
    EXPECT_EQ(PassTalks(), std::vector<int>{7247});
    // Pair A at position 2 (pair 1), B at position 1 (the hero's pair, the hero B.first).
    ExpectClubMatch(1, 1, 6);
    EXPECT_EQ(SeatCharas(), (std::vector<int>{0, 1, 3, 2}));
    MatchEnds({2, 0, 3, 1});
    std::vector<int> round9 = {28, 27, 0, 29};
    round9.insert(round9.end(), round8_.begin() + 4, round8_.end());
    EXPECT_EQ(Round(9), round9);
    EXPECT_EQ(Pairs(9), (std::vector<int>{1, 0, 2, 3}));
    EndOfDay({{0, 10}, {1, 10}}, -1, "7/26");
}

}  // namespace
