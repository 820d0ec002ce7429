// The match host with stub table scenes, its start and result screens, the table picture and
// the pre-match caption.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/picture.h"
#include "scenes/table/taikyoku.h"
#include "scenes/table/match_run.h"
#include "scenes/table/telop.h"
#include "tests/scenes/table/match_test_util.h"

namespace {

// Runs the real host, start, result and caption scenes around stub tables that log to journal_, so
// a test can check both which scenes were entered and in what order.
class MatchHost : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        factory_->make[SCENE_TAIKYOKU] = [] { return new CSceneTaikyoku; };
        factory_->make[SCENE_TAIKYOKUSTART] = [] { return new CSceneTaikyokuStart; };
        // The entry is logged when the scene is made, which lets a test place that moment among
        // the stub tables' own entries.
        factory_->make[SCENE_TAIKYOKURESULT] = [this] {
            journal_.push_back("result");
            return new CSceneTaikyokuResult;
        };
        // The lambda reads table_frames_ when the table is made, so a test may change it until
        // then.
        factory_->make[SCENE_MAJAN] = [this] { return new StubScene(SCENE_MAJAN, &journal_, table_frames_); };
        factory_->make[SCENE_KANSEN] = [this] { return new StubScene(SCENE_KANSEN, &journal_, table_frames_); };
        factory_->make[SCENE_TELOP] = [] { return new CSceneTelop; };
    }
    // Starts the host with words 0-11 and runs its first frame.
    CSceneTaikyoku* StartHost(std::vector<int> words) {
        // The words have to be in place before the first frame, because the host passes them on to
        // its nested scenes. The result is null if the current scene is not the host.
        for (size_t i = 0; i < words.size(); ++i) Words()[i] = words[i];
        control_->JumpScene(SCENE_TAIKYOKU);
        Frame();
        return dynamic_cast<CSceneTaikyoku*>(control_->GetScene().Get());
    }
    std::vector<std::string> journal_;
    int table_frames_ = 3;
};

TEST_F(MatchHost, CopiesTheWordsButTenAndPutsItsOwnTalkInThree) {
    // 77 in word 3 and 99 in word 10 are marker values that must not reach the nested scene.
    CSceneTaikyoku* host = StartHost({0, 1, 4, 77, 5, 1, 2, 15, 6, 2, 99, 0});
    ASSERT_TRUE(host);
    EXPECT_GE(services_.silenced, 1);
    int32_t* n = host->GetNested().GetSceneParam();
    for (int i : {0, 1, 4, 5, 6, 7, 8, 9, 11}) EXPECT_EQ(n[i], Words()[i]) << "word " << i;
    EXPECT_EQ(n[2], 3);  // table mode 4 is rewritten by the start screen
    // The nested scene has its own words, so the rewrite to 3 leaves the host's 4 untouched.
    EXPECT_EQ(Words()[2], 4);
    EXPECT_EQ(n[10], 0);
    EXPECT_NE(n[3], 77);
    // Word 3 carries a handle, not a pointer; match_talk::Find turns it back into the talk that
    // the host holds.
    EXPECT_EQ(match_talk::Find(n[3]), host->GetTalk());
    EXPECT_TRUE(host->GetTalk());
}

