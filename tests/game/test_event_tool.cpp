// The story's sample data (event list, scenarios, line files, tile glyphs) and gamedata's events
// and talk commands on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/file.h"
#include "frame/rand.h"
#include "game/chara_manager.h"
#include "game/chara_talk.h"
#include "game/event_flag.h"
#include "game/game_flag.h"
#include "game/talk_lines.h"
#include "graphics/dib32.h"
#include "graphics/plane_base.h"
#include "graphics/sprite.h"
#include "tests/frame/startup_tree.h"

namespace {

const std::string kSample = std::string(NUPIRA_BINARY_DIR) + "/sample/";

// The sample tree as the startup directory.
class SampleTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_directory(kSample)) << "build the sample tree first";
        // The startup directory is static state of CFile, so the old value is kept for TearDown to
        // put back; otherwise later tests in the same process would go on reading the sample tree.
        saved_ = CFile::GetStartupDirectory();
        CFile::SetStartupDirectory(kSample);
    }
    void TearDown() override { CFile::SetStartupDirectory(saved_); }
    std::string saved_;
};

// The event number doubles as the row index, so row r must hold r in its event column. Rows with a
// month must also have their scenario file, and a nonzero after column must name a second one.
TEST_F(SampleTree, EventRowsArePositionalAndDatedEventsHaveScenarios) {
    CEventFlag ev;
    ASSERT_GT(ev.GetRowCount(), 300);
    int dated = 0;
    for (int r = 0; r < ev.GetRowCount() - 2; ++r) {
        ASSERT_EQ(ev.GetCell(r, CEventFlag::kColEvent), r);
        if (ev.GetCell(r, CEventFlag::kColMonth) == 0) continue;
        ++dated;
        char name[40];
        // Seven digits with leading zeros: row 19 gives scn0000019.html.
        std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", r);
        EXPECT_TRUE(std::filesystem::is_regular_file(kSample + name)) << name;
        const int after = ev.GetCell(r, CEventFlag::kColAfter);
        if (after) {
            std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", after);
            EXPECT_TRUE(std::filesystem::is_regular_file(kSample + name)) << name;
        }
    }
    EXPECT_GT(dated, 30);
}

TEST_F(SampleTree, TheOpeningDayHasItsEvent) {
    CEventFlag ev;
    CGameFlag g;
    // The words are set after g is attached, so the selection has to read g through the pointer
    // when it runs. A copy taken here would still hold month 0 and day 0.
    ev.SetGameFlag(&g);
    g.SetWord(CGameFlag::kMonthWord, 4);
    g.SetWord(CGameFlag::kDayWord, 6);
    g.SetWord(CGameFlag::kPhaseWord, 10);
    EXPECT_EQ(ev.SelectTodayEvent(), 1);
    EXPECT_EQ(ev.GetEventNo(), 1);
}

