// Quiz lessons: the question lines, the deck draw and shuffle, the typed-out view and its layout
// file, the time bar, a scripted lesson on a fake clock, the result's count-up and best score,
// the viewer's index and a file that lacks a category.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app_base.h"
#include "frame/clock.h"
#include "frame/file.h"
#include "frame/rand.h"
#include "frame/window.h"
#include "game/app.h"
#include "game/scene_factory.h"
#include "game/system_flag.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/picture.h"
#include "platform/window.h"
#include "scenes/training/gaku_common.h"
#include "scenes/training/gaku_question.h"
#include "scenes/training/gaku_select.h"
#include "scenes/training/gaku_sidou.h"
#include "scenes/training/gaku_sidou_view.h"
#include "scenes/training/gaku_view.h"
#include "tests/game/flag_files.h"
#include "tests/scenes/training/training_app.h"

namespace {

using namespace gaku;

// ---- question lines ----

struct LineCase {
    const char* line;
    // The categories' bases lie 500 apart: A starts at 0, B at 500, C at 1000 and D at 1500.
    int key;
    std::vector<std::string> texts;
};

// B5 must give 500 + 5 = 505 and "D 12" 1500 + 12 = 1512, so neither letter case nor a space
// before the number matters. The E line lands in the first category, and a letter alone means
// number 0. The parser does no range check: A600 comes out as 600, which is a key of B, and a-3 as
// -3, so users of the key have to cope with both.
TEST(GakuQuestion, LinesGiveKeysAndTexts) {
    // The parser hands back six texts even for a short line: absent fields are empty strings, and
    // a seventh field is dropped.
    const std::vector<std::string> none(6);
    const LineCase cases[] = {
        {"b5,q,r,w1,w2,w3,e", 505, {"q", "r", "w1", "w2", "w3", "e"}},
        {"B5,q,r,w1,w2,w3,e", 505, {"q", "r", "w1", "w2", "w3", "e"}},
        {"E5,q,r,w1,w2,w3,e", 5, {"q", "r", "w1", "w2", "w3", "e"}},
        {"A,q,r,w1,w2,w3,e", 0, {"q", "r", "w1", "w2", "w3", "e"}},
        {"D 12,q", 1512, {"q", "", "", "", "", ""}},
        {"C499,q,r", 1499, {"q", "r", "", "", "", ""}},
        {"a-3,q,r,w1,w2,w3,e,after", -3, {"q", "r", "w1", "w2", "w3", "e"}},
        {"A600", 600, none},
    };
    for (const LineCase& c : cases) {
        // No expected key is -1, so a key that the parser left unwritten would fail the comparison
        // below.
        int key = -1;
        std::vector<std::string> texts;
        ASSERT_TRUE(ParseQuestionLine(c.line, key, texts)) << c.line;
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(texts, c.texts) << c.line;
    }
    int key = 0;
    std::vector<std::string> texts;
    // Blank lines and comment lines are told apart from questions by the return value alone.
    EXPECT_FALSE(ParseQuestionLine("", key, texts));
    EXPECT_FALSE(ParseQuestionLine("// A1,comment", key, texts));
}

class GakuFile : public FlagTree {};

TEST_F(GakuFile, FirstLineOfAKeyWinsAndTheKeyListKeepsBoth) {
    // The two A3 lines collide on key 3. The blank line and the comment between them must add
    // neither a key nor a table entry.
    Put("q.csv", "A3,first,r,a,b,c,\r\n\r\n// note\r\nA3,second,r,a,b,c,\r\nB1,x,r,a,b,c,e\r\n");
    QuestionTable table;
    std::vector<int> keys;
    ASSERT_TRUE(ReadQuestionFile("q.csv", table, &keys));
    EXPECT_EQ(keys, (std::vector<int>{3, 3, 501}));
    // Three keys but two entries: the second A3 stays in the key list, while its texts are
    // dropped.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table[3][0], "first");
    // Both outputs still hold the first file's content here, so this also checks that a failed
    // open empties them and leaves no stale questions behind.
    EXPECT_FALSE(ReadQuestionFile("missing.csv", table, &keys));
    EXPECT_TRUE(table.empty() && keys.empty());
}

// The start of the first line is 4 + (kLineBuffer - 5) = kLineBuffer - 1 characters long. That
// fills a buffer of kLineBuffer together with its closing zero, so "C7" stands exactly where a
// second read of the same line would begin.
TEST_F(GakuFile, TheTailOfAnOverLongLineIsNoQuestion) {
    // The tail would read as key 1000 + 7 ("C7 ...") if it were taken for a line.
    Put("q.csv", "A1,q" + std::string(kLineBuffer - 5, 'x') + "C7,tail,r,a,b,c,e\r\nA2,q,r,a,b,c,e\r\n");
    QuestionTable table;
    std::vector<int> keys;
    std::vector<LineNote> notes;
    ASSERT_TRUE(ReadQuestionFile("q.csv", table, &keys, &notes));
    // The head of the long line still counts as question 1, and reading resumes at the next real
    // line, A2.
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
    ASSERT_FALSE(notes.empty());
    // One line can earn more than one note: the long line is reported for its length and again for
    // its missing fields. Line numbers count from 1.
    EXPECT_EQ(notes[0].kind, LineNote::kTooLong);
    EXPECT_EQ(notes[0].line, 1);
    EXPECT_EQ(notes.back().kind, LineNote::kFewFields);  // the head holds two fields
}

// ---- the draw ----

class GakuDraw : public FlagTree {
protected:
    // The base set-up has to run first because root_ is used right after it. Each deck is then
    // refilled with 0 to kNumbers - 1 in rising order, so the tests can write down the drawn keys
    // by hand.
    void SetUp() override {
        FlagTree::SetUp();
        std::filesystem::create_directories(root_ + "kelo/data");
        flag_ = std::make_unique<CSystemFlag>();
        for (auto& deck : flag_->decks) {
            deck.clear();
            for (int i = 0; i < kNumbers; ++i) deck.push_back(i);
        }
        // The counters start from zero so that Asked() shows just the cards taken by the test
        // itself.
        for (int k = 0; k < 4; ++k) flag_->SetWord(CSystemFlag::kAskedWord + k, 0);
    }
    // The flag object goes before the file tree it was created in, the reverse of the order in
    // SetUp.
    void TearDown() override {
        flag_.reset();
        FlagTree::TearDown();
    }
    // Builds numbers 0 to per_category - 1 for all four categories. The missing list takes full
    // keys, not deck numbers: C3 is written 1003.
    QuestionTable Table(int per_category, std::vector<int> missing = {}) {
        QuestionTable t;
        for (int k = 0; k < 4; ++k)
            for (int n = 0; n < per_category; ++n) t[k * kNumbers + n] = std::vector<std::string>(kTexts, "x");
        for (int key : missing) t.erase(key);
        return t;
    }
    // The four counters in the order A to D, read from consecutive flag words.
    std::vector<int> Asked() {
        std::vector<int> v;
        for (int k = 0; k < 4; ++k) v.push_back(flag_->GetWord(CSystemFlag::kAskedWord + k));
        return v;
    }
    std::unique_ptr<CSystemFlag> flag_;
};

// A drawn number moves from the front of its deck to the back, so a second lesson goes on where
// the first stopped. After two lessons of four A questions, deck A starts with 8 and ends with 7.
// The key list is replaced by each draw, not extended.
TEST_F(GakuDraw, LevelOneDrawsFourTwoTwoFourAndTheDecksGoOnNextTime) {
    const QuestionTable table = Table(20);
    std::vector<int> keys;
    ASSERT_EQ(DrawLesson(table, *flag_, 1, keys), kDrawOk);
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3, 500, 501, 1000, 1001, 1500, 1501, 1502, 1503}));
    EXPECT_EQ(Asked(), (std::vector<int>{4, 2, 2, 4}));
    ASSERT_EQ(DrawLesson(table, *flag_, 1, keys), kDrawOk);
    EXPECT_EQ(keys, (std::vector<int>{4, 5, 6, 7, 502, 503, 1002, 1003, 1504, 1505, 1506, 1507}));
    EXPECT_EQ(Asked(), (std::vector<int>{8, 4, 4, 8}));
    EXPECT_EQ(flag_->decks[0].front(), 8);
    EXPECT_EQ(flag_->decks[0].back(), 7);
}

