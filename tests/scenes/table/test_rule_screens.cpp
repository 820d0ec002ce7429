// The rule preset screen, the rule switches screen and the tournament choice, driven frame by
// frame with a scripted mouse.
#include <gtest/gtest.h>

#include "scenes/table/rule_screens.h"
#include "scenes/table/rule_setup.h"
#include "tests/scenes/table/match_test_util.h"

namespace {

class RuleScreens : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        factory_->make[SCENE_CONFIGRULE] = [] { return new CSceneConfigRule; };
        factory_->make[SCENE_CHECKRULE] = [] { return new CSceneCheckRule; };
        factory_->make[SCENE_SELECTTOUR] = [] { return new CSceneSelectTour; };
        // Switches are stored as 0 or 1, so a 7 that survives proves nothing was written. The 99
        // does the same for the preset.
        sys_->rule_switches.assign(kRuleSwitchBytes, 7);  // what a cancel must leave alone
        sys_->rule_preset = 99;
    }
    // The words are written after the jump and before the first frame, so the scene finds them
    // when it is entered.
    void Start(int scene, int w0 = 0, int w1 = 0) {
        control_->JumpScene(scene);
        Words()[0] = w0;
        Words()[1] = w1;
        Frame();
    }
    template <class T>
    T* Current() {
        // Null when another scene is current, so tests check the scene number before they rely on
        // the result.
        return dynamic_cast<T*>(control_->GetScene().Get());
    }
    // Preset button i of the preset screen, the OK buttons, a switch row's on / off buttons.
    void ClickPreset(int i) { Click(50 + 180 * (i % 3) + 4, 144 + 32 * (i / 3) + 4); }
    void ClickPresetOk() { Click(514, 268); }
    // Takes the place from RowPosition, so the clicks follow the layout. Row 0 has its buttons at
    // x 256 and y 64, which puts "on" at (260, 68) and "off" at (284, 68).
    void ClickSwitch(int row, bool on) {
        int lx = 0, ox = 0, y = 0;
        CSceneCheckRule::RowPosition(row, lx, ox, y);
        Click(ox + (on ? 4 : 28), y + 4);
    }
    void ClickSwitchesOk() { Click(476, 12); }
    // Frames until the current scene is no longer `scene` (at most n).
    int FramesUntilLeft(int scene, int n = 40) {
        // Draws at least one frame and returns the number of the frame that left the scene, or -1
        // after n frames. An empty control counts as left and is tested before its scene number is
        // asked for.
        for (int i = 1; i <= n; ++i) {
            Frame();
            if (control_->IsEmpty() || control_->GetSceneNo() != scene) return i;
        }
        return -1;
    }
};

TEST_F(RuleScreens, PresetThenSwitchesStoresBoth) {
    // Both words start non-zero so that the clearing on entry can be seen.
    Start(SCENE_CONFIGRULE, 5, 5);
    EXPECT_EQ(Words()[0], 0);  // cleared on entry
    EXPECT_EQ(Words()[1], 0);
    // Preset 4 is in column 1 and row 1 of a grid three wide, so the click lands at (234, 180).
    ClickPreset(4);
    EXPECT_EQ(Current<CSceneConfigRule>()->GetChosen(), 4);
    EXPECT_EQ(services_.se.back(), 9);
    ClickPresetOk();
    EXPECT_EQ(services_.se.back(), 7);
    EXPECT_TRUE(Current<CSceneConfigRule>()->IsBusy());
    // OK does not change scene at once: the screen stays busy for 20 to 26 frames, and the
    // switches screen follows.
    const int waited = FramesUntilLeft(SCENE_CONFIGRULE);
    EXPECT_GE(waited, 20);
    EXPECT_LE(waited, 26);
    ASSERT_EQ(control_->GetSceneNo(), SCENE_CHECKRULE);
    EXPECT_EQ(sys_->rule_preset, 4);
    CSceneCheckRule* check = Current<CSceneCheckRule>();
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->IsEditable());
    EXPECT_EQ(check->GetSwitches(), PresetSwitches(4));

    ClickSwitch(5, false);  // already off
    ClickSwitch(6, true);
    ClickSwitch(0, false);
    ClickSwitch(11, true);
    ClickSwitchesOk();
    FramesUntilLeft(SCENE_CHECKRULE);
    // The switches screen has returned (1, 0); the preset screen returns in its next frame.
    Frame();
    EXPECT_TRUE(control_->IsEmpty());
    EXPECT_EQ(Words()[0], 1);
    EXPECT_EQ(Words()[1], 0);
    // Starts from preset 4's row and repeats the four clicks. Switch 0 goes from 1 to 0, switches
    // 6 and 11 from 0 to 1, and switch 5 was 0 already, so clicking "off" must not toggle it.
    std::vector<uint8_t> want = PresetSwitches(4);
    want[5] = 0;
    want[6] = 1;
    want[0] = 0;
    want[11] = 1;
    EXPECT_EQ(sys_->rule_switches, want);
    EXPECT_EQ(sys_->rule_switches.size(), size_t(kRuleSwitchBytes));
    EXPECT_EQ(sys_->rule_preset, 4);
}

