// Raised-player status records: the file, the cache by mode and the pair compatibility.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>

#include "game/game_flag.h"
#include "game/tour_flag.h"
#include "tests/game/chara_tree.h"

namespace {

using namespace chara_status;

// The loop variable is unsigned so that bytes from 0x80 up give an index of 0 to 15 and not a
// negative one.
std::string Hex(const std::string& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// A file image as the game writes it, with its kind byte replaced.
std::string StatusFile(int chara, uint8_t kind, int knowledge = 3) {
    // The kind is patched after building because BuildStatusFile writes 0x01 in byte 7. The other
    // values are non-zero so that tests can tell a parsed record from an empty one.
    _tagCharaStatus r;
    r.Clear(chara);
    r.growth.nKnowledge = knowledge;
    r.growth.nExperience = 40;
    r.nBonusDirection = 4;
    r.anPlayData[0] = 12;
    std::string image = BuildStatusFile(r);
    image[7] = char(kind);
    return image;
}

TEST(CharaStatusRecord, EmptyRecordAndLayout) {
    _tagCharaStatus r;
    EXPECT_EQ(r.nChara, -1);
    for (int i = 1; i < kCharaStatusInts; ++i) ASSERT_EQ(r.Ints()[i], 0) << i;
    r.SetPairValue(7, 33);
    // Pair values take two ints per character, starting at int 809, so character 7's is at 809 + 2
    // * 7 = 823.
    EXPECT_EQ(r.Ints()[809 + 14], 33);
    EXPECT_EQ(r.GetPairValue(7), 33);
    r.SetPairValue(100, 1);  // ignored
    EXPECT_EQ(r.GetPairValue(100), 0);
}

TEST(CharaStatusFile, WrittenImage) {
    _tagCharaStatus r;
    r.Clear(5);
    // This is the record's last int, and its four different bytes show both the byte order and
    // where the image ends.
    r.anReserved[98] = 0x01020304;
    const std::string b = BuildStatusFile(r);
    ASSERT_EQ(b.size(), 4876u);
    EXPECT_EQ(Hex(b.substr(0, 8)), "514f544152303101");
    EXPECT_EQ(Hex(b.substr(8, 8)), "0000000000000000");
    // The payload length is little-endian: 0x12ec = 4844 bytes, which with the 32-byte header
    // gives 4876. The record's first int, the character's id, therefore starts at byte 32.
    EXPECT_EQ(Hex(b.substr(16, 4)), "ec120000");
    EXPECT_EQ(Hex(b.substr(20, 12)), std::string(24, '0'));
    EXPECT_EQ(Hex(b.substr(32, 4)), "05000000");
    EXPECT_EQ(Hex(b.substr(4872, 4)), "04030201");
}

// In these cases a kind with high digit 0 is taken for variants 0 and 2, high digit 1 only for a
// variant above 0, and high digits 2 and F for none. A refused file leaves the caller's record as
// it was, hence the play data of 0.
TEST(CharaStatusFile, KindsByVariant) {
    struct Case {
        uint8_t kind;
        int variant;
        bool accepted;
    } cases[] = {{0x01, 0, true},  {0x01, 2, true},  {0x00, 0, true},  {0x11, 0, false}, {0x11, 2, true},
                 {0x1F, 0, false}, {0x10, 1, true},  {0x20, 0, false}, {0x20, 2, false}, {0xFF, 3, false}};
    for (const Case& c : cases) {
        const std::string b = StatusFile(5, c.kind);
        _tagCharaStatus r;
        const int got = ParseStatusFile(reinterpret_cast<const uint8_t*>(b.data()), b.size(), 5, c.variant, r);
        EXPECT_EQ(got == kParseOk, c.accepted) << "kind " << int(c.kind) << " variant " << c.variant;
        EXPECT_EQ(r.anPlayData[0], c.accepted ? 12 : 0) << "kind " << int(c.kind);
    }
}

// The fix-up needs three things together: variant 0, a kind other than 0x01 and knowledge 10. It
// steps the player back to knowledge 9 with experience 99 and drops the bonus direction, which has
// no effect below knowledge 10. If one of the three is missing, the values 40 and 4 from
// StatusFile come through.
TEST(CharaStatusFile, OldFormatFixUp) {
    struct Case {
        uint8_t kind;
        int variant, knowledge;
        int want_knowledge, want_experience, want_direction;
    } cases[] = {{0x00, 0, 10, 9, 99, 0}, {0x01, 0, 10, 10, 40, 4}, {0x00, 0, 9, 9, 40, 4},
                 {0x02, 0, 10, 9, 99, 0}, {0x00, 1, 10, 10, 40, 4}, {0x11, 2, 10, 10, 40, 4}};
    for (const Case& c : cases) {
        const std::string b = StatusFile(5, c.kind, c.knowledge);
        _tagCharaStatus r;
        ASSERT_EQ(ParseStatusFile(reinterpret_cast<const uint8_t*>(b.data()), b.size(), 5, c.variant, r), kParseOk);
        EXPECT_EQ(r.growth.nKnowledge, c.want_knowledge) << "kind " << int(c.kind) << " variant " << c.variant;
        EXPECT_EQ(r.growth.nExperience, c.want_experience) << "kind " << int(c.kind);
        EXPECT_EQ(r.nBonusDirection, c.want_direction) << "kind " << int(c.kind);
    }
}

// Each truncation sits in a buffer of exactly its size, so that a read past it is caught.
TEST(CharaStatusFile, EveryTruncationIsRefused) {
    const std::string whole = StatusFile(5, 0x01);
    _tagCharaStatus r;
    r.Clear(9);
    for (size_t n = 0; n < whole.size(); ++n) {
        // Size 0 still allocates one byte, so that the pointer is a real one; the null pointer has
        // its own check below.
        std::unique_ptr<uint8_t[]> cut(new uint8_t[n ? n : 1]);
        std::memcpy(cut.get(), whole.data(), n);
        ASSERT_EQ(ParseStatusFile(cut.get(), n, 5, 0, r), kParseShort) << n;
    }
    // The record was cleared to 9 before the loop, so this shows that no failed parse touched it.
    EXPECT_EQ(r.nChara, 9);
    EXPECT_EQ(ParseStatusFile(nullptr, 0, 5, 0, r), kParseShort);
    // Longer files are taken; a wrong magic or payload length is not.
    std::string longer = whole + "tail";
    EXPECT_EQ(ParseStatusFile(reinterpret_cast<const uint8_t*>(longer.data()), longer.size(), 5, 0, r), kParseOk);
    std::string bad = whole;
    bad[0] = 'X';
    EXPECT_EQ(ParseStatusFile(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), 5, 0, r), kParseBadMagic);
    bad = whole;
    // This changes the low byte of the length, so the header claims 0x1210 = 4624 bytes instead of
    // 4844 while the file itself is complete.
    bad[16] = 0x10;
    EXPECT_EQ(ParseStatusFile(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), 5, 0, r), kParseBadLength);
}

