/*
 * Chooses the story event of the day and records what it leaves behind. FindEvent walks the
 * integer table, keeps the rows whose cells match the save game's words and whose rule holds, and
 * picks one. MarkEventDone later sets the event's flag and, for a few events, the tournament
 * pairs; the rules read flags and standings back, so one event opens or closes others. The rule
 * tables are built on first use and stay constant. Progress lives in the CGameFlag handed to
 * SetGameFlag; without it words read as 0 and writes are dropped.
 */
#include "game/event_flag.h"

#include <algorithm>
#include <map>

#include "frame/clock.h"
#include "frame/file.h"
#include "frame/rand.h"
#include "frame/scan.h"
#include "game/chara_status.h"
#include "game/game_flag.h"

namespace {

// ---- Availability rules ---------------------------------------------------------------------
//
// A rule is a list of alternatives (any one admits the event), each a list of terms that must
// all hold. A family of rules shares one pattern whose numbers may name a parameter of the
// member (P(i)); each member gives its events (first-last) and parameters.

enum class Term : uint8_t { kDone, kNotDone, kHeroIn, kPairIn, kLead, kSoleLead };

// Only a may hold a parameter reference P(i), because Arg is applied to a alone. The upper bound b
// of a hero or pair range is taken as written, so it has to be a plain number.
struct STerm {
    Term kind;
    int a;
    int b;
};

// References are the negative numbers: P(0) is -1, P(3) is -4. Plain term values must therefore be
// 0 or more, or Arg would take them for a reference.
constexpr int P(int i) { return -1 - i; }

struct SMember {
    int first;
    int last;
    int p[4];
};

// The outer list of the pattern is joined by "or", the inner lists by "and". The highest P(i) used
// must have a value in each member, as a parameter left out is silently 0.
struct SFamily {
    std::vector<std::vector<STerm>> pattern;
    std::vector<SMember> members;
};

STerm Done(int n) { return {Term::kDone, n, 0}; }
STerm NotDone(int n) { return {Term::kNotDone, n, 0}; }
STerm Hero(int a, int b) { return {Term::kHeroIn, a, b}; }
STerm Pair(int a, int b) { return {Term::kPairIn, a, b}; }
STerm Lead(int k) { return {Term::kLead, k, 0}; }
STerm SoleLead(int k) { return {Term::kSoleLead, k, 0}; }

// Members of a family whose events are single numbers: {event, parameters...}.
std::vector<SMember> Each(std::initializer_list<std::vector<int>> rows) {
    std::vector<SMember> out;
    for (const std::vector<int>& r : rows) {
        // The row {16, 0, 1} becomes events 16-16 with p = {0, 1, 0, 0}. A row needs at least the
        // event number, and values past the fourth parameter are dropped.
        SMember m{r[0], r[0], {0, 0, 0, 0}};
        for (size_t i = 1; i < r.size() && i <= 4; ++i) m.p[i - 1] = r[i];
        out.push_back(m);
    }
    return out;
}

// Members with event ranges: {first, last, parameters...}.
std::vector<SMember> Ranges(std::initializer_list<std::vector<int>> rows) {
    std::vector<SMember> out;
    for (const std::vector<int>& r : rows) {
        // Both ends are inclusive: {30, 31, 16, 12, 13} covers events 30 and 31 with p = {16, 12,
        // 13, 0}. Rows of fewer than two numbers would read past their end.
        SMember m{r[0], r[1], {0, 0, 0, 0}};
        for (size_t i = 2; i < r.size() && i <= 5; ++i) m.p[i - 2] = r[i];
        out.push_back(m);
    }
    return out;
}

// Members sharing one list of events with parameters given in the same order.
std::vector<SMember> Zip(std::initializer_list<int> events, std::initializer_list<std::vector<int>> params) {
    std::vector<SMember> out;
    auto p = params.begin();
    for (int e : events) {
        SMember m{e, e, {0, 0, 0, 0}};
        for (size_t i = 0; i < p->size() && i < 4; ++i) m.p[i] = (*p)[i];
        out.push_back(m);
        // The last parameter list is kept for any events left over, so p stays on a valid element.
        // The lists must not be empty, since the first one is read unconditionally.
        if (p + 1 != params.end()) ++p;
    }
    return out;
}

// Built once and then constant, which matters because Rules keeps pointers into these vectors. To
// read a row, put its parameters into the pattern above it: {65, 72, 30, 31, 32} lets events 65-72
// run when flag 30 is set together with flag 31 or flag 32.
const std::vector<SFamily>& Families() {
    static const std::vector<SFamily> families = {
        // done n
        {{{Done(P(0))}},
         Ranges({{2, 2, 141},     {5, 5, 143},     {18, 18, 3},     {21, 21, 6},     {23, 23, 8},     {25, 25, 10},
                 {26, 26, 11},    {40, 40, 17},    {41, 41, 140},   {53, 53, 21},    {56, 56, 24},    {58, 58, 26},
                 {59, 59, 27},    {61, 61, 29},    {75, 75, 35},    {82, 82, 36},    {86, 86, 39},    {89, 89, 42},
                 {93, 93, 46},    {96, 96, 49},    {98, 98, 51},    {99, 99, 52},    {100, 100, 53},  {112, 112, 59},
                 {122, 122, 62},  {124, 124, 64},  {128, 128, 68},  {129, 129, 69},  {131, 131, 71},  {132, 132, 72},
                 {134, 134, 74},  {148, 148, 84},  {168, 170, 86},  {172, 173, 87},  {176, 177, 88},  {179, 180, 89},
                 {182, 183, 90},  {185, 185, 91},  {204, 205, 99},  {207, 208, 100}, {211, 212, 101}, {214, 215, 102},
                 {217, 218, 103}, {220, 221, 104}, {226, 227, 109}, {238, 239, 113}, {241, 242, 114}, {245, 246, 115},
                 {248, 249, 116}, {251, 252, 117}, {254, 255, 118}, {260, 261, 123}, {273, 274, 127}, {276, 277, 128},
                 {280, 280, 133}, {281, 281, 129}, {283, 284, 130}, {286, 287, 131}, {289, 290, 132}, {295, 296, 137},
                 {5229, 5229, 144}, {6003, 6003, 128}, {6006, 6007, 145}})},
        // not done n
        {{{NotDone(P(0))}}, Each({{3, 141}, {6, 143}, {42, 140}, {164, 145}, {5230, 144}})},
        // lead k
        {{{Lead(P(0))}}, Each({{19, 0}, {54, 1}, {90, 2}, {126, 3}, {175, 4}, {210, 5}, {244, 6}, {279, 7}})},
        // sole lead k
        {{{SoleLead(P(0))}}, Each({{15, 0}, {50, 1}, {120, 3}, {167, 4}, {203, 5}, {237, 6}, {272, 7}})},
        // sole lead k, done n
        {{{SoleLead(P(0)), Done(P(1))}},
         Each({{16, 0, 1},    {17, 0, 2},    {20, 0, 4},    {22, 0, 7},    {24, 0, 9},    {51, 1, 19},   {52, 1, 20},
               {55, 1, 22},   {57, 1, 25},   {60, 1, 28},   {83, 2, 36},   {84, 2, 37},   {85, 2, 38},   {87, 2, 40},
               {88, 2, 41},   {91, 2, 44},   {92, 2, 45},   {94, 2, 47},   {95, 2, 48},   {97, 2, 50},   {121, 3, 61},
               {123, 3, 63},  {125, 3, 65},  {130, 3, 70},  {133, 3, 73},  {135, 3, 75},  {171, 4, 86},  {174, 4, 87},
               {178, 4, 88},  {181, 4, 89},  {184, 4, 90},  {206, 5, 99},  {209, 5, 100}, {213, 5, 101}, {216, 5, 102},
               {219, 5, 103}, {240, 6, 113}, {243, 6, 114}, {247, 6, 115}, {250, 6, 116}, {253, 6, 117}, {275, 7, 127},
               {278, 7, 128}, {282, 7, 129}, {285, 7, 130}, {288, 7, 131}})},
        {{{Done(36), NotDone(145)}}, Each({{12}})},
        {{{NotDone(36), NotDone(145)}}, Each({{6005}})},
        {{{SoleLead(3), Done(66), Done(67)}}, Each({{127}})},
        // done t, hero in 1-4, pair in 1-2 (and the three rows like it)
        {{{Done(P(0)), Hero(1, 4), Pair(1, 2)}},
         Zip({27, 62, 101, 136, 186, 222, 256, 291}, {{5}, {23}, {44}, {66}, {92}, {105}, {119}, {133}})},
        {{{Done(P(0)), Hero(1, 4), Pair(3, 4)}},
         Zip({28, 63, 102, 137, 187, 223, 257, 292}, {{5}, {23}, {44}, {66}, {92}, {105}, {119}, {133}})},
        {{{Done(P(0)), Hero(5, 8), Pair(1, 2)}},
         Zip({29, 64, 103, 138, 188, 224, 258, 293}, {{5}, {23}, {44}, {66}, {92}, {105}, {119}, {133}})},
        {{{Done(P(0)), Hero(5, 8), Pair(3, 4)}},
         Zip({47, 80, 117, 154, 200, 235, 269, 6001}, {{6}, {23}, {44}, {66}, {92}, {105}, {119}, {133}})},
        {{{Done(P(0)), Hero(3, 8), Pair(2, 4)}},
         Zip({48, 81, 118, 155, 201, 236, 270, 6002}, {{6}, {23}, {44}, {66}, {92}, {105}, {119}, {133}})},
        // done m, (done p or done q)
        {{{Done(P(0)), Done(P(1))}, {Done(P(0)), Done(P(2))}},
         Ranges({{30, 31, 16, 12, 13},
                 {35, 35, 16, 12, 13},
                 {37, 37, 16, 12, 13},
                 {65, 72, 30, 31, 32},
                 {104, 105, 54, 55, 56},
                 {107, 107, 54, 55, 56},
                 {109, 109, 54, 55, 56},
                 {139, 141, 76, 77, 78},
                 {143, 143, 76, 77, 78},
                 {145, 145, 76, 77, 78},
                 {189, 189, 91, 93, 95},
                 {225, 225, 104, 106, 108},
                 {259, 259, 118, 120, 122},
                 {294, 294, 132, 134, 136}})},
        // done p or done q
        {{{Done(P(0))}, {Done(P(1))}}, Ranges({{190, 191, 93, 95}})},
        // (done p or done q), hero in 1-2, pair in 1
        {{{Done(P(0)), Hero(1, 2), Pair(1, 1)}, {Done(P(1)), Hero(1, 2), Pair(1, 1)}},
         Zip({38, 73, 110, 146, 262, 297}, {{12, 13}, {31, 32}, {55, 56}, {77, 78}, {120, 122}, {134, 136}})},
        // done p, hero in 1-2, pair in 1
        {{{Done(P(0)), Hero(1, 2), Pair(1, 1)}}, Zip({192, 228}, {{93}, {106}})},
        // pair in 1, done m
        {{{Pair(1, 1), Done(P(0))}},
         Zip({39, 74, 111, 147, 193, 229, 263, 298}, {{16}, {30}, {54}, {76}, {91}, {109}, {123}, {137}})},
        // done p, done q
        {{{Done(P(0)), Done(P(1))}},
         Zip({43, 76, 113, 150, 195, 196, 231, 265, 301},
             {{15, 17}, {34, 35}, {58, 59}, {83, 84}, {96, 97}, {96, 97}, {110, 111}, {124, 125}, {138, 139}})},
        // not done p, done q
        {{{NotDone(P(0)), Done(P(1))}},
         Zip({44, 77, 114, 151, 194, 197, 230, 232, 264, 266, 299, 300},
             {{15, 17}, {34, 35}, {58, 59}, {83, 84}, {96, 97}, {96, 97}, {110, 111}, {110, 111}, {124, 125}, {124, 125},
              {138, 139}, {138, 139}})},
        // (hero in 1-2, done a) or (pair in 2-4, hero in 1-2, not done b, not done c, done t)
        {{{Hero(1, 2), Done(P(0))}, {Pair(2, 4), Hero(1, 2), NotDone(P(1)), NotDone(P(2)), Done(P(3))}},
         Zip({45, 78, 115, 152, 198, 233, 267, 6000},
             {{14, 15, 17, 5},
              {33, 34, 35, 23},
              {56, 58, 59, 44},
              {79, 83, 84, 67},
              {94, 96, 97, 92},
              {107, 110, 111, 105},
              {121, 124, 125, 119},
              {135, 138, 139, 133}})},
        // pair in 1, not done p, done t
        {{{Pair(1, 1), NotDone(P(0)), Done(P(1))}},
         Zip({46, 79, 116, 153, 199, 234, 268, 302},
             {{16, 5}, {30, 23}, {54, 44}, {76, 67}, {91, 92}, {104, 105}, {118, 119}, {132, 133}})},
    };
    return families;
}

// Borrows the pattern and the member's parameters from the static table in Families; it owns
// neither.
struct SRule {
    const SFamily* family;
    const int* p;
};

// Spreads the event ranges into one entry per event number, so a lookup needs no range search.
// emplace keeps the first entry, so if a number were listed twice, the earlier family would win.
const std::map<int, SRule>& Rules() {
    static const std::map<int, SRule> rules = [] {
        std::map<int, SRule> m;
        for (const SFamily& f : Families())
            for (const SMember& mem : f.members)
                for (int e = mem.first; e <= mem.last; ++e) m.emplace(e, SRule{&f, mem.p});
        return m;
    }();
    return rules;
}

// Undoes P: -1 picks p[0], -2 picks p[1], and values from 0 up pass through unchanged.
int Arg(int v, const int* p) { return v < 0 ? p[-1 - v] : v; }

// ---- Completion rules -----------------------------------------------------------------------

struct SDone {
    int first;
    int last;
    int flag;  // of the first event; the range maps member by member
};

// Searched from the top by GetDoneFlag. In {15, 25, 1} event 17 sets flag 1 + (17 - 15) = 3, the
// flag the rule of event 18 waits for. Different events may share a flag: 5 and 6006 both set 36.
constexpr SDone kDoneRules[] = {
    {5, 5, 36},       {15, 25, 1},      {26, 26, 16},     {27, 27, 12},     {28, 28, 14},     {29, 29, 13},
    {38, 38, 15},     {39, 39, 17},     {50, 62, 19},     {63, 63, 33},     {64, 64, 32},     {73, 74, 34},
    {83, 103, 37},    {110, 111, 58},   {120, 136, 61},   {137, 137, 79},   {138, 138, 78},   {146, 147, 83},
    {167, 167, 86},   {171, 171, 87},   {174, 174, 88},   {175, 175, 92},   {178, 178, 89},   {181, 181, 90},
    {184, 184, 91},   {186, 188, 93},   {192, 193, 96},   {203, 203, 99},   {206, 206, 100},  {209, 209, 101},
    {210, 210, 105},  {213, 213, 102},  {216, 216, 103},  {219, 219, 104},  {222, 225, 106},  {228, 229, 110},
    {237, 237, 113},  {240, 240, 114},  {243, 243, 115},  {244, 244, 119},  {247, 247, 116},  {250, 250, 117},
    {253, 253, 118},  {256, 259, 120},  {262, 263, 124},  {272, 272, 127},  {275, 275, 128},  {278, 278, 129},
    {279, 279, 133},  {282, 282, 130},  {285, 285, 131},  {288, 288, 132},  {291, 294, 134},  {297, 298, 138},
    {6000, 6000, 139}, {6006, 6006, 36},
};

// The partner-choice events and the pair tournament each sets up.
constexpr int kSetupEvents[8] = {19, 54, 90, 126, 175, 210, 244, 279};

// Pairs of the pair tournament by kind; -1 stands for X.
constexpr int kX = -1;
// Each row holds four pairs side by side, pair i in columns 2i and 2i + 1. The first pair always
// contains 0, the hero. Only kinds 0, 1 and 3 have an X for SetupMatch to fill in.
constexpr int kPairs[8][8] = {
    {0, 1, 27, kX, 29, 2, 30, 4},   {0, 2, 27, 1, 29, kX, 30, 4},   {0, 3, 27, 1, 29, 2, 30, 4},
    {0, 4, 27, 1, 29, 2, 30, kX},   {0, 23, 33, 25, 34, 24, 35, 26}, {0, 24, 33, 25, 34, 26, 35, 23},
    {0, 25, 33, 26, 34, 24, 35, 23}, {0, 26, 33, 25, 34, 24, 35, 23},
};

std::string TermText(const STerm& t, const int* p) {
    const int a = Arg(t.a, p);
    const int b = t.b;
    switch (t.kind) {
        case Term::kDone: return "done " + std::to_string(a);
        case Term::kNotDone: return "not done " + std::to_string(a);
        case Term::kHeroIn: return "hero in " + std::to_string(a) + "-" + std::to_string(b);
        // A range of one position prints as a single number, "pair in 1", where the hero term
        // above always prints both ends.
        case Term::kPairIn: return "pair in " + std::to_string(a) + (a == b ? "" : "-" + std::to_string(b));
        case Term::kLead: return "lead " + std::to_string(a);
        case Term::kSoleLead: return "sole lead " + std::to_string(a);
    }
    return {};
}

}  // namespace

