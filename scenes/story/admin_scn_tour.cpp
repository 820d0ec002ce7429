/*
 * Seats the story's matches, runs them in the child and turns their results into standings and
 * event flags. RunTourDay and RunFinalTour are step machines: a step sets step_, opens a talk,
 * table or screen and returns, and the next call picks up what that child left. Each table needs
 * its write step before another match replaces the results in sys_. Ranking tables read the
 * previous round and write today's, and the round word moves on after the last table, because
 * seating and entrant positions still depend on the old one. A day ends with its events, the save
 * question and the return to the day loop.
 */
#include "scenes/story/admin_scn.h"

#include <algorithm>

#include "frame/app_base.h"
#include "game/app.h"
#include "game/scene_ids.h"
#include "game/scene_words.h"
#include "platform/clock.h"
#include "scenes/story/admin_tour.h"
#include "scenes/story/menu.h"
#include "scenes/table/taikyoku.h"

// The event matches, the club ranking days and the final.

namespace {

// The rule preset and table mode of the ranking and final tables, and the table mode of the event
// matches (the table without the opening talk).
constexpr int kClubPreset = 13;
constexpr int kClubTableMode = 3;
constexpr int kEventTableMode = 4;
// The caption of the ranking days (its kind) and the pre-match caption group of the club tables.
constexpr int kRankingDayCaption = 1;
constexpr int kClubCaptionGroup = 1;
// Caption numbers of the tables.
constexpr int kCaptionRanking = 1;
constexpr int kCaptionFinal = 3;
constexpr int kCaptionPairRanking = 4;
constexpr int kCaptionPairDecider = 5;
constexpr int kCaptionPairFinal = 6;
// The last ranking day and the round the final writes.
constexpr int kLastRankingDay = 8;
// Equal to the final's date code, so the final's standings follow the eight ranking rounds, which
// are also numbered by date code.
constexpr int kFinalRound = 9;
// The first ranking day with pair tables.
constexpr int kFirstPairDay = 5;
// Scenarios: the ranking day's talks are kFirstTourScenario + 6 variant + k; the finals' are
// these + 752 variant.
constexpr int kTourScenarioStride = 6;
// With the stride, variant 1 plays 7246 + 752 = 7998 for the single final and 7999 for the pair
// final.
constexpr int kSingleFinalScenario = 7246;
constexpr int kPairFinalScenario = 7247;
constexpr int kFinalScenarioStride = 752;
// The save question: character 27 + 6 variant asks.
constexpr int kSaveAsker = 27;
// Variant 0 is asked by character 27, variant 1 by 27 + 6 = 33.
constexpr int kSaveAskerStride = 6;
constexpr int kSaveQuestion = 1;
// Event phases of the day.
constexpr int kPhaseMorning = 2, kPhaseNoon = 3, kPhaseAfternoon = 4, kPhaseEvening = 5, kPhaseClosing = 6;
// Ranking-day menu items.
enum { kItemSingleRanking = 0, kItemPairRanking = 1, kItemSchedule = 2, kItemStart = 3 };

// One fixed table for a story event. Where character 32 fills both seat 1 and seat 3, variant3
// gives the second one a different status record.
struct SEventMatch {
    int event;
    int chara[3];   // seats 1-3; seat 0 is the hero
    int variant3;   // the status variant of seat 3
    bool pair;
    int preset;
};

// In pair rows the middle character is the hero's partner: event 19 seats hero, 27, 1, 28, so hero
// and 1 face 27 and 28.
constexpr SEventMatch kEventMatches[] = {
    {4, {32, 3, 32}, 1, false, 18},      {40, {32, 1, 32}, 1, false, 19},    {42, {32, 1, 32}, 1, false, 19},
    {195, {32, 23, 32}, 1, false, 20},   {5229, {32, 23, 32}, 1, false, 20}, {19, {27, 1, 28}, 0, true, 17},
    {54, {27, 2, 28}, 0, true, 17},      {90, {27, 3, 28}, 0, true, 17},     {126, {27, 4, 28}, 0, true, 17},
    {175, {34, 23, 33}, 0, true, 17},    {210, {34, 24, 33}, 0, true, 17},   {244, {34, 25, 33}, 0, true, 17},
    {279, {34, 26, 33}, 0, true, 17},
};

// Null for an event without a row; StartEventMatch turns that into a message and no match.
const SEventMatch* FindEventMatch(int event) {
    for (const SEventMatch& m : kEventMatches)
        if (m.event == event) return &m;
    return nullptr;
}

// The event flags an event match's result sets: won when seat 0 ends above seat 2.
constexpr int kFlagClubEntry = 143;  // event 4
constexpr int kFlagCoachMatch = 140;  // events 40 and 42
constexpr int kFlagSecondCoach = 144; // events 195 and 5229
// Losing event match 4: character 30 takes position 5 of the round-0 club list.
constexpr int kClubEntryStand = 30;

// "予定外の麻雀です。" (a match the story has no table for).
const char* const kUnplannedMatch = "\x97\x5C\x92\xE8\x8A\x4F\x82\xCC\x96\x83\x90\x9D\x82\xC5\x82\xB7\x81\x42";

// "セーブできませんでした。" (the save game was not written).
const char* const kSaveFailed = "\x83\x5A\x81\x5B\x83\x75\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42";

// The four seat results of the last match, the best first.
void SortedResults(const CSystemFlag& sys, _tagSeatResult (&sorted)[4]) {
    // Sorted as a copy, because the system results must stay in seat order for
    // ApplyEventMatchResult, which reads them by seat.
    std::copy(sys.results, sys.results + 4, sorted);
    std::sort(sorted, sorted + 4);
}

}  // namespace

