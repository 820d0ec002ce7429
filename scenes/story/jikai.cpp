/*
 * Runs the preview as a small state machine inside one scene. A frame draws the current
 * sub-screen, which reacts to the clicks stored in the frame before, then draws and polls the
 * buttons, and last enters the sub-screen asked for by ChangeState. The buttons of all sub-screens
 * exist from OnInit on and are only shown or hidden. The character, the page and the list the user
 * came from together select the comment text, the thumbnail and the full picture, whose numbers
 * are computed from the page table. Rendered texts are kept and reused, and their strings are
 * members because the renderers need them to stay alive.
 */
#include "scenes/story/jikai.h"

#include <cstring>

#include "frame/file.h"
#include "game/app.h"
#include "game/bg_changer.h"
#include "graphics/geometry.h"
#include "graphics/scene_transiter.h"
#include "scenes/story/cg_mode.h"

namespace {

constexpr int kMusic = 4;
constexpr int kClickSound = 9;
constexpr int kLoadSound = 10;
// Pictures 30 to 39 are the digits 0 to 9.
constexpr int kFirstDigit = 30;
// Pictures 40 to 45, one per character; the thumbnails start right behind them at 46.
constexpr int kFirstListPicture = 40;
constexpr int kListPanel = 246;

// Rows are the series, columns the characters in the order of kCharacterNames and of buttons 7 to
// 12. The rows add up to 40 and 60 pages, and the picture numbers are built from these sums, so
// changing a count moves the pictures behind it. The largest count, 18, is what kMaxPages has to
// cover.
const int kPages[2][CSceneJikai::kCharacters] = {{10, 9, 8, 5, 5, 3}, {10, 18, 15, 6, 8, 3}};
const char* const kCharacterNames[CSceneJikai::kCharacters] = {"tebura", "rusi", "tove", "daresu", "fenawi", "lupec"};

// Buttons: position, base picture, pressed look moved by (8, 8) (else image offset 1), the
// sub-screen it belongs to.
const struct {
    int x, y, picture;
    bool moved;
    int state;
} kButtonTable[CSceneJikai::kButtons] = {
    {16, 88, 9, true, JIKAI_TOP},          {16, 160, 10, true, JIKAI_TOP},       {16, 232, 11, true, JIKAI_TOP},
    {16, 304, 12, true, JIKAI_TOP},        {376, 30, 13, false, JIKAI_SYNOPSIS}, {408, 30, 15, false, JIKAI_SYNOPSIS},
    {464, 30, 17, false, JIKAI_SYNOPSIS},  {16, 88, 19, true, JIKAI_SEN_LIST},   {16, 144, 20, true, JIKAI_SEN_LIST},
    {16, 200, 21, true, JIKAI_SEN_LIST},   {16, 256, 22, true, JIKAI_SEN_LIST},  {16, 312, 23, true, JIKAI_SEN_LIST},
    {16, 368, 24, true, JIKAI_SEN_LIST},   {16, 424, 25, true, JIKAI_SEN_LIST},  {20, 416, 26, false, JIKAI_COMMENTS},
    {52, 416, 15, false, JIKAI_COMMENTS},  {108, 416, 28, false, JIKAI_COMMENTS},
};

// A picture that gives no plane counts as 0 wide; Render copes with the negative width its callers
// then work out.
int Width(CPlaneLoader& set, int picture) {
    int w = 0, h = 0;
    if (CDIB32* p = set.GetPlane(picture)) p->GetSize(&w, &h);
    return w;
}

int Height(CPlaneLoader& set, int picture) {
    int w = 0, h = 0;
    if (CDIB32* p = set.GetPlane(picture)) p->GetSize(&w, &h);
    return h;
}

// A renderer of `text` (kept by the caller) at a font size, line gap and width.
std::unique_ptr<CTextDrawDIB32A> Render(const std::string& text, int size, int gap, int width) {
    auto draw = std::make_unique<CTextDrawDIB32A>();
    draw->page_start.SetFontSize(size);
    draw->page_start.line_gap = gap;
    // Callers subtract a margin from a panel's width, so a missing panel gives a value such as 0 -
    // 17; at least 1 is kept.
    draw->page_start.width = width > 0 ? width : 1;
    draw->page_start.SetText(text.c_str());
    draw->UpdateText(true);
    return draw;
}

}  // namespace

