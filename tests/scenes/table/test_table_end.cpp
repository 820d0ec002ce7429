// The end of a game: the replay slot files, the table log's framing and where statistics go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "frame/file.h"
#include "game/replay_data.h"
#include "table_fakes.h"
#include "table_probe.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in a temporary folder of its own, so that replay files of the real game are not
// touched and tests running side by side do not share slot 20.
class TableEnd : public ::testing::Test {
protected:
    fs::path dir, old;
    void SetUp() override {
        old = fs::current_path();
        dir = fs::temp_directory_path() / ("table_end_" + std::to_string(std::random_device()()));
        fs::remove_all(dir);
        fs::create_directories(dir / "common/data/replay");
        // Read() and the exists checks use relative paths, so the working folder has to move along
        // with the startup folder.
        fs::current_path(dir);
        // File names are taken relative to the startup folder, fixed at its first use.
        CFile::SetStartupDirectory(dir.string());
    }
    void TearDown() override {
        // Leave the folder before deleting it, since Windows refuses to remove the current
        // directory.
        fs::current_path(old);
        CFile::SetStartupDirectory(old.string());
        fs::remove_all(dir);
    }
    // A file that cannot be opened gives an empty vector, so callers check the size before they
    // index.
    static std::vector<uint8_t> Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Reads four little-endian bytes without a bounds check: at + 3 must lie inside the buffer.
    static int32_t I32(const std::vector<uint8_t>& b, size_t at) {
        return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
    }
    // Plays a whole game with seat 0 played by the computer; pages clicked through.
    static void Play(CMajanTable& t, FakeHost& host) {
        t.LetComputerPlaySeat0();
        t.StartGame();
        // The frame limit turns a game that never ends into a failed IsOver check instead of a
        // hang.
        for (int f = 0; f < 400000 && !t.IsOver(); ++f) {
            // Input is down on even frames and up on odd ones, so pages see fresh clicks rather
            // than one long press.
            host.push = host.pull = f % 2 == 0;
            t.OnFrame();
        }
    }
};

TEST_F(TableEnd, SlotTwentyHoldsTheGameWithItsHeader) {
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable t(&host, &canvas);
    // A hero name of 17 bytes: "あいうえおかきく" and one more byte; kept to 15 bytes, whole characters.
    CTableProbe::SetTenpaiPayment(t, false);
    t.SetNames("\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9\x82\xab\x82\xad" "A",
               [](int chara, std::string& name, int& face) {
                   name = "C" + std::to_string(chara);
                   face = 100 + chara;
               });
    Play(t, host);
    ASSERT_TRUE(t.IsOver());
    EXPECT_TRUE(host.errors.empty());
    const std::vector<uint8_t> b = Read("common/data/replay/replay20.dat");
    // Stops the test here if the header is incomplete, as the fixed offsets below reach up to byte
    // 263.
    ASSERT_GE(b.size(), 264u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 7), "QOTAR01");
    EXPECT_EQ(b[7], 0x20);
    EXPECT_GE(I32(b, 16), 2000);
    EXPECT_GE(I32(b, 20), 1);
    EXPECT_LE(I32(b, 20), 12);
    EXPECT_EQ(I32(b, 28), 1);
    EXPECT_EQ(I32(b, 32), 1);
    EXPECT_EQ(I32(b, 36), 0);  // single play
    // The payment rule is stored as 1 for on and 2 for off, so off is not a zero byte.
    EXPECT_EQ(b[40], 2);       // tenpai payments off
    for (size_t i = 41; i < 48; ++i) EXPECT_EQ(b[i], 0) << i;
    // Seat 0: the hero's name bounded to 14 bytes (7 whole characters) and its NUL.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[48])), t.HeroName().substr(0, 14));
    for (int k = 0; k < 4; ++k) {
        // Four entries of 48 bytes start at 48: the name in the first 16, the face at 16 and the
        // character at 20. They end at 240, before the two stream lengths at 256 and 260.
        const size_t e = 48 + 48 * size_t(k);
        EXPECT_EQ(I32(b, e + 20), k);
        // Seat 0 is left out because its name is the hero's, checked above, and not the one from
        // the callback.
        if (k) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[e])), "C" + std::to_string(k));
            EXPECT_EQ(I32(b, e + 16), 100 + k);
        }
    }
    const uint32_t len1 = uint32_t(I32(b, 256)), len2 = uint32_t(I32(b, 260));
    EXPECT_EQ(len1, t.Replay1().GetData().size());
    EXPECT_EQ(len2, t.Replay2().GetData().size());
    // Equality also shows that nothing follows the second stream.
    EXPECT_EQ(b.size(), 264 + size_t(len1) + len2);
    // The file reads back as a replay, with the payment rule.
    CReplayData r;
    ASSERT_EQ(r.LoadFile("common/data/replay/replay20.dat"), 0);
    EXPECT_EQ(r.tenpai_payment, 2);
}

