// The story's date card: its nine pictures by month, week and weekday, and the slide that runs
// again only when the date changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/dib32.h"
#include "scenes/story/date_card.h"
#include "tests/scenes/story/app_harness.h"

namespace {

using Blit = CDateCard::Blit;

class DateCard : public AppTree {
protected:
    // 51 pictures of 4 x 4, picture n filled with colour 0x010203 * (n + 1) but for its
    // top-left pixel, the key a picture takes when it is loaded.
    void PutCardPictures() {
        std::vector<std::string> names;
        std::filesystem::create_directories(root_ + "pic");
        for (int n = 0; n < 51; ++n) {
            const std::string name = "pic/c" + std::to_string(n) + ".bmp";
            std::vector<uint32_t> px(16, Colour(n));
            px[0] = 0x00FF00;
            ASSERT_EQ(platform::SaveBmp24((root_ + name).c_str(), px.data(), 4, 4), 0);
            names.push_back(name);
        }
        PutList(CDateCard::kListFile, names);
    }
    static uint32_t Colour(int n) { return 0x010203u * uint32_t(n + 1); }
};

TEST_F(DateCard, ThirdOfJuneIsTheGoldenBlitList) {
    // 3 June: week 2 of the month (index 1), weekday 1.
    const std::vector<Blit> expected = {{32, 8, 8},  {6, 16, 16}, {39, 40, 32}, {31, 72, 32}, {1, 88, 16},
                                        {36, 112, 32}, {43, 40, 56}, {41, 72, 56}, {42, 104, 56}};
    EXPECT_EQ(CDateCard::Layout(6, 1, 1, 8), expected);
    // The fifth week has a picture of its own; the others are pictures 0-3.
    EXPECT_EQ(CDateCard::Layout(4, 4, 2, 8)[4], (Blit{50, 88, 16}));
    EXPECT_EQ(CDateCard::Layout(4, 3, 2, 8)[4], (Blit{3, 88, 16}));
}

TEST_F(DateCard, SlidesDownInThirteenFramesAndDrawsEachPictureInItsPlace) {
    PutCardPictures();
    CDateCard card;
    card.SetDate(6, 1, 1);
    CDIB32 screen;
    ASSERT_EQ(screen.CreateSurface(640, 480), 0);
    for (int frame = 1; frame <= 12; ++frame) card.Draw(&screen, 8, 8);
    EXPECT_EQ(card.GetSlide().Get(), 0);
    screen.Clear();
    card.Draw(&screen, 100, 100);  // x and y are not used
    EXPECT_EQ(card.GetSlide().Get(), 8);
    CDIB32Base* s = screen.GetDIB32Base();
    for (const Blit& b : CDateCard::Layout(6, 1, 1, 8)) {
        EXPECT_EQ(s->GetPixel(b.x + 1, b.y + 1) & 0xFFFFFF, Colour(b.picture)) << b.picture;
    }
    card.Draw(&screen, 8, 8);
    EXPECT_EQ(card.GetSlide().Get(), 8);
}

TEST_F(DateCard, OnlyAChangedDateSlidesAgain) {
    CDateCard card;
    card.SetDate(6, 1, 1);
    for (int i = 0; i < 20; ++i) card.Draw(nullptr, 8, 8);
    card.SetDate(6, 1, 1);
    card.Draw(nullptr, 8, 8);
    EXPECT_EQ(card.GetSlide().Get(), 8);
    for (auto [month, week, weekday] : {std::tuple{7, 1, 1}, {7, 2, 1}, {7, 2, 2}}) {
        card.SetDate(month, week, weekday);
        card.Draw(nullptr, 8, 8);
        EXPECT_EQ(card.GetSlide().Get(), -88) << month << " " << week << " " << weekday;
    }
}

TEST_F(DateCard, AWeekOutsideTheCalendarDrawsTheRestOfTheCard) {
    PutCardPictures();
    CDateCard card;
    card.SetDate(7, -1, 3);
    CDIB32 screen;
    ASSERT_EQ(screen.CreateSurface(640, 480), 0);
    for (int i = 0; i < 13; ++i) card.Draw(&screen, 8, 8);
    CDIB32Base* s = screen.GetDIB32Base();
    EXPECT_EQ(s->GetPixel(9, 9) & 0xFFFFFF, Colour(32));
    EXPECT_EQ(s->GetPixel(89, 17) & 0xFFFFFF, 0u);
}

}  // namespace
