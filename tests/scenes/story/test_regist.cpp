// The import screen: the round trip from the export into a place, replays into a free slot, the
// overwrite question, crafted files that are never listed, the page count, and the cached
// record that follows the imported file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/charset.h"
#include "scenes/story/passwd.h"
#include "scenes/story/regist.h"
#include "tests/scenes/story/exchange_tree.h"

using namespace exchange_test;

namespace {

// The yes / no dialog's answer, given at once.
class FakeYesNo : public CBaseScene {
public:
    // Static, because the factory makes a new dialog for each question and the test never holds
    // that object. The answer is not reset between tests, so a test that expects the question sets
    // it first.
    static inline int answer = 0;
    // Stays -1 until a dialog is drawn, which lets a test prove that nothing was asked.
    static inline int question = -1;
    int OnDraw(CPlaneBase*) override {
        // Word 0 carries the question in and the answer out, so it must be read before it is
        // overwritten.
        question = GetSceneParam()[0];
        GetSceneParam()[0] = answer;
        ReturnScene();
        return 0;
    }
};

class Import : public ExchangeTree {
protected:
    void SetUp() override {
        ExchangeTree::SetUp();
        CMySceneFactory::SetCreator(SCENE_REGIST, [](int) -> CBaseScene* { return new CSceneRegist; });
        CMySceneFactory::SetCreator(SCENE_YESNO, [](int) -> CBaseScene* { return new FakeYesNo; });
        FakeYesNo::question = -1;
        PutButtonPictures();
    }
    // For tests that need nothing from the running application beforehand. Those that export first
    // call StartFree themselves and open the screen later.
    CSceneRegist* OpenRegist() {
        StartFree();
        return Open<CSceneRegist>(SCENE_REGIST);
    }
    CSceneRegist* Scene() { return dynamic_cast<CSceneRegist*>(app_->GetSceneControl()->GetScene().Get()); }
    // Rows are 32 high from y = 184, and the 10 puts the click inside the row: row 0 gives 194,
    // row 1 gives 226.
    static int RowY(int k) { return 184 + 32 * k + 10; }
    // Files are listed on the right and places on the left, so the two clicks differ only in x.
    void ClickFile(int k) { ClickAt(400, RowY(k)); }
    void ClickPlace(int k) { ClickAt(100, RowY(k)); }
    void ClickTab(int t) { ClickAt(t == 0 ? 150 : 380, 400); }
    // Tabs of 64 x 32 and arrows of 24 x 24, so that they can be clicked.
    void PutButtonPictures() {
        PutPicture("pic/tab.bmp", 64, 32, 0x3060C0);
        PutPicture("pic/arrow.bmp", 24, 24, 0xC06030);
        PutList("kelo/interface/cfg/replay.txt", std::vector<std::string>(12, "pic/tab.bmp"));
        PutList("kelo/interface/cfg/common.txt", std::vector<std::string>(46, "pic/arrow.bmp"));
    }
};

TEST_F(Import, RoundTripFromTheExportIntoAFreePlace) {
    Put("common/data/ikusei/s5.dat", StatusFile(5, 4));
    StartFree();
    ASSERT_EQ(ExportChara(5), 0);
    const std::string exported = Bytes("passwd/ikuseipasswd.dat");
    Put("download/ic0001.dat", exported);
    Put("download/ic0002.dat", CharaExport(6));
    // The cached record of the place, read before the import.
    ASSERT_NE(status_->GetStatus(5, 1), nullptr);
    EXPECT_EQ(status_->GetStatus(5, 1)->growth.nKnowledge, 0);

    ASSERT_NE(Open<CSceneRegist>(SCENE_REGIST), nullptr);
    ClickTab(0);
    CSceneRegist* s = Scene();
    ASSERT_EQ(s->GetKind(), CSceneRegist::kKindChara);
    ASSERT_EQ(s->GetShownChara(), 5);
    ASSERT_EQ(s->GetFiles().size(), 1u) << "listed for its own character only";
    // Text 0 is the heading, so row k of a list is text k + 1.
    EXPECT_EQ(s->GetRightText(1), "ic0001.dat");
    EXPECT_EQ(s->GetLeftText(0), "title5");
    EXPECT_EQ(s->GetLeftText(1), "short5\t" + platform::Utf8ToSjis("未登録"));
    ClickFile(0);
    EXPECT_EQ(s->GetStep(), CSceneRegist::kStepPlace);
    ClickPlace(0);
    EXPECT_EQ(s->GetStep(), CSceneRegist::kStepFile);
    EXPECT_EQ(FakeYesNo::question, -1) << "a free place asks nothing";
    // Place k of character 5 is stored as s50(k + 1).dat, so place 0 is s501.dat.
    EXPECT_TRUE(Bytes("common/data/append/s501.dat") == exported);
    EXPECT_EQ(s->GetLeftText(1), "short5\t" + platform::Utf8ToSjis("登録済み"));
    EXPECT_TRUE(Exists("download/ic0001.dat")) << "the download stays";
    // The cached record follows the file; saving and exporting keep the imported data.
    EXPECT_EQ(status_->GetStatus(5, 1)->growth.nKnowledge, 4);
    // A stale cached record would be written over the imported file here, and the byte comparison
    // below would show it.
    status_->SaveAll();
    ASSERT_EQ(ExportChara(5), 0);
    EXPECT_TRUE(Bytes("common/data/append/s501.dat") == exported);
    EXPECT_TRUE(Bytes("passwd/ikuseipasswd.dat") == exported);

    // Other character: the list and the places follow.
    s->ShowChara(0, 1);
    EXPECT_EQ(s->GetShownChara(), 6);
    ASSERT_EQ(s->GetFiles().size(), 1u);
    EXPECT_EQ(s->GetRightText(1), "ic0002.dat");
    EXPECT_EQ(s->GetLeftText(1), "short6\t" + platform::Utf8ToSjis("未登録"));
}

TEST_F(Import, AUsedPlaceAsksFirstAndNoKeepsTheFileChosen) {
    Put("common/data/append/s501.dat", StatusFile(5));
    Put("download/ic0001.dat", CharaExport(5, 9));
    OpenRegist();
    ClickTab(0);
    CSceneRegist* s = Scene();
    ASSERT_EQ(s->GetShownChara(), 5);
    ClickFile(0);
    // 0 answers no and 1 answers yes.
    FakeYesNo::answer = 0;
    ClickPlace(0);
    // Unlike a free place, a used one needs further frames for the dialog to open, answer and
    // return.
    Frames(2);
    EXPECT_EQ(FakeYesNo::question, CSceneRegist::kOverwriteQuestion);
    EXPECT_EQ(s->GetStep(), CSceneRegist::kStepPlace);
    // The file stays chosen after a no, so the second click on the place asks again without
    // another click on the file.
    EXPECT_EQ(s->GetChosenFile(), 0);
    EXPECT_TRUE(Bytes("common/data/append/s501.dat") == StatusFile(5));
    FakeYesNo::answer = 1;
    ClickPlace(0);
    Frames(2);
    EXPECT_EQ(s->GetStep(), CSceneRegist::kStepFile);
    EXPECT_TRUE(Bytes("common/data/append/s501.dat") == CharaExport(5, 9));
}

TEST_F(Import, AFileChangedAfterListingImportsNothing) {
    Put("download/ic0001.dat", CharaExport(5));
    OpenRegist();
    ClickTab(0);
    ClickFile(0);
    // Cut to 3000 bytes after it was listed and chosen, so only a new check at import time can
    // refuse it. The screen then goes back to choosing a file, with the list read again and empty.
    Put("download/ic0001.dat", CharaExport(5).substr(0, 3000));
    ClickPlace(1);
    EXPECT_FALSE(Exists("common/data/append/s502.dat"));
    EXPECT_EQ(Scene()->GetStep(), CSceneRegist::kStepFile);
    EXPECT_TRUE(Scene()->GetFiles().empty());
}

TEST_F(Import, TheFileImportedIsTheOneOfTheRowClickedWhenTheListingShifts) {
    Put("download/ic0001.dat", CharaExport(5, 1));
    Put("download/ic0002.dat", CharaExport(5, 2));
    OpenRegist();
    ClickTab(0);
    CSceneRegist* s = Scene();
    ASSERT_EQ(s->GetFiles().size(), 2u);
    ClickFile(1);
    ASSERT_EQ(s->GetStep(), CSceneRegist::kStepPlace);
    // The first file goes and the listing is read again: row 1 is now empty.
    std::filesystem::remove(root_ + "download/ic0001.dat");
    s->ListCharaFiles();
    ASSERT_EQ(s->GetFiles().size(), 1u);
    // The chosen file has moved from row 1 to row 0. The two files differ in their contents, so
    // the bytes in s503.dat show that the choice follows the file and not the row number.
    ClickPlace(2);
    EXPECT_TRUE(Bytes("common/data/append/s503.dat") == CharaExport(5, 2));
}

TEST_F(Import, ExportedReplayIntoAFreeSlotAndCraftedFilesNeverListed) {
    // The replay of slot 3 exported, then downloaded.
    Put("common/data/replay/replay03.dat", ReplayFile(40, 12));
    StartFree();
    ASSERT_EQ(ExportReplay(3), 0);
    const std::string good = Bytes("passwd/replaydata.dat");
    ASSERT_TRUE(good == ReplayFile(40, 12, true));
    Put("download/ir0001.dat", good);
    std::string v02 = good;
    // One changed character at offset 6 leaves the length right, so the contents alone must keep
    // this file off the list.
    v02[6] = '2';
    Put("download/ir0002.dat", v02);
    Put("download/ir0003.dat", good.substr(0, 100));
    Put("download/ir0004.dat", "");
    // A directory under a matching name must not be taken for a replay file.
    std::filesystem::create_directories(root_ + "download/ir0005.dat");
    Put("common/data/replay/replay00.dat", ReplayFile());
    CSceneRegist* s = Open<CSceneRegist>(SCENE_REGIST);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetKind(), CSceneRegist::kKindReplay) << "opens on the replay tab";
    ASSERT_EQ(s->GetFiles().size(), 1u);
    EXPECT_EQ(s->GetRightText(1), "ir0001.dat");
    EXPECT_EQ(s->GetRightText(0), "01/01");
    EXPECT_EQ(s->GetLeftText(1), "2026/05/17") << "slot 0 in use";
    EXPECT_EQ(s->GetLeftText(2), " ");
    ClickFile(0);
    // Slot 0 is in use, so row 1 is the first free slot and no question is expected.
    ClickPlace(1);
    EXPECT_EQ(FakeYesNo::question, -1);
    EXPECT_TRUE(Bytes("common/data/replay/replay01.dat") == good);
    EXPECT_EQ(s->GetLeftText(2), "2026/05/17");
}

