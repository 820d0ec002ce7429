// The character database: id.csv and sd.csv, face and group pictures, the hero's plate, who is
// enabled in which mode, and the names of the character files.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_flag.h"
#include "game/tour_flag.h"
#include "graphics/dib32.h"
#include "platform/picture.h"
#include "tests/game/chara_tree.h"

namespace {

// Tests write their files first and then call Manager(), so that the manager finds them.
class CharaManagerTest : public CharaTree {
protected:
    // A face picture of one colour, its top row green (the key).
    void PutFace(const std::string& rel, uint32_t colour) {
        std::filesystem::create_directories(std::filesystem::path(root_ + rel).parent_path());
        std::vector<uint32_t> px(110 * 128, colour);
        // Rows are stored one after another, so the first 110 entries are one whole row.
        for (int x = 0; x < 110; ++x) px[size_t(x)] = 0x00FF00;
        ASSERT_EQ(platform::SaveBmp24((root_ + rel).c_str(), px.data(), 110, 128), 0);
    }
};

TEST_F(CharaManagerTest, FaceIndexAndNameOfSetFolderKFlagExpression) {
    // The file is named after the set number, and its text is the stem of the set's picture names.
    Put("common/face/cfg/3", "rin\r\n");
    auto m = Manager();
    // A set takes 24 indices: 3 expressions by 2 k flags by 4 folders. Counting starts at set 1,
    // so the two sets before this one give 48. Folder 1 adds 6, and expression 2 with the k flag
    // adds the last 5, which makes 59.
    const int i = CCharaManager::GetFaceIndexBySet(3, 2, 1, 1);
    EXPECT_EQ(i, 59);
    // The k flag puts a k before the stem, and expressions 1 and 2 put i or k after it. Folder 0
    // adds no directory, while folders 1 to 3 become directories 2 to 4.
    EXPECT_EQ(m->GetFaceFileName(i), "common/face/2/krink.bmp");
    EXPECT_EQ(m->GetFaceFileName(CCharaManager::GetFaceIndexBySet(3, 0, 0, 0)), "common/face/rin.bmp");
    EXPECT_EQ(m->GetFaceFileName(CCharaManager::GetFaceIndexBySet(3, 1, 0, 3)), "common/face/4/rini.bmp");
    EXPECT_EQ(m->GetFaceFileName(CCharaManager::GetFaceIndexBySet(3, 1, 1, 2)), "common/face/3/krini.bmp");
    // Sets, expressions and folders outside their ranges have no picture.
    for (auto [set, e, f] : std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {101, 0, 0}, {-1, 0, 0}, {3, 3, 0}, {3, 0, 4}})
        EXPECT_EQ(CCharaManager::GetFaceIndexBySet(set, e, 0, f), -1) << set << " " << e << " " << f;
}

TEST_F(CharaManagerTest, IdCsvFillsTheEntryItsFirstColumnNames) {
    // The name column holds the two bytes of one Shift-JIS character, which must come back
    // unchanged. The second line must not disturb the entry.
    Put("chara/005/id.csv", "5,a,\x88\xa2,3,title,1,st5,9,10,11,fs5,ts5,4,5,6,7\r\nnot read\r\n");
    Put("chara/006/id.csv", "150,a,b,3,t,1,st,9,0,0,fs,ts,0,0,0,0\r\n");  // outside the table's files
    Put("chara/007/id.csv", "-1,a,b,3,t,1,st,9,0,0,fs,ts,0,0,0,0\r\n");
    Put("chara/008/id.csv", "40,a,b,3,t,2,st,9,0,0,fs,ts,0,0,0,0");  // placed elsewhere, no line end
    auto m = Manager();
    const _tagChara* c = m->GetChara(5);
    ASSERT_TRUE(c->bValid);
    EXPECT_EQ(c->strName, "\x88\xa2");
    EXPECT_EQ(c->nGroup, 3);
    EXPECT_EQ(c->strText2, "title");
    EXPECT_EQ(c->nKind, 1);
    EXPECT_EQ(c->strStatusStem, "st5");
    EXPECT_EQ(c->nFaceSet, 9);
    EXPECT_EQ(c->nValue1, 10);
    EXPECT_EQ(c->nValue2, 11);
    EXPECT_EQ(c->strFileStem, "fs5");
    EXPECT_EQ(c->strTatiStem, "ts5");
    EXPECT_EQ(c->anPose[0], 4);
    EXPECT_EQ(c->anPose[3], 7);
    // Entries 6 and 7 stay invalid although their folders have a file, since the index in the line
    // decides and not the folder.
    EXPECT_FALSE(m->GetChara(6)->bValid);
    EXPECT_FALSE(m->GetChara(7)->bValid);
    // Entry 150 exists but is not valid, so a pointer comes back; 510 and -1 lie outside the table
    // and give null. Callers have to check both the pointer and bValid.
    EXPECT_FALSE(m->GetChara(150)->bValid);
    EXPECT_TRUE(m->GetChara(40)->bValid);
    EXPECT_FALSE(m->GetChara(8)->bValid);
    EXPECT_EQ(m->GetChara(510), nullptr);
    EXPECT_EQ(m->GetChara(-1), nullptr);
}

