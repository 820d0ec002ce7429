// The page commands, each row a scenario and the state it leaves, with the SE and music
// requests read back from the loaders.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "test_scenario_util.h"

namespace {

// One scenario, the number of pages to turn after opening it, and a check on the result. The stop
// label comes last and has a default, so the rows that do not need it leave it out.
struct CommandCase {
    const char* name;
    const char* scenario;
    int pages;  // GoNextPage calls after Open
    std::function<void(ScenarioRig&)> check;
    const char* stop_label = "";
};

// Short, so that CTest lists the case by it.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.pages << " pages"; }

class CommandTable : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTable, LeavesState) {
    const CommandCase& c = GetParam();
    ScenarioRig rig;
    // Must come before Open, which already runs the commands of the first page.
    rig.player.SetStopLabel(c.stop_label);
    const int open = rig.Open(c.scenario);
    // A row with a stop label may end Open with another result than 0, so the result is required
    // just for the others.
    if (std::string(c.stop_label).empty()) {
        ASSERT_EQ(open, 0);
    }
    for (int i = 0; i < c.pages; ++i) rig.player.GoNextPage();
    c.check(rig);
}

// With 0 pages the check sees what the first page's commands left, with 1 what the second page
// made of it. No frame is drawn in between, so a transition is found at its starting phase unless
// the check itself draws.
const CommandCase kCommandCases[] = {
    {"BgcgTransitionThenPlain", "<BGCG 3 5>a<HR><BGCG 4>b<HR>", 1,
     [](ScenarioRig& r) {
         // Without a second number the change is immediate: the phase is at its full 256 and the
         // transition of the page before is back to 0. The picture it replaced is kept as the
         // previous one.
         EXPECT_EQ(r.player.GetBG(), 4);
         EXPECT_EQ(r.player.GetPreviousBG(), 3);
         EXPECT_EQ(r.player.GetBGPhase().value, 256);
         EXPECT_EQ(r.player.GetBGTransition(), 0);
     }},
    {"BgcgWithTransitionStartsAtZero", "<BGCG 2 7>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.player.GetBG(), 2);
         EXPECT_EQ(r.player.GetBGTransition(), 7);
         // A transition starts at phase 0 and moves on with drawing, which has not happened yet.
         EXPECT_EQ(r.player.GetBGPhase().value, 0);
     }},
    {"BgcgWithoutNumberIsNone", "<BGCG 2>a<HR><BGCG>b<HR>", 1,
     [](ScenarioRig& r) { EXPECT_EQ(r.player.GetBG(), -1); }},
    {"BgcgLowerCase", "<bgcg 2>a<HR>", 0, [](ScenarioRig& r) { EXPECT_EQ(r.player.GetBG(), 2); }},
    {"BgcgLongerWordFindsNoNumber", "<BGCGx 2>a<HR>", 0, [](ScenarioRig& r) { EXPECT_EQ(r.player.GetBG(), -1); }},
    {"CommasSeparate", "<BGCG 1,9>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.player.GetBG(), 1);
         EXPECT_EQ(r.player.GetBGTransition(), 9);
     }},
    {"StandCharaInPlain", "<StandCharaIn 2 0>a<HR>", 0,
     [](ScenarioRig& r) {
         // The first number is the character and the second its position. With no third one it
         // stands there at once, at phase 256.
         EXPECT_EQ(r.player.GetChara(0), 2);
         EXPECT_EQ(r.player.GetCharaPhase(0).value, 256);
     }},
    {"StandCharaInTransition", "<StandCharaIn 1 2 9>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.player.GetChara(2), 1);
         EXPECT_EQ(r.player.GetCharaTransition(2), 9);
         EXPECT_EQ(r.player.GetCharaPhase(2).value, 0);
     }},
    {"StandCharaInBadPositionIgnored", "<StandCharaIn 12 3>a<HR>", 0,
     [](ScenarioRig& r) {
         // Positions are 0 to 2. Number 3 is refused and not moved to the nearest one, so all
         // three stay empty.
         for (int p = 0; p < 3; ++p) EXPECT_EQ(r.player.GetChara(p), -1);
     }},
    {"StandCharaInNeedsPosition", "<StandCharaIn 1>a<HR>", 0,
     [](ScenarioRig& r) {
         // A missing position is not taken as 0: the command does nothing.
         for (int p = 0; p < 3; ++p) EXPECT_EQ(r.player.GetChara(p), -1);
     }},
    {"StandCharaOutAtOnce", "<StandCharaIn 2 1>a<HR><StandCharaOut 1>b<HR>", 1,
     [](ScenarioRig& r) {
         // Without a transition the position is emptied at once, unlike in the next case.
         EXPECT_EQ(r.player.GetChara(1), -1);
         EXPECT_EQ(r.player.GetCharaPhase(1).value, 0);
     }},
    {"StandCharaOutThroughTransition", "<StandCharaIn 2 1>a<HR><StandCharaOut 1 7>b<HR>", 1,
     [](ScenarioRig& r) {
         // The character number stays, because the picture is still needed while it fades; just
         // the direction of the phase turns.
         EXPECT_EQ(r.player.GetChara(1), 2);
         EXPECT_EQ(r.player.GetCharaTransition(1), 7);
         EXPECT_TRUE(r.player.GetCharaPhase(1).backward);
         // The phase falls by 16 a draw: 256 - 15 x 16 = 16, and the next draw brings it to 0. The
         // number is still 2 then, so an ended exit is told by the phase and not by the number.
         for (int i = 0; i < 15; ++i) r.player.OnDrawStandChara(&r.screen);
         EXPECT_EQ(r.player.GetCharaPhase(1).value, 16);
         r.player.OnDrawStandChara(&r.screen);
         EXPECT_EQ(r.player.GetCharaPhase(1).value, 0);
         EXPECT_EQ(r.player.GetChara(1), 2);
         // At phase 0 nothing is drawn there.
         r.screen.GetSurface()->Clear(0);
         // The surface was cleared first, so a pixel left by the earlier draws cannot be taken for
         // a new one.
         r.player.OnDrawStandChara(&r.screen);
         EXPECT_EQ(PixelAt(r.screen, 320, 100), 0u);
     }},
    {"NamePlateAndFaceMark", "<NamePlate 2><FaceMark 1>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.player.GetNamePlate(), 2);
         EXPECT_EQ(r.player.GetFaceMark(), 1);
     }},
    {"NamePlateWithoutNumberIsNone", "<NamePlate 2><FaceMark 1>a<HR><NamePlate><FaceMark>b<HR>", 1,
     [](ScenarioRig& r) {
         // The tag without a number takes the picture away and does not leave the one from the
         // page before.
         EXPECT_EQ(r.player.GetNamePlate(), -1);
         EXPECT_EQ(r.player.GetFaceMark(), -1);
     }},
    {"SePlayIfIdle", "<SEPLAY 3>a<HR>", 0,
     [](ScenarioRig& r) {
         // The request is held, not started: the counter begins at the delay.
         EXPECT_EQ(r.se->GetCounter(3), r.se->GetDelay());
         EXPECT_FALSE(r.se->GetSound(3)->IsLoop());
     }},
    {"SePlayRepeat", "<SEPLAY 4 -3 20>a<HR>", 0, [](ScenarioRig& r) { EXPECT_EQ(r.se->GetCounter(4), -3); }},
    {"SePlayRepeatCountOfTheLeastInt", "<SEPLAY 4 -2147483648 20>a<HR>", 0,
     [](ScenarioRig& r) { EXPECT_EQ(r.se->GetCounter(4), -2147483647); }},
    {"SePlayLoopIfIdle", "<SEPLAY 4 1>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.se->GetCounter(4), r.se->GetDelay());
         // The second number decides: 1 asks for a loop, and leaving it out, as in SePlayIfIdle,
         // plays once.
         EXPECT_TRUE(r.se->GetSound(4)->IsLoop());
     }},
    {"SePlayNotAnEntry", "<SEPLAY 5><SEPLAY -1>a<HR>", 0,
     [](ScenarioRig& r) {
         // The loader has the entries 0 to 4; numbers on either side of that range are dropped
         // without touching a neighbour.
         for (int i = 0; i < 5; ++i) EXPECT_EQ(r.se->GetCounter(i), 0);
     }},
    {"SeStopAllRightAfterRequest", "<SEPLAY 2><SESTOP -1>a<HR>", 0,
     [](ScenarioRig& r) {
         // -1 means all entries. They are unloaded, among them the one requested just before on
         // the same page.
         EXPECT_FALSE(r.se->IsLoaded(2));
         // The request held for a released entry must not start anything.
         for (int i = 0; i < 8; ++i) r.se->UpdateRequests();
         EXPECT_EQ(r.se->GetCounter(2), 0);
         EXPECT_FALSE(r.se->IsPlaying(2));
     }},
    {"BgmPlayOnce", "<BGMPLAY 2 0>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.bgm->GetPlayingNo(), 2);
         // A second number of 0 switches the loop off; without one, as in the next case, music
         // loops.
         EXPECT_FALSE(r.bgm->GetSound(2)->IsLoop());
         EXPECT_EQ(r.player.GetBGM(), 2);
         EXPECT_FALSE(r.player.IsBGMLoop());
     }},
    {"BgmPlayLoopsByDefault", "<BGMPLAY 1>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.bgm->GetPlayingNo(), 1);
         EXPECT_TRUE(r.bgm->GetSound(1)->IsLoop());
         EXPECT_TRUE(r.player.IsBGMLoop());
     }},
    {"BgmPlayNotAnEntry", "<BGMPLAY 99>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.bgm->GetPlayingNo(), -1);
         // Nothing plays, yet the player keeps the number it was given, so its number and the
         // loader's can differ.
         EXPECT_EQ(r.player.GetBGM(), 99);
     }},
    {"BgmStop", "<BGMPLAY 1>a<HR><BGMSTOP>b<HR>", 1,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.bgm->GetPlayingNo(), -1);
         EXPECT_EQ(r.player.GetBGM(), -1);
     }},
    {"BgmPlayMinusOneStops", "<BGMPLAY 1>a<HR><BGMPLAY -1>b<HR>", 1,
     [](ScenarioRig& r) {
         // Leaves the same state as BGMSTOP.
         EXPECT_EQ(r.bgm->GetPlayingNo(), -1);
         EXPECT_EQ(r.player.GetBGM(), -1);
     }},
    {"AutoPlayLastNumberCounts", "<AUTOPLAY 90 0>a<HR>", 0, [](ScenarioRig& r) { EXPECT_EQ(r.player.GetAutoFrames(), 0); }},
    {"AutoPlayOn", "<AUTOPLAY 0 90>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.player.GetAutoFrames(), 90);
         // The countdown is filled at once with the same number of frames.
         EXPECT_EQ(r.player.GetAutoCount(), 90);
     }},
    {"AutoPlayNegativeIsOff", "<AUTOPLAY -5>a<HR>", 0,
     [](ScenarioRig& r) {
         // A negative number is stored as 0, so the count cannot start below zero.
         EXPECT_EQ(r.player.GetAutoFrames(), 0);
         EXPECT_EQ(r.player.GetAutoCount(), 0);
     }},
    {"AutoPlayNoNumberNoChange", "<AUTOPLAY 30>a<HR><AUTOPLAY>b<HR>", 1,
     [](ScenarioRig& r) { EXPECT_EQ(r.player.GetAutoFrames(), 30); }},
    {"GameOption", "<GAMEOPTION 1 1><GAMEOPTION 16 5><GAMEOPTION 3>a<HR>", 0,
     [](ScenarioRig& r) {
         // Options go from 0 to 15. Number 16 is dropped and not put into 15, and option 3 given
         // without a value stays at 0.
         EXPECT_EQ(r.player.GetGameOption(1), 1);
         EXPECT_EQ(r.player.GetGameOption(3), 0);
         EXPECT_EQ(r.player.GetGameOption(15), 0);
     }},
    {"SetReadPosition", "<SetReadPosition 5>abcdefgh<HR>ijklmnop<HR>", 1,
     [](ScenarioRig& r) { EXPECT_EQ(r.player.GetRevealCounter().value, 5); }},
    {"EffectOnChangeOff", "<EFFECTON 3 7 0 10 2>a<HR><EFFECTCHANGE 3 4 8>b<HR>", 1,
     [](ScenarioRig& r) {
         // EFFECTON gives slot, id, start, end and step. EFFECTCHANGE then sets value 4 and end 8;
         // as it names no step, the step of 2 goes back to 1.
         const CScenarioDraw::EffectSlot& s = r.player.GetEffect(3);
         EXPECT_TRUE(s.active);
         EXPECT_EQ(s.id, 7);
         EXPECT_EQ(s.counter.value, 4);
         EXPECT_EQ(s.counter.end, 8);
         EXPECT_EQ(s.counter.step, 1);
         // No factory is set in this rig, so the slot is active and counts without an effect
         // object behind it.
         EXPECT_FALSE(s.effect);
         // The text passed here starts after the opening bracket and includes the closing one.
         r.player.RunCommand("EFFECTOFF 3>");
         EXPECT_FALSE(r.player.GetEffect(3).active);
     }},
    {"EffectOnBadSlotOrShort", "<EFFECTON 16 7 0 10><EFFECTON 2 7 0>a<HR>", 0,
     [](ScenarioRig& r) {
         // Slot 16 is one past the last, and the second command lacks the end number, so neither
         // takes a slot.
         for (int i = 0; i < 16; ++i) EXPECT_FALSE(r.player.GetEffect(i).active);
     }},
    {"UnknownCommandsIgnored", "<FOO 1><BGCG 1>a<HR>", 0, [](ScenarioRig& r) { EXPECT_EQ(r.player.GetBG(), 1); }},
    {"JumpLabelQuotedStops", "<JUMPLABEL \"x\"><BGCG 1>a<HR>", 0,
     [](ScenarioRig& r) {
         EXPECT_EQ(r.player.GetBG(), -1);  // later commands of the page do not run
         // A page cut short by the stop label is not logged either.
         EXPECT_EQ(r.player.GetBackLogManager()->GetCount(), 0);
     },
     "x"},
};

