// The back log: the manager's list rules, and the player showing logged pages and coming back.
#include <string>

#include <gtest/gtest.h>

#include "test_scenario_util.h"

namespace {

// `n` pages "p<k><HR>" and a context at the start of each.
struct Pages {
    // The offset is taken before the page is added, so it points at the page's 'p'. Pages 0 to 9
    // are 6 characters long, which puts the first starts at 0, 6 and 12.
    explicit Pages(int n) {
        for (int k = 0; k < n; ++k) {
            starts.push_back(text.size());
            text += "p" + std::to_string(k) + "<HR>";
        }
    }
    // The offset counts from the start of the whole text, so the text is set first. k must be
    // below the number of pages; it is not checked.
    CTextDrawContext At(int k) const {
        CTextDrawContext c;
        c.SetText(text.c_str());
        c.SetReadOffset(int(starts[size_t(k)]));
        return c;
    }
    std::string text;
    std::vector<size_t> starts;
};

// A missing log becomes a word that no page here contains, so it can be compared like a text.
std::string LogText(const smart_ptr<CScenarioDrawBackLogManager::CLog>& log) {
    return log.Get() ? std::string(log->GetText().data()) : "(none)";
}

// A log runs from the read position up to and including the next HR tag, in upper, lower or mixed
// case. Without such a tag AddLog answers 1 and stores nothing, and "<H R>" is no tag.
TEST(ScenarioBackLog, AddLogTable) {
    struct Row {
        const char* name;
        const char* text;
        int expected;
        const char* logged;
    } rows[] = {
        {"upper", "abc<HR>def<HR>", 0, "abc<HR>"},
        {"lower", "abc<hr>def<HR>", 0, "abc<hr>"},
        {"mixed", "abc<Hr>", 0, "abc<Hr>"},
        {"none", "abc", 1, "(none)"},
        {"broken", "abc<H R>", 1, "(none)"},
    };
    for (const Row& r : rows) {
        CScenarioDrawBackLogManager m;
        CTextDrawContext c;
        c.SetText(r.text);
        EXPECT_EQ(m.AddLog(c), r.expected) << r.name;
        // Puts the cursor on the newest log, which GetLog then returns. With nothing stored the
        // move fails and GetLog stays empty.
        m.BackPages(0);
        EXPECT_EQ(LogText(m.GetLog()), r.logged) << r.name;
    }
}

TEST(ScenarioBackLog, TheLogKeepsItsContextAndOwnText) {
    std::string text = "<FONT size=\"40\">abc<HR>";
    CTextDrawContext c;
    c.SetText(text.c_str());
    c.size = 40;
    c.color = 0x123456;
    CScenarioDrawBackLogManager m;
    ASSERT_EQ(m.AddLog(c), 0);
    // Overwrites the caller's characters in place, at the same length. A log that had kept a
    // pointer to them would now read as a row of x.
    text.assign(text.size(), 'x');
    m.BackPages(0);
    smart_ptr<CTextDrawContext> lc = m.GetLog()->GetContext();
    EXPECT_EQ(lc->size, 40);
    EXPECT_EQ(lc->color, 0x123456u);
    EXPECT_STREQ(lc->read, "<FONT size=\"40\">abc<HR>");
    // The kept context starts at the beginning of the log's own copy, not at an offset into the
    // scenario.
    EXPECT_EQ(lc->read, lc->text);
}

// BackPages counts from the newest log, which is 0. After 101 adds with a limit of 100, 0 is p100
// and 99 is p1, so p0 is the one that went.
TEST(ScenarioBackLog, The101stLogDropsTheOldest) {
    Pages pages(101);
    CScenarioDrawBackLogManager m;
    for (int k = 0; k < 101; ++k) ASSERT_EQ(m.AddLog(pages.At(k)), 0);
    EXPECT_EQ(m.GetCount(), 100);
    ASSERT_EQ(m.BackPages(99), 0);
    EXPECT_EQ(LogText(m.GetLog()), "p1<HR>");
    EXPECT_EQ(m.BackPage(), 1);  // already on the oldest
}

TEST(ScenarioBackLog, LoweringTheMaximumRemovesOneLogPerAdd) {
    Pages pages(12);
    CScenarioDrawBackLogManager m;
    for (int k = 0; k < 10; ++k) m.AddLog(pages.At(k));
    // Lowering the limit does not trim the list by itself. Each later add takes one away and puts
    // one in, so 10 stays 10.
    m.SetMax(5);
    EXPECT_EQ(m.GetCount(), 10);
    m.AddLog(pages.At(10));
    EXPECT_EQ(m.GetCount(), 10);
    m.AddLog(pages.At(11));
    EXPECT_EQ(m.GetCount(), 10);
}

TEST(ScenarioBackLog, CursorWalk) {
    Pages pages(3);
    CScenarioDrawBackLogManager m;
    EXPECT_EQ(m.BackPage(), 1);
    EXPECT_EQ(m.BackPages(0), 1);
    m.AddLog(pages.At(0));
    EXPECT_EQ(m.BackPage(), 1);  // one log: it is the live page
    EXPECT_FALSE(m.IsBackLogMode());
    m.AddLog(pages.At(1));
    m.AddLog(pages.At(2));
    // The newest log, p2, is the page on screen, so the first step back lands on p1.
    EXPECT_EQ(m.BackPage(), 0);
    EXPECT_TRUE(m.IsBackLogMode());
    EXPECT_EQ(LogText(m.GetLog()), "p1<HR>");
    EXPECT_EQ(m.BackPage(), 0);
    EXPECT_EQ(LogText(m.GetLog()), "p0<HR>");
    EXPECT_EQ(m.BackPage(), 1);
    // Leaving the mode also puts the cursor back to the live page.
    m.SetBackLogMode(false);
    // Three logs allow 0 to 2. A step too far changes nothing, so the mode stays off.
    EXPECT_EQ(m.BackPages(3), 1);
    EXPECT_FALSE(m.IsBackLogMode());
    EXPECT_EQ(m.BackPages(2), 0);
    EXPECT_EQ(LogText(m.GetLog()), "p0<HR>");
    m.Clear();
    EXPECT_EQ(m.GetCount(), 0);
    EXPECT_FALSE(m.IsBackLogMode());
}

TEST(ScenarioBackLog, DisabledLoggingAnswersZeroAndKeepsNothing) {
    Pages pages(1);
    CScenarioDrawBackLogManager m;
    m.SetEnable(false);
    // The answer is the same 0 as for a stored log; a caller can tell the difference by the count
    // alone.
    EXPECT_EQ(m.AddLog(pages.At(0)), 0);
    EXPECT_EQ(m.GetCount(), 0);
}

// Whether the page plane holds a pixel of the colour (0x00RRGGBB).
bool PageHas(ScenarioRig& rig, uint32_t colour) {
    // The cast relies on the page plane being a CDIB32.
    CDIB32* page = static_cast<CDIB32*>(rig.text->GetPlane());
    int w = 0, h = 0;
    page->GetSize(&w, &h);
    // The mask drops the alpha byte, so a pixel matches by colour at whatever opacity the glyph
    // was drawn.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((page->GetSurface()->GetPixel(x, y) & 0xFFFFFF) == colour) return true;
    return false;
}

TEST(ScenarioBackLog, PlayerLogsPagesWithGlyphsFollowedByAnHR) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("first<HR><BGCG 1><HR>second<hr>last"), 0);
    rig.player.GoNextPage();
    rig.player.GoNextPage();
    // Just "first" and "second" have both glyphs and a closing HR; "last" has no HR after it.
    EXPECT_EQ(rig.player.GetBackLogManager()->GetCount(), 2);  // the empty page is not logged
    EXPECT_EQ(rig.player.GoNextPage(), CScenarioDraw::kScenarioEnd);
}

