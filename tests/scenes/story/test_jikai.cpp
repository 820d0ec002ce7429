// The next-work preview: its picture arithmetic, comment pages, sub-screens and page digits,
// and what it does with missing or short text files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene_ids.h"
#include "graphics/scene_transiter.h"
#include "scenes/story/jikai.h"
#include "tests/scenes/story/gallery_harness.h"

namespace {

class Jikai : public GalleryFrames {
protected:
    void SetUp() override {
        GalleryFrames::SetUp();
        PutPicture("pic/button.bmp", 28, 28, 0x3050A0);
        PutPicture("pic/panel.bmp", 352, 292, 0x202040);
        PutPicture("pic/tall.bmp", 352, 432, 0x202040);
        PutPicture("pic/comment.bmp", 208, 320, 0x202040);
        // Picture numbers index this list, and the highest full picture is 245, so the list must
        // reach at least that far. Entries 3 to 5 get larger pictures.
        std::vector<std::string> names(247, "pic/button.bmp");
        names[3] = "pic/panel.bmp";
        names[4] = "pic/tall.bmp";
        names[5] = "pic/comment.bmp";
        PutList("kelo/interface/cfg/Jikai2.txt", names);
        Put("kelo/interface/jikai/comment/touser.txt", "\x82\xA0\r\n");
    }
    CSceneJikai* Preview() { return SceneOf<CSceneJikai>(); }
    void OpenPreview() {
        Start();
        // The jump takes effect in the frame that follows, so the scene can be fetched only after
        // it.
        app_->GetSceneControl()->JumpScene(SCENE_JIKAI);
        Frame();
        ASSERT_NE(Preview(), nullptr);
    }
    // Clicks button k; the handler acts a frame later.
    void Press(int k) {
        int x = 0, y = 0;
        CSceneJikai::GetButtonXY(k, x, y);
        ClickAt(x + 10, y + 10);
    }
    // Line n reads "line" and n, so the shown text tells which page was taken.
    void PutComments(const std::string& name, int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += "line" + std::to_string(i) + "\r\n";
        Put("kelo/interface/jikai/comment/" + name, text);
    }
};

// Thumbnails of a series come first, then its full pictures in the same order. The distance
// between the two is therefore fixed: 40 in series 0 (46 to 86) and 60 in series 1 (126 to 186).
TEST(JikaiPictures, RunningSumsOfThePages) {
    const struct {
        int series, c, thumb, full;
    } cases[] = {{0, 0, 46, 86},   {0, 1, 56, 96},   {0, 2, 65, 105},  {0, 3, 73, 113},  {0, 4, 78, 118},  {0, 5, 83, 123},
                 {1, 0, 126, 186}, {1, 1, 136, 196}, {1, 2, 154, 214}, {1, 3, 169, 229}, {1, 4, 175, 235}, {1, 5, 183, 243}};
    for (const auto& c : cases) {
        EXPECT_EQ(CSceneJikai::GetFirstThumbnail(c.series, c.c), c.thumb) << c.series << "/" << c.c;
        EXPECT_EQ(CSceneJikai::GetFirstFullPicture(c.series, c.c), c.full) << c.series << "/" << c.c;
    }
    // The last Lough full picture is 245.
    EXPECT_EQ(CSceneJikai::GetFirstFullPicture(1, 5) + CSceneJikai::GetPageCount(1, 5) - 1, 245);
    EXPECT_EQ(CSceneJikai::GetCommentFile(1, 3), "kelo/interface/jikai/comment/daresuLough.txt");
}

TEST(JikaiPictures, PageDigits) {
    for (int p = 1; p <= 18; ++p) {
        int tens = 0, ones = 0;
        CSceneJikai::GetPageDigits(p, tens, ones);
        // Digit d is picture 30 + d, and -1 means that no tens digit is drawn. Page 12 gives 31
        // and 32.
        EXPECT_EQ(tens, p < 10 ? -1 : 31) << p;
        EXPECT_EQ(ones, 30 + p % 10) << p;
    }
}

TEST(JikaiScroll, ShortTextsStayAtTheTopAndLongOnesStopAtTheirEnd) {
    bool more = true;
    EXPECT_EQ(CSceneJikai::ClampScroll(3, 100, 382, &more), 0);
    EXPECT_FALSE(more);
    EXPECT_EQ(CSceneJikai::ClampScroll(0, 1000, 382, &more), 0);
    EXPECT_TRUE(more);
    // A step is 28 pixels: 618 pixels lie below the window, 618 / 28 is 22, and one more step
    // brings the last partial row into view, so 50 is cut to 23.
    EXPECT_EQ(CSceneJikai::ClampScroll(50, 1000, 382, &more), (1000 - 382) / 28 + 1);
    EXPECT_FALSE(more);
    EXPECT_EQ(CSceneJikai::ClampScroll(-2, 1000, 382, &more), 0);
}

TEST_F(Jikai, CommentPagesJoinLongLines) {
    Start();
    const std::string long_line(300, 'a');
    // The 300-character line must come back as one page, not be split where a read happens to end.
    // Each line becomes a page and its line break is replaced by <hr>.
    Put("c.txt", long_line + "\r\nb\r\n");
    std::vector<std::string> pages;
    ASSERT_TRUE(CSceneJikai::ReadCommentPages("c.txt", pages));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], long_line + "<hr>");
    EXPECT_EQ(pages[1], "b<hr>");
    EXPECT_FALSE(CSceneJikai::ReadCommentPages("missing.txt", pages));
}