CSceneJikai::CSceneJikai() = default;
CSceneJikai::~CSceneJikai() = default;

// Both indexes are checked, so a caller may pass any pair; StepCommentPage and SetCommentPage also
// cope with the resulting 0.
int CSceneJikai::GetPageCount(int series, int c) {
    return series >= 0 && series < 2 && c >= 0 && c < kCharacters ? kPages[series][c] : 0;
}

int CSceneJikai::GetFirstThumbnail(int series, int c) {
    // The list holds, series by series, all thumbnails and then all full pictures: Sen has 46-85
    // and 86-125, Lough 126-185 and 186-245, and the list panel follows at 246. That is why an
    // earlier series is skipped with twice its pages. Series 1, character 2 gives 46 + 80 + 10 +
    // 18 = 154.
    int n = 46;
    for (int s = 0; s < series; ++s)
        for (int k = 0; k < kCharacters; ++k) n += 2 * kPages[s][k];
    for (int k = 0; k < c && k < kCharacters; ++k) n += kPages[series][k];
    return n;
}

// A full picture lies as many numbers behind its thumbnail as the series has pages. Series 1,
// character 2 gives 154 + 60 = 214, and its page index 3 is picture 217.
int CSceneJikai::GetFirstFullPicture(int series, int c) {
    int all = 0;
    for (int k = 0; k < kCharacters; ++k) all += kPages[series < 0 || series > 1 ? 0 : series][k];
    return GetFirstThumbnail(series, c) + all;
}

std::string CSceneJikai::GetCommentFile(int series, int c) {
    if (c < 0 || c >= kCharacters) return std::string();
    // Character 1 of series 1 gives "kelo/interface/jikai/comment/rusiLough.txt"; a series other
    // than 1 takes the Sen file.
    return std::string("kelo/interface/jikai/comment/") + kCharacterNames[c] + (series == 1 ? "Lough" : "Sen") + ".txt";
}

bool CSceneJikai::ReadCommentPages(const std::string& file, std::vector<std::string>& pages) {
    // Cleared before the read, so a failure leaves no pages of the character seen before.
    pages.clear();
    CFile f;
    if (f.Read(file) != CFile::kReadOk || !f.GetMemory()) return false;
    f.ResetReadLine();
    std::string held;
    char buf[256];
    for (;;) {
        const int r = f.ReadLine(buf, sizeof buf);
        // The buffer filled up before the line ended: the piece is held and put in front of the
        // next one, so a line longer than the buffer still becomes a single page.
        if (r == CFile::kLineBufferFull) {
            held += buf;
            continue;
        }
        if (r != CFile::kLine) break;
        pages.push_back(held + buf + "<hr>");
        held.clear();
    }
    return true;
}

std::string CSceneJikai::ReadText(const std::string& file) {
    CFile f;
    if (f.Read(file) != CFile::kReadOk || !f.GetMemory()) return std::string();
    const char* p = static_cast<const char*>(f.GetMemory());
    // The text ends at the first zero byte or at the file's size, whichever comes first, so the
    // file needs no terminator.
    return std::string(p, strnlen(p, f.GetSize()));
}

// Page 7 gives tens -1 and ones 37; page 18 gives 31 and 38.
void CSceneJikai::GetPageDigits(int p, int& tens, int& ones) {
    tens = p < 10 ? -1 : kFirstDigit + p / 10;
    ones = kFirstDigit + p % 10;
}

// Positions count steps of kScrollStep (28) pixels. With a text of 500 and a window of 300,
// position 7 ends at 196 + 300 = 496, so there is more below. Position 8 would end at 524 and is
// the last: 200 / 28 + 1 = 8, and a larger position comes back to it.
int CSceneJikai::ClampScroll(int position, int text_height, int window_height, bool* more) {
    if (position < 0) position = 0;
    bool below = true;
    if (text_height <= window_height) {
        // Shorter than the window: shown from its top.
        position = 0;
        below = false;
    } else if (position * kScrollStep + window_height > text_height) {
        position = (text_height - window_height) / kScrollStep + 1;
        below = false;
    }
    if (more) *more = below;
    return position;
}

void CSceneJikai::GetButtonXY(int k, int& x, int& y) {
    x = k >= 0 && k < kButtons ? kButtonTable[k].x : 0;
    y = k >= 0 && k < kButtons ? kButtonTable[k].y : 0;
}