TEST_F(SampleTree, LineFilesHoldEveryCodeAndTheirScenarios) {
    for (const char* file : {"chara/001/hinata_s.csv", "chara/002/shizuku_s.csv"}) {
        std::map<int, std::string> lines;
        ASSERT_TRUE(talk_lines::LoadLines(file, lines)) << file;
        for (int code = 1; code <= 22; ++code) {
            // operator[] adds an empty string for a missing code, so a gap in the file reaches
            // SplitAlternatives as an empty line instead of stopping the loop.
            const std::vector<std::string> alts = talk_lines::SplitAlternatives(lines[code]);
            ASSERT_FALSE(alts.empty()) << file << " code " << code;
            for (const std::string& a : alts) {
                int e = 0;
                const size_t prefix = talk_lines::ReadStylePrefix(a, &e);
                // ReadStylePrefix returns the length of the prefix. It must be smaller than the
                // whole alternative, otherwise a balloon would be left with a style and no text.
                EXPECT_LT(prefix, a.size()) << file << " code " << code;
            }
        }
        for (const auto& [code, rest] : lines) {
            if (talk_lines::IsTextCode(code)) continue;
            for (int n : talk_lines::ParseIntList(rest)) {
                char name[40];
                std::snprintf(name, sizeof name, "kelo/scn/scn%07d.html", n);
                EXPECT_TRUE(std::filesystem::is_regular_file(kSample + name)) << name;
            }
        }
    }
    // The hero's own lines at the table: declarations, wins and reactions.
    std::map<int, std::string> hero;
    ASSERT_TRUE(talk_lines::LoadLines("chara/000/hero_s.csv", hero));
    for (int code = 2; code <= 13; ++code) EXPECT_FALSE(talk_lines::SplitAlternatives(hero[code]).empty()) << "hero code " << code;
    // Pair files: every speech is said by one of the two, and its prefix leaves a text.
    static const struct {
        const char* file;
        int a, b;
    } kPairs[] = {
        {"chara/001/hinata-000_p.csv", 1, 0},
        {"chara/000/hero-001_p.csv", 0, 1},
        {"chara/000/hero-002_p.csv", 0, 2},
    };
    for (const auto& p : kPairs) {
        std::map<int, std::string> pair;
        ASSERT_TRUE(talk_lines::LoadLines(p.file, pair)) << p.file;
        for (const auto& [code, rest] : pair) {
            const auto speeches = talk_lines::ParsePairLine(rest);
            ASSERT_FALSE(speeches.empty()) << p.file << " code " << code;
            for (const auto& s : speeches) {
                EXPECT_TRUE(s.chara == p.a || s.chara == p.b) << p.file << " code " << code;
                int e = 0;
                EXPECT_LT(talk_lines::ReadStylePrefix(s.text, &e), s.text.size()) << p.file << " code " << code;
            }
        }
    }
}

// The pair events the table raises for the hero (seat 0) find his own pair file with the partner
// at seat 2, and both of them speak.
TEST_F(SampleTree, TheHeroTalksWithHisPartner) {
    // One manager serves every run, while the talk object is built anew for each code so that
    // balloons of one event cannot be counted for the next.
    CCharaManager db;
    for (const int partner : {1, 2})
        for (const int code : {1, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
            CCharaTalk talk;
            talk.SetCharaManager(&db);
            auto rand = std::make_unique<CRand>();
            // A fixed seed makes the random choices the same on every run. The generator is seeded
            // before the move, since talk owns it afterwards.
            rand->SetSeed(1);
            talk.SetRand(std::move(rand));
            const int charas[4] = {0, 3, partner, 4};
            _tagSeat seats[4];
            for (int i = 0; i < 4; ++i) {
                seats[i].used = 1;
                seats[i].chara = charas[i];
                seats[i].seat_no = i;
                // Partners sit across from each other: (0 + 2) % 4 = 2 and (2 + 2) % 4 = 0, so the
                // link holds in both directions.
                seats[i].partner = (i + 2) % 4;
                seats[i].pair = 1;
            }
            talk.SetSpeakers(CCharaTalk::kModeTable, 1, seats);
            talk.PushTalkEvent(code, 1, 0, -1);
            talk.UpdateTalk();
            std::set<int> speakers;
            for (const STalkBalloon& b : talk.GetBalloons()) speakers.insert(b.seat);
            // A set drops repeated speeches by one seat. Equality then asks for both partners and
            // nobody else: a silent partner or a balloon at seat 1 or 3 fails.
            EXPECT_EQ(speakers, (std::set<int>{0, 2})) << "partner " << partner << " code " << code;
        }
}

TEST_F(SampleTree, TileGlyphsAreThirtySevenTiles) {
    CSpriteChara glyphs;
    ASSERT_EQ(glyphs.Load("kelo/cfg/hai_define.txt"), 0);
    ASSERT_EQ(glyphs.sprite_count, 37);
    for (int n = 0; n < 37; ++n) {
        CSpriteBase* s = glyphs.GetSprite(n);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->frames.size(), 1u) << n;
        ASSERT_NE(s->frames[0].plane, nullptr);
        EXPECT_EQ(s->frames[0].rect.right - s->frames[0].rect.left, 28);
        EXPECT_EQ(s->frames[0].rect.bottom - s->frames[0].rect.top, 38);
    }
    int w = 0, h = 0;
    glyphs.GetSprite(0)->frames[0].plane->GetSize(&w, &h);
    // 28 * 37 = 1036 pixels: the plane of glyph 0 is wide enough for all the glyphs in one row,
    // with a frame's rect picking out one of them.
    EXPECT_EQ(w, 28 * 37);
}

