/*
 * Checks that a recorded game survives being written to a slot file and read back, and that
 * damaged files are refused without disturbing what the object already holds. The fixture fills a
 * CReplayData with four seats, two logs and a fixed clock. SaveRecorded turns that into a file;
 * LoadSlot, LoadFile and LoadImage take one in, and SaveAs writes the loaded image out again. The
 * refusal tests start from a good file and edit or cut its bytes.
 */
#include "game/replay_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "frame/file.h"
#include "tests/game/flag_files.h"

namespace {

class Replay : public FlagTree {
protected:
    void SetUp() override {
        FlagTree::SetUp();
        log1_.GetData() = {1, 2, 3, 4, 5, 6, 7};
        log2_.GetData() = {9, 8, 7};
    }
    // A recorded pair-play game in `slot`.
    void Record(CReplayData& r, int slot, bool single) {
        // r is given the addresses of the fixture's clock and logs, so it must not be saved after
        // the fixture is gone. The fixed clock makes the date in the file predictable.
        r.SetClock(&clock_);
        r.slot = slot;
        r.log1 = &log1_;
        r.log2 = &log2_;
        r.single_play = single ? 1 : 0;
        const char* names[] = {"\x83q\x81[\x83\x8D\x81[", "Aoi", "Mio", "Rin"};
        for (int k = 0; k < 4; ++k) {
            _tagSeat& s = r.seats[k];
            s.used = 1;
            s.name = names[k];
            s.face_set = k == 0 ? 1 : -1;
            s.chara = k == 0 ? 0 : 10 + k;
            s.variant = k % 4;
            // In pair play seat 0 goes with 2 and seat 1 with 3; in single play -1 stands for no
            // partner.
            s.partner = single ? -1 : (k < 2 ? k + 2 : k - 2);
            s.pair = single ? 0 : 1;
        }
    }
    std::string SlotBytes(int slot) { return Bytes(CReplayData::GetSlotFileName(slot)); }
    CFixedLocalClock clock_{SLocalTime{2005, 3, 3, 14, 7}};
    CArchiveStream log1_, log2_;
};

TEST_F(Replay, PairPlayRoundTrip) {
    CReplayData r;
    Record(r, 5, false);
    r.seats[3].pair = 2;  // only 1 counts as pair play
    ASSERT_EQ(r.SaveRecorded(), 0);
    const std::string b = SlotBytes(5);
    // The header takes 264 bytes, then come 7 bytes of the first log and 3 of the second, which
    // therefore starts at 271.
    ASSERT_EQ(b.size(), 264u + 7 + 3);
    EXPECT_EQ(b.substr(0, 8), std::string("QOTAR01\x20", 8));
    EXPECT_EQ(WordAt(b, 8), 0);
    EXPECT_EQ(WordAt(b, 16), 2005);
    EXPECT_EQ(WordAt(b, 20), 3);
    EXPECT_EQ(WordAt(b, 24), 3);
    EXPECT_EQ(WordAt(b, 28), 1);
    EXPECT_EQ(WordAt(b, 32), 1);
    EXPECT_EQ(WordAt(b, 36), 1);
    // Seat records start at 48 and take 48 bytes each: a 16-byte name, then face set at +16, chara
    // at +20, variant at +24, partner at +28 and pair at +32. Seat 2 thus starts at 48 + 2 * 48 =
    // 144.
    EXPECT_EQ(std::string(b.data() + 48), "\x83q\x81[\x83\x8D\x81[");
    EXPECT_EQ(WordAt(b, 48 + 16), 1);
    EXPECT_EQ(WordAt(b, 48 + 20), 0);
    EXPECT_EQ(WordAt(b, 96 + 20), 11);
    EXPECT_EQ(WordAt(b, 144 + 24), 2);
    EXPECT_EQ(WordAt(b, 144 + 28), 0);
    EXPECT_EQ(WordAt(b, 96 + 32), 1);
    EXPECT_EQ(WordAt(b, 192 + 32), 0);  // pair byte 2 written as 0
    EXPECT_EQ(WordAt(b, 256), 7);
    EXPECT_EQ(WordAt(b, 260), 3);
    EXPECT_EQ(uint8_t(b[264]), 1);
    EXPECT_EQ(uint8_t(b[271]), 9);

    CReplayData back;
    back.slot = 5;
    ASSERT_EQ(back.LoadSlot(), 0);
    EXPECT_EQ(back.single_play, 0);
    EXPECT_EQ(back.year, 2005);
    EXPECT_EQ(back.day, 3);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(back.seats[k].used, 1);
        EXPECT_EQ(back.seats[k].name, r.seats[k].name);
        EXPECT_EQ(back.seats[k].chara, r.seats[k].chara);
        EXPECT_EQ(back.seats[k].variant, r.seats[k].variant);
        EXPECT_EQ(back.seats[k].partner, r.seats[k].partner);
        EXPECT_EQ(back.seats[k].face_set, r.seats[k].face_set);
        EXPECT_EQ(back.seats[k].pair, k == 3 ? 0 : 1);
    }
    EXPECT_EQ(back.GetStream1().GetData(), log1_.GetData());
    EXPECT_EQ(back.GetStream2().GetData(), log2_.GetData());
}