TEST(CharaStatusFile, TheRequestedCharacterOwnsTheRecord) {
    // The id stored in the file is overwritten by the requested one. Saving finds its path from
    // nChara, so a foreign id kept here would send the next save to another character's file.
    const std::string b = StatusFile(150, 0x01);
    _tagCharaStatus r;
    ASSERT_EQ(ParseStatusFile(reinterpret_cast<const uint8_t*>(b.data()), b.size(), 5, 0, r), kParseOk);
    EXPECT_EQ(r.nChara, 5);
}

class CharaStatusTest : public CharaTree {
protected:
    void SetUp() override {
        CharaTree::SetUp();
        PutChara(0, 0, 0, 1, -1, "hero");
        for (int c : {1, 2, 3, 4, 5, 10, 23}) PutChara(c, 1);
        for (int c : {27, 28, 30}) PutChara(c, 2);
        // In free play a character's tour word must be non-zero for the database to accept it; a
        // later test sets one back to 0 to have it refused.
        for (int c = 1; c < 40; ++c) tour_.SetWord(c, 1);
    }
    // Mode 2 is free play, 0 and 1 are the stories, and -1 gives no records. The database gets its
    // game state before the manager gets the database. state_ and db_ belong to the fixture, so a
    // second call in the same test overwrites what the first one set.
    std::unique_ptr<CCharaStatusManager> Make(int mode) {
        state_.mode = mode;
        // The cast gives both branches a common type; the two flag classes are otherwise unrelated
        // pointer types to the conditional operator.
        state_.flags = mode == 2 ? static_cast<CGameFlagBase*>(&tour_) : &save_;
        db_ = smart_ptr<CCharaManager>(new CCharaManager);
        db_->SetGameState(&state_);
        auto m = std::make_unique<CCharaStatusManager>();
        m->SetMode(mode);
        m->SetCharaManager(db_);
        return m;
    }
    std::string StatusPath(int c) { return "common/data/ikusei/c" + std::to_string(c) + ".dat"; }
    CTourFlag tour_;
    CGameFlag save_;
    CCharaFixedState state_;
    smart_ptr<CCharaManager> db_;
};