TEST_F(MatchHost, StartTableResultThenReturn) {
    StartHost({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(control_->GetSceneNo(), SCENE_TAIKYOKU);
    // The start screen waits for a click (the scripted talk finishes at once here).
    services_.last_talk->showing = false;
    Click(300, 300);
    Frames(table_frames_);
    // The table returned: the result screen was made and drawn in that same frame.
    ASSERT_FALSE(journal_.empty());
    // The "t" sits at word 3, where the host puts its talk handle, so the expected text does not
    // depend on the handle's number.
    EXPECT_EQ(journal_[0], "init 37 0,1,0,t,0,0,0,0,0,0,0,0");
    const auto it = std::find(journal_.begin(), journal_.end(), "result");
    ASSERT_NE(it, journal_.end());
    // Stepping back one entry is valid because the table's init entry is already known to come
    // first. The entry before "result" must be the table's last draw.
    EXPECT_EQ(*(it - 1), "draw 37");
    EXPECT_TRUE(services_.DrewAny("koumoku", 24));
    // The result screen is nested in the host, so the outer control still reports the host.
    EXPECT_EQ(control_->GetSceneNo(), SCENE_TAIKYOKU);
    Frames(2);  // guarded snapshots after entry
    Click(300, 300);
    // Leaving the result screen also ends the host, which leaves the control with no scene.
    EXPECT_TRUE(control_->IsEmpty());
}

TEST_F(MatchHost, WatchingSkipsTheStartScreen) {
    StartHost({0, 0, 3, 0, 0, 1, 2, 16, 0, 0, 0, 0});
    ASSERT_FALSE(journal_.empty());
    // rfind with position 0 can match only at the start, so this tests the prefix and ignores the
    // words after it.
    EXPECT_EQ(journal_[0].rfind("init 38 ", 0), 0u);
    EXPECT_EQ(std::count(factory_->created.begin(), factory_->created.end(), SCENE_TAIKYOKUSTART), 0);
    Frames(table_frames_);
    EXPECT_NE(std::find(journal_.begin(), journal_.end(), "result"), journal_.end());
}

TEST_F(MatchHost, PracticalCoachingReturnsWithoutAResult) {
    StartHost({0, 1, 1, 0, 0, 1, 1, 7, 5, 2, 0, 0});
    // Table mode 1 goes to the table in the start screen's first frame.
    EXPECT_EQ(journal_[0].rfind("init 37 ", 0), 0u);
    // The extra frame lets the host itself return after the table has finished.
    Frames(table_frames_ + 1);
    EXPECT_TRUE(control_->IsEmpty());
    EXPECT_EQ(std::find(journal_.begin(), journal_.end(), "result"), journal_.end());
}

TEST_F(MatchHost, TalkHandleIsDroppedWithTheHost) {
    CSceneTaikyoku* host = StartHost({0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The handle is read now because the frames below end the host, after which the pointer must
    // not be used.
    const int handle = host->GetTalkHandle();
    EXPECT_TRUE(match_talk::Find(handle));
    Frames(table_frames_ + 2);
    EXPECT_TRUE(control_->IsEmpty());
    EXPECT_FALSE(match_talk::Find(handle));
    // An unknown handle gives null.
    EXPECT_FALSE(match_talk::Find(12345678));
}

TEST_F(MatchHost, OpeningGreetings) {
    StartHost({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    using E = ScriptedTalk::Event;
    ASSERT_TRUE(services_.last_talk);
    // With word 0 at 0 the talk gets three single greetings. With word 0 at 1, further down, it
    // gets two and is marked as a pair.
    EXPECT_EQ(services_.last_talk->pushed, (std::vector<E>{{1, 0, 1, -1}, {1, 0, 2, -1}, {1, 0, 3, -1}}));
    EXPECT_EQ(services_.last_talk->mode, 2);
    EXPECT_FALSE(services_.last_talk->pair);
    EXPECT_EQ(services_.se.back(), 43);
    // Clicking through: one greeting a click, then the table.
    Frames(2);
    Click(10, 10);
    Click(10, 10);
    // Three greetings need three clicks, so after two the table must not have been entered yet.
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "init 37 0,1,0,t,0,0,0,0,0,0,0,0"), 0);
    Click(10, 10);
    EXPECT_EQ(journal_.at(0), "init 37 0,1,0,t,0,0,0,0,0,0,0,0");

    // The second start needs an empty journal, so that entry 0 is its own, and a new control, so
    // that no scene of the first start remains.
    journal_.clear();
    control_ = std::make_unique<CSceneControl>(services_.factory);
    StartHost({1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(services_.last_talk->pushed, (std::vector<E>{{1, 1, 1, 3}, {1, 1, 0, 2}}));
    EXPECT_TRUE(services_.last_talk->pair);
    // Enter goes straight to the table.
    services_.vkey_enter = true;
    Frame();
    // One frame with Enter down is enough, although neither greeting was clicked away.
    EXPECT_EQ(journal_.at(0).rfind("init 37 ", 0), 0u);
}

TEST(StartCaption, Pictures) {
    using D = DrawnPicture;
    const int none[3] = {0, 0, 0};
    const int some[3] = {3, 0, 8};
    EXPECT_EQ(StartCaption(1, 1, 4, 2, none),
              (std::vector<D>{{"taikyoku", 12, 24, 24}, {"taikyoku", 9, 136, 24}, {"taikyoku", 17, 296, 24},
                              {"taikyoku", 20, 64, 104}}));
    // Each non-zero entry adds a picture numbered one below it: 3 gives picture 2 and 8 gives
    // picture 7, while the 0 between them adds nothing. With the three heading pictures and the
    // preset's own that makes six.
    const std::vector<D> c = StartCaption(1, 8, 7, 1, some);
    EXPECT_EQ(c[3], (D{"taikyoku", 44, 64, 104}));
    EXPECT_EQ(c[4], (D{"taikyoku", 2, 16, 416}));
    EXPECT_EQ(c[5], (D{"taikyoku", 7, 528, 416}));
    EXPECT_EQ(c.size(), 6u);
    // Week 5 does not show month 4's picture.
    EXPECT_NE(StartCaption(1, 7, 4, 5, none)[1].n, 12);
    // For kind 2, presets 15 and 16 draw two pictures and differ in the second. The presets listed
    // below draw a single one, at the place where that second picture goes.
    EXPECT_EQ(StartCaption(2, 15, 0, 0, none), (std::vector<D>{{"taikyoku", 42, 27, 27}, {"taikyoku", 43, 69, 104}}));
    EXPECT_EQ(StartCaption(2, 16, 0, 0, none)[1].n, 44);
    const int kinds[][2] = {{0, 24}, {1, 19}, {4, 32}, {5, 37}, {7, 36}, {8, 34}, {9, 29}, {10, 31}, {11, 30}};
    for (auto [preset, pic] : kinds) EXPECT_EQ(StartCaption(2, preset, 0, 0, none), (std::vector<D>{{"taikyoku", pic, 69, 104}}));
    // Kinds 3 and 0 have no caption and give an empty list.
    EXPECT_TRUE(StartCaption(3, 1, 4, 1, none).empty());
    EXPECT_TRUE(StartCaption(0, 1, 4, 1, none).empty());
}

// Enters the result screen directly, without a host or a table, so the seat results have to be
// filled in first.
class ResultScreen : public MatchHost {};

TEST_F(ResultScreen, PlacesByPointsThenEntrant) {
    // The third value is the points and the fifth the entrant number. Characters 10 and 12 tie on
    // 25000, and entrant 1 goes ahead of entrant 3, giving the order 11, 12, 10, 13.
    const _tagSeatResult r[4] = {
        {10, 0, 25000, 25000, 3, 0}, {11, 1, 31000, 25000, 2, 0}, {12, 2, 25000, 25000, 1, 0}, {13, 3, 19000, 25000, 0, 0}};
    std::copy(r, r + 4, sys_->results);
    control_->JumpScene(SCENE_TAIKYOKURESULT);
    Frame();
    auto* res = dynamic_cast<CSceneTaikyokuResult*>(control_->GetScene().Get());
    ASSERT_TRUE(res);
    const int order[4] = {11, 12, 10, 13};
    for (int p = 0; p < 4; ++p) EXPECT_EQ(res->GetSorted()[p].chara, order[p]) << p;
    // Faces with the place's expression and the record's folder; distinct place labels.
    ASSERT_EQ(services_.faces.size(), 4u);
    EXPECT_EQ(services_.faces[0].chara, 11);
    EXPECT_EQ(services_.faces[0].expression, 1);
    EXPECT_EQ(services_.faces[0].folder, 1);
    EXPECT_EQ(services_.faces[3].expression, 2);
    EXPECT_EQ(services_.faces[2].x, 8);
    EXPECT_EQ(services_.faces[2].y, 344);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(services_.Drew("kekka", p, CSceneTaikyokuResult::kRows[p].label_x, CSceneTaikyokuResult::kRows[p].label_y));
    // Second place (equal 25000, entrant 1): change 0 is a plus and one zero in colour 2.
    const int x = 464 + 148, y = 8 + 4;
    // Digits run leftwards in steps of 16. A change of 0 has one digit at x, then its sign at x -
    // 16; the last check makes sure no second zero was drawn there.
    EXPECT_TRUE(services_.Drew("kazu", 14, x, y));
    EXPECT_TRUE(services_.Drew("kazu", 36, x - 16, y));
    EXPECT_FALSE(services_.Drew("kazu", 14, x - 16, y));
}

TEST(ResultNumber, Digits) {
    FakeServices s;
    // Drawing starts with the last digit: three zeros at 200, 184 and 168, the 6 at 152, then the
    // minus at 136. In this colour the 6 is picture 14 + 2 * 6 = 26.
    DrawResultNumber(&s, nullptr, nullptr, 200, 10, -6000, 1, true);
    EXPECT_EQ(s.drawn, (std::vector<DrawnPicture>{{"kazu", 14, 200, 10}, {"kazu", 14, 184, 10}, {"kazu", 14, 168, 10},
                                                  {"kazu", 26, 152, 10}, {"kazu", 34, 136, 10}}));
    s.drawn.clear();
    DrawResultNumber(&s, nullptr, nullptr, 200, 10, 31000, 0, false);
    EXPECT_EQ(s.drawn.size(), 5u);
    // The fifth picture is the leading 3, at 200 - 4 * 16 = 136, and 13 + 2 * 3 = 19. No sign
    // follows, as the last argument is false.
    EXPECT_EQ(s.drawn[4], (DrawnPicture{"kazu", 19, 136, 10}));
    s.drawn.clear();
    DrawResultNumber(&s, nullptr, nullptr, 200, 10, 0, 0, false);
    // Zero must still produce one digit; a loop that stopped at a zero value before drawing would
    // show nothing.
    EXPECT_EQ(s.drawn, (std::vector<DrawnPicture>{{"kazu", 13, 200, 10}}));
}

class TablePicture : public StartupTree {
protected:
    // Writes a picture of one plain colour that is not black, so a test can tell a loaded picture
    // from an empty table by a single pixel.
    void Bmp(int n, const char* suffix, int w, int h) {
        char name[64];
        std::snprintf(name, sizeof name, "kelo/interface/taku/taku%02d%s.bmp", n, suffix);
        std::filesystem::create_directories(root_ + "kelo/interface/taku");
        std::vector<uint32_t> px(size_t(w) * h, 0x336699);
        ASSERT_EQ(platform::SaveBmp24((root_ + name).c_str(), px.data(), w, h), 0);
    }
};

TEST_F(TablePicture, ChoiceByGameModeAndFilesPresent) {
    // Modes 0 and 1 give a fixed name without looking for the file, as no picture has been written
    // yet. Mode 2 chooses among the files that exist and gives an empty name if there are none.
    EXPECT_EQ(ChooseTablePicture(0, "", 1), "kelo/interface/taku/taku01.bmp");
    EXPECT_EQ(ChooseTablePicture(1, "b", 1), "kelo/interface/taku/taku02b.bmp");
    EXPECT_EQ(ChooseTablePicture(3, "", 1), "");
    EXPECT_EQ(ChooseTablePicture(2, "", 1), "");  // none present
    Bmp(7, "", 640, 480);
    // With a single file present the seed makes no difference.
    for (uint32_t seed : {1u, 2u, 3u}) EXPECT_EQ(ChooseTablePicture(2, "", seed), "kelo/interface/taku/taku07.bmp");
    Bmp(19, "", 640, 480);
    bool seven = false, nineteen = false;
    // The test does not fix which seed gives which file; it only asks that both turn up within 40
    // seeds.
    for (uint32_t seed = 0; seed < 40; ++seed) {
        const std::string c = ChooseTablePicture(2, "", seed);
        seven |= c == "kelo/interface/taku/taku07.bmp";
        nineteen |= c == "kelo/interface/taku/taku19.bmp";
    }
    EXPECT_TRUE(seven && nineteen);
    // The plain files 7 and 19 do not count for suffix "b", so a full set is written under that
    // suffix.
    for (int n = 1; n <= 19; ++n) Bmp(n, "b", 640, 480);
    EXPECT_FALSE(ChooseTablePicture(2, "b", 5).empty());
}

TEST_F(TablePicture, WrongSizeOrMissingGivesAnEmptyTable) {
    struct Case {
        int w, h;
        uint32_t corner;
    };
    // Only exactly 640x480 is accepted. A picture that is too low, too wide or too small is
    // dropped whole, not cropped or scaled, leaving a black table of the full size.
    for (Case c : {Case{640, 480, 0x336699}, Case{640, 300, 0}, Case{800, 480, 0}, Case{32, 32, 0}}) {
        Bmp(1, "", c.w, c.h);
        CDIB32 p;
        LoadTablePicture(p, 0, "", 1);
        int w = 0, h = 0;
        p.GetSize(&w, &h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
        // The mask removes the top byte, so only the colour is compared.
        EXPECT_EQ(p.GetSurface()->GetPixel(0, 0) & 0xFFFFFF, c.corner) << c.w << "x" << c.h;
    }
    CDIB32 none;
    LoadTablePicture(none, 2, "", 1);  // free play without files
    int w = 0, h = 0;
    none.GetSize(&w, &h);
    // Packs both sizes into one number: 640 * 1000 + 480 = 640480.
    EXPECT_EQ(w * 1000 + h, 640480);
}

TEST(Telop, CaptionLayouts) {
    using D = DrawnPicture;
    EXPECT_EQ(TelopCaption(0, 5, 2, 3), (std::vector<D>{{"telop", 4, 160, 136}, {"telop", 27, 208, 136},
                                                        {"telop", 23, 288, 136}, {"telop", 1, 336, 136},
                                                        {"telop", 26, 384, 136}, {"telop", 31, 232, 208}}));
    // Modes 1, 2 and 5 open with the same picture at the same place. Modes 1 and 2 then add one of
    // their own, while mode 5 stops there.
    EXPECT_EQ(TelopCaption(1, 9, 1, 0), (std::vector<D>{{"telop", 28, 167, 136}, {"telop", 20, 160, 208}}));
    EXPECT_EQ(TelopCaption(2, 9, 1, 0), (std::vector<D>{{"telop", 28, 167, 136}, {"telop", 10, 216, 208}}));
    EXPECT_EQ(TelopCaption(3, 9, 1, 1).back(), (D{"telop", 14, 232, 208}));
    // In mode 4 the last argument is itself the number of the second picture.
    EXPECT_EQ(TelopCaption(4, 0, 0, 17), (std::vector<D>{{"telop", 19, 160, 136}, {"telop", 17, 168, 208}}));
    EXPECT_EQ(TelopCaption(5, 4, 1, 0), (std::vector<D>{{"telop", 28, 167, 136}}));
    EXPECT_TRUE(TelopCaption(6, 4, 1, 0).empty());
    // Presets need not have a picture of their own: 9 and 12 both map to 12.
    const int map[][2] = {{0, 11}, {1, 9}, {2, 2}, {3, 3}, {4, 17}, {5, 22}, {6, 6},
                          {7, 21}, {8, 18}, {9, 12}, {10, 16}, {11, 15}, {12, 12}};
    for (auto [preset, pic] : map) EXPECT_EQ(TelopPresetPicture(preset), pic) << preset;
}

TEST_F(MatchHost, TelopWaitsForAClickOrTheSkipFlag) {
    // Word 0 selects mode 4 and word 3 becomes the detail, which is drawn below as picture 12 at
    // 168, 208, the place that mode gives its second picture.
    Words()[0] = 4;
    Words()[3] = 12;
    control_->JumpScene(SCENE_TELOP);
    Frame();
    auto* telop = dynamic_cast<CSceneTelop*>(control_->GetScene().Get());
    ASSERT_TRUE(telop);
    EXPECT_EQ(telop->GetDetail(), 12);
    EXPECT_EQ(services_.se.back(), 26);
    EXPECT_TRUE(services_.Drew("telop", 25, 360, 368));
    EXPECT_TRUE(services_.Drew("telop", 8, 144, 104));
    EXPECT_TRUE(services_.Drew("telop", 12, 168, 208));
    // The caption has no time limit: 300 idle frames leave it open.
    Frames(300);
    EXPECT_EQ(control_->GetSceneNo(), SCENE_TELOP);
    sys_->skip = 1;
    Frame();
    EXPECT_TRUE(control_->IsEmpty());
    EXPECT_EQ(services_.transitions, 1);
    // The caption reads the skip flag but does not clear it, so it stays set for whatever runs
    // next.
    EXPECT_EQ(sys_->skip, 1);

    sys_->SetWord(10, 2);
    Words()[0] = 2;
    Words()[1] = 9;
    control_->JumpScene(SCENE_TELOP);
    // The flag is still set from the first half and would close this caption before the click, so
    // it is cleared before any frame runs.
    sys_->skip = 0;
    Frames(3);
    EXPECT_EQ(services_.se.back(), 27);
    sys_->skip = 1;
    Click(100, 100);
    EXPECT_TRUE(control_->IsEmpty());
}

}  // namespace

namespace {

// A stub that records the words it was entered with and returns at once with (1, w1).
class ReturningStub : public CScene {
public:
    // The journal is borrowed and must outlive the stub; here it belongs to the fixture.
    ReturningStub(int no, std::vector<std::string>* journal, int w1) : no_(no), journal_(journal), w1_(w1) {}
    void OnInit() override {
        std::string words;
        // The comma goes in front of every word but the first, so the entry has none at its end.
        for (int i = 0; i < 8; ++i) words += (i ? "," : "") + std::to_string(GetSceneParam()[i]);
        journal_->push_back(std::to_string(no_) + " " + words);
    }
    int OnDraw(CPlaneBase*) override {
        // The answer is left in the stub's own words before it returns, because that is where the
        // calling scene finds it.
        GetSceneParam()[0] = 1;
        GetSceneParam()[1] = w1_;
        ReturnScene();
        return 0;
    }

private:
    int no_;
    std::vector<std::string>* journal_;
    int w1_;
};

class MatchRun : public MatchTest {
protected:
    void Run(bool rules, bool pair, int rule_answer) {
        // The lambda copies no and rule_answer, since it is called after Run's loop variable has
        // moved on. Only the rules scene gives rule_answer; the other two answer 0.
        for (int no : {SCENE_CONFIGRULE, SCENE_TELOP, SCENE_TAIKYOKU})
            factory_->make[no] = [this, no, rule_answer] { return new ReturningStub(no, &journal_, no == SCENE_CONFIGRULE ? rule_answer : 0); };
        factory_->make[SCENE_ADMINTOUR] = [rules, pair] { return new CSceneMatchRun(rules, pair); };
        control_->JumpScene(SCENE_ADMINTOUR);
        // The limit of 20 frames makes a run that never ends fail on exited_ instead of hanging
        // the test.
        for (int i = 0; i < 20 && !exited_; ++i) exited_ = control_->OnDraw(&screen_) != 0;
    }
    std::vector<std::string> journal_;
    bool exited_ = false;
};

TEST_F(MatchRun, RulesCaptionThenTheHost) {
    Run(true, true, 0);
    // Scene 4 is the rules, 3 the caption and 36 the host. With pair set, the host gets 1 in word
    // 0, the value that gives a paired talk in OpeningGreetings.
    EXPECT_EQ(journal_, (std::vector<std::string>{"4 0,0,0,0,0,0,0,0", "3 2,9,1,0,0,0,0,0", "36 1,1,0,0,0,1,2,16"}));
    EXPECT_TRUE(exited_);
}

TEST_F(MatchRun, CancelledRulesEndTheRunAndWithoutRulesTheCaptionComesFirst) {
    // A cancel from the rules scene ends the run at once, so neither the caption nor the host is
    // entered.
    Run(true, false, PARAM_CANCEL);
    EXPECT_EQ(journal_, (std::vector<std::string>{"4 0,0,0,0,0,0,0,0"}));
    EXPECT_TRUE(exited_);
    journal_.clear();
    // Run's loop stops as soon as exited_ is true, so without this reset the second run would draw
    // no frame.
    exited_ = false;
    control_ = std::make_unique<CSceneControl>(services_.factory);
    Run(false, false, 0);
    // Two entries remain without the rules, and the first must be the caption.
    EXPECT_EQ(journal_.size(), 2u);
    EXPECT_EQ(journal_.at(0).substr(0, 2), "3 ");
}

}  // namespace
