// Table talk: line files, style prefixes, the event queue, balloons and their layouts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "frame/rand.h"
#include "game/chara_talk.h"
#include "game/talk_lines.h"
#include "graphics/dib32.h"
#include "platform/picture.h"
#include "tests/frame/startup_tree.h"

namespace {

// ---- line files --------------------------------------------------------------------------------

struct PrefixCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold letters, digits
    // or underscores.
    const char* name;
    std::string text;
    // Bytes the prefix takes, its colon included: 2 after a one-byte letter, 3 after a two-byte
    // one, 0 when the text has no prefix.
    size_t length;
    // 2 for k, 1 for i in either case and either width, 0 for another character and for a text
    // without a prefix.
    int expression;
};

// Short, so that CTest lists the case by it.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.length << " bytes"; }

class StylePrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(StylePrefix, IsReadByteWise) {
    const PrefixCase& c = GetParam();
    // Starts at -1, a value no case expects, so the cases with expression 0 also prove that the
    // function writes its result when it finds no prefix.
    int e = -1;
    EXPECT_EQ(talk_lines::ReadStylePrefix(c.text, &e), c.length);
    EXPECT_EQ(e, c.expression);
}

// A prefix is one character, of one byte or a Shift_JIS pair, followed by a one-byte colon. A wide
// colon does not count, so "WideColon" expects 0. Its literal is split because a hex escape takes
// in every hex digit that follows, and "abc" would become part of \x46. "LoneLetter" and
// "LeadAtEnd" end before the colon or the second byte, where the reader must not run past the
// text.
INSTANTIATE_TEST_SUITE_P(
    Texts, StylePrefix,
    ::testing::Values(PrefixCase{"LowK", "k:abc", 2, 2}, PrefixCase{"HighK", "K:abc", 2, 2},
                      PrefixCase{"LowI", "i:abc", 2, 1}, PrefixCase{"HighI", "I:abc", 2, 1},
                      PrefixCase{"OtherLetter", "x:abc", 2, 0}, PrefixCase{"WideLowK", "\x82\x8B:abc", 3, 2},
                      PrefixCase{"WideHighK", "\x82\x6A:abc", 3, 2}, PrefixCase{"WideLowI", "\x82\x89:abc", 3, 1},
                      PrefixCase{"WideHighI", "\x82\x68:abc", 3, 1},
                      PrefixCase{"WideOther", "\x88\xA4:abc", 3, 0},  // 愛:
                      PrefixCase{"WideColon", "\x82\x68\x81\x46" "abc", 0, 0},
                      PrefixCase{"NoColon", "kabc", 0, 0}, PrefixCase{"Empty", "", 0, 0},
                      PrefixCase{"LoneLetter", "k", 0, 0}, PrefixCase{"LeadAtEnd", "\x82", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three codes survive: 2, 29 and 6. The second line for code 2 loses to the first, the blank line
// and the one whose code is not a number add nothing, and the last line counts although no line
// break ends it. Alternatives stop at the first empty field, so "third" is not offered and ",a"
// gives none at all. An integer list likewise ends at the first field that is not a number.
TEST(TalkLines, FirstLineOfACodeCountsAndCommentsAreSkipped) {
    std::map<int, std::string> lines;
    talk_lines::ParseLines("// comment\r\n2,k:first,second,,third\r\n2,later\r\n\r\nx,7\r\n29,105,106\r\n6,last", lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "k:first,second,,third");
    EXPECT_EQ(talk_lines::SplitAlternatives(lines[2]), (std::vector<std::string>{"k:first", "second"}));
    EXPECT_EQ(talk_lines::ParseIntList(lines[29]), (std::vector<int>{105, 106}));
    EXPECT_EQ(lines[6], "last");
    EXPECT_TRUE(talk_lines::ParseIntList("abc,105").empty());
    EXPECT_TRUE(talk_lines::SplitAlternatives(",a").empty());
}

// The text is what follows the code. Its second field is the number of speeches, then come pairs
// of character and text. A count of 3 leaves the fourth pair out, a count of 9 with one pair
// present gives that one, and a missing or negative count gives none.
TEST(TalkLines, PairLinesTakeTheSpeechesTheyHave) {
    const auto sp = talk_lines::ParsePairLine("0,3,1,one,2,two,1,three,2,extra");
    ASSERT_EQ(sp.size(), 3u);
    EXPECT_EQ(sp[1].chara, 2);
    EXPECT_EQ(sp[1].text, "two");
    EXPECT_EQ(talk_lines::ParsePairLine("0,9,1,one").size(), 1u);
    EXPECT_TRUE(talk_lines::ParsePairLine("0").empty());
    EXPECT_TRUE(talk_lines::ParsePairLine("0,-4,1,a").empty());
    EXPECT_EQ(talk_lines::PairFileName(7, "aoi", 12), "chara/007/aoi-012_p.csv");
    EXPECT_EQ(talk_lines::SingleFileName(7, "aoi"), "chara/007/aoi_s.csv");
}

// ---- the talk object ---------------------------------------------------------------------------

// Characters 1 "aoi" and 2 "ren" (face sets 11, 12) and the hero 0 "hero"; face draws are recorded.
class FakeCast : public CTalkCast {
public:
    // An unknown character has an empty stem; the hero has one, but no line file unless a test
    // writes it.
    std::string GetFileStem(int chara) override {
        static const std::map<int, std::string> stems = {{0, "hero"}, {1, "aoi"}, {2, "ren"}};
        const auto it = stems.find(chara);
        return it == stems.end() ? std::string() : it->second;
    }
    // Each lookup is recorded before the answer, so a test can tell a seat that was never asked
    // about from one that was answered with -1.
    int GetFaceSet(int chara) override {
        set_lookups.push_back(chara);
        return chara >= 0 ? 10 + chara : -1;
    }
    void DrawFace(CPlaneBase*, int x, int y, int chara, int expression, int kflag, int folder) override {
        faces.push_back({x, y, chara, expression, kflag, folder});
    }
    // Shares the list with DrawFace. The third value still tells the two apart: characters are 0
    // to 2 here, while their sets are 10 to 12.
    void DrawFaceBySet(CPlaneBase*, int x, int y, int set, int expression, int kflag, int folder) override {
        faces.push_back({x, y, set, expression, kflag, folder});
    }
    using Face = std::tuple<int, int, int, int, int, int>;  // x, y, character or set, expression, k-flag, folder
    std::vector<Face> faces;
    std::vector<int> set_lookups;
};

class Talk : public StartupTree {
protected:
    // The files must be in place before Seat, because SetSpeakers reads them. Each direction of a
    // pair has its own file: aoi's towards ren and ren's towards aoi both answer code 14 with
    // different speeches, so the texts show which file was used. Code 40 stands in aoi's file
    // alone.
    void SetUp() override {
        StartupTree::SetUp();
        Put("chara/001/aoi_s.csv",
            "1,aoi-open\r\n2,k:reach!,second\r\n6,i:ron\r\n15,tile\r\n17,propose\r\n18,thanks\r\n29,105,106\r\n30,none\r\n");
        Put("chara/002/ren_s.csv", "2,ren-reach\r\n17,ren-propose\r\n18,ren-follow\r\n19,ren-refuse\r\n");
        Put("chara/001/aoi-002_p.csv", "14,0,2,1,aoi-asks,2,ren-answers\r\n40,201\r\n");
        Put("chara/002/ren-001_p.csv", "14,0,2,2,ren-asks,1,aoi-answers\r\n");
        talk_.SetTalkCast(&cast_);
    }
    // Seats 0-3 in order, characters as given (-1 leaves the seat unused).
    void Seat(std::vector<int> charas, uint8_t pair = 0, int mode = CCharaTalk::kModeTable) {
        // Each seat given is reset first, so a field a test wants to differ must be changed after
        // this call and handed over by another SetSpeakers. Seats past the end of the list keep
        // their earlier contents.
        for (size_t i = 0; i < charas.size() && i < 5; ++i) {
            seats_[i] = _tagSeat();
            seats_[i].used = charas[i] == -1 ? 0 : 1;
            seats_[i].chara = charas[i];
            seats_[i].seat_no = int(i);
            // The partner sits opposite: 0 with 2, 1 with 3.
            seats_[i].partner = int(i + 2) % 4;
            seats_[i].variant = 0;
        }
        talk_.SetSpeakers(mode, pair, seats_);
    }
    // Replaces the talk's generator, so its next draw is the first of this seed. A test with a
    // CRand of its own on the same seed can then predict it.
    void Seed(uint32_t seed) {
        auto r = std::make_unique<CRand>();
        r->SetSeed(seed);
        talk_.SetRand(std::move(r));
    }
    // The texts as the balloons store them, style prefix included; the prefix is dropped when the
    // text is rendered.
    std::vector<std::string> Texts() const {
        std::vector<std::string> v;
        for (const STalkBalloon& b : talk_.GetBalloons()) v.push_back(b.text);
        return v;
    }
    std::vector<int> BalloonSeats() const {
        std::vector<int> v;
        for (const STalkBalloon& b : talk_.GetBalloons()) v.push_back(b.seat);
        return v;
    }
    // Declared before talk_, which holds a pointer to it, so it is destroyed after it.
    FakeCast cast_;
    CCharaTalk talk_;
    _tagSeat seats_[5];
};

TEST_F(Talk, SpeakersStopAtTheFirstUnusedSeat) {
    seats_[2].face_set = 5;
    Seat({1, -1, 2, 1});
    // Seats 2 and 3 are in use, but the gap at seat 1 ends the count.
    EXPECT_EQ(talk_.GetSpeakerCount(), 1);
    EXPECT_TRUE(talk_.IsFinished());
    EXPECT_EQ(talk_.GetSpeaker(0).face_set, 11);
    EXPECT_EQ(talk_.GetSingleLines(0).size(), 8u);
}

TEST_F(Talk, NoFaceSetLookupForASeatWithoutCharacter) {
    for (int i = 0; i < 4; ++i) {
        seats_[i].used = 1;
        seats_[i].seat_no = i;
    }
    // The other seats are in use but keep the default character, which counts as none. The fake
    // would answer -1 for a negative number too, so the list of lookups is the real proof that it
    // was not asked.
    seats_[1].chara = 1;
    talk_.SetSpeakers(0, 0, seats_);
    EXPECT_EQ(cast_.set_lookups, std::vector<int>{1});
    EXPECT_EQ(talk_.GetSpeaker(0).face_set, -1);
    EXPECT_EQ(talk_.GetSpeaker(1).face_set, 11);
}

TEST_F(Talk, SingleLinePicksAnAlternativeAndItsExpression) {
    Seat({0, 1, 2, 1});
    Seed(77);
    // A twin generator on the same seed foretells the pick. This holds as long as choosing among
    // the two alternatives is the talk's first draw after Seed, so a draw added before it would
    // break the test.
    CRand probe;
    probe.SetSeed(77);
    const uint32_t pick = probe.GetRand() % 2;
    // The arguments are the code, 1 for a pair event or 0 for a single one, the speaker's seat and
    // the target.
    talk_.PushTalkEvent(2, 0, 1, -1);
    talk_.UpdateTalk();
    ASSERT_EQ(talk_.GetBalloons().size(), 1u);
    const STalkBalloon& b = talk_.GetBalloons()[0];
    EXPECT_EQ(b.seat, 1);
    EXPECT_EQ(b.text, pick == 0 ? "k:reach!" : "second");
    EXPECT_EQ(b.expression, pick == 0 ? 2 : 0);
    EXPECT_EQ(b.tile, -1);
    EXPECT_FALSE(talk_.IsFinished());
    EXPECT_NE(talk_.GetTextPlane(0), nullptr);
}

TEST_F(Talk, PrefixIsCutFromTheRenderedText) {
    Put("chara/001/aoi_s.csv", "2,k:W\r\n3,W\r\n");
    Seat({1});
    int widths[2] = {};
    // Both codes render the same letter, one with a prefix. Equal widths mean that the two prefix
    // bytes never reached the text plane. Each event is popped so that the next one can be taken.
    for (int code : {2, 3}) {
        talk_.PushTalkEvent(code, 0, 0, -1);
        talk_.UpdateTalk();
        CPlaneBase* p = talk_.GetTextPlane(0);
        ASSERT_NE(p, nullptr);
        int h = 0;
        p->GetSize(&widths[code - 2], &h);
        talk_.PopFinished();
    }
    EXPECT_EQ(widths[0], widths[1]);
}

TEST_F(Talk, TileTargetShowsItsGlyphAndNarrowsTheText) {
    Seat({0, 2, 1, 2});
    talk_.PushTalkEvent(15, 0, 2, 9);
    talk_.UpdateTalk();
    ASSERT_EQ(talk_.GetBalloons().size(), 1u);
    EXPECT_EQ(talk_.GetBalloons()[0].seat, 2);
    EXPECT_EQ(talk_.GetBalloons()[0].tile, 5);
    EXPECT_EQ(talk_.GetTextWidth(0), 147);
    // The target is cleared in the queued event once the balloon has taken its tile.
    EXPECT_EQ(talk_.GetQueue().front().target, -1);
    // Without a tile the width is that of the mode.
    talk_.PopFinished();
    // The same target with code 2 brings no tile: whether a target counts as one depends on the
    // code. The text gets back the 33 pixels that the glyph took from it, 147 against 180.
    talk_.PushTalkEvent(2, 0, 2, 9);
    talk_.UpdateTalk();
    EXPECT_EQ(talk_.GetBalloons()[0].tile, -1);
    EXPECT_EQ(talk_.GetTextWidth(0), 180);
}

TEST_F(Talk, FollowUpsMakeOneRun) {
    Seat({2, 0, 1, 0});
    talk_.PushTalkEvent(17, 0, 2, -1);
    talk_.PushTalkEvent(18, 0, 0, -1);
    // One update takes both events, since 18 follows up 17, and makes a balloon for each. The
    // queue keeps the last event of the run while balloons remain to be shown.
    talk_.UpdateTalk();
    EXPECT_EQ(BalloonSeats(), (std::vector<int>{2, 0}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"propose", "ren-follow"}));
    ASSERT_EQ(talk_.GetQueue().size(), 1u);  // the first left when the second was taken
    EXPECT_EQ(talk_.GetQueue().front().code, 18);
    EXPECT_FALSE(talk_.IsFinished());
    talk_.PopFinished();
    // The first pop moves on to the second balloon and leaves the event queued; the pop after the
    // last balloon removes it and ends the run.
    EXPECT_EQ(talk_.GetCounter().value, 1);
    EXPECT_EQ(talk_.GetQueue().size(), 1u);
    EXPECT_FALSE(talk_.IsFinished());
    talk_.PopFinished();
    EXPECT_TRUE(talk_.IsQueueEmpty());
    EXPECT_TRUE(talk_.IsFinished());
    // A further click takes no event that waits unshown.
    talk_.PushTalkEvent(2, 0, 2, -1);
    talk_.PopFinished();
    EXPECT_EQ(talk_.GetQueue().size(), 1u);
    talk_.UpdateTalk();
    talk_.PopFinished();
    // Nothing is drawn once the last balloon has been popped.
    CDIB32 screen;
    screen.CreateSurface(640, 480);
    cast_.faces.clear();
    talk_.Draw(&screen);
    EXPECT_TRUE(cast_.faces.empty());
}

TEST_F(Talk, EventsWithoutLinesAreDropped) {
    Seat({0, 1, 2, 1});
    talk_.PushTalkEvent(9, 0, 1, -1);  // no line
    talk_.PushTalkEvent(2, 0, 0, -1);  // the hero has no file
    talk_.PushTalkEvent(2, 0, 2, -1);
    // A single update passes over the first two events and stops at the first that has a line, so
    // a silent event costs no extra call.
    talk_.UpdateTalk();
    EXPECT_EQ(Texts(), std::vector<std::string>{"ren-reach"});
    EXPECT_EQ(talk_.GetQueue().size(), 1u);
    talk_.PopFinished();
    talk_.PushTalkEvent(9, 0, 1, -1);
    talk_.PushTalkEvent(2, 0, 7, -1);  // a speaker outside the seats
    talk_.UpdateTalk();
    EXPECT_TRUE(talk_.IsQueueEmpty());
    EXPECT_TRUE(talk_.IsFinished());
    // A follow-up without a line ends the run with the balloons made so far.
    talk_.PushTalkEvent(17, 0, 1, -1);
    // Code 19 is in ren's file but not in aoi's.
    talk_.PushTalkEvent(19, 0, 1, -1);
    talk_.UpdateTalk();
    EXPECT_EQ(Texts(), std::vector<std::string>{"propose"});
    EXPECT_FALSE(talk_.IsFinished());
    talk_.PopFinished();
    EXPECT_TRUE(talk_.IsFinished());
}

TEST_F(Talk, PairShuffleWithAFixedSeed) {
    Seat({0, 1, 0, 2}, 1);  // seat 1 (aoi) and seat 3 (ren) are partners
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Seed(seed);
        // The talk makes one draw to choose which partner's file is tried first. An odd value
        // swaps the two, so ren opens from seat 3 with the line of ren's own file, although the
        // event names seat 1 as the speaker.
        CRand probe;
        probe.SetSeed(seed);
        const bool swapped = probe.GetRand() % 2 == 1;  // j = 0 + v mod 2
        talk_.PushTalkEvent(14, 1, 1, 3);
        talk_.UpdateTalk();
        if (!swapped) {
            EXPECT_EQ(Texts(), (std::vector<std::string>{"aoi-asks", "ren-answers"})) << seed;
            EXPECT_EQ(BalloonSeats(), (std::vector<int>{1, 3}));
        } else {
            EXPECT_EQ(Texts(), (std::vector<std::string>{"ren-asks", "aoi-answers"})) << seed;
            EXPECT_EQ(BalloonSeats(), (std::vector<int>{3, 1}));
        }
        // One pop for each of the two balloons, so that the next seed starts with an empty queue.
        talk_.PopFinished();
        talk_.PopFinished();
        EXPECT_TRUE(talk_.IsFinished());
    }
}

TEST_F(Talk, HeroLineIsSpokenFromThePartnersSide) {
    // Named after the hero and the partner's number, 001. Each speech goes to the seat of the
    // character it names, here 0, 2 and 0 again.
    Put("chara/000/hero-001_p.csv", "14,0,3,0,hero-first,1,aoi-reply,0,hero-again\r\n");
    Seat({0, 2, 1, 2}, 1);  // hero at seat 0, partner aoi at seat 2
    talk_.PushTalkEvent(14, 1, 0, -1);
    talk_.UpdateTalk();
    EXPECT_EQ(BalloonSeats(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"hero-first", "aoi-reply", "hero-again"}));
    // The exchange shows in the alternation: found at the hero's seat 0, it begins at seat 2.
    for (int k = 0; k < 3; ++k) talk_.PopFinished();
    ASSERT_TRUE(talk_.IsQueueEmpty());
    Put("chara/000/hero-000_p.csv", "14,0,2,0,one,0,two\r\n");
    Seat({0, 2, 0, 2}, 1);
    talk_.PushTalkEvent(14, 1, 0, -1);
    talk_.UpdateTalk();
    EXPECT_EQ(BalloonSeats(), (std::vector<int>{2, 0}));
}