// A card without a question still leaves the deck and still counts as asked. Eight questions with
// 1 and 3 missing therefore use up the ten cards 0 to 9, and the counter reads 10 rather than 8.
TEST_F(GakuDraw, MissingNumbersAreSkippedWithinTheSameDraw) {
    std::vector<int> keys;
    ASSERT_EQ(DrawLesson(Table(20, {1, 3}), *flag_, 7, keys), kDrawOk);  // level 7 counts as 0: 8 A
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 8), (std::vector<int>{0, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Asked()[0], 10);
}

TEST_F(GakuDraw, BadDeckNumbersAndAnEmptyCategoryEndTheDraw) {
    std::vector<int> keys;
    int category = -1;
    // No C question at all: a whole round of the deck without one, then the end.
    EXPECT_EQ(DrawLesson(Table(20, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013,
                                    1014, 1015, 1016, 1017, 1018, 1019}),
                         *flag_, 1, keys, &category),
              kDrawMissing);
    // Categories are numbered from 0, so 2 is C. Its counter shows that the search gave up after
    // kMaxFailedDraws cards instead of going round the deck forever.
    EXPECT_EQ(category, 2);
    EXPECT_EQ(Asked()[2], kMaxFailedDraws);
    // A negative number is a missing question, not key -1 of category A or another's key.
    flag_->decks[1].push_front(-500);
    // Added to B's base, -500 would give 500 - 500 = 0, the valid key of A's first question. A
    // check on the final key alone would miss it, so the deck number itself has to be tested.
    ASSERT_EQ(DrawLesson(Table(20), *flag_, 1, keys), kDrawOk);
    for (int key : keys) EXPECT_GE(key, 0);
    // The opposite end of the range: 500 in deck A would be key 500, which belongs to B. Unlike a
    // negative number, which is skipped, this one stops the draw with a code of its own.
    flag_->decks[0].push_front(500);
    EXPECT_EQ(DrawLesson(Table(20), *flag_, 1, keys), kDrawOverflow);
}