CEventFlag::CEventFlag() {
    CFile file;
    std::string text;
    // On a failed read the text stays empty and the table is just the tail, so FindEvent finds
    // nothing. Copying into a string also gives ParseTable the terminating zero it needs, as it
    // gets no length.
    if (file.Read(kFileName) == CFile::kReadOk && file.GetMemory())
        text.assign(static_cast<const char*>(file.GetMemory()), file.GetSize());
    rows_ = ParseTable(text.c_str());
}

// The unnamed bool has no effect; it only marks the text as table contents.
CEventFlag::CEventFlag(const std::string& text, bool) : rows_(ParseTable(text.c_str())) {}

std::vector<int32_t> CEventFlag::ParseTable(const char* text) {
    std::vector<int32_t> ints;
    ints.reserve(kReservedInts);
    const char* cursor = text;
    int v = 0;
    while (ScanIntField(&cursor, v, false) == 0) ints.push_back(v);
    // The tail ends the table even when the last row is incomplete. With 20 integers read there
    // are 38 in all, so 4 rows: row 2 has two real cells filled up with -10, and row 3 is all -10,
    // whose negative event number stops FindEvent.
    ints.insert(ints.end(), kTailInts, kTailValue);
    return ints;
}

int CEventFlag::GetCell(int row, int col) const {
    // A cell outside the table reads like the tail, so callers see an end marker instead of
    // reading beyond the vector.
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= kColumns) return kTailValue;
    return rows_[size_t(row) * kColumns + size_t(col)];
}