TEST_F(Jikai, SubScreensFollowTheirButtons) {
    PutComments("teburaSen.txt", 1);
    PutComments("rusiLough.txt", 18);
    OpenPreview();
    CSceneJikai* j = Preview();
    EXPECT_EQ(j->GetState(), JIKAI_TOP);
    EXPECT_EQ(j->GetMessage(), "\x82\xA0\r\n<hr>");
    Press(1);
    EXPECT_EQ(j->GetState(), JIKAI_SEN_LIST);
    Press(7);
    ASSERT_EQ(j->GetState(), JIKAI_COMMENTS);
    EXPECT_EQ(j->GetSeries(), 0);
    // Button 7 is the list's first character, and its page 0 shows the series' first thumbnail.
    EXPECT_EQ(j->GetThumbnail(), 46);
    EXPECT_FALSE(j->GetButton(14)->GetListener()->IsButton(1, 1));  // no previous page on page 1
    Press(16);
    EXPECT_EQ(j->GetPage(), 1);
    EXPECT_EQ(j->GetShownText(), "line0<hr>");  // the Sen series keeps its one comment
    // The full picture and back: same page, nothing read again.
    ClickAt(232 + 10, 88 + 10);
    EXPECT_EQ(j->GetState(), JIKAI_PICTURE);
    EXPECT_EQ(j->GetCaption(), CSceneJikai::kNoCaption);
    ClickAt(300, 300);
    EXPECT_EQ(j->GetState(), JIKAI_COMMENTS);
    EXPECT_EQ(j->GetPage(), 1);
    // Back to the list, the top, then the Lough list of character 1: page n shows line n.
    Press(15);
    EXPECT_EQ(j->GetState(), JIKAI_SEN_LIST);
    Press(13);
    EXPECT_EQ(j->GetState(), JIKAI_TOP);
    Press(2);
    Press(8);
    ASSERT_EQ(j->GetState(), JIKAI_COMMENTS);
    EXPECT_EQ(j->GetSeries(), 1);
    // Character 1 of this series has 18 pages (thumbnails 136 to 153), so twenty steps stop at
    // page 17 and do not wrap.
    for (int k = 0; k < 20; ++k) j->StepCommentPage(+1);
    EXPECT_EQ(j->GetPage(), 17);
    EXPECT_EQ(j->GetShownText(), "line17<hr>");
    EXPECT_EQ(j->GetThumbnail(), 136 + 17);
    Press(15);
    EXPECT_EQ(j->GetState(), JIKAI_LOUGH_LIST);
    EXPECT_EQ(j->GetHovered(), 8);  // the character last pointed at
    Press(13);
    Press(3);
    Frames(2);
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(Jikai, AShortCommentFileShowsEmptyPages) {
    PutComments("toveLough.txt", 2);
    OpenPreview();
    CSceneJikai* j = Preview();
    Press(2);
    Press(9);
    ASSERT_EQ(j->GetState(), JIKAI_COMMENTS);
    // Character 2 has 15 pages, so fourteen presses reach the last one. The file has two lines,
    // and the pages beyond them are empty.
    for (int k = 0; k < 14; ++k) Press(16);
    EXPECT_EQ(j->GetPage(), 14);
    EXPECT_EQ(j->GetShownText(), "");
}

TEST_F(Jikai, AMissingCommentFileLeavesThroughTheTransition) {
    OpenPreview();
    Press(1);
    // Button 10 is character 3, for which this test wrote no comment file.
    Press(10);
    Frames(2);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(app_->GetTransiter()->GetEffect(), 54);
}

TEST_F(Jikai, MissingMessageAndSynopsisAreEmptyTexts) {
    // SetUp wrote this file, so it has to be removed before the scene reads it.
    std::filesystem::remove(root_ + "kelo/interface/jikai/comment/touser.txt");
    OpenPreview();
    CSceneJikai* j = Preview();
    // The message still gets its closing <hr> when its file is missing, while the synopsis below
    // stays entirely empty.
    EXPECT_EQ(j->GetMessage(), "<hr>");
    Press(0);
    ASSERT_EQ(j->GetState(), JIKAI_SYNOPSIS);
    EXPECT_EQ(j->GetSynopsis(), "");
    EXPECT_EQ(j->GetScroll(), 0);
    Press(5);
    EXPECT_EQ(j->GetState(), JIKAI_TOP);
}

}  // namespace