TEST_F(Replay, SinglePlayHasZeroAtOffset36) {
    CReplayData r;
    Record(r, 20, true);
    ASSERT_EQ(r.SaveRecorded(), 0);
    EXPECT_EQ(WordAt(SlotBytes(20), 36), 0);
    CReplayData back;
    back.slot = 20;
    ASSERT_EQ(back.LoadSlot(), 0);
    EXPECT_EQ(back.single_play, 1);
}

TEST_F(Replay, LongSeatNameStopsBeforeTheNextField) {
    struct Row { std::string name, want; };
    const Row rows[] = {
        {std::string(40, 'N'), std::string(15, 'N')},
        // 14 bytes, then a double-byte character that would cross byte 15.
        {std::string(14, 'a') + "\x82\xA0" + "zz", std::string(14, 'a')},
        {"\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD\x82\xAF",
         "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB"},
    };
    for (const Row& row : rows) {
        CReplayData r;
        Record(r, 1, true);
        // Seat 2 has face set -1 directly behind its 16-byte name field, so one byte too many
        // would show there. In the last row nine double-byte characters make 18 bytes; seven of
        // them, 14 bytes, fit beside the NUL.
        r.seats[2].name = row.name;
        ASSERT_EQ(r.SaveRecorded(), 0);
        const std::string b = SlotBytes(1);
        EXPECT_EQ(std::string(b.data() + 48 + 96), row.want);
        EXPECT_EQ(WordAt(b, 48 + 96 + 16), -1) << "face set overwritten";
        EXPECT_EQ(WordAt(b, 48 + 96 + 20), 12);
        CReplayData back;
        back.slot = 1;
        ASSERT_EQ(back.LoadSlot(), 0);
        EXPECT_EQ(back.seats[2].name, row.want);
    }
}

TEST_F(Replay, WriteFailuresAreAnswered) {
    std::filesystem::remove_all(Path("common/data/replay"));
    CReplayData r;
    Record(r, 2, true);
    // The missing folder is reported, not created. The empty object below has no loaded image to
    // write, which gives a different error.
    EXPECT_EQ(r.SaveRecorded(), CFile::kWriteCannotOpen);
    EXPECT_FALSE(Exists("common/data/replay"));
    CReplayData empty;
    EXPECT_EQ(empty.SaveAs(3), CFile::kWriteFailed);
}

TEST_F(Replay, SaveAsWritesTheImageAsLoaded) {
    CReplayData r;
    Record(r, 0, false);
    ASSERT_EQ(r.SaveRecorded(), 0);
    std::string b = SlotBytes(0);
    b[8] = '\x5A';  // an exported file's checksum
    // Copied before the trailing bytes are added: SaveAs has to return the header and logs with
    // the altered checksum byte, and drop whatever follows the logs.
    const std::string want = b;
    PutBytes("import.dat", b + "trailing");
    CReplayData in;
    ASSERT_EQ(in.LoadFile("import.dat"), 0);
    ASSERT_EQ(in.SaveAs(12), 0);
    EXPECT_EQ(SlotBytes(12), want);
}

// Files LoadFile refuses, each made from a good one by one edit.
struct Bad {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    size_t offset;          // where the edit goes
    std::string bytes;      // what is written there
};