int CEventFlag::Word(int i) const { return flags_ ? flags_->GetWord(i) : 0; }

// Ends at the first row with a negative event number, even if more rows follow. Rows are collected
// rather than events, so an event with two matching rows counts twice in the pick. Kind, after and
// value are taken from the chosen row; when nothing matches, they keep their earlier values.
int CEventFlag::FindEvent() {
    std::vector<int> rows;
    const int n = GetRowCount();
    for (int r = 0; r < n && GetCell(r, kColEvent) >= 0; ++r) {
        if (GetCell(r, kColVariant) == Word(CGameFlag::kVariantWord) && GetCell(r, kColPhase) == Word(CGameFlag::kPhaseWord) &&
            GetCell(r, kColMonth) == Word(CGameFlag::kMonthWord) && GetCell(r, kColDay) == Word(CGameFlag::kDayWord) &&
            IsEventAvailable(GetCell(r, kColEvent)))
            rows.push_back(r);
    }
    if (rows.empty()) return -1;
    size_t pick = 0;
    if (rows.size() > 1) {
        const uint32_t count = uint32_t(rows.size());
        if (picker_) {
            // The remainder keeps any picker's answer inside the list: 7 with 3 candidates gives
            // index 1. The count is at least 2 here, so there is no division by zero.
            pick = picker_(count) % count;
        } else {
            CRand rand;
            rand.SetSeed(ClockNow());
            pick = rand.Get(count);
        }
    }
    const int r = rows[pick];
    kind_ = GetCell(r, kColKind);
    after_ = GetCell(r, kColAfter);
    value_ = GetCell(r, kColValue);
    return GetCell(r, kColEvent);
}