TEST_F(CharaManagerTest, SdCsvIsPaddedToTwoHundredAndFillsOnlyItsOwnEntry) {
    PutChara(5, 1);
    PutChara(6, 1);
    PutChara(7, 1);
    Put("chara/005/sd.csv", "5,10,20,30,40,50\r\n");
    Put("chara/006/sd.csv", "5,99,99\r\n");  // names entry 5
    std::string longline = "7";
    // Writes 250 values counting from 1. The list is cut at 200, so the last one kept is 200.
    for (int i = 0; i < 250; ++i) longline += "," + std::to_string(i + 1);
    Put("chara/007/sd.csv", longline + "\r\n");
    auto m = Manager();
    const std::vector<int>& v = m->GetChara(5)->vCompat;
    ASSERT_EQ(v.size(), 200u);
    // Still 10 and not 99: the line in folder 6 that names entry 5 has not overwritten it.
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[4], 50);
    for (size_t i = 5; i < 200; ++i) EXPECT_EQ(v[i], 0) << i;
    // Padding applies to a list that was accepted; without one the vector stays empty and must not
    // be indexed.
    EXPECT_TRUE(m->GetChara(6)->vCompat.empty());
    ASSERT_EQ(m->GetChara(7)->vCompat.size(), 200u);
    EXPECT_EQ(m->GetChara(7)->vCompat[199], 200);
}

TEST_F(CharaManagerTest, HerosFaceAndPlateFollowTheNameCode) {
    // The file gives the hero face set -1, which names no picture. The name code supplies the set
    // in its place.
    PutChara(0, 0, 0, 1, -1, "hero");
    Put("common/face/cfg/1", "hero1\r\n");
    Put("common/face/cfg/2", "hero2\r\n");
    PutFace("common/face/hero1.bmp", 0x204080);
    PutFace("common/face/hero2.bmp", 0x408020);
    auto m = Manager();
    m->SetHeroName("\x83\x65\x83\x58\x83\x67");  // テスト
    ASSERT_EQ(m->UpdateNamePlate(), 0);
    int pw = 0, ph = 0;
    m->GetNamePlate()->GetSize(&pw, &ph);
    ASSERT_GT(pw, 0);

    // A face of 0 marks a draw that must fail: there is no picture with the k prefix for the last
    // case. The plate appears with code 2 and not with code 1.
    struct Case {
        int code, kflag;
        uint32_t face;
        bool plate;
    } cases[] = {{2, 0, 0x408020, true}, {1, 0, 0x204080, false}, {2, 1, 0, false}};
    for (const Case& c : cases) {
        m->SetNameCode(c.code);
        EXPECT_EQ(m->GetFaceSet(0), c.code);
        // A new surface for each case keeps the face and plate of the case before out of the pixel
        // counts.
        CDIB32 screen;
        ASSERT_EQ(screen.CreateSurface(200, 200), 0);
        EXPECT_EQ(m->DrawFace(&screen, 10, 10, 0, 0, c.kflag, 0), c.face ? 0 : 1);
        auto px = [&](int x, int y) { return screen.GetSurface()->GetPixel(x, y) & 0xFFFFFF; };
        if (c.face) {
            // With the face at (10, 10), pixel (20, 20) lies below its green top row and well
            // above the plate.
            EXPECT_EQ(px(20, 20), c.face) << "code " << c.code;
        }
        // Pixels of the plate's band around (x + 55, y + 112) differ from the face's colour.
        int other = 0;
        // The face's corner is at (10, 10), so the plate is centred on (65, 122). When no face was
        // drawn, the band is compared with 0, the colour of the untouched surface.
        for (int y = 122 - ph / 2; y < 122 + ph / 2; ++y)
            for (int x = 65 - pw / 2; x < 65 + pw / 2; ++x)
                if (px(x, y) != c.face) ++other;
        EXPECT_EQ(other > 0, c.plate) << "code " << c.code << " k " << c.kflag;
    }
}