// A pair game over an older, longer slot 20: the file is exactly the header built here by hand
// (date of today, seats, zero fields) and the two streams.
TEST_F(TableEnd, SlotTwentyIsOverwrittenWithItsHeaderByteByByte) {
    {
        // The block closes the stream, so the filler is on disk before the game writes the slot.
        // Any of it left behind would make the final size too large.
        std::ofstream old_file("common/data/replay/replay20.dat", std::ios::binary);
        old_file << std::string(100000, 'x');
    }
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable t(&host, &canvas);
    t.SetPairPlay(true);
    for (int k = 0; k < 4; ++k) {
        CTableProbe::Seat(t, k).chara = k == 0 ? 0 : 10 + k;
        CTableProbe::Seat(t, k).variant = k % 2;
        CTableProbe::Seat(t, k).partner = (k + 2) & 3;
        CTableProbe::Seat(t, k).pair = k == 3 ? 2 : 1;  // a flag byte other than 1 is stored as 0
    }
    t.SetNames("\x83\x6B\x83\x73",  // "ヌピ"
               [](int chara, std::string& name, int& face) {
                   // The hero's entry gets a name of its own here to show that the name passed to
                   // SetNames wins for seat 0.
                   name = chara == 0 ? "hero-entry" : "Name" + std::to_string(chara);
                   face = 200 + chara;
               });
    Play(t, host);
    ASSERT_TRUE(t.IsOver());
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    // localtime returns a pointer to shared storage, so the result is copied.
    day = *std::localtime(&now);

    // Starts from zeros, so a byte not set below is expected to be zero, including the unused ends
    // of the name fields.
    std::vector<uint8_t> want(264, 0);
    auto put = [&](size_t at, int32_t v) {
        // Writes the low byte first by shifting, so the expected bytes do not depend on the
        // machine's byte order.
        for (int b = 0; b < 4; ++b) want[at + size_t(b)] = uint8_t(uint32_t(v) >> (8 * b));
    };
    std::memcpy(want.data(), "QOTAR01", 7);
    want[7] = 0x20;
    // tm_year counts from 1900 and tm_mon from 0, while the file holds the full year and months 1
    // to 12.
    put(16, day.tm_year + 1900);
    put(20, day.tm_mon + 1);
    put(24, day.tm_mday);
    put(28, 1);
    put(32, 1);
    put(36, 1);   // pair play
    want[40] = 1;  // tenpai payments on
    const char* names[4] = {"\x83\x6B\x83\x73", "Name11", "Name12", "Name13"};
    for (int k = 0; k < 4; ++k) {
        const size_t e = 48 + 48 * size_t(k);
        // Copies without the NUL; the zero filling ends the name.
        std::memcpy(&want[e], names[k], std::strlen(names[k]));
        put(e + 16, 200 + t.Seat(k).chara);
        put(e + 20, t.Seat(k).chara);
        put(e + 24, k % 2);
        put(e + 28, (k + 2) & 3);
        put(e + 32, k == 3 ? 0 : 1);
    }
    // The lengths depend on how the game went, so they are taken from the table rather than fixed.
    put(256, int32_t(t.Replay1().GetData().size()));
    put(260, int32_t(t.Replay2().GetData().size()));

    const std::vector<uint8_t> b = Read("common/data/replay/replay20.dat");
    ASSERT_EQ(b.size(), 264 + t.Replay1().GetData().size() + t.Replay2().GetData().size());
    // Compared as int so that a failure prints numbers instead of characters.
    for (size_t i = 0; i < 264; ++i) EXPECT_EQ(int(b[i]), int(want[i])) << "byte " << i;
    // The first stream starts right after the header, and the second follows it without a gap.
    EXPECT_TRUE(std::equal(t.Replay1().GetData().begin(), t.Replay1().GetData().end(), b.begin() + 264));
    EXPECT_TRUE(std::equal(t.Replay2().GetData().begin(), t.Replay2().GetData().end(),
                           b.begin() + 264 + std::ptrdiff_t(t.Replay1().GetData().size())));
}