TEST_F(CharaStatusTest, FreePlayReadsAndWritesTheFiles) {
    Put(StatusPath(5), StatusFile(5, 0x01));
    {
        // The inner block ends the manager's life before the files are checked, since it is the
        // destructor that writes the changes made through the pointers.
        auto m = Make(2);
        _tagCharaStatus* r = m->GetStatus(5, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->growth.nKnowledge, 3);
        // A second request comes from the cache and gives the same pointer.
        EXPECT_EQ(m->GetStatus(5, 0), r);
        // A missing file gives an empty record with the id.
        _tagCharaStatus* n = m->GetStatus(10, 0);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->nChara, 10);
        EXPECT_EQ(n->growth.nKnowledge, 0);
        r->growth.nKnowledge = 7;
        n->nQuizCount = 2;
    }  // the manager saves every loaded record
    const std::string b5 = [&] {
        std::ifstream in(root_ + StatusPath(5), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_EQ(b5.size(), 4876u);
    // Byte 36 is the low byte of the int after the id, which is the knowledge level. It holds the
    // 7 set through the pointer, though SaveStatus was not called.
    EXPECT_EQ(uint8_t(b5[32 + 4]), 7);
    EXPECT_TRUE(std::filesystem::exists(root_ + StatusPath(10)));
    // Character 23 was never requested, so no record was loaded and no file is created for it.
    EXPECT_FALSE(std::filesystem::exists(root_ + StatusPath(23)));
}

TEST_F(CharaStatusTest, AFileNamingAnotherCharacterDoesNotRedirectTheWrite) {
    // Character 5's file carries id 3, while character 3 has a file of its own with knowledge 6.
    // If the stored id were kept, saving 5 would overwrite that file and 3 would come back with
    // knowledge 3 and a quiz count of 55.
    Put(StatusPath(5), StatusFile(3, 0x01));
    Put(StatusPath(3), StatusFile(3, 0x01, 6));
    auto m = Make(2);
    _tagCharaStatus* r = m->GetStatus(5, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nChara, 5);
    r->nQuizCount = 55;
    EXPECT_EQ(m->SaveStatus(r), 0);
    _tagCharaStatus* three = m->GetStatus(3, 0);
    EXPECT_EQ(three->growth.nKnowledge, 6);
    EXPECT_EQ(three->nQuizCount, 0);
    EXPECT_EQ(m->GetStatus(5, 0)->nQuizCount, 55);
}

TEST_F(CharaStatusTest, TheRecordStaysTheSameObjectAfterASave) {
    auto m = Make(2);
    _tagCharaStatus* r = m->GetStatus(5, 0);
    r->nPracticeCount = 4;
    // A successful save makes the next GetStatus read the file again. Callers may hold the pointer
    // across it, so the new contents must go into the existing object.
    ASSERT_EQ(m->SaveStatus(r), 0);
    _tagCharaStatus* again = m->GetStatus(5, 0);
    EXPECT_EQ(again, r);
    EXPECT_EQ(r->nPracticeCount, 4);  // read back from the file into the same object
}

TEST_F(CharaStatusTest, RefusedDamagedAndForeignFilesGiveEmptyRecords) {
    Put(StatusPath(5), StatusFile(5, 0x11));  // an export is not the player's own
    Put(StatusPath(10), StatusFile(10, 0x20));
    // 4000 of 4876 bytes, so the parser refuses it as too short.
    Put(StatusPath(23), StatusFile(23, 0x01).substr(0, 4000));
    // The append file name joins the character and a two-digit variant: c5 and 02. Variant 2
    // accepts the export kind that variant 0 refuses for the same character.
    Put("common/data/append/c502.dat", StatusFile(5, 0x11, 8));
    auto m = Make(2);
    for (int c : {5, 10, 23}) {
        _tagCharaStatus* r = m->GetStatus(c, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->nChara, c);
        EXPECT_EQ(r->growth.nKnowledge, 0) << c;
    }
    EXPECT_EQ(m->GetStatus(5, 2)->growth.nKnowledge, 8);
    // A character the database refuses gets an empty record that is never written.
    tour_.SetWord(4, 0);
    // Here nChara stays -1, unlike the empty record for a bad file, which carries the requested
    // id. That -1 is what keeps it from being written.
    _tagCharaStatus* off = m->GetStatus(4, 0);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->nChara, -1);
    EXPECT_EQ(m->WriteStatusFile(off), -1);
    // Character 100 and variant 4 are out of range and give null, not an empty record, so callers
    // have to check for both.
    EXPECT_EQ(m->GetStatus(100, 0), nullptr);
    EXPECT_EQ(m->GetStatus(5, 4), nullptr);
}