TEST_F(CharaManagerTest, FaceSetsOutsideTheSetsDrawNothing) {
    // Sets run from 1 to 100, so 0 and 101 miss on either side. Character 7 has a usable set, but
    // a group that is out of range.
    PutChara(5, 5, 1, 1, 0, "a");
    PutChara(6, 6, 1, 1, 101, "b");
    PutChara(7, 7, 150, 1, 3, "c");
    auto m = Manager();
    CDIB32 screen;
    ASSERT_EQ(screen.CreateSurface(64, 64), 0);
    EXPECT_EQ(m->GetFaceIndex(5, 0, 0, 0), -1);
    EXPECT_EQ(m->GetFaceIndex(6, 0, 0, 0), -1);
    EXPECT_EQ(m->DrawFace(&screen, 0, 0, 5, 0, 0, 0), 1);
    EXPECT_EQ(m->DrawFace(&screen, 0, 0, 6, 0, 0, 0), 1);
    EXPECT_EQ(m->GetFacePlane(6, 0, 0, 0), nullptr);
    // Two separate limits: 150 is no valid group, and group 2 has no form 3.
    EXPECT_EQ(m->GetGroupPlane(150, 0), nullptr);
    EXPECT_EQ(m->GetGroupPlane(2, 3), nullptr);
    // An expression or folder out of range falls back to 0 when drawing.
    Put("common/face/cfg/3", "c\r\n");
    PutFace("common/face/c.bmp", 0x112233);
    // The set's files were written after m was made, so a new manager is used to read them.
    auto m2 = Manager();
    // Expression 9 and folder -4 both become 0, which leads to c.bmp. GetFaceIndexBySet, in
    // contrast, answers -1 for such values.
    EXPECT_EQ(m2->DrawFace(&screen, 0, 0, 7, 9, 0, -4), 0);
    std::vector<int> groups;
    m2->GetGroups(groups);
    // Characters 5 and 6 share group 1, which is listed once; group 150 of character 7 is left
    // out.
    EXPECT_EQ(groups, (std::vector<int>{1}));
}

TEST_F(CharaManagerTest, GroupsAndGroupPictureNames) {
    PutChara(1, 1, 2, 1, 3, "a");
    PutChara(2, 2, 0, 1, 4, "b");
    PutChara(3, 3, 2, 1, 5, "c");
    Put("common/group/2", "club\r\n");
    auto m = Manager();
    std::vector<int> groups;
    m->GetGroups(groups);
    // The characters bring groups 2, 0 and 2; the list comes back sorted and without the
    // duplicate.
    EXPECT_EQ(groups, (std::vector<int>{0, 2}));
    // Members are appended, so the 9 already in the vector stays in front. A caller who wants only
    // the members has to pass an empty vector.
    std::vector<int> members{9};
    m->GetGroupMembers(2, members, false);
    EXPECT_EQ(members, (std::vector<int>{9, 1, 3}));
    // A group takes three indices, one per form: 7 is 2 * 3 + 1, form 1 of group 2, and 8 is form
    // 2.
    EXPECT_EQ(m->GetGroupFileName(7), "kelo/interface/common/clubg.bmp");
    EXPECT_EQ(m->GetGroupFileName(8), "kelo/interface/common/clubr.bmp");
}