// ---- Seatings -------------------------------------------------------------------------------

bool CSceneAdminScn::PlaceHero(std::vector<int>& entries) {
    // A swap, not a rotation: {5, 7, 0, 9} becomes {0, 7, 5, 9}. A list that does not hold exactly
    // four entries is refused unchanged.
    if (entries.size() != 4) return false;
    for (size_t k : {size_t(1), size_t(2), size_t(3)})
        if (entries[k] == kHero) {
            std::swap(entries[0], entries[k]);
            return true;
        }
    return entries[0] == kHero;
}

// The entries are shuffled even when the hero is absent, so a false result still leaves a seating
// that StartClubTable can use for a watched table.
bool CSceneAdminScn::SeatSingleTable(std::vector<int>& entries, uint32_t seed) {
    CSceneAdminTour::Shuffle(entries, seed);
    return PlaceHero(entries);
}

// Partners always land two seats apart. With A = {1, 2} and B = {5, 0}, the hero is B's second
// member and the seats become 0, 2, 5, 1.
bool CSceneAdminScn::SeatPairTable(const int (&a)[2], const int (&b)[2], int (&seats)[4]) {
    const int turns[4][4] = {
        {a[0], b[0], a[1], b[1]},  // hero A.first, or watched
        {a[1], b[0], a[0], b[1]},  // A.second
        {b[0], a[0], b[1], a[1]},  // B.first
        {b[1], a[1], b[0], a[0]},  // B.second
    };
    int turn = -1;
    if (a[0] == kHero) turn = 0;
    else if (a[1] == kHero) turn = 1;
    else if (b[0] == kHero) turn = 2;
    else if (b[1] == kHero) turn = 3;
    // turn is still -1 when no pair has the hero; the clamp then picks the first order, used for a
    // watched table.
    std::copy(turns[std::max(turn, 0)], turns[std::max(turn, 0)] + 4, seats);
    return turn >= 0;
}