TEST_F(CharaStatusTest, ModesMinusOneAndStories) {
    auto none = Make(-1);
    EXPECT_EQ(none->GetStatus(5, 0), nullptr);

    auto story = Make(1);
    _tagCharaStatus* hero = story->GetStatus(0, 0);
    ASSERT_NE(hero, nullptr);
    // In a story the record is the save game's own block and not a copy, so changes take effect at
    // once. SaveStatus then reports success without creating a file.
    EXPECT_EQ(hero, save_.GetCharaStatus(0));
    EXPECT_EQ(story->GetStatus(10, 0), nullptr);  // no save-game block
    hero->nQuizCount = 3;
    EXPECT_EQ(story->SaveStatus(hero), 0);
    EXPECT_FALSE(std::filesystem::exists(root_ + StatusPath(0)));
}

TEST_F(CharaStatusTest, ACharacterWithoutAStatusStemHasNoFile) {
    PutChara(6, 6, 0, 1, 3, "");
    auto m = Make(2);
    _tagCharaStatus* r = m->GetStatus(6, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nChara, 6);
    // Without a stem the path would shrink to the bare extension, one file shared by every such
    // character, so the save has to fail before anything is created.
    EXPECT_EQ(m->SaveStatus(r), CFile::kWriteCannotOpen);
    EXPECT_FALSE(std::filesystem::exists(root_ + "common/data/ikusei/.dat"));
    EXPECT_EQ(m->GetStatus(6, 0), r);  // a failed write keeps the record loaded
}

TEST_F(CharaStatusTest, ClearNeedsConfirmation) {
    Put(StatusPath(5), StatusFile(5, 0x01, 6));
    auto m = Make(2);
    _tagCharaStatus* r = m->GetStatus(5, 0);
    // Without confirmation Clear returns 1 and changes nothing. With it, the same object is reset
    // in place and keeps its id, so pointers held elsewhere stay valid.
    EXPECT_EQ(m->Clear(5, false), 1);
    EXPECT_EQ(r->growth.nKnowledge, 6);
    EXPECT_EQ(m->Clear(5, true), 0);
    EXPECT_EQ(m->GetStatus(5, 0), r);
    EXPECT_EQ(r->growth.nKnowledge, 0);
    EXPECT_EQ(r->nChara, 5);
}

// Compatibility: character 5's sd.csv and skill files with base values 50 everywhere unless set.
class CharaCompatTest : public CharaStatusTest {
protected:
    void SetUp() override {
        CharaStatusTest::SetUp();
        // Equal abilities everywhere make every difference 0, so a test sees only the differences
        // it sets up itself.
        for (int c : {0, 1, 2, 3, 4, 5, 10, 23, 27, 28, 30}) Skill(c, {50, 50, 50, 50});
    }
    void Skill(int c, std::array<int, 4> base) {
        std::map<int, int32_t> ints;
        for (int k = 0; k < 4; ++k) {
            ints[6 + k] = base[size_t(k)];
            // Rooms of 100 on both sides let deltas from -100 to 100 through unclamped.
            ints[10 + 2 * k] = 100;
            ints[11 + 2 * k] = 100;
        }
        PutSkill(c, c == 0 ? "hero" : "c" + std::to_string(c), ints);
    }
    // The first column is the character's own id. The values after it are indexed by the other
    // character from 0, so the fourth in "0,0,0,80" is meant for character 3.
    void Compat(int c, const std::string& values) { Put(Folder(c) + "sd.csv", std::to_string(c) + "," + values + "\r\n"); }
    void PutGrowth(int c, std::array<int, 4> deltas, int pair_towards = -1, int pair = 0) {
        _tagCharaStatus r;
        r.Clear(c);
        for (int k = 0; k < 4; ++k) r.growth.anDelta[k] = deltas[size_t(k)];
        // A negative pair_towards leaves all pair values at 0.
        if (pair_towards >= 0) r.SetPairValue(pair_towards, pair);
        Put(StatusPath(c), BuildStatusFile(r));
    }
};