int CEventFlag::SelectTodayEvent() {
    const int e = FindEvent();
    if (e < 0) {
        // The event number and row values of an earlier selection stay in place; the cleared word
        // is what tells that today has no event.
        SetEventPending(0);
        return 0;
    }
    event_no_ = e;
    SetEventPending(1);
    return 1;
}

bool CEventFlag::SelectEventRow(int n) {
    if (n < 0 || n >= GetRowCount()) return false;
    kind_ = GetCell(n, kColKind);
    after_ = GetCell(n, kColAfter);
    value_ = GetCell(n, kColValue);
    event_no_ = n;
    return true;
}

void CEventFlag::SetEventPending(int v) {
    if (flags_) flags_->SetWord(CGameFlag::kEventChosenWord, v);
}

int32_t* CEventFlag::GetFlagWord(int n) {
    if (!flags_ || !flags_->GetWords()) return nullptr;
    // Added in 64 bits so that a huge n cannot overflow before the range check. The check covers
    // the whole save game, not just flags 1-145, so callers must keep n within the flags. The
    // pointer leads straight into the save words, and a write through it changes the save game.
    const int64_t w = int64_t(CGameFlag::kEventFlagWord) + n;
    if (w < 0 || w >= flags_->GetCount()) return nullptr;
    return flags_->GetWords() + w;
}