TEST_F(Import, SixFilesMakeTwoPagesAndTheLastSlotPageEndsAtNineteen) {
    for (int i = 0; i < 6; ++i) Put("download/ir000" + std::to_string(i) + ".dat", ReplayFile(40, 12, true));
    Put("common/data/replay/replay19.dat", ReplayFile());
    CSceneRegist* s = OpenRegist();
    EXPECT_EQ(s->GetRightText(0), "01/02");
    for (int k = 0; k < 3; ++k) {
        // The pointer gets a frame of its own on the arrow before the press. Three clicks lead
        // from page 0 to page 3.
        MouseTo(270, 342);
        Frame();
        Click();
        Frame();
    }
    ASSERT_EQ(s->GetLeftPage(), 3);
    EXPECT_EQ(s->GetLeftText(1), " ");
    // A page holds six slots, so page 3 begins at slot 18 and its second row is 3 * 6 + 1 = 19.
    EXPECT_EQ(s->GetLeftText(2), "2026/05/17") << "slot 19";
    // Clicks on the rows after slot 19 choose nothing.
    ClickFile(0);
    // Row 3 of this page would be slot 21, past the last one, so the screen keeps waiting for a
    // place.
    ClickPlace(3);
    EXPECT_EQ(s->GetStep(), CSceneRegist::kStepPlace);
}

}  // namespace
