#pragma once
// The schedule of the club ranking matches: the ranking days month by month (April to July) as
// pictures, the day of the current round lit, two buttons that slide the page a month up or down
// and a right click that leaves. Nothing is written back.
#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"

// Parameter words on entry: the current round (the ranking day's date code, 1-8) and the month
// (4-7) whose page is shown first.
enum { NITTEI_PARAM_ROUND = 0, NITTEI_PARAM_MONTH = 1 };

class CSceneNittei : public CBaseScene {
public:
    static constexpr int kMonths = 4;    // month blocks 0 April .. 3 July
    static constexpr int kLastPage = 2;  // page p shows the month blocks from p on
    static constexpr int kBlockPitch = 160;
    static constexpr int kItemPitch = 48;
    // The slide counter runs 0 .. 161 in steps of 5: its last value drawn is one block pitch, so
    // the page that slides in meets the still page without a jump.
    static constexpr int kSlideEnd = kBlockPitch + 1;
    static constexpr int kSlideStep = 5;

    // A month block: its day items, the "nittei" picture of its first item (two pictures per
    // item: normal, lit) and the day number of its first item.
    struct MonthBlock {
        int items;
        int first_picture;
        int first_day;
    };

    CSceneNittei();
    ~CSceneNittei() override;

    // Loads the picture sets, makes the two buttons and opens the month's page.
    void OnInit() override;
    // One frame: the month blocks (sliding or still), the buttons, the right-click way back.
    int OnDraw(CPlaneBase* plane) override;

    // Month block b (0-3); block 0 for any other number.
    static const MonthBlock& Block(int b);
    // The first page shown for a month word: month - 4 within 0-2.
    static int StartPage(int month);
    // The "nittei" picture of day item i of block b: lit (+1) when its day is the round's.
    static int ItemPicture(int b, int i, int round);
    // The y of the heading of block position k (0-3) on a page.
    static int HeadingY(int k) { return 16 + kBlockPitch * k; }
    // The y of the first day item of block position k.
    static int FirstItemY(int k) { return 80 + kBlockPitch * k; }

    // State readers (tools and tests).
    int GetPage() const { return page_; }
    int GetRound() const { return round_; }
    bool IsSliding() const { return sliding_; }
    int GetPressed() const { return pressed_; }
    // The page drawn in this frame and the y offset of its blocks.
    void GetShownPage(int& page, int& offset) const;
    CGUIButton& GetButton(int i) { return buttons_[i & 1]; }

private:
    // The button's look when the input is free, and the slide its click starts.
    void PollButton(int i);

    smart_ptr<CPlaneLoader> bg_, koumoku_, nittei_, common_;
    CGUIButton buttons_[2];
    smart_ptr<CGUINormalButtonListener> listeners_[2];
    bool input_locked_ = false;
    int pressed_ = -1;
    bool sliding_ = false;
    CRootCounter slide_;
    int direction_ = 0;  // 1 toward later months, 0 toward earlier
    int round_ = 0;
    int page_ = 0;
    int other_page_ = 0;
    bool returned_ = false;
};