// CTest lists the cases with this: short and the same in every build.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.bytes.size() << " bytes at " << b.offset; }

class ReplayRefused : public Replay, public ::testing::WithParamInterface<Bad> {};

TEST_P(ReplayRefused, LeavesTheObjectAlone) {
    CReplayData r;
    Record(r, 6, false);
    ASSERT_EQ(r.SaveRecorded(), 0);
    std::string b = SlotBytes(6);
    // The new bytes cover exactly as many old ones, so the file keeps its size and the edited
    // value alone causes the refusal.
    b.replace(GetParam().offset, GetParam().bytes.size(), GetParam().bytes);
    PutBytes("bad.dat", b);

    // The target first loads the good slot. A refused file that had replaced part of it would show
    // in the log, seat or mode checks below.
    CReplayData target;
    target.slot = 6;
    ASSERT_EQ(target.LoadSlot(), 0);
    EXPECT_EQ(target.LoadFile("bad.dat"), 1);
    EXPECT_NE(target.GetLoadError(), CReplayData::LoadError::kNone);
    EXPECT_EQ(target.GetStream1().GetData(), log1_.GetData());
    EXPECT_EQ(target.seats[1].chara, 11);
    EXPECT_EQ(target.single_play, 0);
}

std::string Le(int32_t v) { return FlagTree::LeWords({v}); }

// The good lengths are 7 and 3, so length2Over asks for one byte more than the file has, and the
// two lengths of lengthsWrap add up to 0x100 in 32-bit arithmetic. Variant and partner are tried
// just outside their ranges, 0 to 3 and -1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Edits, ReplayRefused,
    ::testing::Values(Bad{"version02", 5, "02"}, Bad{"kind11", 7, "\x11"}, Bad{"magic", 0, "QOTAB"},
                      Bad{"length1Huge", 256, Le(-1)}, Bad{"length2Over", 260, Le(4)},
                      Bad{"lengthsWrap", 256, Le(int32_t(0xFFFFFF00u)) + Le(0x200)},
                      Bad{"chara100", 48 + 20, Le(100)}, Bad{"charaMinus", 96 + 20, Le(-1)},
                      Bad{"variant4", 144 + 24, Le(4)}, Bad{"variantMinus", 48 + 24, Le(-1)},
                      Bad{"partnerMinus2", 192 + 28, Le(-2)}, Bad{"partner4", 48 + 28, Le(4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Replay, EveryTruncationIsRefused) {
    CReplayData r;
    Record(r, 8, false);
    ASSERT_EQ(r.SaveRecorded(), 0);
    const std::string b = SlotBytes(8);
    for (size_t n = 0; n < b.size(); ++n) {
        CReplayData t;
        // Exact-size heap copies so that a read past the end is caught by the sanitizer.
        std::vector<uint8_t> cut(b.begin(), b.begin() + n);
        // An empty vector's data() may or may not be null, so the 0-byte cut passes null outright.
        EXPECT_EQ(t.LoadImage(cut.empty() ? nullptr : cut.data(), cut.size()), 1) << n << " bytes";
    }
    // The same bytes uncut do load, which shows that the missing end was the reason above.
    CReplayData whole;
    std::vector<uint8_t> all(b.begin(), b.end());
    EXPECT_EQ(whole.LoadImage(all.data(), all.size()), 0);
    EXPECT_EQ(whole.LoadFile("missing.dat"), 1);
    EXPECT_EQ(whole.GetLoadError(), CReplayData::LoadError::kUnreadable);
}

TEST_F(Replay, UnterminatedNamesAreBounded) {
    CReplayData r;
    Record(r, 9, true);
    ASSERT_EQ(r.SaveRecorded(), 0);
    std::string b = SlotBytes(9);
    // Fills the name field to its last byte, leaving no NUL. The reader has to stop after 15
    // characters, and the face set behind the field still reads 1.
    for (int i = 0; i < 16; ++i) b[48 + i] = 'X';
    PutBytes("names.dat", b);
    CReplayData back;
    ASSERT_EQ(back.LoadFile("names.dat"), 0);
    EXPECT_EQ(back.seats[0].name, std::string(15, 'X'));
    EXPECT_EQ(back.seats[0].face_set, 1);
}

}  // namespace