TEST_F(CharaManagerTest, IsCharaEnabledByKindModeAndTourWord) {
    PutChara(5, 1);
    PutChara(30, 2);
    PutChara(32, 2);
    PutChara(34, 2);
    PutChara(7, 0);
    PutChara(8, 3);
    CTourFlag tour;
    CCharaFixedState state;
    auto m = Manager(&state);
    // Kind 1 is enabled in modes 0 and 1, and in mode 2 only when its tour word is exactly 1; a 2
    // does not count. The kind 2 characters are enabled in mode 2 whatever the word, and of those
    // listed only 32 is enabled in the other modes too. Kinds 0 and 3, an entry without a file and
    // index -1 stay off.
    struct Case {
        int chara, mode, word;
        bool want;
    } cases[] = {
        {5, 0, 0, true},   {5, 1, 0, true},   {5, 2, 0, false},  {5, 2, 1, true},  {5, 2, 2, false},
        {5, -1, 1, false}, {30, 0, 1, false}, {30, 1, 1, false}, {30, 2, 0, true}, {34, 1, 0, false},
        {34, 2, 0, true},  {32, 0, 0, true},  {32, 1, 0, true},  {32, 2, 0, true}, {7, 2, 1, false},
        {8, 0, 1, false},  {9, 2, 1, false},  {-1, 2, 1, false},
    };
    for (const Case& c : cases) {
        state.mode = c.mode;
        state.flags = &tour;
        // Index -1 has no word to set.
        if (c.chara >= 0) tour.SetWord(c.chara, c.word);
        EXPECT_EQ(m->IsCharaEnabled(c.chara), c.want) << "chara " << c.chara << " mode " << c.mode << " word " << c.word;
    }
    state.mode = 2;
    state.flags = nullptr;  // no flags installed: kind 1 stays off
    EXPECT_FALSE(m->IsCharaEnabled(5));

    int mode = 2;
    // The state calls the functions at each query, so a change of mode below takes effect without
    // installing the state again.
    CCharaCallbackState calls([&] { return mode; }, [&]() -> CGameFlagBase* { return &tour; });
    m->SetGameState(&calls);
    tour.SetWord(5, 1);
    EXPECT_TRUE(m->IsCharaEnabled(5));
    mode = 0;
    EXPECT_FALSE(m->IsCharaEnabled(30));
}

TEST_F(CharaManagerTest, ModeFilterOfGroupMembers) {
    // Ten characters in one group, of which only 27 is of kind 2.
    for (int c : {1, 2, 3, 4, 5, 23, 24, 25, 26, 27}) PutChara(c, c, 1, c == 27 ? 2 : 1, 3, "s" + std::to_string(c));
    CGameFlag save;
    CTourFlag tour;
    CCharaFixedState state(0, &save);
    auto m = Manager(&state);
    auto members = [&]() {
        std::vector<int> v;
        m->GetGroupMembers(1, v, true);
        return v;
    };
    EXPECT_EQ(members(), (std::vector<int>{1, 2, 4}));
    // In mode 0 character 3 stays hidden until this event flag is set; the flag brings in no other
    // member.
    save.SetWord(CGameFlag::kEventFlagWord + 143, 1);
    EXPECT_EQ(members(), (std::vector<int>{1, 2, 3, 4}));
    // Mode 1 takes 23 to 26 from the same group and leaves out 27.
    state.mode = 1;
    EXPECT_EQ(members(), (std::vector<int>{23, 24, 25, 26}));
    state.mode = 2;
    state.flags = &tour;
    // In mode 2 the word lets in 24, and 27 needs none because it is of kind 2.
    tour.SetWord(24, 1);
    EXPECT_EQ(members(), (std::vector<int>{24, 27}));
    // A mode without a filter of its own returns the whole group.
    state.mode = 7;
    EXPECT_EQ(members().size(), 10u);
}