// The generator seeds the 1998 way (69069 steps), which std::mt19937's own seeding does not; the
// reference is std::mt19937 given that state through its text form, so its twist and tempering
// stand independent of the generator under test.
std::mt19937 Reference(uint32_t x) {
    std::string state;
    // Each of the 624 state words is put together from the upper halves of two successive values
    // of x. With x = 1 the first upper half is 0, the next x is 69070, whose upper half is 1, and
    // so the first word is 1. The unsigned overflow in the steps is wanted, as the recurrence
    // works modulo 2 to the 32.
    for (int i = 0; i < 624; ++i) {
        uint32_t w = x & 0xFFFF0000u;
        x = 69069u * x + 1;
        w |= x >> 16;
        x = 69069u * x + 1;
        state += std::to_string(w) + " ";
    }
    std::mt19937 mt;
    // The text form lists the state words in order, separated by spaces, which is why each word
    // above is followed by one.
    std::istringstream(state) >> mt;
    return mt;
}

TEST(GakuShuffle, IsFisherYatesOverTheMersenneTwister) {
    // The C++ standard fixes the 10000th output of a default-seeded std::mt19937 at this value.
    // Checking it first makes sure that the library engine is a sound yardstick for the rest.
    std::mt19937 standard;
    standard.discard(9999);
    EXPECT_EQ(standard(), 4123659995u);
    // A generator that was never seeded has to behave as if it had been seeded with 4357.
    CRand unseeded;
    EXPECT_EQ(unseeded.GetRand(), Reference(4357)());

    for (uint32_t seed : {1u, 1234u, 0xDEADBEEFu}) {
        std::vector<int> keys, expected;
        for (int i = 0; i < 12; ++i) keys.push_back(i * 37);
        expected = keys;
        std::mt19937 mt = Reference(seed);
        // Position i trades places with one of the positions from i to the end, chosen by a single
        // draw modulo the number left. The last position needs no draw, so 12 keys use 11. Walking
        // backwards or drawing once more would also give a fair shuffle, but a different order for
        // the same seed.
        for (size_t i = 0; i + 1 < expected.size(); ++i) std::swap(expected[i], expected[i + mt() % (expected.size() - i)]);
        CRand rand;
        rand.SetSeed(seed);
        ShuffleKeys(keys, rand);
        EXPECT_EQ(keys, expected) << seed;
    }
}

// ---- the time bar ----

TEST(GakuTimeBar, DrawListByRemainingTime) {
    // The limit is 30 in all cases. Cases 5, 15 and 25 end in a partly drawn picture, cut in
    // height for the first and third and in width for the second. Case 31 lies past the limit and
    // must still leave a strip of 24 by 8 pixels instead of an empty or negative cut.
    struct Case {
        int last;
        std::vector<int> pictures;
        Rect cut;  // of the last picture; all zero when it is whole
    };
    const Case cases[] = {
        {0, {18, 19, 20}, {}},
        {5, {18, 19, 20, 17}, {0, 0, 24, 236}},
        {15, {17, 18, 16, 19}, {0, 0, 312, 24}},
        {25, {16, 17, 15, 18}, {0, 0, 24, 236}},
        {31, {16, 17, 15, 18}, {0, 0, 24, 8}},
    };
    for (const Case& c : cases) {
        const std::vector<TimeBarDraw> draws = TimeBarDraws(30, c.last);
        std::vector<int> pictures;
        for (const TimeBarDraw& d : draws) pictures.push_back(d.picture);
        EXPECT_EQ(pictures, c.pictures) << c.last;
        const TimeBarDraw& tail = draws.back();
        // A right edge of 0 in the table stands for a whole picture, and the cut is compared only
        // for the others.
        EXPECT_EQ(tail.whole, c.cut.right == 0) << c.last;
        if (!tail.whole) {
            // The four edges are put into vectors so that one comparison covers them all and a
            // failure prints them.
            EXPECT_EQ(std::vector<int>({tail.cut.left, tail.cut.top, tail.cut.right, tail.cut.bottom}),
                      std::vector<int>({c.cut.left, c.cut.top, c.cut.right, c.cut.bottom}))
                << c.last;
        }
    }
    EXPECT_EQ(TimeBarDraws(30, 0)[1].x, 8);
    EXPECT_EQ(TimeBarDraws(30, 0)[1].y, 448);
}