TEST(ScenarioBackLog, StartPositionZeroLogsTheFirstPageOnce) {
    ScenarioRig rig;
    // An explicit start at 0 is the same place as a plain start, so the first page must not be
    // logged once for each.
    rig.player.SetStartPosition(0);
    ASSERT_EQ(rig.Open("first<HR>second<HR>"), 0);
    EXPECT_EQ(rig.player.GetBackLogManager()->GetCount(), 1);
}

TEST(ScenarioBackLog, BackButtonShowsTheEarlierPageInTheBackLogColour) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Layout("#mes_buttonB 600 440 1\r\n"), 0);
    rig.player.SetTextSpeed(100);
    ASSERT_EQ(rig.Open("<FONT color=\"#FFFFFF\">first<HR><SEPLAY 1>second<HR>third<HR>"), 0);
    smart_ptr<CScenarioDrawBackLogManager> log = rig.player.GetBackLogManager();
    // One log: Back does nothing.
    rig.Frame(605, 445, 0);
    // The button is at (600, 440), so (605, 445) is on it. Released frames come before the press,
    // because a press is told by comparison with them.
    rig.Frame(605, 445, 0);
    rig.Frame(605, 445, 2);
    rig.Frame(605, 445, 0);
    EXPECT_FALSE(log->IsBackLogMode());

    rig.player.GoNextPage();
    ASSERT_EQ(log->GetCount(), 2);
    const int live = rig.PageOffset();
    // The second page has just asked for sound 1. Clearing that request makes the zero counter
    // further down proof that the command was not run again.
    rig.se->CancelRequests(0x7FFFFFFF);
    rig.Frame(605, 445, 0);
    rig.Frame(605, 445, 2);
    rig.Frame(605, 445, 0);
    EXPECT_TRUE(log->IsBackLogMode());
    // Grey takes the place of the white that the page's own FONT tag asks for.
    EXPECT_TRUE(PageHas(rig, 0x808080));
    EXPECT_FALSE(PageHas(rig, 0xFFFFFF));
    EXPECT_EQ(rig.PageOffset(), live);
    EXPECT_FALSE(rig.text->backlog_display);

    // A click re-shows the live page whole, without running its commands again.
    rig.Frame(100, 100, 0);
    // (100, 100) is off the Back button. The press alone, without a release, brings the live page
    // back.
    rig.Frame(100, 100, 2);
    EXPECT_FALSE(log->IsBackLogMode());
    EXPECT_EQ(rig.PageOffset(), live);
    EXPECT_EQ(rig.se->GetCounter(1), 0);
    EXPECT_EQ(rig.player.GetRevealCounter().value, rig.player.GetRevealCounter().end);
    EXPECT_EQ(log->GetCount(), 2);
    // The next click goes on.
    rig.Frame(100, 100, 0);
    rig.Frame(100, 100, 2);
    EXPECT_NE(rig.PageOffset(), live);
}