TEST_F(CharaManagerTest, FileNames) {
    PutChara(5, 5, 1, 1, 3, "rin");
    PutChara(6, 6, 1, 1, 3, "");
    auto m = Manager();
    EXPECT_EQ(m->GetSkillFileName(5, false), "chara/005/rin.dat");
    // The second skill file has the same stem with a t in front.
    EXPECT_EQ(m->GetSkillFileName(5, true), "chara/005/trin.dat");
    EXPECT_EQ(m->GetStatusFileName(5, 0), "common/data/ikusei/rin.dat");
    // Variant 0 is the file in ikusei. Variants 1 to 3 lie in append and carry their number as two
    // digits.
    EXPECT_EQ(m->GetStatusFileName(5, 2), "common/data/append/rin02.dat");
    EXPECT_EQ(m->GetStatusFileName(5, 4), "");
    EXPECT_EQ(m->GetStatusFileName(5, -1), "");
    EXPECT_EQ(m->GetStatusFileName(6, 0), "");  // an empty stem has no file
    // The number comes from the character's pose list and not from the argument: the list is 1, 2,
    // 3, -1, so position 1 gives 02 and position 3 gives -1.
    EXPECT_EQ(m->GetTatiFileName(5, 1), "common/tati/rin02.zpx");
    EXPECT_EQ(m->GetTatiFileName(5, 3), "common/tati/rin-1.zpx");
    EXPECT_EQ(m->GetTatiFileName(5, 4), "");
}

TEST_F(CharaManagerTest, AppendVariantsArePresentWhenTheirFileOpens) {
    PutChara(5, 5, 1, 1, 3, "rin");
    Put("common/data/append/rin02.dat", "x");
    auto m = Manager();
    // The entry for 7 must vanish: the map is replaced, not added to. Variant 0 counts as present
    // although no file was written for it.
    std::map<int, bool> v{{7, true}};
    m->GetAppendVariants(5, v);
    EXPECT_EQ(v, (std::map<int, bool>{{0, true}, {1, false}, {2, true}, {3, false}}));
}

}  // namespace

namespace {

// The sample tree's cast: every listed character has its six faces in each folder, a standing picture, both
// skill files and a group plate in each form.
TEST(CharaSampleTree, EveryCharacterHasItsPicturesAndSkills) {
    const std::string sample = std::string(NUPIRA_BINARY_DIR) + "/sample/";
    if (!std::filesystem::exists(sample + "chara/001/id.csv")) GTEST_SKIP() << "build the sample tree first";
    // The startup directory is global, so it is put back at the end for the tests that follow.
    const std::string saved = CFile::GetStartupDirectory();
    CFile::SetStartupDirectory(sample);
    {
        // Made after the switch to the sample tree and destroyed before the switch back, so its
        // files all come from the sample.
        CCharaManager m;
        int count = 0;
        for (int c = 0; c < CCharaManager::kFolders; ++c) {
            const _tagChara* e = m.GetChara(c);
            if (!e->bValid) continue;
            ++count;
            // Four folders, two k flags and three expressions make 24 faces per character.
            for (int f = 0; f < 4; ++f)
                for (int k = 0; k < 2; ++k)
                    for (int x = 0; x < 3; ++x) {
                        CDIB32* face = m.GetFacePlane(c, x, k, f);
                        // A plane can exist without its picture having loaded, so the two are
                        // checked separately.
                        ASSERT_NE(face, nullptr) << c;
                        EXPECT_TRUE(face->IsLoaded()) << m.GetFaceFileName(m.GetFaceIndex(c, x, k, f));
                    }
            CDIB32 tati;
            EXPECT_EQ(tati.Load(m.GetTatiFileName(c, 0).c_str()), 0) << m.GetTatiFileName(c, 0);
            EXPECT_TRUE(tati.HasAlpha()) << c;
            for (bool alt : {false, true}) {
                CCharaSkill s;
                EXPECT_EQ(s.Load(m.GetSkillFileName(c, alt)), 0) << m.GetSkillFileName(c, alt);
            }
            EXPECT_EQ(m.GetChara(c)->vCompat.size(), 200u) << c;
            // All three forms need a plane, but only form 0, at index 3 * group, is also checked
            // for a loaded picture.
            for (int form = 0; form < 3; ++form) EXPECT_NE(m.GetGroupPlane(e->nGroup, form), nullptr);
            EXPECT_TRUE(m.GetGroupPlane(e->nGroup, 0)->IsLoaded()) << m.GetGroupFileName(3 * e->nGroup);
        }
        // Without a minimum, a tree with no valid characters would pass, since the loop would
        // check nothing.
        EXPECT_GE(count, 13);
    }
    CFile::SetStartupDirectory(saved);
}

}  // namespace
