/*
 * The table's console commands run here inside the test process, with their arguments built by
 * hand and their standard output captured. Most tests check the exit status and the last printed
 * line, which gives the final points. Where a result has to be confirmed independently, the test
 * plays a CKansenTable of its own with a quiet host and a blank canvas and compares the two. Files
 * go into the scratch tree of the fixture, so the replay slots start out under the test's control.
 */
#include "scenes/table/kansen_auto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/replay_data.h"
#include "mahjong/chara_skill.h"
#include "scenes/table/kansen_quiet.h"
#include "scenes/table/kansen_table.h"
#include "scenes/table/table_auto.h"
#include "tests/game/flag_files.h"
#include "tests/scenes/table/table_probe.h"
#include "tests/scenes/table/replay_image.h"

namespace {

// The arguments come by value because argv points into these strings, which must stay writable and
// alive during the call. No null follows the last entry, so a command has to go by argc. Standard
// error is not captured here.
int Command(int (*command)(int, char**), std::vector<std::string> args, std::string* out = nullptr) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int rc = command(int(argv.size()), argv.data());
    const std::string text = testing::internal::GetCapturedStdout();
    if (out) *out = text;
    return rc;
}

std::string LastLine(const std::string& text) {
    // Trailing newlines are skipped first. In "a\nfinal: x\n" the last other character is at 9 and
    // the newline before it at 1, so the result is the 8 characters from 2, "final: x". Text
    // without any other character gives an empty string.
    const size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const size_t begin = text.rfind('\n', end);
    return text.substr(begin == std::string::npos ? 0 : begin + 1, end + 1 - (begin == std::string::npos ? 0 : begin + 1));
}

class KansenAuto : public FlagTree {
protected:
    void TearDown() override {
        // The tick source belongs to the class, not to one game, so a source installed by one run
        // would otherwise carry over into the next test.
        CMarjong::SetTickSource(nullptr);
        FlagTree::TearDown();
    }
};

TEST(SeatList, FourIdsAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Ids run from 0 to 99 and may repeat. A trailing comma, an empty field, a sign or a fifth id
    // spoils the whole list.
    const Case cases[] = {{"1,2,3,4", true},    {"0,99,0,99", true}, {"1,2,3", false},   {"1,2,3,4,", false},
                          {"1,2,3,4,5", false}, {"1,2,x,4", false},  {"1,2,100,4", false}, {"-1,2,3,4", false},
                          {"", false},          {"1,,3,4", false}};
    for (const Case& c : cases) {
        int chara[4] = {};
        EXPECT_EQ(ParseSeatList(c.text, chara), c.ok) << c.text;
    }
    int chara[4] = {};
    ASSERT_TRUE(ParseSeatList("7,0,12,99", chara));
    EXPECT_EQ(std::vector<int>(chara, chara + 4), (std::vector<int>{7, 0, 12, 99}));
}

TEST_F(KansenAuto, WatchIsTheSameGameForTheSameSeed) {
    std::string a, b;
    ASSERT_EQ(Command(KansenWatch, {"table", "watch", "--seed", "3"}, &a), 0);
    ASSERT_EQ(Command(KansenWatch, {"table", "watch", "--seed", "3", "--seats", "1,2,3,4"}, &b), 0);
    // Equality shows two things at once: the seed fixes the game, and the seats default to
    // 1,2,3,4.
    EXPECT_EQ(a, b);
    // A reverse search from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(LastLine(a).rfind("final: seat 0 ", 0), 0u) << a;
    EXPECT_EQ(Command(KansenWatch, {"table", "watch", "--pair", "--seed", "4"}), 0);
}

TEST_F(KansenAuto, WatchPrintsALineForEveryKyoku) {
    for (const char* seed : {"1", "3", "7"}) {
        for (bool pair : {false, true}) {
            std::vector<std::string> args = {"table", "watch", "--seed", seed};
            if (pair) args.push_back("--pair");
            std::string out;
            ASSERT_EQ(Command(KansenWatch, args, &out), 0);
            int lines = 0;
            for (size_t at = out.find(" round, kyoku "); at != std::string::npos; at = out.find(" round, kyoku ", at + 1))
                ++lines;
            // The same game at a table of its own: as many kyoku as it started.
            CQuietKansenHost host;
            // The host's ticks take the place of the command's --seed; with the same seats, 1 to
            // 4, the table should play the same game.
            host.ticks = uint32_t(std::stoul(seed));
            CBlankTableCanvas canvas;
            CKansenTable table(&host, &canvas);
            table.SetPairPlay(pair);
            for (int s = 0; s < 4; ++s) CTableProbe::Seat(table, s).chara = s + 1;
            // The players are given pointers to these skills, so the array has to outlive the
            // frame loop below.
            CCharaSkill skills[4];  // the scratch tree has no skill files
            table.SetLiveSetUp([&](CKansenTable& t) {
                for (int s = 0; s < 4; ++s) t.Game().player[s].skill.SetSkill(&skills[s]);
            });
            table.StartGame();
            int32_t words[8] = {};
            // The limit turns a game that gets stuck into a failed assertion instead of an endless
            // loop. The counter is the host's own frame number, so the host sees time pass.
            for (host.frame = 0; host.frame < 4000000 && !table.IsOver(); ++host.frame) table.OnFrame(words);
            ASSERT_TRUE(table.IsOver());
            EXPECT_EQ(lines, table.KyokuCount()) << "seed " << seed << (pair ? " pair" : "") << "\n" << out;
        }
    }
}