void CSceneJikai::OnInit() {
    CApp* app = GetApp();
    if (app && app->GetBGChanger()) app->GetBGChanger()->SetStatic(1);
    // The first character's button, so the list has a picture to show before the mouse has touched
    // an entry.
    hovered_ = 7;
    pictures_.Set(kPictureList);
    pictures_.SetColorKey(0, 255, 0);
    const smart_ptr<CMouseEx> mouse = app ? app->GetMouseShared() : smart_ptr<CMouseEx>();
    // pictures_ is a member of the scene, so this pointer is made without ownership; the button
    // listeners below are lent to their buttons in the same way.
    smart_ptr<CPlaneLoaderBasePre> set(&pictures_, false);
    for (int k = 0; k < kButtons; ++k) {
        listeners_[k] = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
        listeners_[k]->SetPlaneLoader(set, kButtonTable[k].picture);
        listeners_[k]->SetType(CGUINormalButtonListener::kTransiter);
        buttons_[k].SetMouse(mouse);
        buttons_[k].SetXY(kButtonTable[k].x, kButtonTable[k].y);
        buttons_[k].SetListener(smart_ptr<CGUIButtonEventListener>(listeners_[k].Get(), false));
        clicked_[k] = false;
    }
    thumbnail_listener_ = smart_ptr<CGUINormalButtonListener>(new CGUINormalButtonListener);
    // Base picture 0 makes the image offset the picture number itself, which SetCommentPage relies
    // on.
    thumbnail_listener_->SetPlaneLoader(set, 0);
    thumbnail_listener_->SetType(CGUINormalButtonListener::kTransiter);
    thumbnail_.SetMouse(mouse);
    thumbnail_.SetXY(232, 88);
    thumbnail_.SetListener(smart_ptr<CGUIButtonEventListener>(thumbnail_listener_.Get(), false));

    synopsis_.clear();
    // An unreadable message is an empty one.
    message_ = ReadText(kMessageFile) + "<hr>";
    message_draw_ = Render(message_, 19, 3, Width(pictures_, 3) - 17);

    // No sub-screen has the number -1, so EnterState sees a difference and really sets up the top
    // screen before the first frame.
    state_ = -1;
    ChangeState(JIKAI_TOP);
    EnterState();
    if (app) {
        app->GetBGMLoader()->PlayLoop(kMusic);
        app->GetSystemSELoader()->Load(kLoadSound, -1);
    }
}

// Only notes the request; state_ stays as it is until EnterState, so the rest of the frame still
// works on the old sub-screen. The mouse is reset so that the click behind the request is not
// taken up again by the next one.
void CSceneJikai::ChangeState(int n) {
    requested_ = n;
    if (CApp* app = GetApp()) {
        app->GetMouse()->ResetButton();
        app->GetMouse()->SetGuardTime(1);
    }
}

void CSceneJikai::ShowButton(int k, bool on) {
    shown_[k] = on;
    listeners_[k]->SetType(on ? CGUINormalButtonListener::kTransiter : CGUINormalButtonListener::kHidden);
    if (on) {
        pictures_.Load(kButtonTable[k].picture, -1);
        // The picture after the base one is the pressed look of the buttons that do not move.
        pictures_.Load(kButtonTable[k].picture + 1, -1);
    }
}