// Any nonzero word counts as done. Without a save game each flag reads as not done, so kDone terms
// fail and kNotDone terms hold.
bool CEventFlag::IsFlagDone(int n) const {
    const int64_t w = int64_t(CGameFlag::kEventFlagWord) + n;
    return w >= 0 && w < CGameFlag::kWords && Word(int(w)) != 0;
}

// An event with no rule is available. Otherwise the alternatives are tried in order and the first
// whose terms all hold decides. Event 45 passes with the hero in 1-2 and flag 14 set, or with the
// pair in 2-4, the hero in 1-2, flags 15 and 17 clear and flag 5 set.
bool CEventFlag::IsEventAvailable(int event) const {
    const auto it = Rules().find(event);
    if (it == Rules().end()) return true;
    const SRule& rule = it->second;
    for (const std::vector<STerm>& alt : rule.family->pattern) {
        bool all = true;
        for (const STerm& t : alt) {
            const int a = Arg(t.a, rule.p);
            bool ok = false;
            switch (t.kind) {
                case Term::kDone: ok = IsFlagDone(a); break;
                case Term::kNotDone: ok = !IsFlagDone(a); break;
                case Term::kHeroIn: ok = HasFreeEntrant(a, t.b); break;
                case Term::kPairIn: ok = HasFreeBracket(a, t.b); break;
                case Term::kLead: ok = IsCharaAhead(a, false); break;
                case Term::kSoleLead: ok = IsCharaAhead(a, true); break;
            }
            if (!ok) {
                all = false;
                break;
            }
        }
        if (all) return true;
    }
    return false;
}