INSTANTIATE_TEST_SUITE_P(Scenario, CommandTable, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& i) { return std::string(i.param.name); });

// Open answers 5 when it meets the stop label. The label counts in quotes or when a blank follows
// it; an unquoted x directly before the bracket is not recognised. The tag itself may be in lower
// case.
TEST(ScenarioCommands, JumpLabelStopResults) {
    struct Row {
        const char* scenario;
        int expected;
    } rows[] = {
        {"<JUMPLABEL x>a<HR>", 0},
        {"<JUMPLABEL x >a<HR>", 5},
        {"<JUMPLABEL \"x\">a<HR>", 5},
        {"<jumplabel \"x\">a<HR>", 5},
        {"<JUMPLABEL \"y\">a<HR>", 0},
    };
    for (const Row& row : rows) {
        ScenarioRig rig;
        rig.player.SetStopLabel("x");
        EXPECT_EQ(rig.Open(row.scenario), row.expected) << row.scenario;
    }
}

class RecordingEffect : public CScenarioEffect {
public:
    // The list belongs to the factory, which must outlive the effects it makes.
    explicit RecordingEffect(std::vector<int>* draws) : draws_(draws) {}
    void OnDraw(CPlaneBase*, int counter) override { draws_->push_back(counter); }
    void SetPlane(CPlaneBase* plane) override { plane_ = plane; }
    CPlaneBase* plane_ = nullptr;

private:
    std::vector<int>* draws_;
};