TEST_F(Talk, SameCharacterSpeechesAlternate) {
    // Both partners are character 2, so the number in the line cannot tell their seats apart. The
    // speeches take turns between the seats instead: 3, 1, 3.
    Put("chara/002/ren-002_p.csv", "14,0,3,2,one,2,two,2,three\r\n");
    Seat({0, 2, 1, 2}, 1);  // seats 1 and 3: both ren, partners
    talk_.PushTalkEvent(14, 1, 3, -1);
    talk_.UpdateTalk();
    EXPECT_EQ(BalloonSeats(), (std::vector<int>{3, 1, 3}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(Talk, PartnerOutsideTheSeatsIsNoSpeaker) {
    Seat({0, 1, 0, 2}, 1);
    // Changed after Seat, which would have reset it, and passed on by the second SetSpeakers.
    seats_[1].partner = -1;
    talk_.SetSpeakers(0, 1, seats_);
    // aoi has no partner: no pair file read; a pair event then falls to ren (partner aoi).
    EXPECT_TRUE(talk_.GetPairLines(1).empty());
    talk_.PushTalkEvent(14, 1, 1, 3);
    talk_.UpdateTalk();
    // The event named seat 1, whose pair lines are empty, so the target's line is used. Aoi still
    // answers, because ren's own partner entry points to seat 1.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ren-asks", "aoi-answers"}));
    talk_.PopFinished();
    talk_.PopFinished();
    ASSERT_TRUE(talk_.IsQueueEmpty());
    // A seat whose partner is not at the table says its own speeches only.
    for (int i = 0; i < 4; ++i) seats_[i].partner = 9;
    talk_.SetSpeakers(0, 1, seats_);
    EXPECT_TRUE(talk_.GetPairLines(3).empty());
    // Lines are set by hand because no pair file is read for a seat without a partner. The text
    // starts after the code, as the parser leaves it. Aoi sits at seat 1, but is not ren's partner
    // now, so the second speech finds no speaker and is left out.
    talk_.SetLines(3, {}, {{14, "0,2,2,ren-asks,1,aoi-answers"}});
    talk_.PushTalkEvent(14, 1, 3, -1);
    talk_.UpdateTalk();
    EXPECT_EQ(Texts(), std::vector<std::string>{"ren-asks"});
    EXPECT_EQ(BalloonSeats(), std::vector<int>{3});
}

TEST_F(Talk, BalloonsAreCappedAtTwenty) {
    // Builds one exchange of 25 speeches, aoi and ren in turn, five more than a run can hold.
    std::string line = "14,0,25";
    for (int i = 0; i < 25; ++i) line += std::string(",") + (i % 2 ? "2" : "1") + ",s" + std::to_string(i);
    Put("chara/001/aoi-002_p.csv", line + "\r\n");
    Seat({0, 1, 0, 2}, 1);
    talk_.PushTalkEvent(14, 1, 1, -1);
    talk_.UpdateTalk();
    ASSERT_EQ(talk_.GetBalloons().size(), 20u);
    // The end of the counter follows the balloons made, not the 25 speeches announced; twenty pops
    // therefore finish the run, and no draw on the way goes past the last balloon.
    EXPECT_EQ(talk_.GetCounter().end, 20);
    CDIB32 screen;
    screen.CreateSurface(640, 480);
    for (int k = 0; k < 20; ++k) {
        talk_.Draw(&screen);
        talk_.PopFinished();
    }
    EXPECT_TRUE(talk_.IsFinished());
    EXPECT_TRUE(talk_.IsQueueEmpty());
}

TEST_F(Talk, ScenarioChoicePicksFromTheLine) {
    // In this mode an event gives a scenario number instead of a balloon: the update picks one
    // integer of the line and removes the event at once.
    Seat({0, 1, 2, 1}, 0, CCharaTalk::kModeChoice);
    std::map<int, int> seen;
    // Forty seeds, so that both numbers of the line "105,106" turn up.
    for (uint32_t seed = 0; seed < 40; ++seed) {
        Seed(seed);
        talk_.PushTalkEvent(29, 0, 1, -1);
        talk_.UpdateTalk();
        ++seen[talk_.GetPickedScenario()];
        EXPECT_TRUE(talk_.IsQueueEmpty());
        EXPECT_TRUE(talk_.GetBalloons().empty());
    }
    // Checked before seen is indexed, since indexing a map adds the missing key and would hide an
    // absent number.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[105], 0);
    EXPECT_GT(seen[106], 0);
    talk_.PushTalkEvent(30, 0, 1, -1);  // a line without integers
    talk_.UpdateTalk();
    // A failed choice resets the result to -1, so the number of an earlier pick does not linger.
    EXPECT_EQ(talk_.GetPickedScenario(), -1);
    talk_.PushTalkEvent(29, 0, 7, -1);  // no such speaker
    talk_.UpdateTalk();
    EXPECT_EQ(talk_.GetPickedScenario(), -1);
}

TEST_F(Talk, PairScenarioChoiceFallsBackToThePartnersLine) {
    Seat({0, 1, 0, 2}, 1, CCharaTalk::kModeChoice);
    // The draw may put ren first, whose file has no code 40; the choice then goes on to aoi's
    // line. Every seed must give 201, whichever partner is tried first.
    for (uint32_t seed = 0; seed < 8; ++seed) {
        Seed(seed);
        talk_.PushTalkEvent(40, 1, 1, 3);  // only aoi's pair file has code 40
        talk_.UpdateTalk();
        EXPECT_EQ(talk_.GetPickedScenario(), 201) << seed;
    }
    // Neither the speaker nor the target is a seat, so there is no line to choose from, and the
    // event is still removed.
    talk_.PushTalkEvent(40, 1, -1, 5);
    talk_.UpdateTalk();
    EXPECT_EQ(talk_.GetPickedScenario(), -1);
    EXPECT_TRUE(talk_.IsQueueEmpty());
}

// ---- layouts -----------------------------------------------------------------------------------

// Frames of the "serifu" set drawn as solid pictures keyed at their top-left pixel: 0 and 1
// (200 × 100), 39-41 (332 × 100).
class TalkLayout : public Talk {
protected:
    void SetUp() override {
        Talk::SetUp();
        std::string list;
        for (int n = 0; n < 42; ++n) {
            const bool wide = n >= 39;
            const std::string name = "kelo/interface/serifu/f" + std::to_string(n) + ".bmp";
            const int w = wide ? 332 : 200;
            // Each picture has a colour of its own, kFrame plus its number, so one pixel read from
            // the screen tells which frame was drawn there.
            std::vector<uint32_t> px(size_t(w) * 100, kFrame + uint32_t(n));
            px[0] = 0x00FF00;  // the key, taken from the top-left pixel
            std::filesystem::create_directories(root_ + "kelo/interface/serifu");
            ASSERT_EQ(platform::SaveBmp24((root_ + name).c_str(), px.data(), w, 100), 0);
            list += name + "\r\n";
        }
        Put("kelo/interface/cfg/serifu.txt", list);
        ASSERT_EQ(frames_.Set("kelo/interface/cfg/serifu.txt"), 0);
        talk_.SetBalloonPlanes(&frames_);
        screen_.CreateSurface(640, 480);
        screen_.GetSurface()->Clear(0);
    }
    // Drops the top byte, so that the comparisons are on colour alone.
    uint32_t At(int x, int y) const { return screen_.GetSurface()->GetPixel(x, y) & 0xFFFFFF; }
    // The box of the pixels brighter than the frames (the text) on the screen.
    Rect TextBox() const {
        // Starts inside out, so a screen without text leaves right at -1; right and bottom lie one
        // past the last text pixel.
        Rect r{640, 480, -1, -1};
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint32_t c = At(x, y);
                // Red and green must both be high. The frames stay far below that, and the green
                // key colour has no red.
                if (((c >> 16) & 255) > 0xA0 && ((c >> 8) & 255) > 0xA0) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
            }
        return r;
    }
    static constexpr uint32_t kFrame = 0x203040;
    CPlaneLoaderBase<CDIB32> frames_;
    CDIB32 screen_;
};

TEST_F(TalkLayout, TableModeDrawsFacesFrameAndText) {
    Seat({0, 1, 2, 1});
    talk_.PushTalkEvent(17, 0, 2, -1);
    talk_.PushTalkEvent(18, 0, 1, -1);
    talk_.UpdateTalk();
    talk_.Draw(&screen_);
    // One draw shows the faces of both speakers of the run, given by character here and not by
    // face set.
    EXPECT_EQ(cast_.faces, (std::vector<FakeCast::Face>{{264, 8, 2, 0, 0, 0}, {520, 176, 1, 0, 0, 0}}));
    EXPECT_EQ(At(377, 9), kFrame + 0);   // seat 2: picture 0 at (376, 9)
    // The far corner of the 200 × 100 picture: 376 + 199 and 9 + 99.
    EXPECT_EQ(At(575, 108), kFrame + 0);
    EXPECT_EQ(At(375, 9), 0u);
    EXPECT_EQ(At(376, 9), 0u);  // the keyed corner
    const Rect t = TextBox();
    EXPECT_GE(t.left, 376 + 16);
    EXPECT_GE(t.top, 9 + 8);
    EXPECT_LE(t.right, 376 + 16 + 180);
    // The text starts at the left edge of its area; the 20 pixels leave room for the blank margin
    // of a glyph.
    EXPECT_LT(t.left, 376 + 16 + 20);
    talk_.PopFinished();
    screen_.GetSurface()->Clear(0);
    talk_.Draw(&screen_);
    EXPECT_EQ(At(329, 176), kFrame + 1);  // seat 1: picture 1 at (328, 176)
    const Rect t1 = TextBox();
    // Picture 1 has its text 8 pixels in from the left, where picture 0 has 16.
    EXPECT_GE(t1.left, 328 + 8);
    EXPECT_LT(t1.left, 328 + 8 + 20);
    EXPECT_GE(t1.top, 176 + 8);
}

TEST_F(TalkLayout, WatchModeStacksTheSeats) {
    Seat({1, 2, 1, 2}, 0, CCharaTalk::kModeWatch);
    talk_.PushTalkEvent(2, 0, 1, -1);
    talk_.UpdateTalk();
    talk_.Draw(&screen_);
    // Watch mode asks for the face by set, so ren appears as 12 and not as 2.
    EXPECT_EQ(cast_.faces, (std::vector<FakeCast::Face>{{512, 152, 12, 0, 1, 0}}));
    EXPECT_EQ(At(321, 152), kFrame + 1);
    EXPECT_EQ(At(519, 251), kFrame + 1);
    const Rect t = TextBox();
    EXPECT_GE(t.left, 328);
    EXPECT_LT(t.left, 348);
    EXPECT_GE(t.top, 160);
    EXPECT_LE(t.right, 328 + 180);
}

TEST_F(TalkLayout, MatchStartModeShowsTheOpponents) {
    Seat({0, 1, 2, 1}, 0, CCharaTalk::kModeMatchStart);
    talk_.PushTalkEvent(1, 0, 1, -1);
    talk_.UpdateTalk();
    talk_.Draw(&screen_);
    // The three opponents stand 256 pixels apart, and the speaker at seat 1 is drawn once more
    // after them.
    EXPECT_EQ(cast_.faces, (std::vector<FakeCast::Face>{{8, 288, 11, 0, 0, 0},
                                                        {264, 288, 12, 0, 0, 0},
                                                        {520, 288, 11, 0, 0, 0},
                                                        {8, 288, 11, 0, 0, 0}}));
    EXPECT_EQ(At(9, 184), kFrame + 39);
    // Picture 39 is 332 wide, so from x 8 and y 184 its far corner is at 8 + 331 and 184 + 99.
    EXPECT_EQ(At(339, 283), kFrame + 39);
    const Rect t = TextBox();
    EXPECT_GE(t.left, 16);
    EXPECT_LT(t.left, 36);
    EXPECT_GE(t.top, 192);
    // The hero's own balloon draws nothing of its own.
    Put("chara/000/hero_s.csv", "1,hello\r\n");
    // Puts the hero at seat 1, and reads the line file just written. The earlier balloon was not
    // popped, yet it does not show after this.
    Seat({0, 0, 2, 1}, 0, CCharaTalk::kModeMatchStart);
    talk_.PushTalkEvent(1, 0, 1, -1);
    talk_.UpdateTalk();
    screen_.GetSurface()->Clear(0);
    cast_.faces.clear();
    talk_.Draw(&screen_);
    // The three opponents without the repeated face of a speaker; the frame is missing too.
    EXPECT_EQ(cast_.faces.size(), 3u);
    EXPECT_EQ(At(9, 184), 0u);
}

TEST_F(TalkLayout, QuizAndChoiceModes) {
    Put("chara/001/aoi_s.csv", "20,well done\r\n");
    Seat({1}, 0, CCharaTalk::kModeQuiz);
    talk_.PushTalkEvent(20, 0, 0, -1);
    talk_.UpdateTalk();
    // The quiz has a wider text area than the 180 of table mode, and draws no face.
    EXPECT_EQ(talk_.GetTextWidth(0), 316);
    talk_.Draw(&screen_);
    EXPECT_TRUE(cast_.faces.empty());
    const Rect t = TextBox();
    EXPECT_GE(t.left, 208);
    EXPECT_GE(t.top, 184);
    Seat({1}, 0, CCharaTalk::kModeChoice);
    talk_.PushTalkEvent(20, 0, 0, -1);
    talk_.UpdateTalk();
    screen_.GetSurface()->Clear(0);
    talk_.Draw(&screen_);
    // Still the starting value of the box: choice mode puts no text on the screen.
    EXPECT_EQ(TextBox().right, -1);
}

}  // namespace
