// The export: the raised player's and the replay's export files, the failures that leave the old
// export as it was, the nested flow through the menu and the result screen's texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>
#include <string>

#include "game/system_flag.h"
#include "platform/charset.h"
#include "scenes/story/passinfo.h"
#include "scenes/story/passwd.h"
#include "tests/scenes/story/exchange_tree.h"

using namespace exchange_test;

namespace {

// Checks the export by calling CScenePasswd's file writers directly and by running the scene
// itself under the scene control. The fixture prepares one scene by hand, giving it the
// application and the scene control before OnInit, so the file tests need no frames. They put
// input files into the tree, call a writer, and compare its result code and the bytes under
// passwd. The flow test replaces the child scenes with stubs that answer through the shared
// parameter words, and the last tests cover the result screen's text and its way back.
class Export : public ExchangeTree {
protected:
    CScenePasswd scene_;
    void SetUp() override {
        ExchangeTree::SetUp();
        StartFree();
        scene_.SetMediator(app_);
        scene_.SetSceneControl(app_->GetSceneControl());
        scene_.OnInit();
    }
};

// The count is changed through the pointer GetStatus returns, after the status file was put in
// place, so finding 77 in the export shows that the record in memory is written. Word 1110 lies
// behind the 32-byte header, at byte 32 + 4 * 1110 = 4472. The checksum at byte 8 covers the data
// from byte 32, with its length taken from the word at byte 16.
TEST_F(Export, RaisedPlayerCarriesTheRecordInMemoryWithItsChecksumAndRepeatsByteForByte) {
    Put("common/data/ikusei/s5.dat", StatusFile(5, 3));
    _tagCharaStatus* r = status_->GetStatus(5, 0);
    ASSERT_NE(r, nullptr);
    r->nQuizCount = 77;  // changed in memory during this run
    ASSERT_EQ(scene_.WriteCharaFile(5), 0);
    const std::string out = Bytes("passwd/ikuseipasswd.dat");
    ASSERT_EQ(out.size(), 4876u);
    EXPECT_EQ(out.substr(0, 7), "QOTAR01");
    EXPECT_EQ(uint8_t(out[7]), 0x11);
    EXPECT_EQ(uint32_t(WordAt(out, 8)), Sum(out, 32, uint32_t(WordAt(out, 16))));
    EXPECT_EQ(WordAt(out, 32 + 4 * 1110), 77);
    // The export differs from the saved status file in bytes 7-11 only.
    const std::string own = Bytes("common/data/ikusei/s5.dat");
    // The status file is read after the export, and equality from byte 12 on includes byte 4472,
    // so the saved file has to hold the 77 as well.
    EXPECT_EQ(own.substr(12), out.substr(12));
    // A second run must not depend on what the first left behind, such as the marker in byte 7 or
    // the old checksum.
    ASSERT_EQ(scene_.WriteCharaFile(5), 0);
    EXPECT_TRUE(Bytes("passwd/ikuseipasswd.dat") == out);
}

// The data starts at byte 264 and its two parts are 90 and 20 bytes long, so the sum runs over 110
// bytes. Byte 7 is already 0x20 in the slot, which leaves bytes 8-11 as the only ones that may
// differ.
TEST_F(Export, ReplayChangesOnlyTheChecksum) {
    const std::string slot = ReplayFile(90, 20);
    Put("common/data/replay/replay03.dat", slot);
    ASSERT_EQ(scene_.WriteReplayFile(3), 0);
    const std::string out = Bytes("passwd/replaydata.dat");
    ASSERT_EQ(out.size(), slot.size());
    EXPECT_EQ(uint8_t(out[7]), 0x20);
    EXPECT_EQ(uint32_t(WordAt(out, 8)), Sum(slot, 264, 110));
    EXPECT_EQ(out.substr(0, 8), slot.substr(0, 8));
    EXPECT_EQ(out.substr(12), slot.substr(12));
}

TEST_F(Export, FailuresLeaveTheOldExportAsItWas) {
    Put("passwd/ikuseipasswd.dat", "old raised player");
    Put("passwd/replaydata.dat", "old replay");
    // The size is that of a whole status file, so only the missing signature can refuse it.
    Put("common/data/ikusei/s6.dat", std::string(4876, 'x'));
    Put("common/data/ikusei/s9.dat", StatusFile(9));
    Put("common/data/ikusei/s7.dat", StatusFile(7).substr(0, 30));
    Put("common/data/replay/replay04.dat", ReplayFile().substr(0, 200));
    std::string wrapping = ReplayFile(16, 16);
    // In 32 bits the two lengths add up to 0xFFFFFFF0 + 0x20 = 0x10, or 16, which would fit the 32
    // bytes of data present. A check of the wrapped sum alone would let this file through.
    PutLe32(wrapping, 256, 0xFFFFFFF0u);
    PutLe32(wrapping, 260, 0x20);
    Put("common/data/replay/replay05.dat", wrapping);
    EXPECT_EQ(scene_.WriteCharaFile(9), -1) << "not available";
    EXPECT_EQ(scene_.WriteCharaFile(6), -1) << "no QOTAR";
    EXPECT_EQ(scene_.WriteCharaFile(7), -1) << "cut short";
    EXPECT_EQ(scene_.WriteCharaFile(5), -1) << "no status file";
    EXPECT_NE(scene_.WriteReplayFile(2), 0) << "missing slot";
    EXPECT_EQ(scene_.WriteReplayFile(4), -1) << "under 264 bytes";
    EXPECT_EQ(scene_.WriteReplayFile(5), -1) << "lengths that wrap";
    EXPECT_EQ(Bytes("passwd/ikuseipasswd.dat"), "old raised player");
    EXPECT_EQ(Bytes("passwd/replaydata.dat"), "old replay");
    // Character 5 gets a valid status file now, so the missing folder is the one reason left to
    // fail, and the export must not create it.
    std::filesystem::remove_all(root_ + "passwd");
    Put("common/data/ikusei/s5.dat", StatusFile(5));
    EXPECT_EQ(scene_.WriteCharaFile(5), CFile::kWriteCannotOpen) << "no passwd folder";
    EXPECT_FALSE(Exists("passwd"));
}

// Child scenes that answer at once as the menu, the selection, the data slots or the result
// screen would: each id's answer is set by the test.
std::map<int, std::function<void(int32_t*)>>& Answers() {
    static std::map<int, std::function<void(int32_t*)>> answers;
    return answers;
}

// Runs the answer for its id on its first draw, then returns to the scene that called it. The
// answer must be set beforehand: an id without one yields an empty std::function, and calling that
// throws.
class Answer : public CBaseScene {
public:
    explicit Answer(int id) : id_(id) {}
    int OnDraw(CPlaneBase*) override {
        Answers()[id_](GetSceneParam());
        ReturnScene();
        return 0;
    }

private:
    int id_;
};

CBaseScene* MakeAnswer(int id) { return new Answer(id); }

TEST_F(Export, MenuSelectionResultAndBackToTheCaller) {
    Put("common/data/ikusei/s5.dat", StatusFile(5));
    static std::vector<std::vector<int32_t>> seen;
    static int menu_calls;
    static CApp* app;
    // Statics outlive the test body, so a repeated run in the same process has to start from empty
    // values and the current application.
    seen.clear();
    menu_calls = 0;
    app = app_;
    Answers()[SCENE_MENU] = [](int32_t* w) {
        // The words are recorded before the answer overwrites them, so `seen` holds what the
        // caller passed in.
        seen.push_back({SCENE_MENU, w[0], w[1]});
        // First the raised player, then the replay, then back.
        ++menu_calls;
        if (menu_calls == 1) w[10] = CScenePasswd::EXPORT_CHARA;
        else if (menu_calls == 2) w[10] = CScenePasswd::EXPORT_REPLAY;
        else w[1] = PARAM_CANCEL;
    };
    Answers()[SCENE_SELECTCHARA] = [](int32_t* w) {
        seen.push_back({SCENE_SELECTCHARA, w[0], w[1], w[2], w[3]});
        app->GetSystemFlag()->seats[0].chara = 5;
    };
    Answers()[SCENE_DATA] = [](int32_t* w) {
        seen.push_back({SCENE_DATA, w[0]});
        w[0] = 7;  // an empty slot: the failure text
    };
    Answers()[SCENE_PASSINFO] = [](int32_t* w) { seen.push_back({SCENE_PASSINFO, w[0], w[1], w[2]}); };
    for (int id : {SCENE_MENU, SCENE_SELECTCHARA, SCENE_DATA, SCENE_PASSINFO}) CMySceneFactory::SetCreator(id, MakeAnswer);
    CMySceneFactory::SetCreator(SCENE_PASSWD, [](int) -> CBaseScene* { return new CScenePasswd; });
    // The title goes first so that the export scene has a caller to return to.
    app_->GetSceneControl()->JumpScene(SCENE_TITLE);
    Frame();
    app_->GetSceneControl()->CallSceneFast(SCENE_PASSWD);
    Frame();
    // The limit turns a flow that never returns into a failed check instead of an endless loop.
    for (int i = 0; i < 40 && SceneNo() == SCENE_PASSWD; ++i) Frame();
    EXPECT_NE(SceneNo(), SCENE_PASSWD) << "right click in the menu returns";
    // Each export ends in the result screen and then reopens the menu, until the cancel. The
    // result screen's words are the kind, the character and the result: 0, 5, 0 for the raised
    // player, and 1, -1, -1 for the replay, which has no character and failed.
    const std::vector<std::vector<int32_t>> want = {
        {SCENE_MENU, 13, 1},
        {SCENE_SELECTCHARA, 0, 4, 1, 1},
        {SCENE_PASSINFO, 0, 5, 0},
        {SCENE_MENU, 13, 1},
        {SCENE_DATA, 4},
        {SCENE_PASSINFO, 1, -1, -1},
        {SCENE_MENU, 13, 1},
    };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(uint8_t(Bytes("passwd/ikuseipasswd.dat").at(7)), 0x11);
    Answers().clear();
}

TEST_F(Export, ResultTexts) {
    const std::string name = app_->GetCharaManager()->GetChara(5)->strName;
    EXPECT_EQ(CScenePassInfo::BuildText(app_->GetCharaManager().Get(), 0, 5, false),
              name + platform::Utf8ToSjis("のパスワード化が終了しました。passwdフォルダにある\"ikuseipasswd.dat\""
                                          "を専用ロビーの雀士育成データＢＢＳにアップロードしてください。<HR>"));
    // The replay and failure texts name no character, so they must work without a character
    // manager. An unknown kind gives an empty text.
    EXPECT_EQ(CScenePassInfo::BuildText(nullptr, 1, -1, false).find(platform::Utf8ToSjis("リプレイデータのパスワード化")), 0u);
    EXPECT_EQ(CScenePassInfo::BuildText(nullptr, 0, 5, true), platform::Utf8ToSjis("パスワード化に失敗しました。<HR>"));
    EXPECT_EQ(CScenePassInfo::BuildText(nullptr, 2, 5, false), "");
}

}  // namespace

namespace {

TEST_F(Export, ResultScreenShowsItsTextAndReturnsOnALeftClick) {
    CMySceneFactory::SetCreator(SCENE_PASSINFO, [](int) -> CBaseScene* { return new CScenePassInfo; });
    app_->GetSceneControl()->JumpScene(SCENE_TITLE);
    Frame();
    int32_t* w = Words();
    // The words are filled before the call because the screen takes its kind and result from them;
    // -1 in the third makes it show the failure text.
    w[0] = CScenePassInfo::kKindReplay;
    w[1] = -1;
    w[2] = -1;
    app_->GetSceneControl()->CallSceneFast(SCENE_PASSINFO);
    Frames(3);
    ASSERT_EQ(SceneNo(), SCENE_PASSINFO);
    auto* info = dynamic_cast<CScenePassInfo*>(app_->GetSceneControl()->GetScene().Get());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsFailed());
    EXPECT_EQ(info->GetText(), platform::Utf8ToSjis("パスワード化に失敗しました。<HR>"));
    Click();
    Frames(2);
    EXPECT_EQ(SceneNo(), SCENE_TITLE);
    EXPECT_EQ(w[0], CScenePassInfo::kKindReplay) << "no word written";
}

}  // namespace