// The order of the two characters must not matter: the vector of the higher-numbered one is read
// at the lower one's index. A positive value is the result itself, 0 gives 100, and a missing
// vector gives 50. In the stories a built-in table replaces some values, so 30 and 28 give 80
// there but 33 in free play.
TEST_F(CharaCompatTest, Cases) {
    Compat(5, "0,0,0,80");
    Compat(30, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,33");
    Compat(27, "60,1,1,1,1,1,1,1,1,1,1");
    Compat(28, "-3,-3,-3,-3,-3,-3,-3,-3,-3,-3,-3");
    Compat(23, "-2,-2,-2,-2,-2,-2,-2,-2,-2,-2,-2");
    Compat(4, "0,-1,-5");
    struct Case {
        const char* name;
        int mode, a, va, b, vb, want;
    } cases[] = {
        {"5 and 3 free play", 2, 5, 0, 3, 0, 80},
        {"3 and 5 free play", 2, 3, 0, 5, 0, 80},
        {"30 and 28 story", 0, 30, 0, 28, 0, 80},
        {"30 and 28 free play", 2, 28, 0, 30, 0, 33},
        {"27 and 10 story, equal", 1, 27, 0, 10, 0, 100},
        {"27 and 10 free play", 2, 27, 0, 10, 0, 1},
        {"no vector", 2, 10, 0, 3, 0, 50},
        {"zero value", 2, 4, 0, 0, 0, 100},
        {"-1", 2, 4, 0, 1, 0, 100},
        {"-5", 2, 4, 0, 2, 0, 100},
    };
    for (const Case& c : cases) {
        auto m = Make(c.mode);
        EXPECT_EQ(m->GetCompatibility(c.a, c.va, c.b, c.vb), c.want) << c.name;
    }
}

TEST_F(CharaCompatTest, AbilityRule) {
    Compat(27, "60,1,1,1,1,1,1,1,1,1,1");  // the stories' table replaces the 1s
    Skill(10, {30, 70, 40, 55});  // differences 20, 20, 10, 5 from 27's 50s: 45 is raised to 50
    auto m = Make(1);
    EXPECT_EQ(m->GetCompatibility(10, 0, 27, 0), 50);
    Skill(10, {40, 50, 50, 50});
    // A new manager with a new database is made after the skill file has changed, so that it reads
    // the new abilities. Only the first differs, 40 against 50, which gives 100 - 10 = 90.
    auto m2 = Make(1);
    EXPECT_EQ(m2->GetCompatibility(27, 0, 10, 0), 90);
}

TEST_F(CharaCompatTest, AbilityRuleUsesTheClampedGrowthOfTheStoryRecords) {
    Compat(27, "60,1,1,1,1,1,1,1,1,1,1");
    Skill(1, {40, 50, 50, 50});
    auto m = Make(0);
    _tagCharaStatus* r = m->GetStatus(1, 0);
    ASSERT_NE(r, nullptr);
    r->growth.anDelta[0] = 500;  // room 100 keeps it to +100
    // The clamped delta makes 40 + 100 = 140 against 50, a difference of 90, and the result is
    // raised to the minimum of 50. Unclamped it would be 50 as well, so the next line checks the
    // clamp in the save game's record itself.
    EXPECT_EQ(m->GetCompatibility(27, 0, 1, 0), 50);
    EXPECT_EQ(r->growth.anDelta[0], 100);
    r->growth.anDelta[0] = 5;  // 45 against 50
    EXPECT_EQ(m->GetCompatibility(27, 0, 1, 0), 95);
}

TEST_F(CharaCompatTest, MixedRule) {
    Compat(28, "-3,-3,-3,-3,-3,-3,-3,-3,-3,-3,-3");
    Skill(28, {50, 50, 50, 50});
    Skill(5, {21, 36, 35, 50});  // differences 29, 14, 15, 0
    PutGrowth(28, {0, 0, 0, 0}, 5, 30);
    PutGrowth(5, {0, 0, 0, 0}, 28, 12);
    auto m = Make(2);
    // The mixed rule starts from 40, adds the pair value and takes off a whole-number fifteenth of
    // each ability difference: 29 gives 1, 14 gives 0 and 15 gives 1, so the result is 68. The
    // pair value is the larger of 30 and 12, and the two lines below show it written back to both
    // records.
    EXPECT_EQ(m->GetCompatibility(5, 0, 28, 0), 40 + 30 - 1 - 0 - 1 - 0);
    EXPECT_EQ(m->GetStatus(5, 0)->GetPairValue(28), 30);
    EXPECT_EQ(m->GetStatus(28, 0)->GetPairValue(5), 30);
    // Not both own raised players: no pair value, no change.
    Put("common/data/append/c501.dat", BuildStatusFile(*m->GetStatus(5, 0)));
    // The export was built after the pair values were evened out, so it carries the 30 as well.
    // The result is still 38, because the pair value counts only between two own records.
    EXPECT_EQ(m->GetCompatibility(5, 1, 28, 0), 40 - 1 - 0 - 1 - 0);
}

TEST_F(CharaCompatTest, PairRule) {
    Compat(23, "-2,-2,-2,-2,-2,-2,-2,-2,-2,-2,-2");
    PutGrowth(23, {0, 0, 0, 0}, 5, 14);
    PutGrowth(5, {0, 0, 0, 0}, 23, 20);
    Put("common/data/append/c501.dat", StatusFile(5, 0x11));
    auto m = Make(2);
    // These are copies by value, because GetStatus returns pointers to the live records that the
    // call under test could change.
    const _tagCharaStatus before23 = *m->GetStatus(23, 0), before5 = *m->GetStatus(5, 1);
    // The 20 can come only from character 5's own record: 23 holds 14 and the export has no pair
    // value. With an export involved, neither record may be changed.
    EXPECT_EQ(m->GetCompatibility(23, 0, 5, 1), 20);
    EXPECT_EQ(std::memcmp(m->GetStatus(23, 0), &before23, sizeof before23), 0);
    EXPECT_EQ(std::memcmp(m->GetStatus(5, 1), &before5, sizeof before5), 0);
    EXPECT_EQ(m->GetCompatibility(23, 0, 5, 0), 20);
    // Now both are own records, so 23's lower value of 14 is raised to the shared 20.
    EXPECT_EQ(m->GetStatus(23, 0)->GetPairValue(5), 20);
    // Story: character 10 has no record; it counts as pair value 0.
    auto s = Make(0);
    EXPECT_EQ(s->GetCompatibility(23, 0, 10, 0), 0);
}

// The table is asked with the higher id first, so 30 with 31 and 30 with 30 find nothing, nor do
// 26 and 36 as the higher id. Rows can have gaps: 32 has a cell for 31 but none for 0 or 26. A
// negative cell such as -4 is handed back as it stands.
TEST(CharaCompatStory, TableCells) {
    struct Case {
        int hi, lo;
        bool replaced;
        int value;
    } cases[] = {{27, 0, true, 60},  {27, 13, true, -4}, {28, 27, true, 100}, {31, 30, true, 98}, {32, 0, false, 0},
                 {32, 26, false, 0}, {32, 31, true, 50}, {33, 1, true, -4},   {35, 29, true, 100}, {35, 34, true, 75},
                 {26, 0, false, 0},  {36, 0, false, 0},  {30, 31, false, 0},  {30, 30, false, 0}};
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(CCharaStatusManager::GetStoryCompatibility(c.hi, c.lo, v), c.replaced) << c.hi << " " << c.lo;
        // When nothing is replaced, the output value carries no meaning and is not compared.
        if (c.replaced) {
            EXPECT_EQ(v, c.value) << c.hi << " " << c.lo;
        }
    }
}

}  // namespace