TEST_F(TableEnd, AChosenSlotIsWrittenTooAndAFailedWriteIsReported) {
    FakeHost host;
    RecordingCanvas canvas;
    CMajanTable t(&host, &canvas);
    Play(t, host);
    CMajanTableProbe::ChooseReplaySlot(t, 3);
    // Writes again with slot 3 chosen. Slot 20 is written in addition, not replaced by the choice.
    t.OnGameEnd();
    EXPECT_TRUE(fs::exists("common/data/replay/replay03.dat"));
    EXPECT_TRUE(fs::exists("common/data/replay/replay20.dat"));
    // Without the folder both writes fail, and they are reported together in one message that
    // names both slots. The count of one also shows that the earlier writes raised no error.
    fs::remove_all("common/data/replay");
    t.OnGameEnd();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("(03)"), std::string::npos);
    EXPECT_NE(host.errors[0].find("(20)"), std::string::npos);
}

TEST_F(TableEnd, TableLogFramingInSinglePlay) {
    FakeHost host;
    // Four different bytes make the byte order visible in the log.
    host.ticks = 0x0A0B0C0D;
    RecordingCanvas canvas;
    CMajanTable t(&host, &canvas);
    t.StartHand();
    t.Game().nCurrent = 1;
    t.Game().nActionCode = MJACT_REACH;
    t.OnAction();
    t.Game().nActionCode = MJACT_PON;  // no log entry
    t.OnAction();
    t.Game().nActionCode = MJACT_TSUMO;
    t.OnAction();
    // Riichi gives two talk calls, pon one and tsumo two, so the randomly chosen seats are in
    // calls 1 and 4.
    ASSERT_EQ(host.talk.size(), 5u);
    const int s1 = std::get<2>(host.talk[1]), s2 = std::get<2>(host.talk[4]);
    // The log opens with the tick count from the start of the hand, followed by one 32-bit seat
    // for each random choice.
    const std::vector<uint8_t> want_log = {0x0D, 0x0C, 0x0B, 0x0A, uint8_t(s1), 0, 0, 0, uint8_t(s2), 0, 0, 0};
    EXPECT_EQ(t.TableLog().GetData(), want_log);
    t.StoreLogs();
    const std::vector<uint8_t>& d = t.Replay2().GetData();
    // A length of 4 bytes, the 12 bytes of the log, then 1 and 4 more bytes.
    ASSERT_EQ(d.size(), 4u + 12u + 1u + 4u);
    EXPECT_EQ(I32(d, 0), 12);
    EXPECT_EQ(std::vector<uint8_t>(d.begin() + 4, d.begin() + 16), want_log);
    // Storing empties the log, so the next hand does not repeat these entries.
    EXPECT_TRUE(t.TableLog().GetData().empty());
}

struct StatsCase {
    bool practical;
    int chara0, chara2;
    bool pair;
    int special;
    CMajanTable::StatsTarget expect;
};

TEST(TableStats, WhereSeatZerosStatisticsGo) {
    // Practical coaching credits the partner in the first row, but with character 32 in seat 2 the
    // hero's pair record is used. A special mode or a seat 0 other than character 0 gives no
    // target.
    const StatsCase cases[] = {
        {true, 0, 5, true, 0, CMajanTable::STATS_COACHED_PARTNER},
        {true, 0, 32, true, 0, CMajanTable::STATS_HERO_PAIR},
        {false, 0, 5, false, 0, CMajanTable::STATS_HERO_SINGLE},
        {false, 0, 5, true, 0, CMajanTable::STATS_HERO_PAIR},
        {false, 0, 5, false, 1, CMajanTable::STATS_NONE},  // preset 17
        {false, 0, 5, false, 2, CMajanTable::STATS_NONE},  // preset 20
        {false, 7, 5, false, 0, CMajanTable::STATS_NONE},
    };
    FakeHost host;
    RecordingCanvas canvas;
    for (const StatsCase& c : cases) {
        // A new table for each row keeps the settings of one case out of the next.
        CMajanTable t(&host, &canvas);
        t.SetCoaching(c.practical, 0);
        CTableProbe::Seat(t, 0).chara = c.chara0;
        CTableProbe::Seat(t, 2).chara = c.chara2;
        t.SetPairPlay(c.pair);
        CMajanTableProbe::SetSpecialMode(t, c.special);
        EXPECT_EQ(t.GetStatsTarget(), c.expect) << c.chara0 << " " << c.chara2 << " " << c.special;
    }
}

}  // namespace