TEST_F(KansenAuto, FastReplayPrintsTheRecordedResults) {
    // A game recorded at the watching table, then replayed from its slot and as a file.
    CQuietKansenHost host;
    host.ticks = 9;
    host.click_every = 1;
    CBlankTableCanvas canvas;
    CKansenTable rec(&host, &canvas);
    // Recording is turned on before the game starts, and the two streams are read once it is over.
    rec.RecordGame();
    rec.StartGame();
    // Word 0 set to 1 is the yes to the skip question, so a single OnFrame is expected to carry
    // the game to its end.
    int32_t words[8] = {1};
    rec.OnFrame(words);
    ASSERT_TRUE(rec.IsOver());
    const ReplaySeatBytes seats[4] = {{"Hero", 1, 0, 0, -1, 0}, {"A", 2, 1, 0, -1, 0}, {"B", 3, 2, 0, -1, 0}, {"C", 4, 3, 0, -1, 0}};
    const auto image = ReplayImage(seats, rec.Replay1(), rec.Replay2());
    PutBytes(CReplayData::GetSlotFileName(20), std::string(image.begin(), image.end()));
    std::string expect = "final:";
    int order[4] = {0, 1, 2, 3};
    // A stable sort puts the lower seat first on equal points. Points 20000, 35000, 20000, 25000
    // give the order 1, 3, 0, 2, and inverting it gives the printed places 3, 1, 4, 2 for seats 0
    // to 3.
    std::stable_sort(order, order + 4,
                     [&](int a, int b) { return rec.Game().player[a].nPoint > rec.Game().player[b].nPoint; });
    int place[4];
    for (int k = 0; k < 4; ++k) place[order[k]] = k;
    for (int s = 0; s < 4; ++s)
        expect += " seat " + std::to_string(s) + " " + std::to_string(rec.Game().player[s].nPoint) + " (place " +
                  std::to_string(place[s] + 1) + ")";

    std::string out;
    ASSERT_EQ(Command(KansenReplayCommand, {"table", "replay", "20", "--fast"}, &out), 0);
    EXPECT_EQ(LastLine(out), expect);
    // The same image is now named by its path, which must lead to the same result as the slot
    // number.
    ASSERT_EQ(Command(KansenReplayCommand, {"table", "replay", Path(CReplayData::GetSlotFileName(20)), "--fast"}, &out), 0);
    EXPECT_EQ(LastLine(out), expect);
}

TEST_F(KansenAuto, AutoGameReportsAReplayItCannotWrite) {
    std::string out;
    ASSERT_EQ(Command(TableAutoCommand, {"table", "auto", "--seed", "1"}, &out), 0);
    EXPECT_EQ(LastLine(out).rfind("final: seat 0 ", 0), 0u) << out;
    EXPECT_TRUE(Exists(CReplayData::GetSlotFileName(20)));
    // A folder where slot 20 is written: the game is played, and the status tells of the loss.
    std::filesystem::remove(Path(CReplayData::GetSlotFileName(20)));
    // The file saved by the first run had to be removed, since a directory cannot be made under a
    // name that a file holds. Opening a directory for writing fails whatever the user's rights
    // are.
    std::filesystem::create_directories(Path(CReplayData::GetSlotFileName(20)));
    // Command captures standard output alone, so this second capture can be wrapped around it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Command(TableAutoCommand, {"table", "auto", "--seed", "1"}, &out), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LastLine(out).rfind("final: seat 0 ", 0), 0u) << out;
    EXPECT_EQ(err, "table: the game could not be saved in " + CReplayData::GetSlotFileName(20) + "\n");
}

TEST_F(KansenAuto, BadInputIsOneLineAndAStatus) {
    PutBytes(CReplayData::GetSlotFileName(4), "QOTAR01 nothing");
    struct Case {
        std::vector<std::string> args;
        int rc;
    };
    // Status 2 means that the arguments themselves are wrong, 1 that they are well formed but no
    // replay could be loaded. Slot 3 has no file and slot 4 holds 15 bytes, far less than a
    // header, so both give 1; with --slow the bad option decides and slot 4 gives 2.
    const Case cases[] = {{{"table", "replay"}, 2},
                          {{"table", "replay", "99", "--fast"}, 2},
                          {{"table", "replay", "-1"}, 2},
                          {{"table", "replay", "3", "--fast"}, 1},
                          {{"table", "replay", "4", "--fast"}, 1},
                          {{"table", "replay", "no/such/file.dat", "--fast"}, 1},
                          {{"table", "replay", "4", "--slow"}, 2}};
    for (const Case& c : cases) EXPECT_EQ(Command(KansenReplayCommand, c.args), c.rc) << c.args.back();
    EXPECT_EQ(Command(KansenWatch, {"table", "watch", "--seats", "1,2,x,4"}), 2);
    EXPECT_EQ(Command(KansenWatch, {"table", "watch", "--seed"}), 2);
    EXPECT_EQ(Command(KansenWatch, {"table", "watch", "--seats", "1,2,3,100"}), 2);
}

}  // namespace