TEST_F(RuleScreens, CancelledSwitchesKeepThePresetScreenAndTheStoredSwitches) {
    Start(SCENE_CONFIGRULE);
    ClickPreset(2);
    ClickPresetOk();
    FramesUntilLeft(SCENE_CONFIGRULE);
    ASSERT_EQ(control_->GetSceneNo(), SCENE_CHECKRULE);
    // Switch 3 is off in preset 2, so this is a real edit. The stored sevens checked below show
    // that edits stay inside the screen until OK.
    ClickSwitch(3, true);
    RightClick();
    Frame();
    ASSERT_EQ(control_->GetSceneNo(), SCENE_CONFIGRULE);
    // The words that handed over the preset and the editable flag are 0 again once the preset
    // screen is back, while its chosen preset is kept.
    EXPECT_EQ(Words()[0], 0);
    EXPECT_EQ(Words()[1], 0);
    EXPECT_EQ(Current<CSceneConfigRule>()->GetChosen(), 2);
    EXPECT_EQ(sys_->rule_switches, std::vector<uint8_t>(kRuleSwitchBytes, 7));
    // A right click here leaves with the cancel word.
    RightClick();
    EXPECT_TRUE(control_->IsEmpty());
    EXPECT_EQ(Words()[1], PARAM_CANCEL);
}

TEST_F(RuleScreens, OkWithoutAPresetAndRightClickWhileWaiting) {
    Start(SCENE_CONFIGRULE);
    // The OK button and Enter are both tried without a preset, and neither may start the wait.
    ClickPresetOk();
    services_.enter = true;
    Frame();
    EXPECT_FALSE(Current<CSceneConfigRule>()->IsBusy());
    EXPECT_EQ(Current<CSceneConfigRule>()->GetShown(), -1);  // nothing hovered yet
    EXPECT_TRUE(services_.faces.empty());
    EXPECT_FALSE(services_.DrewAny("text", 0));
    // Enter with a preset starts the wait; a right click during it is ignored.
    ClickPreset(7);
    services_.enter = true;
    Frame();
    EXPECT_TRUE(Current<CSceneConfigRule>()->IsBusy());
    RightClick();
    EXPECT_EQ(control_->GetSceneNo(), SCENE_CONFIGRULE);
    FramesUntilLeft(SCENE_CONFIGRULE);
    EXPECT_EQ(control_->GetSceneNo(), SCENE_CHECKRULE);
    // The hand-over to the switches screen: word 0 is the preset, and 1 in word 1 makes the
    // switches editable.
    EXPECT_EQ(Words()[0], 7);
    EXPECT_EQ(Words()[1], 1);
}

TEST_F(RuleScreens, HoveredPresetShowsItsDescriptionAndFace) {
    struct Row {
        int mode, preset, face;
    };
    const Row rows[] = {{0, 0, 27}, {0, 1, 28}, {1, 0, 34}, {1, 1, 33}, {2, 0, 27}, {2, 3, 34}};
    for (const Row& r : rows) {
        // The mode has to be set before the screen starts. It selects the face: preset 0 shows
        // face 27 in modes 0 and 2 but face 34 in mode 1.
        sys_->SetWord(10, r.mode);
        // Drops what the previous row drew, since back() and Drew would otherwise accept it.
        services_.faces.clear();
        services_.drawn.clear();
        Start(SCENE_CONFIGRULE);
        // Only moves the mouse, without a click. Preset 3 is the first button of the second row,
        // at (54, 180).
        Frame(50 + 180 * (r.preset % 3) + 4, 144 + 32 * (r.preset / 3) + 4);
        ASSERT_FALSE(services_.faces.empty()) << r.mode << "/" << r.preset;
        EXPECT_EQ(services_.faces.back().chara, r.face) << r.mode << "/" << r.preset;
        EXPECT_EQ(services_.faces.back().x, 20);
        EXPECT_EQ(services_.faces.back().y, 342);
        EXPECT_TRUE(services_.Drew("text", r.preset, 140, 342));
        // Moving away keeps the last one shown.
        Frame(600, 20);
        EXPECT_EQ(Current<CSceneConfigRule>()->GetShown(), r.preset);
    }
}