// ---- the view ----

class GakuViewTest : public FlagTree {};

// The counter is read before each Draw and the done flag after it. With 20 glyphs a frame, the
// counter already stands at 60 after the third Draw, yet the view is not done: that is settled
// only by the fourth Draw, which starts with all 50 glyphs due.
TEST_F(GakuViewTest, TypesStepGlyphsAFrameAndIsDoneWhenAllStand) {
    CGakuView view;
    view.SetTextDraw(smart_ptr<CTextDrawBase>(new CTextDrawDIB32A));
    view.SetTypingStep(20);
    view.SetText("<bottom>" + std::string(50, 'a') + "<HR>");
    // Tags are not glyphs, so only the 50 letters count.
    ASSERT_EQ(view.GetGlyphCount(), 50);
    CDIB32 target;
    target.CreateSurface(640, 480);
    std::vector<int> shown;
    std::vector<bool> done;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(view.GetTypingValue());
        view.Draw(&target);
        done.push_back(view.IsDone());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 20, 40, 60}));
    EXPECT_EQ(done, (std::vector<bool>{false, false, false, true}));
    // A text without glyphs must also finish, after a single Draw, or a scene waiting for the end
    // of the typing would hang.
    view.SetText("<HR>");
    view.Draw(&target);
    EXPECT_TRUE(view.IsDone());
}

// Unknown keys are skipped and letter case is ignored, but a known key without its number ends the
// reading. What was set before that stays in force, while "#mes_space 9" after it is never
// reached.
TEST_F(GakuViewTest, LayoutKeysArePrefixesAndAMissingNumberStopsTheFile) {
    CGakuView view;
    view.SetTextDraw(smart_ptr<CTextDrawBase>(new CTextDrawDIB32A));
    Put("l.txt", "// layout\r\n#unknown 5\r\n#MES_XY 10, 20\r\n#mes_width 300\r\n#ProhibitString \"ab\"\r\n#mes_fontsize\r\n#mes_space 9\r\n");
    EXPECT_EQ(view.SetConfigFile("l.txt"), CGakuView::kConfigBadNumber);
    EXPECT_EQ(view.x, 10);
    EXPECT_EQ(view.y, 20);
    EXPECT_EQ(view.GetContext()->width, 300);
    EXPECT_EQ(view.GetTextDraw()->prohibit, "ab");
    // The gap is compared with that of a fresh context, so the test does not depend on what the
    // default is.
    EXPECT_EQ(view.GetContext()->letter_gap, CTextDrawContext().letter_gap);
    // The second file goes to the same view and is read to its end, which shows that an earlier
    // failure does not block a later load.
    Put("m.txt", "#mes_fontsize 24\r\n#mes_space 1\r\n#mes_Height 3\r\n");
    EXPECT_EQ(view.SetConfigFile("m.txt"), CGakuView::kConfigOk);
    EXPECT_EQ(view.GetContext()->size, 24);
    EXPECT_EQ(view.GetContext()->letter_gap, 1);
    EXPECT_EQ(view.GetContext()->line_gap, 3);
    EXPECT_EQ(view.SetConfigFile("none.txt"), CGakuView::kConfigUnreadable);
    // "#mes_xyz" is taken for "#mes_xy", and then its number is missing.
    Put("p.txt", "#mes_xyz 1 2\r\n");
    EXPECT_EQ(view.SetConfigFile("p.txt"), CGakuView::kConfigBadNumber);
}

// ---- the scenes, in an application without a window ----

CFakeClock g_clock{1000};
// The clock is set before the factory hands the scene out, so the scene cannot take a time from
// another clock once it runs. The clock is a global and outlives every scene that points to it.
CBaseScene* LessonOnFakeClock(int) {
    auto* s = new CSceneGakuSidou;
    s->SetClock(&g_clock);
    return s;
}
// Turns any scene with a default constructor into a creator for the factory. The creator's
// argument is not used.
template <class T>
CBaseScene* Make(int) {
    return new T;
}

