#pragma once
// The next-work preview: a message to the user, a scrolling synopsis, and for six characters of
// the coming work two picture series with comments (the Sen series, one comment for all its
// pictures, and the Lough series, one comment per picture); every picture can be viewed full
// screen. Texts and pictures are data files. Reads and writes no parameter word.
#include <memory>
#include <string>
#include <vector>

#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"
#include "text/text_draw.h"

enum {
    JIKAI_TOP = 0,
    JIKAI_SYNOPSIS = 1,
    JIKAI_SEN_LIST = 2,
    JIKAI_LOUGH_LIST = 3,
    JIKAI_COMMENTS = 4,
    JIKAI_PICTURE = 5,
    JIKAI_LEAVE = 6,
};

class CSceneJikai : public CBaseScene {
public:
    static constexpr const char* kPictureList = "kelo/interface/cfg/Jikai2.txt";
    static constexpr const char* kMessageFile = "kelo/interface/jikai/comment/touser.txt";
    static constexpr const char* kSynopsisFile = "kelo/interface/jikai/Arasuji.txt";
    static constexpr int kButtons = 17;
    static constexpr int kCharacters = 6;
    static constexpr int kMaxPages = 18;
    static constexpr int kNoCaption = 248;
    static constexpr int kScrollStep = 28;

    CSceneJikai();
    ~CSceneJikai() override;

    // Opens the pictures and buttons, reads the message and shows the top screen.
    void OnInit() override;
    // One frame of the current sub-screen; the state asked for is entered at the frame's end.
    int OnDraw(CPlaneBase* plane) override;

    // Pages of character c in series 0 (Sen) or 1 (Lough); 0 outside the tables.
    static int GetPageCount(int series, int c);
    // First thumbnail and first full picture of (series, c): the running sums of the pages.
    static int GetFirstThumbnail(int series, int c);
    static int GetFirstFullPicture(int series, int c);
    // Comment file of (series, c).
    static std::string GetCommentFile(int series, int c);
    // The page texts of a comment file, each line + "<hr>" (longer lines joined); false when
    // the file cannot be read.
    static bool ReadCommentPages(const std::string& file, std::vector<std::string>& pages);
    // A whole text file, empty when it cannot be read.
    static std::string ReadText(const std::string& file);
    // Digit pictures of page number p (1-18): `tens` -1 for one digit.
    static void GetPageDigits(int p, int& tens, int& ones);
    // The synopsis position kept in range for a text H high in a window h high, and whether
    // the text goes on below the window.
    static int ClampScroll(int position, int text_height, int window_height, bool* more);

    // Asks for sub-screen n at the end of the frame.
    void ChangeState(int n);
    // Sets up the requested sub-screen when it differs from the current one.
    void EnterState();
    // Comment page n: its text rendered on first showing, the thumbnail, the page buttons.
    void SetCommentPage(int n);
    // The page d pages on, kept inside the series.
    void StepCommentPage(int d);
    // 0 Sen, 1 Lough.
    int GetSeries() const;

    // State readers (tools and tests).
    int GetState() const { return state_; }
    int GetPreviousState() const { return previous_; }
    int GetCharacter() const { return character_; }
    int GetPage() const { return page_; }
    int GetHovered() const { return hovered_; }
    int GetCaption() const { return caption_; }
    int GetScroll() const { return scroll_; }
    int GetThumbnail() const;
    const std::vector<std::string>& GetPageTexts() const { return pages_; }
    // The text of the page shown (empty for a page its file has no line for).
    std::string GetShownText() const;
    const std::string& GetMessage() const { return message_; }
    const std::string& GetSynopsis() const { return synopsis_; }
    const std::string& GetLastError() const { return error_; }
    bool IsShown(int button) const { return button >= 0 && button < kButtons && shown_[button]; }
    CGUIButton* GetButton(int k) { return k >= 0 && k < kButtons ? &buttons_[k] : nullptr; }
    static void GetButtonXY(int k, int& x, int& y);

private:
    void DrawCaption(CPlaneBase* plane);
    void UpdateButtons(CPlaneBase* plane);
    void DrawTop(CPlaneBase* plane);
    void DrawSynopsis(CPlaneBase* plane);
    void DrawCharaList(CPlaneBase* plane);
    void DrawComments(CPlaneBase* plane);
    void DrawFullPicture(CPlaneBase* plane);
    void Blt(CPlaneBase* plane, int picture, int x, int y);
    void ShowButton(int k, bool on);
    int TextPage() const;

    CPlaneLoader pictures_;
    CGUIButton buttons_[kButtons];
    smart_ptr<CGUINormalButtonListener> listeners_[kButtons];
    bool clicked_[kButtons] = {};
    bool shown_[kButtons] = {};
    CGUIButton thumbnail_;
    smart_ptr<CGUINormalButtonListener> thumbnail_listener_;
    int state_ = -1;
    int requested_ = JIKAI_TOP;
    int previous_ = -1;
    int saved_list_ = JIKAI_SEN_LIST;
    int character_ = 0;
    int page_ = 0;
    std::unique_ptr<CTextDrawDIB32A> synopsis_draw_;
    std::string synopsis_;
    std::string synopsis_text_;
    std::unique_ptr<CTextDrawDIB32A> page_draws_[kMaxPages];
    std::vector<std::string> pages_;
    std::string page_texts_[kMaxPages];
    CTextDrawDIB32A* shown_page_ = nullptr;
    std::unique_ptr<CTextDrawDIB32A> message_draw_;
    std::string message_;
    std::string error_;
    int caption_ = 1;
    int scroll_ = 0;
    int hovered_ = 7;
    bool returned_ = false;
};
