#pragma once
// The story's calendar card: month, week of the month and weekday of the story date, drawn in the
// top-left corner over a talk and sliding down into place whenever the date changes.
#include <vector>

#include "frame/counter.h"
#include "graphics/plane_loader.h"

class CDateCard : public CPlaneLoader {
public:
    // One picture of the card at its place.
    struct Blit {
        int picture;
        int x;
        int y;
        bool operator==(const Blit&) const = default;
    };
    static constexpr const char* kListFile = "kelo/interface/cfg/cgkaiwa.txt";
    static constexpr int kSlideStart = -96;
    static constexpr int kSlideEnd = 8;
    static constexpr int kSlideStep = 8;

    // Reads the picture list; the card starts above the screen.
    CDateCard();

    // Month 4-7, week of the month - 1 (0-4), weekday 1-7. A changed value starts the slide again.
    void SetDate(int month, int week, int weekday);
    // Steps the slide and draws the card; x and y are not used (the card has its own place).
    void Draw(CPlaneBase* plane, int x, int y);

    // The pictures of a card at height v, in drawing order.
    static std::vector<Blit> Layout(int month, int week, int weekday, int v);

    int GetMonth() const { return month_; }
    int GetWeek() const { return week_; }
    int GetWeekday() const { return weekday_; }
    const CRootCounter& GetSlide() const { return slide_; }

private:
    int month_ = 0;
    int week_ = 0;
    int weekday_ = 0;
    CRootCounter slide_{kSlideStart, kSlideEnd, kSlideStep};
};