class GakuScene : public TrainingApp {
protected:
    // The directories must exist before the tests put files there, and the creators must be in
    // place before Start opens a scene. The fake clock is shared by all tests, so it is set back
    // here to keep them independent of their order.
    void SetUp() override {
        FlagTree::SetUp();
        PrepareApp({"kelo/data", "kelo/cfg", "common/data", "kelo/interface/cfg"});
        CMySceneFactory::SetCreator(SCENE_GAKUSIDOU, LessonOnFakeClock);
        CMySceneFactory::SetCreator(SCENE_GAKUSIDOURESULT, Make<CSceneGakuSidouResult>);
        CMySceneFactory::SetCreator(SCENE_GAKUSIDOUVIEW, Make<CSceneGakuSidouView>);
        g_clock.SetNow(1000);
    }
    // Questions 0-19 of every category (or of those named); explanations only on even numbers.
    void PutQuestions(const std::string& categories = "ABCD", int count = 20) {
        std::string text;
        for (char c : categories)
            for (int n = 0; n < count; ++n)
                text += std::string(1, c) + std::to_string(n) + ",question " + c + std::to_string(n) + ",right,wrong1,wrong2,wrong3," +
                        (n % 2 ? "" : "because") + "\r\n";
        Put(kQuestionFile, text);
    }
    void Start(int scene, const std::vector<int32_t>& words) {
        NewApp();
        Open(scene, words);
    }
    // The fake device and the message carry the same point, so polling and message handling agree.
    // No frame is run here: the tests call RunFrame afterwards to let the scene take up the new
    // position.
    void MouseTo(int x, int y) {
        platform::fake_mouse::SetPosition(x, y);
        app_->GetMouse()->WndProc(nullptr, platform::kMsgMouseMove, buttons_, platform::MakePoint(x, y));
    }
    // Press and release get a frame each, so one click costs two frames. Tests that count frames
    // have to allow for that.
    void Click() {
        buttons_ |= platform::kButtonLeft;
        app_->GetMouse()->WndProc(nullptr, platform::kMsgLButtonDown, buttons_, 0);
        app_->RunFrame();
        buttons_ &= ~platform::kButtonLeft;
        app_->GetMouse()->WndProc(nullptr, platform::kMsgLButtonUp, buttons_, 0);
        app_->RunFrame();
    }
    // Runs the lesson to its end: a click on the ready and end pictures and after explanations,
    // and in the answering state a click on the right choice (or on nothing). Frames used.
    int PlayLesson(bool answer, uint32_t ms_per_frame) {
        int frames = 0;
        // The bound keeps a lesson that never reaches its end from hanging the test run.
        for (; frames < 20000; ++frames) {
            CSceneGakuSidou* s = Scene<CSceneGakuSidou>();
            if (!s) break;
            // The clock moves once per turn, although a turn with a click runs two frames and one
            // with an answer three. The returned number therefore counts turns of this loop.
            g_clock.Advance(ms_per_frame);
            const int state = s->GetState();
            if (state == CSceneGakuSidou::kReady || state == CSceneGakuSidou::kExplaining) {
                Click();
            } else if (state == CSceneGakuSidou::kAnswering && answer && !s->IsAnswered()) {
                const Point p = ChoiceXY(s->GetRightChoice());
                MouseTo(p.x + 10, p.y + 10);
                // The scene needs a frame with the cursor over the choice before the button goes
                // down.
                app_->RunFrame();
                Click();
            } else if (state == CSceneGakuSidou::kEnd) {
                // Stops with the end picture still showing, so the caller can question the scene
                // before clicking it away.
                return frames;
            } else {
                app_->RunFrame();
            }
        }
        return frames;
    }

    // Button state sent along with each mouse message. It is a member so that a move between
    // messages reports the same buttons as the last press or release.
    platform::MsgParam buttons_ = 0;
};

TEST_F(GakuScene, AlwaysRightGivesTenAndTheLevel) {
    PutQuestions();
    Start(SCENE_GAKUSIDOU, {2});
    ASSERT_NE(Scene<CSceneGakuSidou>(), nullptr);
    EXPECT_EQ(Scene<CSceneGakuSidou>()->GetKeys().size(), 10u);
    // With 0 ms per turn the clock stands still, so the time limit cannot end the lesson and only
    // the answers count.
    PlayLesson(true, 0);
    CSceneGakuSidou* s = Scene<CSceneGakuSidou>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetState(), CSceneGakuSidou::kEnd);
    EXPECT_EQ(s->GetRightAnswers(), 10);
    Click();
    const int32_t* w = app_->GetSceneControl()->GetSceneParam();
    EXPECT_EQ(w[0], 10);
    EXPECT_EQ(w[1], 2);
}