// The argument counts back from the newest log. After one GoNextPage there are two logs, so 0 and
// 1 are valid while -1 and 2 are refused.
TEST(ScenarioBackLog, StepBackLog) {
    ScenarioRig rig;
    EXPECT_EQ(rig.player.StepBackLog(0), 1);  // empty
    ASSERT_EQ(rig.Open("<FONT color=\"#FFFFFF\">first<HR>second<HR>third<HR>"), 0);
    rig.player.GoNextPage();
    EXPECT_EQ(rig.player.StepBackLog(-1), 1);
    EXPECT_EQ(rig.player.StepBackLog(2), 1);
    EXPECT_EQ(rig.player.StepBackLog(0), 0);  // the live page in grey
    EXPECT_TRUE(rig.player.GetBackLogManager()->IsBackLogMode());
    EXPECT_TRUE(PageHas(rig, 0x808080));
    EXPECT_EQ(rig.text->glyphs.size(), 6u);
    EXPECT_EQ(rig.player.StepBackLog(1), 0);
    EXPECT_EQ(rig.text->glyphs.size(), 5u);
    // From the back log this returns to the live page and does not turn it. The glyph count shows
    // which: "second" has 6, "third" has 5.
    EXPECT_EQ(rig.player.GoNextPage(), 0);
    EXPECT_EQ(rig.text->glyphs.size(), 6u);
    EXPECT_FALSE(rig.player.GetBackLogManager()->IsBackLogMode());
}

TEST(ScenarioBackLog, AutoModeWaitsWhileInTheBackLog) {
    ScenarioRig rig;
    ASSERT_EQ(rig.Open("<AUTOPLAY 3>first<HR>second<HR>third<HR>"), 0);
    rig.player.GoNextPage();
    rig.player.StepBackLog(1);
    const int live = rig.PageOffset();
    // Ten moves are well over the 3 frames of the auto mode, so the page would have turned if the
    // back log did not hold it.
    for (int i = 0; i < 10; ++i) rig.player.OnMove();
    EXPECT_EQ(rig.PageOffset(), live);
    EXPECT_TRUE(rig.player.GetBackLogManager()->IsBackLogMode());
}

}  // namespace