TEST_F(RuleScreens, ReadOnlySwitchesIgnoreClicksButStore) {
    // Word 1 is 0, which makes the screen read-only. Preset 12 has every switch off, so a click
    // that took effect would show up as a 1.
    Start(SCENE_CHECKRULE, 12, 0);
    CSceneCheckRule* check = Current<CSceneCheckRule>();
    EXPECT_FALSE(check->IsEditable());
    EXPECT_EQ(check->GetSwitches(), std::vector<uint8_t>(kRuleSwitchBytes, 0));
    ClickSwitch(0, true);
    ClickSwitch(21, true);
    EXPECT_EQ(check->GetSwitches(), std::vector<uint8_t>(kRuleSwitchBytes, 0));
    services_.enter = true;
    Frame();
    FramesUntilLeft(SCENE_CHECKRULE);
    EXPECT_TRUE(control_->IsEmpty());
    // Read-only stops the edits but not the store: confirming replaces the sevens with the
    // preset's zeros and returns (1, 0), as the editable screen does.
    EXPECT_EQ(sys_->rule_switches, std::vector<uint8_t>(kRuleSwitchBytes, 0));
    EXPECT_EQ(Words()[0], 1);
    EXPECT_EQ(Words()[1], 0);
}

TEST_F(RuleScreens, SwitchesLayout) {
    struct Row {
        int row, label, on, off, lx, ox, y;
    };
    // The rows stand in two columns of 11, 32 pixels apart from y 64. Row 20 is the tenth of the
    // right column: 64 + 9 * 32 = 352. Label pictures are the row plus 6 up to row 19, but rows 20
    // and 21 skip one number and use 27 and 28.
    const Row rows[] = {{0, 6, 0, 30, 88, 256, 64},      {3, 9, 33, 36, 88, 256, 160},
                        {10, 16, 0, 30, 88, 256, 384},   {11, 17, 0, 30, 336, 504, 64},
                        {19, 25, 0, 30, 336, 504, 320},  {20, 27, 42, 39, 336, 504, 352},
                        {21, 28, 0, 30, 336, 504, 384}};
    for (const Row& r : rows) {
        int lx = 0, ox = 0, y = 0;
        CSceneCheckRule::RowPosition(r.row, lx, ox, y);
        EXPECT_EQ(CSceneCheckRule::LabelPicture(r.row), r.label) << r.row;
        EXPECT_EQ(lx, r.lx) << r.row;
        EXPECT_EQ(ox, r.ox) << r.row;
        EXPECT_EQ(y, r.y) << r.row;
    }
    EXPECT_EQ(CSceneCheckRule::GetLabelKind(3), 1);
    EXPECT_EQ(CSceneCheckRule::GetLabelKind(20), 3);
    EXPECT_EQ(CSceneCheckRule::GetLabelKind(0), 0);
    Start(SCENE_CHECKRULE, 0, 1);
    // Only the first entry needs to name std::tuple: the element type is deduced from it, and the
    // braced entries after it convert to that type.
    for (auto [set, n, x, y] : {std::tuple{"bg", 0, 0, 0}, {"rule", 45, 80, 8}, {"rule", 29, 88, 16}, {"common", 19, 480, 16}})
        EXPECT_TRUE(services_.Drew(set, n, x, y)) << set << " " << n;
}

TEST_F(RuleScreens, NoOpSwitchesSayItInTheirHelpLine) {
    Put("kelo/interface/rule/Help.txt", std::string(22 * 2, '\0'));  // replaced below
    std::string help;
    // One line for each switch in use, ended by CR LF, so line k belongs to row k.
    for (int k = 0; k < kRuleSwitchesUsed; ++k) help += "row" + std::to_string(k) + "\r\n";
    Put("kelo/interface/rule/Help.txt", help);
    Start(SCENE_CHECKRULE, 0, 1);
    int lx = 0, ox = 0, y = 0;
    CSceneCheckRule::RowPosition(18, lx, ox, y);
    // Hovers over the label, not the buttons. Row 18 is the eighth of the right column, so the
    // mouse goes to (340, 292).
    Frame(lx + 4, y + 4);
    EXPECT_TRUE(services_.DrewAny("help", 18));
}

