#include "scenes/story/date_card.h"

#include "graphics/plane_base.h"

namespace {

// The fifth week of a month has its own picture; weeks 1-4 are pictures 0-3.
constexpr int kFifthWeekPicture = 50;

}  // namespace

CDateCard::CDateCard() {
    Set(kListFile);
    slide_.Reset();
}

void CDateCard::SetDate(int month, int week, int weekday) {
    if (month != month_ || week != week_ || weekday != weekday_) slide_.Reset();
    month_ = month;
    week_ = week;
    weekday_ = weekday;
}

std::vector<CDateCard::Blit> CDateCard::Layout(int month, int week, int weekday, int v) {
    const int week_picture = week == 4 ? kFifthWeekPicture : week;
    return {
        {32, 8, v},
        {month, 16, v + 8},
        {month + 33, 40, v + 24},
        {31, 72, v + 24},
        {week_picture, 88, v + 8},
        {36, 112, v + 24},
        {weekday + 42, 40, v + 48},
        {41, 72, v + 48},
        {42, 104, v + 48},
    };
}

void CDateCard::Draw(CPlaneBase* plane, int, int) {
    slide_.Inc();
    if (!plane) return;
    for (const Blit& b : Layout(month_, week_, weekday_, slide_.Get())) {
        // A week outside the calendar (-1) names no picture and draws nothing.
        CDIB32* p = b.picture >= 0 ? GetPlane(b.picture) : nullptr;
        if (p && p->IsLoaded()) plane->BltNatural(p, b.x, b.y);
    }
}