void CSceneAdminScn::SeatMatch(const int (&chara)[4], const int (&entrant)[4], const int (&variant)[4], bool pair) {
    sys_->ResetSeats();
    for (int k = 0; k < 4; ++k) {
        _tagSeat& s = sys_->seats[k];
        // The whole seat is replaced here, so number, entrant and pair fields have to be set
        // afterwards.
        s = SeatOf(chara[k], variant[k]);
        s.seat_no = k;
        s.entrant = entrant[k];
        if (pair) {
            s.pair = 1;
            // Seats 0 and 2 are partners, as are 1 and 3: seat 3 gives (3 + 2) % 4 = 1. The order
            // built by SeatPairTable relies on this.
            s.partner = (k + 2) % 4;
        }
    }
}

// The words are filled before the jump. With a negative caption, the kind, index, month and week
// words keep their old values and the caption word is 0.
void CSceneAdminScn::StartMatch(int pair, bool hero, int table_mode, int caption) {
    int32_t* w = child_->GetSceneParam();
    w[MATCH_PARAM_PAIR] = pair;
    w[MATCH_PARAM_HUMAN] = hero ? 1 : 0;
    w[MATCH_PARAM_TABLEMODE] = table_mode;
    w[MATCH_PARAM_CAPTION] = caption >= 0 ? 1 : 0;
    if (caption >= 0) {
        w[MATCH_PARAM_CAPTIONKIND] = kClubCaptionGroup;
        w[MATCH_PARAM_CAPTIONINDEX] = caption;
        w[MATCH_PARAM_MONTH] = GetMonth();
        w[MATCH_PARAM_WEEK] = GetWeekOfMonth();
    }
    ChildJump(SCENE_TAIKYOKU);
}

// The caller picks what a missing character yields; StartClubTable nests two calls to fall back
// from one round to another.
int CSceneAdminScn::ClubPositionOf(int round, int c, int none) const {
    for (int p = 1; p <= 8; ++p)
        if (save_.GetEntrant(round, p) == c) return p;
    return none;
}

int CSceneAdminScn::PairAt(int round, int p) const { return save_.GetWord(CGameFlag::PairStandingWord(round, p)); }

// Two save words per pair: pair 2 is at offsets 4 and 5. The index is not checked here, so it must
// be 0-3, which HasPairStandings establishes beforehand.
void CSceneAdminScn::PairMembers(int pair, int (&members)[2]) const {
    members[0] = save_.GetWord(CGameFlag::kSeatPairWord + 2 * pair);
    members[1] = save_.GetWord(CGameFlag::kSeatPairWord + 2 * pair + 1);
}

// Standings 2, 0, 3, 1 pass; 0, 1, 1, 2 fail at the third position. This keeps PairMembers within
// the pair words and stops a pair from meeting itself.
bool CSceneAdminScn::HasPairStandings(int round) const {
    bool seen[4] = {};
    for (int p = 1; p <= 4; ++p) {
        const int i = PairAt(round, p);
        if (i < 0 || i > 3 || seen[i]) return false;
        seen[i] = true;
    }
    return true;
}

int CSceneAdminScn::PairPositionOf(int round, int pair, int none) const {
    for (int p = 1; p <= 4; ++p)
        if (PairAt(round, p) == pair) return p;
    return none;
}

// The round that supplies the players and the one that supplies their entrant numbers can differ.
// At the third table of a ranking day, a player who has just risen from 7th to 5th still sits down
// as entrant 7.
void CSceneAdminScn::StartClubTable(int round, const int (&positions)[4], int entrant_round, int caption) {
    std::vector<int> entries;
    for (int p : positions) entries.push_back(save_.GetEntrant(round, p));
    CApp* app = GetApp();
    const bool hero = SeatSingleTable(entries, app ? app->NewSeed() : platform::TickMs());
    int chara[4], entrant[4];
    const int variant[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        chara[k] = entries[size_t(k)];
        entrant[k] = ClubPositionOf(entrant_round, chara[k], ClubPositionOf(round, chara[k], 0));
    }
    SeatMatch(chara, entrant, variant, false);
    sys_->rule_preset = kClubPreset;
    StartMatch(0, hero, kClubTableMode, caption);
}