// ---- the tool ----------------------------------------------------------------------------------

struct ToolRun {
    int rc = -1;
    std::string out, err;
};

// Runs the built gamedata program as a separate process on the sample tree. The saves, captured
// output and screenshots go below root_ and not into the sample tree.
class StoryTool : public StartupTree {
protected:
    void SetUp() override {
        StartupTree::SetUp();
        tool_ = std::string(NUPIRA_BINARY_DIR) + "/tools/gamedata";
        ASSERT_TRUE(std::filesystem::exists(tool_)) << "build the gamedata tool first";
        ASSERT_TRUE(std::filesystem::is_directory(kSample)) << "build the sample tree first";
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    ToolRun Tool(const std::string& args) {
        // The shell writes the program's exit status to rc.txt through echo $?, so the result of
        // std::system only has to tell whether the shell ran. Callers put their own quotes around
        // the paths in args, and each run overwrites the three files of the one before.
        const std::string cmd = "'" + tool_ + "' " + args + " >'" + root_ + "out.txt' 2>'" + root_ + "err.txt'; echo $? >'" +
                                root_ + "rc.txt'";
        ToolRun r;
        if (std::system(cmd.c_str()) == -1) return r;
        r.rc = std::atoi(Read(root_ + "rc.txt").c_str());
        r.out = Read(root_ + "out.txt");
        r.err = Read(root_ + "err.txt");
        return r;
    }
    // A save game of the first story on a date and phase.
    std::string Save(int month, int day, int phase, std::map<int, int> words = {}) {
        CGameFlag g;
        g.SetWord(CGameFlag::kMonthWord, month);
        g.SetWord(CGameFlag::kDayWord, day);
        g.SetWord(CGameFlag::kPhaseWord, phase);
        for (auto [w, v] : words) g.SetWord(w, v);
        const std::string path = root_ + "save.dat";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out. Each call overwrites save.dat: a test has to use one save
        // before it makes the next.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(g.GetWords()), std::streamsize(g.GetByteSize()));
        return path;
    }
    static int Lines(const std::string& s) { return int(std::count(s.begin(), s.end(), '\n')); }
    std::string tool_;
};

TEST_F(StoryTool, EventsOfTheDayWithTheirRules) {
    // Nothing is done yet in a fresh save. Event 2 asks for 141 to be done and event 3 for it not
    // to be, so just event 3 is available: 1 of 2.
    const ToolRun r = Tool("events '" + kSample + "' '" + Save(4, 8, 1) + "'");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("event 2 (row 2): not available, kind 1 (talk), scenario after 0: done 141"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("event 3 (row 3): available, kind 1 (talk), scenario after 0: not done 141"), std::string::npos);
    EXPECT_NE(r.out.find("1 of 2 events available"), std::string::npos);
    // The partner choice of 1 June: its completion and the pairs it registers.
    const ToolRun p = Tool("events '" + kSample + "' '" + Save(6, 1, 1) + "'");
    EXPECT_NE(p.out.find("event 19 (row 19): available, kind 3 (event match), scenario after 0: lead 0"), std::string::npos)
        << p.out;
    EXPECT_NE(p.out.find("when seen: flag 5 := 1, pair tournament 0 registered"), std::string::npos);
    const ToolRun none = Tool("events '" + kSample + "' '" + Save(5, 31, 1) + "'");
    EXPECT_NE(none.out.find("no event on this date and phase"), std::string::npos);
}

TEST_F(StoryTool, BadInputGetsOneLine) {
    const std::string save = Save(4, 8, 1);
    Put("short.dat", "1234");
    // In turn: a directory that does not exist, a save that is too short, a tree without the
    // story's data, and then bad values for character, code and seed.
    for (const std::string& args : {"events '" + root_ + "nothing' '" + save + "'", "events '" + kSample + "' '" + root_ + "short.dat'",
                                    "events '" + root_ + "' '" + save + "'", "talk '" + kSample + "' 28 6",
                                    "talk '" + kSample + "' 1 0", "talk '" + kSample + "' 100 6",
                                    "talk '" + kSample + "' 1 6 --seed x"}) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.rc, 1) << args;
        EXPECT_EQ(Lines(r.err), 1) << args << ": " << r.err;
    }
    EXPECT_EQ(Tool("talk '" + kSample + "' 1").rc, 2);
}