TEST_F(GakuScene, DigitsAndArrowsMoveTheCursorAndEnterNeedsItInside) {
    PutQuestions();
    Start(SCENE_GAKUSIDOU, {0});
    CSceneGakuSidou* s = Scene<CSceneGakuSidou>();
    ASSERT_NE(s, nullptr);
    app_->RunFrame();
    app_->RunFrame();
    Click();
    // The question has to be typed out before the choices accept input. The bound turns a lesson
    // that gets stuck into a failed assertion below.
    for (int i = 0; i < 50 && s->GetState() != CSceneGakuSidou::kAnswering; ++i) app_->RunFrame();
    ASSERT_EQ(s->GetState(), CSceneGakuSidou::kAnswering);
    // The key is released for a frame of its own, so the next call is a new press and not a key
    // held down.
    auto key = [&](int code) {
        platform::fake_keyboard::SetKey(code, true);
        app_->RunFrame();
        platform::fake_keyboard::SetKey(code, false);
        app_->RunFrame();
    };
    // Asks the application's mouse, because a key press must move the real cursor and not just the
    // selection.
    auto cursor = [&] {
        int x = 0, y = 0;
        app_->GetMouse()->GetXY(x, y);
        return std::vector<int>{x, y};
    };
    // The choices are numbered down the columns: 0 and 1 at x 64, 2 and 3 at x 340, with rows at y
    // 320 and 374. Down from 2 thus leads to 3, and left from 3 to 1.
    MouseTo(5, 5);
    app_->RunFrame();
    key(4);  // digit 3
    EXPECT_EQ(s->GetSelected(), 2);
    EXPECT_EQ(cursor(), (std::vector<int>{340, 320}));
    key(208);  // down
    EXPECT_EQ(s->GetSelected(), 3);
    EXPECT_EQ(cursor(), (std::vector<int>{340, 374}));
    key(203);  // left
    EXPECT_EQ(s->GetSelected(), 1);
    EXPECT_EQ(cursor(), (std::vector<int>{64, 374}));
    MouseTo(5, 5);
    app_->RunFrame();
    key(0x1C);  // Enter with the cursor outside: nothing
    EXPECT_FALSE(s->IsAnswered());
    EXPECT_EQ(s->GetSelected(), 1);
    key(200);  // up, the cursor comes along
    key(0x1C);
    EXPECT_TRUE(s->IsAnswered());
    EXPECT_EQ(s->GetSelected(), 0);
}

TEST_F(GakuScene, NeverAnsweringEndsAfterTheLimitOfAnsweringTimeOnly) {
    PutQuestions();
    Put(kTimeFile, "5\r\n");
    Start(SCENE_GAKUSIDOU, {0});
    const uint32_t start = g_clock.Now();
    PlayLesson(false, 1000);
    CSceneGakuSidou* s = Scene<CSceneGakuSidou>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetState(), CSceneGakuSidou::kEnd);
    EXPECT_EQ(s->GetTimeLimit(), 5);
    // A used time equal to the limit is still within it. With a limit of 5, the lesson ends when
    // the sixth second is reached.
    EXPECT_EQ(s->GetUsedSeconds(), 6);
    EXPECT_GT(g_clock.Now() - start, 6000u);  // the waiting and typing frames counted nothing
    EXPECT_EQ(s->GetRightAnswers(), 0);
}

// A number below 1 is raised to 1, while a line that is not a number and a missing file both fall
// back to the default.
TEST_F(GakuScene, ATimeLimitOfZeroOrNoFileIsClamped) {
    Put(kTimeFile, "0\r\n");
    EXPECT_EQ(ReadTimeLimit(), 1);
    Put(kTimeFile, "x\r\n");
    EXPECT_EQ(ReadTimeLimit(), kDefaultTimeLimit);
    std::filesystem::remove(root_ + kTimeFile);
    EXPECT_EQ(ReadTimeLimit(), kDefaultTimeLimit);
}

TEST_F(GakuScene, ACategoryWithoutQuestionsShowsTheMessageAndDrawsNothing) {
    PutQuestions("A");
    Start(SCENE_GAKUSIDOU, {1});
    CSceneGakuSidou* s = Scene<CSceneGakuSidou>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsFailed());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], std::string("error|") + kMissingText);
    // The failed scene stays open without a lesson, so running and drawing it must work with
    // nothing to show.
    for (int i = 0; i < 3; ++i) app_->RunFrame();
}

TEST_F(GakuScene, AMissingFileShowsTheOpenMessage) {
    Start(SCENE_GAKUSIDOU, {0});
    ASSERT_NE(Scene<CSceneGakuSidou>(), nullptr);
    EXPECT_TRUE(Scene<CSceneGakuSidou>()->IsFailed());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], std::string("error|") + kOpenFailedText);
}

