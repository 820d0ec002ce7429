// The sample tree's story over its whole calendar: every event its table can select from 1 April
// to 31 July (any phase, both stories), every choice of a branch and every scenario the story
// plays by number has its file and reads to its end; every day's date caption, date card and
// match start caption has its pictures; and a story whose heroine leads the lessons and whose
// matches are won reaches that heroine's ending (one that nobody leads ends normally).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frame/file.h"
#include "game/chara_status.h"
#include "game/event_flag.h"
#include "game/game_flag.h"
#include "game/talk_lines.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "scenes/story/date_card.h"
#include "scenes/table/taikyoku.h"
#include "scenes/table/telop.h"
#include "text/text_draw.h"

namespace {

const std::string kSample = std::string(NUPIRA_BINARY_DIR) + "/sample/";

struct SDate {
    int month;
    int day;
};

// 1 April to 31 July.
std::vector<SDate> Calendar() {
    static const int kLast[4] = {30, 31, 30, 31};
    std::vector<SDate> days;
    for (int m = 4; m <= 7; ++m)
        for (int d = 1; d <= kLast[m - 4]; ++d) days.push_back({m, d});
    return days;
}

std::string ScenarioName(int n) {
    char name[40];
    std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", n);
    return name;
}

bool HasScenario(int n) { return std::filesystem::is_regular_file(kSample + ScenarioName(n)); }

std::string ReadScenario(int n) {
    std::ifstream in(kSample + ScenarioName(n), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text reader of the talks, without drawing.
class PageReader : public CTextDrawBase {
public:
    CPlaneBase* GetPlane() override { return &plane_; }
    int DrawChar(const CTextDrawContext*, int, int, int) override { return 0; }
    int CreatePage(int, int) override { return 0; }
    // The pages read before the text ends (or its markup breaks off).
    int CountPages(const std::string& text) {
        SetReplaceStrings(smart_ptr<std::vector<std::string>>(new std::vector<std::string>{"hero"}));
        page_start.SetText(text.c_str());
        int pages = 0;
        while (SkipPage() == 0) {
            ++pages;
            page_start = next_page;
        }
        return pages;
    }

private:
    CDIB32 plane_;
};

// The scenario is there and reads page by page to its end.
void ExpectTalkReadsToItsEnd(int n) {
    ASSERT_TRUE(HasScenario(n)) << ScenarioName(n);
    const std::string text = ReadScenario(n);
    size_t pages = 0;
    for (size_t at = text.find("<HR>"); at != std::string::npos; at = text.find("<HR>", at + 4)) ++pages;
    PageReader reader;
    EXPECT_EQ(size_t(reader.CountPages(text)), pages) << ScenarioName(n);
    EXPECT_GT(pages, 0u) << ScenarioName(n);
}

// The choice numbers of a scenario ("<Select N>").
std::set<int> Choices(int n) {
    const std::string text = ReadScenario(n);
    std::set<int> out;
    static const std::regex kSelect("<Select ([0-9]+)>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kSelect); it != std::sregex_iterator(); ++it)
        out.insert(std::stoi((*it)[1]));
    return out;
}

class StoryCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_directory(kSample + "kelo/scn")) << "build the sample tree first";
        saved_ = CFile::GetStartupDirectory();
        CFile::SetStartupDirectory(kSample);
    }
    void TearDown() override { CFile::SetStartupDirectory(saved_); }
    std::string saved_;
};

TEST_F(StoryCalendar, EveryScenarioTheStoryCanPlayIsInTheTree) {
    CEventFlag ev;
    std::set<int> needed;
    std::set<int> branches;
    for (int v = 0; v <= 1; ++v) {
        for (const SDate& date : Calendar())
            for (int r = 0; r < ev.GetRowCount() && ev.GetCell(r, CEventFlag::kColEvent) >= 0; ++r) {
                if (ev.GetCell(r, CEventFlag::kColVariant) != v || ev.GetCell(r, CEventFlag::kColMonth) != date.month ||
                    ev.GetCell(r, CEventFlag::kColDay) != date.day)
                    continue;
                needed.insert(r);
                if (const int after = ev.GetCell(r, CEventFlag::kColAfter)) needed.insert(after);
                if (ev.GetCell(r, CEventFlag::kColKind) == 2) branches.insert(r);
            }
        // Ranking days, the finals, the prologue of a repeated story.
        for (int n = 7234; n <= 7239; ++n) needed.insert(n + 6 * v);
        needed.insert({7246 + 752 * v, 7247 + 752 * v, 7248 + v});
    }
    for (int n = 7260; n <= 7267; ++n) needed.insert(n);
    for (int n = 7270; n <= 7274; ++n) needed.insert(n);
    for (int b : branches) {
        const std::set<int> rows = Choices(b);
        EXPECT_FALSE(rows.empty()) << "branch " << b;
        for (int row : rows) {
            EXPECT_TRUE(ev.SelectEventRow(row)) << "branch " << b << " choice " << row;
            needed.insert(row);
        }
    }
    EXPECT_EQ(Choices(7248), (std::set<int>{0, 1}));
    EXPECT_EQ(Choices(7249), (std::set<int>{0, 1}));
    for (int n : needed) ExpectTalkReadsToItsEnd(n);
    EXPECT_GT(needed.size(), 150u);
}

// After a lesson or a free match (first, second or last place) the heroine's line names a talk:
// the scenarios are there.
TEST_F(StoryCalendar, TheHeroinesLinesAfterLessonsAndMatchesNameTheirTalks) {
    for (const char* file : {"chara/001/hinata_s.csv", "chara/002/shizuku_s.csv", "chara/003/kaede_s.csv",
                             "chara/004/yuki_s.csv", "chara/023/minori_s.csv", "chara/024/sumire_s.csv",
                             "chara/025/kotone_s.csv", "chara/026/reika_s.csv"}) {
        std::map<int, std::string> lines;
        ASSERT_TRUE(talk_lines::LoadLines(file, lines)) << file;
        for (int code : {23, 24, 26, 35, 36}) {
            const std::vector<int> talks = talk_lines::ParseIntList(lines[code]);
            EXPECT_FALSE(talks.empty()) << file << " code " << code;
            for (int n : talks) ExpectTalkReadsToItsEnd(n);
        }
    }
}

// The real 2019 calendar: 1 April is a Monday (weekday 1, Sunday 7).
TEST_F(StoryCalendar, EveryDayHasItsCaptionAndCardPictures) {
    CPlaneLoader telop, start;
    ASSERT_EQ(telop.Set("kelo/interface/cfg/telop.txt"), 0);
    ASSERT_EQ(start.Set("kelo/interface/cfg/taikyoku.txt"), 0);
    const int entrants[3] = {1, 4, 8};
    CDateCard card;
    static const int kFirstWeekday[4] = {1, 3, 6, 1};
    std::set<int> weekdays;
    for (const SDate& d : Calendar()) {
        const int first = kFirstWeekday[d.month - 4];
        const int weekday = (first - 1 + d.day - 1) % 7 + 1;
        const int week = (d.day + first - 2) / 7 + 1;
        weekdays.insert(weekday);
        for (int kind = 0; kind <= 3; ++kind)
            for (const DrawnPicture& p : TelopCaption(kind, d.month, week, kind == 0 ? weekday : kind == 3 ? d.day % 2 : 0)) {
                CDIB32* picture = telop.GetPlane(p.n);
                EXPECT_TRUE(picture && picture->IsLoaded()) << d.month << "/" << d.day << " caption " << kind << " picture " << p.n;
            }
        // The match start's caption of a story match on that day (ranking tables, finals,
        // coaching, free match; the special days).
        std::vector<DrawnPicture> match;
        for (int index = 1; index <= 8; ++index)
            for (const DrawnPicture& p : StartCaption(1, index, d.month, week, entrants)) match.push_back(p);
        for (const DrawnPicture& p : StartCaption(2, 15, d.month, week, entrants)) match.push_back(p);
        for (const DrawnPicture& p : match) {
            CDIB32* picture = start.GetPlane(p.n);
            EXPECT_TRUE(picture && picture->IsLoaded()) << d.month << "/" << d.day << " match caption picture " << p.n;
        }
        for (const CDateCard::Blit& b : CDateCard::Layout(d.month, week - 1, weekday, 8)) {
            CDIB32* picture = card.GetPlane(b.picture);
            EXPECT_TRUE(picture && picture->IsLoaded()) << d.month << "/" << d.day << " card picture " << b.picture;
        }
    }
    EXPECT_EQ(weekdays.size(), 7u);
}

// A story played through the table: each day its phases in the order the story plays them, the
// first available event of each, its completion (and its follow-up's), matches won, the hero
// first in the club and his pair first in the pair standings after every ranking day.
class StoryRun {
public:
    StoryRun(int variant, int leader) {
        ev_.SetGameFlag(&g_);
        ev_.SetPicker([](uint32_t) { return 0u; });
        g_.SetWord(CGameFlag::kVariantWord, variant);
        if (leader >= 0) g_.GetCharaStatus(leader)->nPracticeCount = 5;
    }
    // The event that ended the story (kind 9 or 10), -1 when July ran out.
    int Play() {
        static const int kRanking[8][2] = {{4, 13}, {4, 27}, {5, 11}, {5, 25}, {6, 8}, {6, 22}, {7, 6}, {7, 20}};
        for (const SDate& d : Calendar()) {
            int round = 0;
            for (int c = 0; c < 8; ++c)
                if (kRanking[c][0] == d.month && kRanking[c][1] == d.day) round = c + 1;
            if (d.month == 7 && d.day == 25) round = 9;
            std::vector<int> phases = {d.month == 4 && d.day == 6 ? 10 : 1};
            if (round || (d.month == 7 && (d.day == 23 || d.day == 24))) phases.insert(phases.end(), {2, 3, 0, 5, 4});
            for (int phase : phases) {
                if (phase == 0) {
                    Standings(round);
                    continue;
                }
                if (const int end = PlayPhase(d, phase)) return end;
            }
        }
        return -1;
    }

private:
    void Standings(int round) {
        if (!round) return;
        for (int p = 1; p <= 8; ++p) g_.SetWord(CGameFlag::ClubStandingWord(round, p), p == 1 ? 0 : 26 + p);
        if (round >= 5)
            for (int p = 1; p <= 4; ++p) g_.SetBracket(p - 1, round, p);
        g_.SetWord(CGameFlag::kRoundWord, round);
    }
    int PlayPhase(const SDate& d, int phase) {
        g_.SetWord(CGameFlag::kMonthWord, d.month);
        g_.SetWord(CGameFlag::kDayWord, d.day);
        g_.SetWord(CGameFlag::kPhaseWord, phase);
        const int e = ev_.FindEvent();
        if (e < 0) return 0;
        const int kind = ev_.GetKind();
        const int after = ev_.GetAfter();
        ev_.MarkEventDone(e);
        if (kind == 3) {
            for (int flag : {143, 140, 144}) *ev_.GetFlagWord(flag) = 1;
            if (const int end = PlayPhase(d, 12)) return end;
        }
        if (after) ev_.MarkEventDone(after);
        return kind == 9 || kind == 10 ? e : 0;
    }
    CGameFlag g_;
    CEventFlag ev_;
};

TEST_F(StoryCalendar, TheHeroineWhoLeadsTheLessonsHasHerEnding) {
    static const struct {
        int variant, leader, end;
    } kCases[] = {
        {0, 1, 43},    {0, 2, 76},    {0, 3, 113},   {0, 4, 150},   {1, 23, 196},
        {1, 24, 231},  {1, 25, 265},  {1, 26, 301},  {0, -1, 49},   {1, -1, 202},
    };
    for (const auto& c : kCases) {
        CEventFlag table;
        StoryRun run(c.variant, c.leader);
        const int end = run.Play();
        EXPECT_EQ(end, c.end) << "story " << c.variant << ", heroine " << c.leader;
        if (end >= 0) {
            ASSERT_TRUE(table.SelectEventRow(end));
            EXPECT_EQ(table.GetKind(), c.leader < 0 ? 9 : 10) << end;
            ExpectTalkReadsToItsEnd(end);
        }
    }
}

}  // namespace