std::string CEventFlag::DescribeRule(int event) {
    const auto it = Rules().find(event);
    if (it == Rules().end()) return "always";
    const SRule& rule = it->second;
    std::string out;
    const bool several = rule.family->pattern.size() > 1;
    for (const std::vector<STerm>& alt : rule.family->pattern) {
        if (!out.empty()) out += " or ";
        std::string part;
        for (const STerm& t : alt) part += (part.empty() ? "" : ", ") + TermText(t, rule.p);
        // Brackets appear only where "or" and "," would mix: event 190 gives "done 93 or done 95",
        // event 65 "(done 30, done 31) or (done 30, done 32)".
        out += several && alt.size() > 1 ? "(" + part + ")" : part;
    }
    return out;
}

// Returns 0 for an event without a rule, which is free for that use because the flags in the table
// start at 1.
int CEventFlag::GetDoneFlag(int event) {
    for (const SDone& d : kDoneRules)
        if (event >= d.first && event <= d.last) return d.flag + (event - d.first);
    return 0;
}

int CEventFlag::GetSetupKind(int event) {
    for (int k = 0; k < 8; ++k)
        if (kSetupEvents[k] == event) return k;
    return -1;
}

// An event can have both effects: 19 sets flag 5 and then registers the pairs of kind 0. Repeating
// the call sets the same flag again, but also writes the pairs and standings anew.
void CEventFlag::MarkEventDone(int event) {
    if (!flags_) return;
    const int flag = GetDoneFlag(event);
    if (flag > 0) {
        if (int32_t* w = GetFlagWord(flag)) *w = 1;
    }
    const int kind = GetSetupKind(event);
    if (kind >= 0) SetupMatch(kind);
}

// Practice and quiz count alike. A character without a status record counts as 0 lessons.
int CEventFlag::LessonCount(int chara) const {
    const _tagCharaStatus* s = flags_ ? flags_->GetCharaStatus(chara) : nullptr;
    return s ? s->nPracticeCount + s->nQuizCount : 0;
}

// Compares the four characters of the running story: variant 0 maps k 0-3 to 1-4, variant 1 maps k
// 4-7 to 23-26. With lesson counts 3, 5, 5, 1 and k = 1 the best is 5, held by two, so the plain
// test is true and the sole test false. With no lessons at all everyone ties at 0, and every k of
// that story leads but none alone.
bool CEventFlag::IsCharaAhead(int k, bool sole) const {
    const int variant = Word(CGameFlag::kVariantWord);
    int first = 0;
    int candidate = 0;
    if (variant == 0) {
        first = 1;
        candidate = k + 1;
    } else if (variant == 1) {
        first = 23;
        candidate = k + 19;
    } else {
        return false;
    }
    // Rejects a k of the other story, which would index outside counts: k = 5 in variant 0 gives
    // candidate 6, beyond 4.
    if (candidate < first || candidate > first + 3) return false;
    int counts[4];
    for (int i = 0; i < 4; ++i) counts[i] = LessonCount(first + i);
    const int best = *std::max_element(counts, counts + 4);
    const int leaders = int(std::count(counts, counts + 4, best));
    const bool leads = counts[candidate - first] == best;
    return sole ? leads && leaders == 1 : leads;
}

bool CEventFlag::HasFreeEntrant(int a, int b) const {
    if (!flags_) return false;
    const int round = flags_->GetRound();
    // The range is cut to 1-8 because GetEntrant answers 0 for other positions, which would pass
    // for the hero.
    for (int p = std::max(a, 1); p <= b && p <= 8; ++p)
        if (flags_->GetEntrant(round, p) == 0) return true;
    return false;
}

bool CEventFlag::HasFreeBracket(int a, int b) const {
    if (!flags_) return false;
    const int round = flags_->GetRound();
    // PairStandingWord does not check the position, and position 5 would be position 1 of the next
    // round, so the range is cut to 1-4 here.
    for (int p = std::max(a, 1); p <= b && p <= 4; ++p)
        if (Word(CGameFlag::PairStandingWord(round, p)) == 0) return true;
    return false;
}

void CEventFlag::SetupMatch(int kind) {
    if (!flags_) return;
    if (kind >= 0 && kind < 8) {
        int x = kind;
        // Settles who X is before the pairs are written. In variant 0, kind 0 gives 0-1, 27-3,
        // 29-2 and 30-4 once flag 36 is set, and 27-31 as the second pair before that.
        if (Word(CGameFlag::kVariantWord) == 0) x = IsFlagDone(36) ? 3 : 31;
        for (int i = 0; i < 4; ++i) {
            const int a = kPairs[kind][2 * i] == kX ? x : kPairs[kind][2 * i];
            const int b = kPairs[kind][2 * i + 1] == kX ? x : kPairs[kind][2 * i + 1];
            flags_->SetSeatPair(i, a, b);
        }
    }
    // Rounds 1-3 would write their pair standings over the pairs just registered.
    const int round = flags_->GetRound();
    // Standings of rounds 1-3 take words 1498-1509 and the pairs words 1500-1507; round 0 ends at
    // 1497 and round 4 starts at 1510.
    if (round >= 1 && round <= 3) return;
    // Pair 0, the hero's, starts in position 4 and the other three in 1-3. After this
    // HasFreeBracket(2, 4) holds and HasFreeBracket(1, 1) does not.
    flags_->SetBracket(0, round, 4);
    flags_->SetBracket(1, round, 1);
    flags_->SetBracket(2, round, 2);
    flags_->SetBracket(3, round, 3);
}