TEST_F(GakuScene, LevelChoiceReturnsFifteenFramesAfterTheClick) {
    std::vector<uint32_t> px(144 * 88, 0x3060C0);
    ASSERT_EQ(platform::SaveBmp24((root_ + "b.bmp").c_str(), px.data(), 144, 88), 0);
    std::string list;
    // One small bitmap stands in for all 40 entries of the picture list, since the test is about
    // timing and not about looks.
    for (int i = 0; i < 40; ++i) list += "b.bmp\r\n";
    Put("kelo/interface/cfg/gsidou.txt", list);
    CMySceneFactory::SetCreator(SCENE_GAKUSIDOUSELECT, Make<CSceneGakuSidouSelect>);
    Start(SCENE_GAKUSIDOUSELECT, {});
    CSceneGakuSidouSelect* s = Scene<CSceneGakuSidouSelect>();
    ASSERT_NE(s, nullptr);
    app_->RunFrame();
    // The level buttons lie 168 pixels apart from x 72, so this point is 20 pixels inside the
    // second one, level 1.
    MouseTo(72 + 168 + 20, 336 + 20);
    app_->RunFrame();
    app_->RunFrame();
    EXPECT_EQ(s->GetShownText(), 1);
    Click();
    EXPECT_EQ(s->GetChosen(), 1);
    // The choice falls on the click's first frame. Its second frame and these 13 make 14, and the
    // next one is the fifteenth.
    for (int i = 0; i < 13; ++i) app_->RunFrame();
    EXPECT_FALSE(s->IsReturned());
    app_->RunFrame();
    EXPECT_EQ(Scene<CSceneGakuSidouSelect>(), nullptr);  // returned (and gone)
    EXPECT_EQ(app_->GetSceneControl()->GetSceneParam()[0], 1);
}

TEST(GakuSelect, VoicesByGameMode) {
    using V = std::array<int, 4>;
    // Modes 0 and 1 fix all four voices and ignore the seed. Mode 2 takes the lowest bit of one
    // draw per voice, in order, from a generator seeded with the second argument.
    EXPECT_EQ(CSceneGakuSidouSelect::ChooseVoices(0, 5), (V{0, 0, 0, 0}));
    EXPECT_EQ(CSceneGakuSidouSelect::ChooseVoices(1, 5), (V{1, 1, 1, 1}));
    CRand rand;
    rand.SetSeed(77);
    V expected;
    for (int& v : expected) v = int(rand.GetRand() & 1);
    EXPECT_EQ(CSceneGakuSidouSelect::ChooseVoices(2, 77), expected);
}

// The score is ten points per right answer and the count-up adds 5 a frame, so 70 points take 14
// frames. A score of 0 still needs one frame to finish.
struct ResultCase {
    int right, level, best_before;
    int score, best_after;
    int finish_frame;  // the frame (from 1) on which the count-up reaches the score
};

TEST_F(GakuScene, ResultCountsUpAndKeepsTheBest) {
    const ResultCase cases[] = {
        {7, 1, 50, 70, 70, 14},
        {10, 0, 90, 100, 100, 20},
        {0, 2, 40, 0, 40, 1},
        {8, 2, 80, 80, 80, 16},
        {6, 9, 10, 60, 60, 12},  // a level outside 0-2 keeps level 0's best
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.right);
        // Each case gets a new application, so that no flag or scene carries over. The old one has
        // to end its run before it is deleted.
        if (app_) {
            app_->EndRun();
            delete app_;
            app_ = nullptr;
        }
        app_ = new CApp;
        app_->StartUp();
        const int slot = c.level >= 0 && c.level < 3 ? c.level : 0;
        app_->GetSystemFlag()->SetWord(CSystemFlag::kBestQuizWord + slot, c.best_before);
        int32_t* w = app_->GetSceneControl()->GetSceneParam();
        w[0] = c.right;
        w[1] = 3;
        w[2] = c.level;
        app_->GetSceneControl()->JumpScene(SCENE_GAKUSIDOURESULT);
        int frame = 0;
        for (frame = 1; frame <= 30; ++frame) {
            app_->RunFrame();
            CSceneGakuSidouResult* s = Scene<CSceneGakuSidouResult>();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->GetShownScore(), std::min(5 * frame, c.score));
            if (s->IsFinished()) break;
            // The click falls in the middle of the counting, when 15 points are shown. Low scores
            // are left out because they would be finished before or during it.
            if (frame == 3 && c.score > 20) {
                Click();  // ignored while counting
                // Click ran two frames itself. Skipping them keeps the frame number, and with it
                // the expected score of 5 a frame, in step.
                frame += 2;
            }
        }
        EXPECT_EQ(frame, c.finish_frame);
        CSceneGakuSidouResult* s = Scene<CSceneGakuSidouResult>();
        EXPECT_EQ(s->GetScore(), c.score);
        EXPECT_EQ(app_->GetSystemFlag()->GetWord(CSystemFlag::kBestQuizWord + slot), c.best_after);
        EXPECT_EQ(CSceneGakuSidouResult::TalkEvent(c.score), c.score >= 80 ? 20 : c.score >= 60 ? 21 : 22);
        app_->RunFrame();
        app_->RunFrame();  // past the input guard of the first frames
        Click();
        // The scene overwrites the same parameter words: the 3 passed in second place comes out
        // first, and a level out of range is handed on unchanged.
        EXPECT_EQ(std::vector<int32_t>(w, w + 4), (std::vector<int32_t>{3, 2, c.score, c.level}));
    }
}