void CSceneJikai::EnterState() {
    // Called each frame, so without a new request nothing may be set up again.
    if (requested_ == state_) return;
    previous_ = state_;
    state_ = requested_;
    // Everything is hidden first, so each case names only its own buttons.
    for (int k = 0; k < kButtons; ++k) ShowButton(k, false);
    switch (state_) {
    case JIKAI_TOP:
        caption_ = 1;
        for (int k = 0; k <= 3; ++k) ShowButton(k, true);
        break;
    case JIKAI_SYNOPSIS:
        caption_ = 1;
        for (int k = 4; k <= 6; ++k) ShowButton(k, true);
        // Read and rendered on the first visit only; later visits find the text where it was left
        // scrolled. An empty text is read again each time.
        if (synopsis_.empty()) {
            // An unreadable synopsis is an empty one; the page mark only ends the rendering.
            synopsis_ = ReadText(kSynopsisFile);
            synopsis_text_ = synopsis_ + "<hr>";
            synopsis_draw_ = Render(synopsis_text_, 22, 3, Width(pictures_, 3) - 17);
            scroll_ = 0;
        }
        pictures_.Load(4, -1);
        break;
    case JIKAI_SEN_LIST:
    case JIKAI_LOUGH_LIST:
        caption_ = 2;
        for (int k = 7; k <= 13; ++k) ShowButton(k, true);
        pictures_.Load(6, -1);
        break;
    case JIKAI_COMMENTS: {
        caption_ = 2;
        for (int k = 14; k <= 16; ++k) ShowButton(k, true);
        // Back from the full picture, previous_ names the picture screen. The list has to be
        // restored before SetCommentPage, because GetSeries and the back button both go by
        // previous_. The page and its renderings are kept.
        if (previous_ == JIKAI_PICTURE) {
            previous_ = saved_list_;
            SetCommentPage(page_);
            break;
        }
        for (int p : {5, 6, 8}) pictures_.Load(p, -1);
        const int series = previous_ == JIKAI_SEN_LIST ? 0 : 1;
        if (!ReadCommentPages(GetCommentFile(series, character_), pages_)) {
            // The literal is split before C because a hex escape swallows every hex digit that
            // follows, and C is one.
            error_ = "\x83R\x83\x81\x83\x93\x83g\x83t\x83@\x83""C\x83\x8B\x82\xAA\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1";  // コメントファイルが読めません
            // Without comments there is nothing to show: the state is set directly, and OnDraw
            // leaves the scene in the same frame.
            state_ = JIKAI_LEAVE;
            break;
        }
        // The renderings belong to the character shown before. shown_page_ may point at one of
        // them, so SetCommentPage has to follow at once to set it anew.
        for (auto& d : page_draws_) d.reset();
        SetCommentPage(0);
        break;
    }
    case JIKAI_PICTURE: caption_ = kNoCaption; break;
    default: break;
    }
}

// The series is not stored but derived from the list the user came through: previous_ while
// comments are shown, saved_list_ under the full picture, where previous_ is the comment screen.
int CSceneJikai::GetSeries() const {
    switch (state_) {
    case JIKAI_LOUGH_LIST: return 1;
    case JIKAI_COMMENTS: return previous_ == JIKAI_LOUGH_LIST ? 1 : 0;
    case JIKAI_PICTURE: return saved_list_ == JIKAI_LOUGH_LIST ? 1 : 0;
    default: return 0;
    }
}

// A Sen character has one comment for all pages, so every page maps to text 0 and shares its
// rendering.
int CSceneJikai::TextPage() const { return GetSeries() == 1 ? page_ : 0; }

std::string CSceneJikai::GetShownText() const {
    const int t = TextPage();
    // A file shorter than the series shows an empty page.
    return t >= 0 && size_t(t) < pages_.size() ? pages_[size_t(t)] : std::string();
}

int CSceneJikai::GetThumbnail() const { return GetFirstThumbnail(GetSeries(), character_) + page_; }

void CSceneJikai::SetCommentPage(int n) {
    page_ = n;
    const int t = TextPage();
    if (t >= 0 && t < kMaxPages) {
        // Rendered once per text, so paging back and forth costs nothing more until another
        // character is opened.
        if (!page_draws_[t]) {
            page_texts_[t] = GetShownText();
            // A page without text still gets a mark to render, so that shown_page_ has something
            // to point at.
            if (page_texts_[t].empty()) page_texts_[t] = "<hr>";
            page_draws_[t] = Render(page_texts_[t], 16, 0, Width(pictures_, 5) - 21);
        }
        shown_page_ = page_draws_[t].get();
    }
    thumbnail_listener_->SetImageOffset(GetThumbnail());
    const int last = GetPageCount(GetSeries(), character_) - 1;
    // The back and forward buttons vanish at the ends through the listener's type alone; shown_
    // stays true, which is why UpdateButtons tests both.
    listeners_[14]->SetType(page_ == 0 ? CGUINormalButtonListener::kHidden : CGUINormalButtonListener::kTransiter);
    listeners_[16]->SetType(page_ >= last ? CGUINormalButtonListener::kHidden : CGUINormalButtonListener::kTransiter);
}

void CSceneJikai::StepCommentPage(int d) {
    int p = page_ + d;
    const int count = GetPageCount(GetSeries(), character_);
    // The upper bound comes first, so a count of 0 gives -1 here and then 0.
    if (p >= count) p = count - 1;
    if (p < 0) p = 0;
    SetCommentPage(p);
}

void CSceneJikai::Blt(CPlaneBase* plane, int picture, int x, int y) {
    if (CDIB32* p = pictures_.GetPlane(picture)) plane->BltKeyed(p, x, y);
}

void CSceneJikai::DrawCaption(CPlaneBase* plane) {
    CApp* app = GetApp();
    // The background covers the previous frame, so this has to run before the sub-screen draws.
    if (app && app->GetBGChanger()) app->GetBGChanger()->OnDraw(plane);
    if (caption_ != kNoCaption) Blt(plane, caption_, 144, 8);
}

void CSceneJikai::UpdateButtons(CPlaneBase* plane) {
    CApp* app = GetApp();
    for (int k = 0; k < kButtons; ++k) {
        // Stored clicks last one frame: the sub-screen has already used them by now, and hidden
        // buttons must not keep an old one.
        clicked_[k] = false;
        if (!shown_[k] || listeners_[k]->GetType() == CGUINormalButtonListener::kHidden) continue;
        CGUIButton& b = buttons_[k];
        b.OnDraw(plane);
        const bool pressed = b.IsPushed() && b.IsHover();
        // Set after the button was drawn, so the pressed look shows from the next frame on.
        // Buttons marked as moved shift by 8 pixels, the others switch to their second picture.
        b.SetOffset(pressed && kButtonTable[k].moved ? 8 : 0, pressed && kButtonTable[k].moved ? 8 : 0);
        listeners_[k]->SetImageOffset(pressed && !kButtonTable[k].moved ? 1 : 0);
        clicked_[k] = listeners_[k]->IsLClick();
        if (clicked_[k] && app) {
            app->GetSystemSELoader()->RequestPlay(kClickSound);
            b.Reset();
            app->GetMouse()->ResetButton();
            app->GetMouse()->SetGuardTime(1);
        }
    }
}

void CSceneJikai::DrawTop(CPlaneBase* plane) {
    // DrawSynopsis draws this screen as its backdrop, so clicks count only when the top screen is
    // the current one.
    if (state_ == JIKAI_TOP) {
        // In the order of buttons 0 to 3.
        const int targets[4] = {JIKAI_SYNOPSIS, JIKAI_SEN_LIST, JIKAI_LOUGH_LIST, JIKAI_LEAVE};
        for (int k = 0; k < 4; ++k)
            if (clicked_[k]) {
                ChangeState(targets[k]);
                return;
            }
    }
    Blt(plane, 3, 272, 88);
    Blt(plane, 7, 526, 384);
    if (message_draw_) plane->BltNatural(message_draw_->GetPlane(), 284, 101);
}

void CSceneJikai::DrawSynopsis(CPlaneBase* plane) {
    DrawTop(plane);
    // The top screen's buttons are hidden here and not drawn by UpdateButtons, so their pictures
    // are put in place as part of the backdrop.
    for (int k = 0; k <= 3; ++k) {
        int x = 0, y = 0;
        buttons_[k].GetXY(&x, &y);
        if (CDIB32* p = pictures_.GetPlane(kButtonTable[k].picture)) plane->BltNatural(p, x, y);
    }
    if (clicked_[5]) {
        ChangeState(JIKAI_TOP);
        return;
    }
    if (clicked_[4]) --scroll_;
    if (clicked_[6]) ++scroll_;
    if (scroll_ < 0) scroll_ = 0;
    const int h = Height(pictures_, 4) - 50;
    int w = 0, text_h = 0;
    if (synopsis_draw_) synopsis_draw_->GetPlane()->GetSize(&w, &text_h);
    bool more = false;
    // Clamped before the arrows are set, since they show whether the text goes on above or below.
    scroll_ = ClampScroll(scroll_, text_h, h, &more);
    listeners_[4]->SetType(scroll_ == 0 ? CGUINormalButtonListener::kHidden : CGUINormalButtonListener::kTransiter);
    listeners_[6]->SetType(more ? CGUINormalButtonListener::kTransiter : CGUINormalButtonListener::kHidden);
    const int top = scroll_ * kScrollStep;
    // At the end of the text the cut-out stops at the last row and does not reach past the
    // rendered plane.
    const int bottom = more ? top + h : text_h;
    Blt(plane, 4, 152, 24);
    if (synopsis_draw_ && bottom > top) {
        Rect r;
        r.left = 0;
        r.top = top;
        r.right = w;
        r.bottom = bottom;
        plane->BltNatural(synopsis_draw_->GetPlane(), 168, 64, &r);
    }
}

void CSceneJikai::DrawCharaList(CPlaneBase* plane) {
    if (clicked_[13]) {
        ChangeState(JIKAI_TOP);
        return;
    }
    Blt(plane, kListPanel, 224, 80);
    for (int k = 7; k <= 12; ++k) {
        // Kept when the mouse leaves the buttons, so the last character pointed at stays on
        // display.
        if (buttons_[k].IsHover()) hovered_ = k;
        if (clicked_[k]) {
            // Buttons 7 to 12 stand for characters 0 to 5. The series needs no note: EnterState
            // takes it from the list being left.
            character_ = k - 7;
            ChangeState(JIKAI_COMMENTS);
            return;
        }
    }
    Blt(plane, kFirstListPicture + hovered_ - 7, 232, 88);
}

void CSceneJikai::DrawComments(CPlaneBase* plane) {
    if (clicked_[15]) {
        // previous_ still names the list the comments were opened from.
        ChangeState(previous_);
        return;
    }
    if (clicked_[14]) StepCommentPage(-1);
    if (clicked_[16]) StepCommentPage(+1);
    Blt(plane, 5, 8, 88);
    Blt(plane, 6, 224, 64);
    Blt(plane, 8, 136, 384);
    thumbnail_.OnDraw(plane);
    if (shown_page_) plane->BltNatural(shown_page_->GetPlane(), 25, 103);
    int tens = 0, ones = 0;
    // Pages count from 0 inside and from 1 on screen. A single digit sits at 568, midway between
    // the two places used for a pair.
    GetPageDigits(page_ + 1, tens, ones);
    if (tens < 0) {
        Blt(plane, ones, 568, 72);
    } else {
        Blt(plane, tens, 560, 72);
        Blt(plane, ones, 576, 72);
    }
    if (thumbnail_listener_->IsLClick()) {
        // Saved now because entering the picture screen overwrites previous_; EnterState puts it
        // back on return.
        saved_list_ = previous_;
        ChangeState(JIKAI_PICTURE);
    }
}

void CSceneJikai::DrawFullPicture(CPlaneBase* plane) {
    CMouseEx* mouse = GetApp() ? GetApp()->GetMouse() : nullptr;
    if (mouse && (mouse->IsPullRButton() || mouse->IsPullLButton())) {
        ChangeState(JIKAI_COMMENTS);
        return;
    }
    if (CDIB32* p = pictures_.GetPlane(GetFirstFullPicture(GetSeries(), character_) + page_)) plane->BltNatural(p, 0, 0);
}

int CSceneJikai::OnDraw(CPlaneBase* plane) {
    // The scene may be drawn again after it has asked to return; ReturnScene must not be called
    // twice.
    if (returned_) return 0;
    CApp* app = GetApp();
    DrawCaption(plane);
    switch (state_ == JIKAI_LEAVE ? previous_ : state_) {
    case JIKAI_TOP: DrawTop(plane); break;
    case JIKAI_SYNOPSIS: DrawSynopsis(plane); break;
    case JIKAI_SEN_LIST:
    case JIKAI_LOUGH_LIST: DrawCharaList(plane); break;
    case JIKAI_COMMENTS: DrawComments(plane); break;
    case JIKAI_PICTURE: DrawFullPicture(plane); break;
    default: break;
    }
    // Runs after the sub-screen so that its buttons lie on top, which also means a click is acted
    // on in the next frame.
    UpdateButtons(plane);
    // Last, so no frame mixes the drawing of one sub-screen with the buttons of another.
    EnterState();
    if (state_ == JIKAI_LEAVE) {
        BeginGalleryLeave(app, plane);
        returned_ = true;
        ReturnScene();
        return 0;
    }
    if (app) app->GetSystemSELoader()->UpdateRequests();
    return 0;
}
