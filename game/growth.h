#pragma once
// How coaching changes a raised player: practice-match and quiz growth of the growth record, the
// knowledge thresholds, the pair values of pair coaching, the bonus choice's gauges, and the
// clamping of a record's values when it is loaded. Pure functions over the records.
#include <cstdint>

#include "game/chara_skill.h"

struct _tagCharaStatus;
struct _tagSeatResult;

namespace growth {

constexpr int kThresholds = 12;
// Cumulative experience needed to rise from knowledge K to K + 1 (K = 0-11).
constexpr int kThreshold[kThresholds] = {1, 6, 10, 15, 20, 30, 40, 55, 70, 99, 99, 99};
constexpr int kPassScore = 80;
constexpr int kPracticePerLevel = 5;

// Threshold of knowledge K, K kept to 0-11.
int Threshold(int knowledge);
// Experience still needed from the record's knowledge to the next, at least 0.
int NeededExperience(const _tagGrowth& g);
// Experience a quiz earns: 0 below 80 %, else by (score = 100) + 2 × level (level kept to 0-2).
int QuizGain(int score, int level);

// The lower and upper rooms Li, Ui of abilities 1-4.
struct Rooms {
    int lower[4] = {};
    int upper[4] = {};
};
// The rooms a skill holds after ApplyGrowth.
Rooms RoomsOf(const CCharaSkill& skill);

struct QuizOutcome {
    _tagGrowth before;
    _tagGrowth after;
    bool knowledge_max = false;  // knowledge was already 10: nothing computed
    bool level_up = false;       // knowledge rose one step
    int needed_before = 0;
    int needed_after = 0;
};
// One quiz into the record: experience and knowledge (at most one step), quiz count + 1.
QuizOutcome ApplyQuiz(_tagCharaStatus& s, int score, int level);

struct PracticeOutcome {
    _tagGrowth before;
    _tagGrowth after;
};
// One practice match into the record: the deltas from the five coaching counters within the
// rooms (only when won), practice count + 1 and practice level := count / 5 (at most 4).
PracticeOutcome ApplyPractice(_tagCharaStatus& s, const int32_t counters[5], const Rooms& rooms, bool won);

// The top row of a sorted copy of the results (more points first, ties by entrant number).
_tagSeatResult TopResult(const _tagSeatResult results[4]);

// The pair of a pair-coaching match: kind 0 the hero and result row 2's character; kind 1 (row 2
// is character 32) the characters of rows 1 and 3.
struct Pair {
    int kind = 0;
    int first = 0;
    int second = 0;
};
constexpr int kPairMarker = 32;
Pair PairOf(const _tagSeatResult results[4]);
// Whether the pair won: the top row is the character of seat record 0 or 2.
bool PairWon(const _tagSeatResult results[4], int seat0_chara, int seat2_chara);
// The pair values of the two records after the match (a missing record is skipped): kind 0
// +5 capped at 100 when won and counter 5 is above 0; kind 1 +2 capped at 60 when won.
void ApplyPair(const Pair& pair, bool won, int32_t counter5, _tagCharaStatus* first, _tagCharaStatus* second);
// A pair value raised by `step`, at most `cap` (a value already above it stays).
int32_t RaisePair(int32_t value, int step, int cap);

// The bonus choice's gauges: W is the gauge width, base[i] the base value Ai of ability i + 1.
// The direction pointed at by the mouse: 2i + 1 on row i's low side, 2i + 2 on its high side,
// 0 when no row is pointed.
int PointedDirection(int mx, int my, const int base[4], int gauge_width);
constexpr int kGaugeX = 131, kRowY = 224, kRowStep = 32, kMarkerX = 127;
// The rooms of ability `row` shown while `direction` is pointed: its side + 10, the low side at
// most A, the high side at most 100 - A.
void PreviewRoom(int direction, int row, int base, int& lower, int& upper);

// Keeps a loaded record's growth values inside what the game can show and index: knowledge
// 0-10, experience 0-99, practice level 0-4, counts at least 0, bonus direction 0-8.
void ClampRecord(_tagCharaStatus& s);

}  // namespace growth