TEST_F(RuleScreens, TournamentChoiceStoresItsPresetReadOnly) {
    sys_->SetWord(100 + 0, 1);  // single play: tournament 0 won
    sys_->SetWord(110 + 1, 1);  // pair play: tournament 1 won
    Start(SCENE_SELECTTOUR, 0, 0);
    EXPECT_TRUE(services_.bg_static);
    // Word 0 is 0 for single play, so the mark follows the words from 100 on: tournament 0 is
    // marked at y 144, and tournament 1, won only in pair play, has none at y 184.
    EXPECT_TRUE(services_.Drew("taikai", 30, 104, 144));
    EXPECT_FALSE(services_.DrewAny("taikai", 30) && services_.Drew("taikai", 30, 104, 184));
    for (auto [set, n, x, y] : {std::tuple{"koumoku", 16, 8, 8}, {"taikai", 0, 8, 336}, {"common", 19, 568, 304},
                                {"taikai", 28, 216, 296}})
        EXPECT_TRUE(services_.Drew(set, n, x, y)) << set << " " << n;
    EXPECT_EQ(Current<CSceneSelectTour>()->GetShown(), -1);
    EXPECT_TRUE(services_.faces.empty());

    int x = 0, yy = 0;
    CSceneSelectTour::ButtonPosition(6, x, yy);
    EXPECT_EQ(x, 336);
    EXPECT_EQ(yy, 216);
    // One click both shows and chooses the tournament, so the face and text are drawn as well.
    Click(x + 4, yy + 4);
    EXPECT_EQ(Current<CSceneSelectTour>()->GetChosen(), 6);
    EXPECT_EQ(services_.faces.back().chara, 27);
    EXPECT_TRUE(services_.Drew("text", 6, 140, 352));
    Click(564, 300);
    FramesUntilLeft(SCENE_SELECTTOUR);
    ASSERT_EQ(control_->GetSceneNo(), SCENE_CHECKRULE);
    // The tournament and its preset are separate numbers: tournament 6 plays by preset 9, and both
    // are stored.
    EXPECT_EQ(sys_->rule_preset, 9);
    EXPECT_EQ(sys_->tournament, 6);
    EXPECT_EQ(Words()[0], 9);
    EXPECT_FALSE(Current<CSceneCheckRule>()->IsEditable());
    // Switch 0 is on in preset 9, so the unchanged row stored at the end proves this click was
    // ignored.
    ClickSwitch(0, false);
    ClickSwitchesOk();
    FramesUntilLeft(SCENE_CHECKRULE);
    Frame();
    EXPECT_TRUE(control_->IsEmpty());
    EXPECT_EQ(sys_->rule_switches, PresetSwitches(9));
}

TEST_F(RuleScreens, TournamentPairMarksAndCancel) {
    sys_->SetWord(100 + 0, 1);
    sys_->SetWord(110 + 1, 1);
    // The same wins as in the single play test, but 1 in word 0 selects the words from 110 on, and
    // the mark moves to tournament 1.
    Start(SCENE_SELECTTOUR, 1, 0);
    EXPECT_FALSE(services_.Drew("taikai", 30, 104, 144));
    EXPECT_TRUE(services_.Drew("taikai", 30, 104, 184));
    // OK or Enter without a choice does nothing.
    Click(564, 300);
    services_.enter = true;
    Frame();
    EXPECT_EQ(control_->GetSceneNo(), SCENE_SELECTTOUR);
    Click(100, 140);
    Click(564, 300);
    FramesUntilLeft(SCENE_SELECTTOUR);
    ASSERT_EQ(control_->GetSceneNo(), SCENE_CHECKRULE);
    Frames(2);  // the guarded snapshots after entry
    RightClick();
    Frame();
    ASSERT_EQ(control_->GetSceneNo(), SCENE_SELECTTOUR);
    // The choice outlives the cancelled switches screen, and the stored switches still hold their
    // sevens.
    EXPECT_EQ(Current<CSceneSelectTour>()->GetChosen(), 0);
    EXPECT_EQ(sys_->rule_switches, std::vector<uint8_t>(kRuleSwitchBytes, 7));
    RightClick();
    EXPECT_TRUE(control_->IsEmpty());
    EXPECT_EQ(Words()[1], PARAM_CANCEL);
}

}  // namespace