class RecordingFactory : public CScenarioEffectFactory {
public:
    // The new effect is handed to the caller, and last merely looks at it, so it can be used as
    // long as the player keeps that effect.
    CScenarioEffect* Create(int id) override {
        ids.push_back(id);
        last = new RecordingEffect(&draws);
        return last;
    }
    std::vector<int> ids;
    std::vector<int> draws;
    RecordingEffect* last = nullptr;
};

TEST(ScenarioCommands, EffectsDrawWithTheirCounterAndBackground) {
    ScenarioRig rig;
    // The smart pointer takes ownership; f stays usable while the player holds the factory.
    RecordingFactory* f = new RecordingFactory;
    rig.player.SetEffectFactory(smart_ptr<CScenarioEffectFactory>(f));
    ASSERT_EQ(rig.Open("<EFFECTON 9 4 0 3 2><EFFECTBG 9 1>a<HR>"), 0);
    EXPECT_EQ(f->ids, std::vector<int>{4});
    // EFFECTBG names the slot and then the background, whose plane is passed on to the effect.
    EXPECT_EQ(f->last->plane_, rig.bg->GetPlane(1));
    EXPECT_EQ(rig.player.GetEffect(9).bg, 1);
    // The counter is handed over before it moves, so the first draw gets 0. Then it goes to 2, and
    // 2 + 2 = 4 is held at the end, 3.
    for (int i = 0; i < 3; ++i) rig.player.OnDraw(&rig.screen);
    // The counter saturates at its end.
    EXPECT_EQ(f->draws, (std::vector<int>{0, 2, 3}));
}