TEST_F(StoryTool, TalkDrawsTheBalloonOfARon) {
    const std::string shot = root_ + "t.bmp";
    const ToolRun r = Tool("talk '" + kSample + "' 1 6 --seed 3 --shot '" + shot + "'");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("balloon 0: seat 2 (character 1)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\xe3\x83\xad\xe3\x83\xb3"), std::string::npos) << r.out;  // ロン
    // A 54 byte header and 640 * 480 pixels of 3 bytes give 921654. A row of 1920 bytes is a
    // multiple of 4, so the bitmap has no row padding.
    EXPECT_EQ(std::filesystem::file_size(shot), 54u + 640u * 480u * 3u);
    // Seat 2's face at (264, 8), its balloon (picture 0) at (376, 9) with bright text inside.
    CDIB32 pic;
    ASSERT_EQ(pic.Load(shot.c_str(), false), 0);
    auto at = [&](int x, int y) { return pic.GetSurface()->GetPixel(x, y) & 0xFFFFFF; };
    const uint32_t felt = at(5, 470);
    EXPECT_NE(at(264 + 55, 8 + 56), felt);
    // Pixel (476, 97) lies below the text area counted next, so it shows the balloon picture
    // itself. The low byte of this colour, 0x48, is far under the 0xC0 limit, so such pixels do
    // not count as bright.
    EXPECT_EQ(at(376 + 100, 9 + 88), 0x1A2648u);
    // The area is 180 by 62 pixels, and a pixel counts when its low byte is over 192. More than
    // 100 of them show that text was drawn, whatever its exact shape.
    int bright = 0;
    for (int y = 9 + 8; y < 9 + 70; ++y)
        for (int x = 376 + 16; x < 376 + 16 + 180; ++x) bright += (at(x, y) & 0xFF) > 0xC0;
    EXPECT_GT(bright, 100);
    EXPECT_EQ(at(376 + 100, 300), felt);
    // The hero has lines of his own.
    const ToolRun hero = Tool("talk '" + kSample + "' 0 6 --seed 1");
    EXPECT_NE(hero.out.find("balloon 0: seat 2 (character 0), expression 1"), std::string::npos) << hero.out;
    // A pair line names its tile and speaks from both seats.
    const ToolRun p = Tool("talk '" + kSample + "' 1 15 --seed 1");
    EXPECT_NE(p.out.find("seat 2 (character 1), expression 0, tile glyph 5"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("balloon 1: seat 0 (character 0)"), std::string::npos);
    // A scenario choice.
    const ToolRun s = Tool("talk '" + kSample + "' 2 35");
    EXPECT_NE(s.out.find("picked scenario: 8004"), std::string::npos) << s.out;
}

}  // namespace