// The best finisher takes position first, the others the three below: first = 5 fills 5-8. Call it
// while sys_ still holds that table's results.
void CSceneAdminScn::WriteClubResult(int round, int first) {
    _tagSeatResult sorted[4];
    SortedResults(*sys_, sorted);
    for (int k = 0; k < 4; ++k) save_.SetWord(CGameFlag::ClubStandingWord(round, first + k), sorted[k].chara);
}

// Both pair indices must be 0-3. Entrant numbers come from the save's current round, still the
// previous one during a ranking day, so the decider also shows where the pairs started.
void CSceneAdminScn::StartPairTable(int round, int pos_a, int pos_b, int caption) {
    const int pa = PairAt(round, pos_a), pb = PairAt(round, pos_b);
    int a[2], b[2];
    PairMembers(pa, a);
    PairMembers(pb, b);
    int chara[4];
    const bool hero = SeatPairTable(a, b, chara);
    const int r = save_.GetRound();
    const int entrant_a = PairPositionOf(r, pa, pos_a), entrant_b = PairPositionOf(r, pb, pos_b);
    int entrant[4];
    const int variant[4] = {0, 0, 0, 0};
    // Both members of a pair carry the pair's position as their entrant number.
    for (int k = 0; k < 4; ++k) entrant[k] = (chara[k] == a[0] || chara[k] == a[1]) ? entrant_a : entrant_b;
    SeatMatch(chara, entrant, variant, true);
    sys_->rule_preset = kClubPreset;
    StartMatch(1, hero, kClubTableMode, caption);
}

// The pair of the best single finisher wins; the partner's place is not considered.
void CSceneAdminScn::WritePairResult(int source, int pos_a, int pos_b, int round, int first) {
    // Both indices are read before anything is written, because the decider uses the same round as
    // source and target. If pair 0 at position 3 beats pair 1 at position 2, position 2 becomes 0
    // and position 3 becomes 1.
    const int pa = PairAt(source, pos_a), pb = PairAt(source, pos_b);
    _tagSeatResult sorted[4];
    SortedResults(*sys_, sorted);
    int a[2];
    PairMembers(pa, a);
    const bool a_won = sorted[0].chara == a[0] || sorted[0].chara == a[1];
    save_.SetBracket(a_won ? pa : pb, round, first);
    save_.SetBracket(a_won ? pb : pa, round, first + 1);
}

void CSceneAdminScn::CopyStandings(int from, int to, int first, int last, bool pairs) {
    for (int p = first; p <= last; ++p) {
        if (pairs) save_.SetBracket(PairAt(from, p), to, p);
        else save_.SetWord(CGameFlag::ClubStandingWord(to, p), save_.GetEntrant(from, p));
    }
}

// Callers pass one more than the round just written: c + 1 after a ranking day, 10 after the
// final.
void CSceneAdminScn::ShowRanking(int pairs, int round_word) {
    int32_t* w = child_->GetSceneParam();
    w[0] = pairs;
    w[1] = round_word;
    ChildJump(SCENE_RANK);
}

void CSceneAdminScn::AskSave() {
    int32_t* w = child_->GetSceneParam();
    w[SAVE_PARAM_MODE] = kSaveQuestion;
    w[SAVE_PARAM_CHARA] = kSaveAsker + kSaveAskerStride * GetVariant();
    w[SAVE_PARAM_BACK_ALLOWED] = 0;
    ChildJump(SCENE_SAVE);
}

void CSceneAdminScn::ShowSaveSlots() {
    child_->GetSceneParam()[DATA_PARAM_MODE] = DATA_MODE_SAVE;
    ChildJump(SCENE_DATA);
}