// Without a factory the slot has no effect object to receive a plane, and the background number is
// then not stored.
TEST(ScenarioCommands, EffectBgWithoutEffectChangesNothing) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<EFFECTON 1 4 0 3><EFFECTBG 1 2>a<HR>"), 0);
    EXPECT_EQ(rig.player.GetEffect(1).bg, -1);
}

// With transition numbers such as 999, -4 and 83 the phases must still run to their ends. A
// character needs 256 / 16 = 16 draws, so 20 frames are enough.
TEST(ScenarioCommands, TransitionNumbersFromTheFileAreRangeChecked) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<BGCG 1 999><StandCharaIn 0 1 -4>a<HR><StandCharaOut 1 83>b<HR>"), 0);
    for (int i = 0; i < 20; ++i) rig.Frame();
    EXPECT_EQ(rig.player.GetBGPhase().value, 256);
    rig.player.GoNextPage();
    for (int i = 0; i < 20; ++i) rig.Frame();
    EXPECT_EQ(rig.player.GetCharaPhase(1).value, 0);
}

TEST(ScenarioCommands, RestoreStateAppliesTheRecordBeforeTheFirstPage) {
    ScenarioRig rig;
    RecordingFactory* f = new RecordingFactory;
    rig.player.SetEffectFactory(smart_ptr<CScenarioEffectFactory>(f));
    // Zeroed, so a field not set below names entry 0 and not "none", which is -1.
    _tagScenarioState s{};
    s.auto_frames = 40;
    s.auto_count = 12;
    // Character, phase and transition, here at position 2 and fully shown.
    s.chara[2] = {1, 256, 5};
    s.face_mark = 2;
    s.name_plate = 1;
    s.bg = 3;
    s.bg_phase = 256;
    s.bg_transition = 4;
    s.bgm = 1;
    s.bgm_loop = 0;
    s.options[1] = 7;
    // The first three are the active flag, the id and the background; the last two are the step
    // and the current value, so the effect goes on from 50 and does not start over.
    s.effects[5] = {1, 9, 2, 0, 100, 3, 50};
    // Has to be set before Open, which applies it and then runs the first page.
    rig.player.SetRestoreState(&s);
    ASSERT_EQ(rig.Open("<NamePlate 0>a<HR>"), 0);
    EXPECT_EQ(rig.player.GetAutoFrames(), 40);
    EXPECT_EQ(rig.player.GetAutoCount(), 12);
    EXPECT_EQ(rig.player.GetChara(2), 1);
    EXPECT_EQ(rig.player.GetCharaTransition(2), 5);
    EXPECT_EQ(rig.player.GetFaceMark(), 2);
    EXPECT_EQ(rig.player.GetNamePlate(), 0);  // the first page's own command runs after
    EXPECT_EQ(rig.player.GetBG(), 3);
    EXPECT_EQ(rig.bgm->GetPlayingNo(), 1);
    EXPECT_FALSE(rig.player.IsBGMLoop());
    EXPECT_EQ(rig.player.GetGameOption(1), 7);
    const CScenarioDraw::EffectSlot& e = rig.player.GetEffect(5);
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.id, 9);
    EXPECT_EQ(e.counter.value, 50);
    EXPECT_EQ(e.counter.step, 3);
    // The effect is made anew by the factory and gets its background plane as well, though no
    // EFFECTBG is run.
    EXPECT_EQ(f->last->plane_, rig.bg->GetPlane(2));
}

TEST(ScenarioCommands, RestoredNegativeAutoIsOff) {
    ScenarioRig rig;
    _tagScenarioState s{};
    s.auto_frames = -3;
    s.auto_count = -3;
    // Here -1 marks each picture and the music as none; the zeros of the cleared record would have
    // called up entry 0.
    for (auto& c : s.chara) c.id = -1;
    s.bg = s.face_mark = s.name_plate = s.bgm = -1;
    rig.player.SetRestoreState(&s);
    ASSERT_EQ(rig.Open("a<HR>b<HR>"), 0);
    EXPECT_EQ(rig.player.GetAutoFrames(), 0);
}

}  // namespace
