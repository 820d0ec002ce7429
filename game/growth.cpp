/*
 * Works out how quizzes, practice matches and pair matches change a raised player's record, and
 * supports the choice of a bonus direction. ApplyQuiz and ApplyPractice write into the record and
 * return its growth before and after; ApplyPractice takes its limits in the form RoomsOf builds.
 * For pair matches, PairOf and PairWon read the results and ApplyPair turns such answers into
 * raised values. Nothing is kept between calls, and sums that might leave the 32-bit range are
 * made in 64 bits.
 */
#include "game/growth.h"

#include <algorithm>
#include <array>

#include "game/chara_status.h"
#include "game/system_flag.h"

namespace growth {

namespace {

int32_t Clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The most experience a quiz can reach: one point short of the last threshold used, plus the
// largest gain.
constexpr int kMaxExperience = 99 - 1 + 5;

}  // namespace

int Threshold(int knowledge) { return kThreshold[std::clamp(knowledge, 0, kThresholds - 1)]; }

int NeededExperience(const _tagGrowth& g) {
    // Thresholds are cumulative: knowledge 2 with experience 7 needs 10 - 7 = 3 more.
    return int(std::max<int64_t>(0, int64_t(Threshold(g.nKnowledge)) - g.nExperience));
}

int QuizGain(int score, int level) {
    static constexpr int kGain[6] = {1, 2, 2, 3, 3, 5};
    if (score < kPassScore) return 0;
    // The level picks a pair of entries and a full score the second of the pair. Level 1 with
    // score 100 reads entry 3 and earns 3; level 2 with 100 earns 5.
    return kGain[(score == 100 ? 1 : 0) + 2 * std::clamp(level, 0, 2)];
}

Rooms RoomsOf(const CCharaSkill& skill) {
    Rooms r;
    for (int k = 1; k <= 4; ++k) {
        r.lower[k - 1] = chara_skill::LowerRoom(skill, k);
        r.upper[k - 1] = chara_skill::UpperRoom(skill, k);
    }
    return r;
}

QuizOutcome ApplyQuiz(_tagCharaStatus& s, int score, int level) {
    QuizOutcome o;
    o.before = o.after = s.growth;
    const int k = o.before.nKnowledge;
    // At the highest knowledge, experience and both needed values are left alone, but the quiz is
    // still counted below.
    o.knowledge_max = k >= chara_skill::kMaxKnowledge;
    if (!o.knowledge_max) {
        o.needed_before = NeededExperience(o.before);
        if (score >= kPassScore) {
            o.after.nExperience = Clamp32(int64_t(o.after.nExperience) + QuizGain(score, level));
            // A single test, not a loop, keeps the rise to one step. From 0 experience at
            // knowledge 0, a gain of 5 passes threshold 1, gives knowledge 1 and leaves 6 - 5 = 1
            // needed.
            if (o.after.nExperience >= Threshold(k)) {
                o.after.nKnowledge = k + 1;
                o.level_up = true;
            }
        }
        s.growth.nExperience = o.after.nExperience;
        s.growth.nKnowledge = o.after.nKnowledge;
        o.needed_after = NeededExperience(s.growth);
    }
    s.nQuizCount = Clamp32(int64_t(s.nQuizCount) + 1);
    return o;
}

PracticeOutcome ApplyPractice(_tagCharaStatus& s, const int32_t counters[5], const Rooms& rooms, bool won) {
    PracticeOutcome o;
    o.before = o.after = s.growth;
    int64_t d[4];
    for (int i = 0; i < 4; ++i) d[i] = o.before.anDelta[i];
    const int64_t c0 = counters[0], c1 = counters[1], c2 = counters[2], c3 = counters[3];
    // Ability 1 moves against its counter. Only the bound on the side it moves toward is applied,
    // so a counter of 0 changes nothing.
    d[0] -= c0;
    if (c0 < 0 && d[0] > rooms.upper[0]) d[0] = rooms.upper[0];
    if (c0 > 0 && d[0] < -rooms.lower[0]) d[0] = -rooms.lower[0];
    // A counter of 3 adds 6, while 2 takes 1 away. With an upper room of 20, a delta of 18 and
    // counter 3 give 24, cut to 20.
    if (c1 >= 3) d[1] = std::min<int64_t>(d[1] + c1 + 3, rooms.upper[1]);
    else d[1] = std::max<int64_t>(d[1] + c1 - 3, -rooms.lower[1]);
    // Here the turn is at 5: counter 5 adds 3, counter 4 takes 2 away.
    if (c2 >= 5) d[2] = std::min<int64_t>(d[2] + c2 - 2, rooms.upper[2]);
    else d[2] = std::max<int64_t>(d[2] + c2 - 6, -rooms.lower[2]);
    // This counter works in reverse: 3 takes 2 away, 2 adds 3.
    if (c3 >= 3) d[3] = std::max<int64_t>(d[3] + 1 - c3, -rooms.lower[3]);
    else d[3] = std::min<int64_t>(d[3] + 5 - c3, rooms.upper[3]);
    for (int i = 0; i < 4; ++i) o.after.anDelta[i] = Clamp32(d[i]);

    s.nPracticeCount = Clamp32(int64_t(s.nPracticeCount) + 1);
    // Uses the count just raised: the fifth match gives 5 / 5 = level 1.
    s.growth.nPractice = std::clamp(s.nPracticeCount / kPracticePerLevel, 0, chara_skill::kMaxPractice);
    // A match that was not won puts the old deltas back before they are stored; the count and the
    // level above still advance.
    if (!won) std::copy(std::begin(o.before.anDelta), std::end(o.before.anDelta), o.after.anDelta);
    std::copy(std::begin(o.after.anDelta), std::end(o.after.anDelta), s.growth.anDelta);
    o.after.nPractice = s.growth.nPractice;
    return o;
}

_tagSeatResult TopResult(const _tagSeatResult results[4]) {
    std::array<_tagSeatResult, 4> sorted;
    // Sorting a copy leaves the caller's rows in place, which PairOf reads by position.
    std::copy(results, results + 4, sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    return sorted[0];
}

Pair PairOf(const _tagSeatResult results[4]) {
    Pair p;
    if (results[2].chara == kPairMarker) {
        p.kind = 1;
        p.first = results[1].chara;
        p.second = results[3].chara;
    } else {
        p.kind = 0;
        p.first = 0;
        p.second = results[2].chara;
    }
    return p;
}

bool PairWon(const _tagSeatResult results[4], int seat0_chara, int seat2_chara) {
    const int top = TopResult(results).chara;
    return top == seat0_chara || top == seat2_chara;
}

int32_t RaisePair(int32_t value, int step, int cap) {
    // A value above the cap must not be lowered: with step 2 and cap 60, 59 becomes 60 but 80
    // stays 80.
    if (value >= cap) return value;
    return int32_t(std::min<int64_t>(int64_t(value) + step, cap));
}

void ApplyPair(const Pair& pair, bool won, int32_t counter5, _tagCharaStatus* first, _tagCharaStatus* second) {
    // Counter 5 matters only for kind 0; a kind 1 pair needs just the win.
    if (!won || (pair.kind == 0 && counter5 <= 0)) return;
    const int step = pair.kind == 0 ? 5 : 2, cap = pair.kind == 0 ? 100 : 60;
    // Each record stores the value under the other partner's number.
    if (first) first->SetPairValue(pair.second, RaisePair(first->GetPairValue(pair.second), step, cap));
    if (second) second->SetPairValue(pair.first, RaisePair(second->GetPairValue(pair.first), step, cap));
}

int PointedDirection(int mx, int my, const int base[4], int gauge_width) {
    if (mx <= kGaugeX || mx >= kGaugeX + gauge_width) return 0;
    for (int i = 0; i < 4; ++i) {
        const int y = kRowY + kRowStep * i;
        // Both edges are excluded, so a pointer exactly on a line between rows selects nothing.
        if (my <= y || my >= y + kRowStep) continue;
        // With base 50 and width 200 the border is 127 + 100 = 227: in row 0, x 226 gives
        // direction 1 and x 227 gives 2.
        return mx < kMarkerX + base[i] * gauge_width / 100 ? 2 * i + 1 : 2 * i + 2;
    }
    return 0;
}

void PreviewRoom(int direction, int row, int base, int& lower, int& upper) {
    // Directions 5 and 6 belong to row 2. The test below 1 is needed because (0 - 1) / 2 rounds to
    // 0 and would match row 0.
    if (direction < 1 || (direction - 1) / 2 != row) return;
    if (direction % 2 == 1) lower = std::min(lower + 10, base);
    else upper = std::min(upper + 10, 100 - base);
}

void ClampRecord(_tagCharaStatus& s) {
    _tagGrowth& g = s.growth;
    g.nKnowledge = std::clamp<int32_t>(g.nKnowledge, 0, chara_skill::kMaxKnowledge);
    g.nExperience = std::clamp<int32_t>(g.nExperience, 0, kMaxExperience);
    g.nPractice = std::clamp<int32_t>(g.nPractice, 0, chara_skill::kMaxPractice);
    s.nPracticeCount = std::max<int32_t>(s.nPracticeCount, 0);
    s.nQuizCount = std::max<int32_t>(s.nQuizCount, 0);
    // An unknown direction becomes 0, not the nearest bound, because the numbers name choices and
    // not amounts.
    if (s.nBonusDirection < 0 || s.nBonusDirection > 8) s.nBonusDirection = 0;
}

}  // namespace growth