void CSceneAdminScn::SaveAfterDay(int state, int step) {
    // A slot outside the range means the list was left without a choice; nothing is written and
    // the day goes on. A failed write shows a message, and the day goes on then too.
    const int slot = child_->GetSceneParam()[DATA_PARAM_SLOT];
    if (slot < 0 || slot >= CGameFlag::kSlots) return;
    if (SaveToSlot(slot, state, step) == 0) return;
    ShowMessageBox("Error", kSaveFailed);
    Report(kSaveFailed);
}

// The lookup goes by the phase word, so it is set first. It stays at the closing phase until the
// next PlayPhaseEvent sets its own.
void CSceneAdminScn::SkipClosingEvent() {
    save_.SetWord(CGameFlag::kPhaseWord, kPhaseClosing);
    const int e = events_.FindEvent();
    if (e >= 0) events_.MarkEventDone(e);
}

// ---- Event matches --------------------------------------------------------------------------

bool CSceneAdminScn::StartEventMatch(int event) {
    const SEventMatch* m = FindEventMatch(event);
    if (!m || !sys_) {
        ShowMessageBox("Error", kUnplannedMatch);
        Report(kUnplannedMatch);
        return false;
    }
    const int chara[4] = {kHero, m->chara[0], m->chara[1], m->chara[2]};
    // Event matches have no standings behind them, so no seat gets an entrant position.
    const int entrant[4] = {-1, -1, -1, -1};
    const int variant[4] = {0, 0, 0, m->variant3};
    SeatMatch(chara, entrant, variant, m->pair);
    sys_->rule_preset = m->preset;
    StartMatch(m->pair ? 1 : 0, true, kEventTableMode, -1);
    return true;
}

void CSceneAdminScn::ApplyEventMatchResult(int event) {
    if (!sys_) return;
    // Seat 0 is the hero and seat 2 the rival in the events handled below. Equal points count as a
    // loss.
    const bool won = sys_->results[0].points > sys_->results[2].points;
    int flag = 0;
    switch (event) {
    case 4:
        flag = kFlagClubEntry;
        // A win leaves position 5 of round 0 as it was; a loss puts character 30 there.
        if (!won) save_.SetWord(CGameFlag::ClubStandingWord(0, 5), kClubEntryStand);
        break;
    // Both events share one flag and the result is written either way, so after a lost 40 a won 42
    // turns the flag from 0 to 1.
    case 40: case 42: flag = kFlagCoachMatch; break;
    case 195: case 5229: flag = kFlagSecondCoach; break;
    default: return;
    }
    if (int32_t* f = events_.GetFlagWord(flag)) *f = won ? 1 : 0;
}

// ---- The ranking day ------------------------------------------------------------------------

void CSceneAdminScn::RunTourDay() {
    int32_t* w = child_->GetSceneParam();
    const int c = GetDateCode();
    // Only a ranking day has a round to write.
    if (c < 1 || c > kLastRankingDay) {
        Report("no ranking round today");
        w[PARAM_STATE] = STORY_DAYLOOP;
        return;
    }
    if (TakeEntry()) {
        // Refreshes the weekday that GetWeekday returns on the next line.
        GetWeekOfMonth();
        ShowCaption(kRankingDayCaption, GetWeekday());
        return;
    }
    const int v = GetVariant();
    const int talk = kFirstTourScenario + kTourScenarioStride * v;
    // Until step 31 this is the round before today's; the tables take their players or entrant
    // numbers from it.
    const int r = save_.GetRound();
    for (;;) {
        switch (step_) {
        case 0:
            step_ = 1;
            if (PlayPhaseEvent(kPhaseMorning)) return;
            break;
        case 1:
            step_ = 2;
            if (PlayPhaseEvent(kPhaseNoon)) return;
            break;
        case 2:
            ShowMenu(MENUPAGE_RANKING, 0);
            step_ = 3;
            return;
        // The ranking and schedule screens set step 2 again, so the menu returns after each of
        // them until the start item is chosen.
        case 3:
            switch (w[MENU_PARAM_CHOICE]) {
            case kItemSingleRanking:
            case kItemPairRanking:
                step_ = 2;
                ShowRanking(w[MENU_PARAM_CHOICE] == kItemPairRanking ? 1 : 0, c);
                return;
            case kItemSchedule:
                step_ = 2;
                w[0] = c;
                w[1] = GetMonth();
                ChildJump(SCENE_NITTEI);
                return;
            case kItemStart: step_ = 30; break;
            default: step_ = 2; break;
            }
            break;
        case 30:
            step_ = 4;
            PlayScenario(talk, 0, 0);
            return;
        // The lower table: positions 5-8 of the previous round play for positions 5-8 of today's.
        case 4:
            step_ = 5;
            StartClubTable(r, {8, 7, 6, 5}, r, kCaptionRanking);
            return;
        case 5:
            step_ = 6;
            WriteClubResult(c, 5);
            PlayScenario(talk + 1, 0, 0);
            return;
        case 6:
            step_ = 7;
            StartClubTable(r, {4, 3, 2, 1}, r, kCaptionRanking);
            return;
        case 7:
            step_ = 8;
            WriteClubResult(c, 1);
            PlayScenario(talk + 2, 0, 0);
            return;
        // This table uses today's round: the lower half of the upper table meets the upper half of
        // the lower one for positions 3-6. A player who began 8th can win both tables and finish
        // 3rd, but no higher.
        case 8:
            step_ = 9;
            StartClubTable(c, {6, 5, 4, 3}, r, kCaptionRanking);
            return;
        case 9:
            WriteClubResult(c, 3);
            if (c >= kFirstPairDay) {
                // Standings that do not hold each pair once cannot be seated; the pair tables are
                // then skipped with a report and the day continues.
                if (HasPairStandings(r)) {
                    step_ = 20;
                    PlayScenario(talk + 3, 0, 0);
                    return;
                }
                Report("pair standings of round " + std::to_string(r) + " unusable");
            }
            step_ = 31;
            break;
        case 20:
            step_ = 21;
            StartPairTable(r, 4, 3, kCaptionPairRanking);
            return;
        case 21:
            step_ = 22;
            WritePairResult(r, 4, 3, c, 3);
            PlayScenario(talk + 4, 0, 0);
            return;
        case 22:
            step_ = 23;
            StartPairTable(r, 2, 1, kCaptionPairRanking);
            return;
        case 23:
            step_ = 24;
            WritePairResult(r, 2, 1, c, 1);
            PlayScenario(talk + 5, 0, 0);
            return;
        // The loser of the upper pair table meets the winner of the lower one for positions 2 and
        // 3, so a pair that began 4th can reach 2nd at best.
        case 24:
            step_ = 25;
            StartPairTable(c, 3, 2, kCaptionPairDecider);
            return;
        case 25:
            WritePairResult(c, 3, 2, c, 2);
            step_ = 31;
            break;
        // The round moves on after every table has been written; doing it earlier would make the
        // tables above read today's unfinished standings as their source.
        case 31:
            save_.SetWord(CGameFlag::kRoundWord, c);
            step_ = 32;
            ShowRanking(0, c + 1);
            return;
        case 32:
            step_ = 10;
            if (c >= kFirstPairDay) {
                ShowRanking(1, c + 1);
                return;
            }
            break;
        case 10:
            step_ = 11;
            if (PlayPhaseEvent(kPhaseAfternoon)) return;
            break;
        case 11:
            // On the last ranking day the closing event is marked done unplayed. This comes before
            // the evening event, whose PlayPhaseEvent sets the phase word again.
            if (c == kLastRankingDay) SkipClosingEvent();
            step_ = 12;
            if (PlayPhaseEvent(kPhaseEvening)) return;
            break;
        case 12:
            step_ = 13;
            AskSave();
            return;
        case 13:
            if (w[SAVE_PARAM_CHOICE] == 0) {
                step_ = 14;
                ShowSaveSlots();
                return;
            }
            step_ = 19;
            break;
        case 14:
            // Step 19 has no case of its own, so a loaded save resumes in the default branch and
            // goes on to the day loop without replaying the day.
            SaveAfterDay(STORY_TOURNAMENT, 19);
            step_ = 19;
            break;
        default:
            w[PARAM_STATE] = STORY_DAYLOOP;
            return;
        }
    }
}

// ---- The final ------------------------------------------------------------------------------

void CSceneAdminScn::RunFinalTour() {
    int32_t* w = child_->GetSceneParam();
    if (TakeEntry()) {
        GetWeekOfMonth();
        ShowCaption(kRankingDayCaption, GetWeekday());
        return;
    }
    const int v = GetVariant();
    const int r = save_.GetRound();
    for (;;) {
        switch (step_) {
        case 0: step_ = 1; break;
        case 1:
            step_ = 2;
            if (PlayPhaseEvent(kPhaseMorning)) return;
            break;
        case 2:
            step_ = 3;
            if (PlayPhaseEvent(kPhaseNoon)) return;
            break;
        case 3:
            // Positions 5-8 do not play in the final and keep their places; 1-4 are either decided
            // at the table or copied below.
            CopyStandings(r, kFinalRound, 5, 8, false);
            if (events_.HasFreeEntrant(1, 4)) {
                step_ = 4;
                PlayScenario(kSingleFinalScenario + kFinalScenarioStride * v, 0, 0);
                return;
            }
            CopyStandings(r, kFinalRound, 1, 4, false);
            step_ = 6;
            break;
        case 4:
            step_ = 5;
            StartClubTable(r, {4, 3, 2, 1}, r, kCaptionFinal);
            return;
        case 5:
            WriteClubResult(kFinalRound, 1);
            step_ = 6;
            break;
        case 6:
            CopyStandings(r, kFinalRound, 3, 4, true);
            // If either test fails, pair positions 1 and 2 are carried over like 3 and 4 and no
            // pair table is played.
            if (events_.HasFreeBracket(1, 2) && HasPairStandings(r)) {
                step_ = 7;
                PlayScenario(kPairFinalScenario + kFinalScenarioStride * v, 0, 0);
                return;
            }
            CopyStandings(r, kFinalRound, 1, 2, true);
            step_ = 9;
            break;
        case 7:
            step_ = 8;
            StartPairTable(r, 2, 1, kCaptionPairFinal);
            return;
        case 8:
            WritePairResult(r, 2, 1, kFinalRound, 1);
            step_ = 9;
            break;
        case 9:
            step_ = 14;
            // Set after both finals, because StartPairTable and the copies above still read the
            // last ranking round through it.
            save_.SetWord(CGameFlag::kRoundWord, kFinalRound);
            ShowRanking(0, kFinalRound + 1);
            return;
        case 14:
            step_ = 15;
            ShowRanking(1, kFinalRound + 1);
            return;
        case 15:
            step_ = 10;
            SkipClosingEvent();
            break;
        case 10:
            step_ = 11;
            // At most one event plays: the afternoon phase is tried when the evening has none, and
            // step_ has already moved past this case.
            if (PlayPhaseEvent(kPhaseEvening) || PlayPhaseEvent(kPhaseAfternoon)) return;
            break;
        case 11:
            step_ = 12;
            AskSave();
            return;
        case 12:
            if (w[SAVE_PARAM_CHOICE] == 0) {
                step_ = 20;
                ShowSaveSlots();
                return;
            }
            step_ = 13;
            break;
        case 20:
            // Step 13 falls to the default branch, so a loaded save continues with the day loop
            // and not with the final.
            SaveAfterDay(STORY_FINAL, 13);
            step_ = 13;
            break;
        default:
            w[PARAM_STATE] = STORY_DAYLOOP;
            return;
        }
    }
}