// The index stops at both ends instead of wrapping round: a jump back from 7 gives 0, and a jump
// ahead from 25 gives 29, the last of 30.
TEST_F(GakuScene, ViewerIndexStaysInsideTheKeyList) {
    PutQuestions("A", 30);
    Start(SCENE_GAKUSIDOUVIEW, {});
    CSceneGakuSidouView* v = Scene<CSceneGakuSidouView>();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->GetKeys().size(), 30u);
    EXPECT_EQ(v->GetState(), CSceneGakuSidouView::kReady);
    v->MoveIndex(7);
    v->MoveIndex(-CSceneGakuSidouView::kJump);
    EXPECT_EQ(v->GetIndex(), 0);
    v->MoveIndex(25);
    v->MoveIndex(CSceneGakuSidouView::kJump);
    EXPECT_EQ(v->GetIndex(), 29);
    EXPECT_EQ(v->GetKey(), 29);
    EXPECT_EQ(v->GetTexts()[1], "right");
    v->MoveIndex(1);
    EXPECT_EQ(v->GetIndex(), 29);
    for (int i = 0; i < 5; ++i) app_->RunFrame();
}

TEST_F(GakuScene, OneWideChoicePutsTheQuestionInTheLongLayout) {
    // Level 0 asks eight A questions; every A question has one answer far wider than 236 pixels.
    std::string text;
    for (int n = 0; n < 20; ++n)
        text += "A" + std::to_string(n) + ",q,right,w1," + std::string(60, 'W') + ",w3,\r\n";
    for (char c : std::string("BCD"))
        for (int n = 0; n < 20; ++n) text += std::string(1, c) + std::to_string(n) + ",q,r,a,b,c,\r\n";
    Put(kQuestionFile, text);
    Start(SCENE_GAKUSIDOU, {0});
    CSceneGakuSidou* s = Scene<CSceneGakuSidou>();
    ASSERT_NE(s, nullptr);
    // The keys are shuffled, so the first question may come from any category. Only an A question
    // has the wide choice, and so the expected layout is worked out from the key.
    const bool a = s->GetKeys()[0] < kNumbers;
    EXPECT_EQ(s->IsLongLayout(), a);
    // The right slot follows the order dealt after the switch.
    EXPECT_EQ(s->GetOrder()[size_t(s->GetRightChoice())], 1);
}

TEST_F(GakuScene, ViewerTypesLaterQuestionsAtOnceAndShowsADuplicateTwice) {
    Put(kQuestionFile, "A3,first,r,a,b,c,\r\nA3,second,r,a,b,c,\r\nA4,next,r,a,b,c,\r\n");
    Start(SCENE_GAKUSIDOUVIEW, {});
    CSceneGakuSidouView* v = Scene<CSceneGakuSidouView>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetKeys(), (std::vector<int>{3, 3, 4}));
    EXPECT_EQ(v->GetTexts()[0], "first");
    // Moving on to the duplicate changes the index but not the texts, because the table holds one
    // entry for key 3.
    v->MoveIndex(1);
    EXPECT_EQ(v->GetKey(), 3);
    EXPECT_EQ(v->GetTexts()[0], "first");
    EXPECT_EQ(v->GetState(), CSceneGakuSidouView::kReady);  // still the first question shown
    app_->RunFrame();
    app_->RunFrame();
    Click();
    EXPECT_NE(v->GetState(), CSceneGakuSidouView::kReady);
    // Once the ready picture has been clicked away, a move goes straight to the next question.
    v->MoveIndex(1);
    EXPECT_EQ(v->GetState(), CSceneGakuSidouView::kQuestion);
}

// Without a question file the list is empty, so clamping the index to the last entry would give
// -1. It must stay 0, and no message box appears, unlike in the lesson.
TEST_F(GakuScene, ViewerWithoutQuestionsShowsNothing) {
    Start(SCENE_GAKUSIDOUVIEW, {});
    CSceneGakuSidouView* v = Scene<CSceneGakuSidouView>();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->GetKeys().empty());
    EXPECT_TRUE(v->GetTexts().empty());
    Click();
    v->MoveIndex(CSceneGakuSidouView::kJump);
    app_->RunFrame();
    EXPECT_EQ(v->GetIndex(), 0);
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace
