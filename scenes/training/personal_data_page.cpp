// The statistics pages of the personal data screen: the yaku count pages, the rate pages and
// the number painters.
#include <algorithm>

#include "game/app.h"
#include "graphics/plane_loader.h"
#include "scenes/training/personal_data.h"

namespace {

// A row pairs a label picture with an offset that CalcYakuPage adds to either the win or the
// deal-in counter base, so one table serves both items.
struct YakuRow {
    int label;
    int yaku;
};

// Row order here is screen order: DrawYakuPage puts the first seven rows in the left column and
// the rest in the right. The longest group has 13 rows, which fill seven places on the left and
// six on the right.
const std::vector<YakuRow> kYakuRows[CScenePersonalData::kYakuGroups] = {
    {{177, 1}, {172, 3}, {174, 10}, {173, 4}, {176, 11}, {175, 49}, {180, 13}, {181, 14}, {179, 12}, {221, 2},
     {229, 47}, {178, 15}},
    {{186, 24}, {185, 18}, {190, 25}, {187, 20}, {191, 22}, {195, 26}, {184, 19}, {183, 16}, {196, 17}, {182, 23},
     {188, 0}},
    {{192, 29}, {193, 28}, {194, 27}, {198, 31}, {210, 43}},
    {{208, 41}, {209, 42}, {201, 35}, {202, 37}, {205, 32}, {199, 33}, {200, 44}, {207, 36}, {203, 39}, {206, 40},
     {211, 34}, {204, 38}, {212, 46}},
};
// These two counters share one row. Only 47 appears in the tables, and CalcYakuPage adds 48 to it.
constexpr int kDora = 47, kUraDora = 48;

// The counters from first onward, one per label, form the whole that the page's percentages divide
// up.
struct RateRow {
    int second, third;
    std::vector<int> labels;
    int first;  // first counter of the group, one per label
};

// The third values of each second value run from 0 without gaps and must agree in number with
// kRatePages in the header. Several groups are followed by one more counter that CalcPage reads
// for the extra value, for example 44 after 40 to 43.
const RateRow kRateRows[] = {
    {0, 0, {222, 223, 225, 224}, 40}, {0, 1, {24, 25, 26, 27}, 48}, {0, 2, {33, 34, 35, 36}, 56},
    {0, 3, {37, 39, 38, 40}, 64},     {0, 4, {41, 42, 40}, 72},      {0, 5, {43, 45, 44}, 80},
    {1, 0, {46, 47, 48, 49}, 88},     {1, 1, {50, 51, 52}, 96},      {1, 2, {53, 54, 55, 56}, 104},
    {2, 0, {46, 47, 48, 49}, 112},    {2, 1, {57, 58, 59}, 120},     {2, 2, {60, 61, 62}, 128},
    {2, 3, {63, 64, 65}, 136},        {3, 0, {46, 47, 48, 49}, 144}, {3, 1, {57, 58, 59}, 152},
    {3, 2, {41, 66, 42}, 160},        {3, 3, {67, 68}, 168},         {3, 4, {46, 47, 48, 49}, 176},
    {4, 0, {69, 70, 71, 72}, 184},    {4, 1, {50, 51, 52}, 192},     {4, 2, {67, 68, 55, 38}, 200},
};

// "kojin" pictures.
constexpr int kDigit = 23, kPoint = 226, kMinus = 228;
constexpr int kGamesLabel = 6, kGamesUnit = 227, kExtraLabel = 7, kBarFrame = 230, kPlaceUnit = 73, kPercent = 74;
constexpr int kTimes = 171;
// Legend, segment and position tables share the row index, so row f of a page keeps its colour
// mark, bar part and text place together.
constexpr int kLegend[4] = {0, 15, 22, 1};
constexpr int kSegment[4] = {2, 4, 5, 3};
constexpr int kRowXY[4][2] = {{8, 360}, {416, 360}, {8, 416}, {416, 416}};
// Segment offsets count from kBarX and run from 0 to kBarEnd. Percentages scale by the slightly
// smaller kBarWidth, and BarSegments stretches the last segment over the difference.
constexpr int kBarX = 40, kBarY = 312, kBarEnd = 560, kBarWidth = 552;
// "kazu" pictures.
constexpr int kKazuDigit = 37, kKazuCount = 47;

// Whole percent of a in b, truncated: 1 of 3 gives 33. The product is formed in 64 bits, and a
// zero divisor gives 0 because a character may have no games yet.
void SetInt(StatPage& page, int64_t a, int64_t b) {
    page.extra_kind = 1;
    page.extra_int = b == 0 ? 0 : int(a * 100 / b);
}

// Keeps the fraction itself so that Hundredths() can divide in integers: 7 over 3 gives 233,
// painted as 2.33. With a zero divisor the numerator is cleared too.
void SetFixed(StatPage& page, int64_t a, int64_t b) {
    page.extra_kind = 2;
    page.extra_num = b == 0 ? 0 : a;
    page.extra_den = b;
    page.extra_double = b == 0 ? 0.0 : double(a) / double(b);
}

}  // namespace

// The page is emptied before the arguments are checked, so a failed call leaves no rows of the
// previous page behind.
bool CScenePersonalData::CalcYakuPage(const CPlayData& data, int item, int second, StatPage& page) {
    page = StatPage();
    if ((item != 1 && item != 2) || second < 0 || second >= kYakuGroups) return false;
    const int base = item == 1 ? CPlayData::PD_WIN_YAKU : CPlayData::PD_DEALIN_YAKU;
    for (const YakuRow& r : kYakuRows[second]) {
        int value = data[base + r.yaku];
        if (r.yaku == kDora) value += data[base + kUraDora];
        page.labels.push_back(r.label);
        page.values.push_back(value);
    }
    return true;
}

// Fills the percentages from the table row, then adds the extra value for those pages that have
// one.
bool CScenePersonalData::CalcPage(const CPlayData& data, int second, int third, StatPage& page) {
    page = StatPage();
    const RateRow* row = nullptr;
    for (const RateRow& r : kRateRows)
        if (r.second == second && r.third == third) row = &r;
    if (!row) return false;
    const int n = int(row->labels.size());
    for (int k = 0; k < n; ++k) {
        page.labels.push_back(row->labels[size_t(k)]);
        page.values.push_back(CPlayData::GetPercent(&data.anData[row->first], n, k));
    }
    auto c = [&](int i) { return int64_t(data[i]); };
    const int64_t games = c(kGamesCounter), kyoku = c(kKyokuCounter);
    // The key cannot collide, since the table lookup above has already limited third to 0 through
    // 5. Pages without a case keep extra_kind 0, and DrawRatePage then leaves out the extra label
    // and number.
    switch (second * 10 + third) {
    case 0: SetInt(page, c(44), games); break;
    // Weighted mean of the four counters with weights 1 to 4: counts 3, 1, 0, 0 give 5 over 4,
    // shown as 1.25.
    case 1: SetFixed(page, c(48) + 2 * c(49) + 3 * c(50) + 4 * c(51), c(48) + c(49) + c(50) + c(51)); break;
    case 2: SetInt(page, c(60), games); break;
    case 10: SetFixed(page, c(92), kyoku); break;
    case 11: SetFixed(page, c(99), c(96) + c(97) + c(98)); break;
    case 20: SetFixed(page, c(116), games); break;
    case 21: SetInt(page, c(123), c(116)); break;
    case 30: SetFixed(page, c(148), kyoku); break;
    case 31: SetInt(page, c(155), c(148)); break;
    case 34: SetFixed(page, c(180), games); break;
    case 40: SetFixed(page, c(188), kyoku); break;  // call rate
    case 41: SetFixed(page, c(195), c(188)); break;  // call turn
    default: break;
    }
    return true;
}

// Digits come out lowest first and are reversed at the end. The loop body runs once even for 0,
// which therefore yields one digit picture.
std::vector<int> CScenePersonalData::NumberGlyphs(int64_t value) {
    std::vector<int> out;
    // Negating in unsigned arithmetic keeps the most negative 64-bit value defined.
    uint64_t v = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    do {
        out.push_back(kDigit + int(v % 10));
        v /= 10;
    } while (v != 0);
    if (value < 0) out.push_back(kMinus);
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<int> CScenePersonalData::Fixed2Glyphs(int64_t hundredths) {
    std::vector<int> out;
    uint64_t v = hundredths < 0 ? uint64_t(0) - uint64_t(hundredths) : uint64_t(hundredths);
    int digits = 0;
    // Runs for at least three digits so that small values get their leading zeros: 5 becomes 0.05,
    // as pictures 23, 226, 23, 28.
    while (v != 0 || digits < 3) {
        if (digits == 2) out.push_back(kPoint);
        out.push_back(kDigit + int(v % 10));
        v /= 10;
        ++digits;
    }
    if (hundredths < 0) out.push_back(kMinus);
    std::reverse(out.begin(), out.end());
    return out;
}

// Turns up to four percentages into adjoining segments. For 50, 0, 30, 20 the results are 0 to
// 278, the empty mark, 278 to 443 and 443 to 560.
std::vector<std::pair<int, int>> CScenePersonalData::BarSegments(const std::vector<int>& percents) {
    const int n = std::min(int(percents.size()), 4);
    int last = -1;
    for (int f = 0; f < n; ++f)
        if (percents[size_t(f)] > 0) last = f;
    std::vector<std::pair<int, int>> out(size_t(n), {-1, -1});
    // The last non-zero row ends the bar, so a sum short of 100 by truncation still fills it.
    int left = 0;
    bool first = true;
    for (int f = 0; f < n; ++f) {
        const int p = percents[size_t(f)];
        if (p <= 0) continue;
        int right = left + p * kBarWidth / 100 + (first ? 2 : 0);
        if (f == last) right = kBarEnd;
        // Keeps segments ordered and inside the bar even when the percentages add up to more than
        // 100.
        right = std::clamp(right, left, kBarEnd);
        out[size_t(f)] = {left, right};
        left = right;
        first = false;
    }
    return out;
}

// Must run after depth_, choice_ or data_ change, because the painters read only the stored page_.
// At any other depth page_ stays as it was.
void CScenePersonalData::RecalcPage() {
    if (depth_ == 1)
        CalcYakuPage(data_, choice_[0], choice_[1], page_);
    else if (depth_ == 2)
        CalcPage(data_, choice_[1], choice_[2], page_);
}

// A choice of -1 means that nothing is picked on that level, so no page is drawn even while
// page_shown_ is set.
int CScenePersonalData::GetPageKind() const {
    if (!page_shown_) return kNoPage;
    if (depth_ == 1 && choice_[1] >= 0) return kYakuPage;
    if (depth_ == 2 && choice_[2] >= 0) return kRatePage;
    return kNoPage;
}

void CScenePersonalData::DrawPage(CPlaneBase* plane) {
    switch (GetPageKind()) {
    case kYakuPage: DrawYakuPage(plane); break;
    case kRatePage: DrawRatePage(plane); break;
    default: break;
    }
}

// Here x is the left edge of the last glyph, and painting walks leftward in 16 pixel steps, so
// numbers stay right-aligned: 123 at 248 puts the 1 at 216. A missing picture still takes its
// step.
void CScenePersonalData::DrawGlyphs(CPlaneBase* plane, const std::vector<int>& glyphs, int x, int y) {
    int px = x;
    for (size_t i = glyphs.size(); i-- > 0; px -= 16)
        if (CDIB32* p = kojin_->GetPlane(glyphs[i])) plane->BltNatural(p, px, y);
}

// Right-aligned like DrawGlyphs but with 24 pixel steps. Negative values are painted as 0.
void CScenePersonalData::DrawKazuNumber(CPlaneBase* plane, int value, int x, int y) {
    uint32_t v = uint32_t(std::max(value, 0));
    int px = x;
    do {
        if (CDIB32* p = kazu_->GetPlane(kKazuDigit + int(v % 10))) plane->BltNatural(p, px, y);
        v /= 10;
        px -= 24;
    } while (v != 0);
}

void CScenePersonalData::DrawYakuPage(CPlaneBase* plane) {
    for (size_t i = 0; i < page_.labels.size() && i < page_.values.size(); ++i) {
        const int x = i < 7 ? 16 : 336;
        // The right column starts one row lower than the left, so full columns both end at y 424.
        const int y = i < 7 ? 184 + 40 * int(i) : 224 + 40 * (int(i) - 7);
        if (CDIB32* p = kojin_->GetPlane(page_.labels[i])) plane->BltNatural(p, x, y);
        if (CDIB32* p = kojin_->GetPlane(kTimes)) plane->BltNatural(p, x + 208, y);
        DrawKazuNumber(plane, ShownYakuCount(page_.values[i]), x + 236, y + 4);
        if (CDIB32* p = kazu_->GetPlane(kKazuCount)) plane->BltNatural(p, x + 260, y + 4);
    }
}

void CScenePersonalData::DrawRatePage(CPlaneBase* plane) {
    if (CDIB32* p = kojin_->GetPlane(kGamesLabel)) plane->BltNatural(p, 8, 272);
    DrawGlyphs(plane, NumberGlyphs(data_[kGamesCounter]), 248, 277);
    if (CDIB32* p = kojin_->GetPlane(kGamesUnit)) plane->BltNatural(p, 264, 277);
    if (page_.extra_kind != 0)
        if (CDIB32* p = kojin_->GetPlane(kExtraLabel)) plane->BltNatural(p, 352, 272);
    if (page_.extra_kind == 1) DrawGlyphs(plane, NumberGlyphs(page_.extra_int), 608, 277);
    // Uses the integer hundredths instead of extra_double, whose rounding could change the last
    // digit.
    if (page_.extra_kind == 2) DrawGlyphs(plane, Fixed2Glyphs(page_.Hundredths()), 608, 277);
    if (CDIB32* p = kojin_->GetPlane(kBarFrame)) plane->BltNatural(p, kBarX, kBarY);
    const int n = std::min(int(page_.labels.size()), 4);
    for (int f = 0; f < n; ++f) {
        const int x = kRowXY[f][0], y = kRowXY[f][1];
        if (CDIB32* p = kojin_->GetPlane(kLegend[f])) plane->BltNatural(p, x, y);
        if (CDIB32* p = kojin_->GetPlane(page_.labels[size_t(f)])) plane->BltNatural(p, x + 40, y + 5);
        // On this page the labels are pictures 24 to 27, the digits 1 to 4, so each needs the unit
        // picture behind it.
        if (choice_[1] == 0 && choice_[2] == 1)
            if (CDIB32* p = kojin_->GetPlane(kPlaceUnit)) plane->BltNatural(p, x + 60, y + 5);
        DrawGlyphs(plane, NumberGlyphs(page_.values[size_t(f)]), x + 175, y + 5);
        if (CDIB32* p = kojin_->GetPlane(kPercent)) plane->BltNatural(p, x + 191, y + 5);
    }
    const std::vector<std::pair<int, int>> segments = BarSegments(page_.values);
    for (int f = 0; f < n && f < int(segments.size()); ++f) {
        const auto [left, right] = segments[size_t(f)];
        if (left < 0 || right <= left) continue;
        if (CDIB32* p = kojin_->GetPlane(kSegment[f])) {
            // The source strip is cut at the same offset at which it is painted, so each segment
            // picture lines up with the bar frame.
            const Rect src{left, 0, right, 32};
            plane->BltNatural(p, kBarX + left, kBarY, &src);
        }
    }
}
