#pragma once
// The save screen: a character's face, a scrollable comment read from the interface folder and
// two choices. Word 0 is the use (0 game clear, 1 save, 2 colour choice of a new story), word 1
// the character shown, word 2 = 1 allows back by right click. Word 0 comes back as the choice
// (0 or 1), 24 frames after the click; back, or a comment file that cannot be read, answers
// word 1 = PARAM_CANCEL (and, for the file, word 0 = 1).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "game/base_scene.h"
#include "graphics/geometry.h"
#include "graphics/plane_loader.h"
#include "scenes/story/system_parts.h"
#include "text/text_draw.h"

class CSceneSave : public CBaseScene {
public:
    static constexpr int kModes = 3;
    static constexpr int kEntries = 8;
    static constexpr int kScrollStep = 23;
    static constexpr int kButtons = 4;  // 0, 1 the choices; 2 scroll up; 3 scroll down

    // The comment file of a mode, or null outside 0-2.
    static const char* CommentFile(int mode);
    // Entries of a comment file: every line ended by CR LF + "<hr>"; an unended last line as it is.
    static std::vector<std::string> ParseComments(const char* data, size_t size);
    // The entry of the opening character: mode 0 characters 1-4, 23-26 → 0-7; mode 1 27 → 0,
    // 33 → 1; mode 2 → 0; -1 for another character.
    static int EntryOf(int mode, int chara);

    // The text window after a scroll to `position` (steps of 23 pixels) of a text T high in a
    // view H high: rows top..bottom, the position kept, and whether "down" may go on.
    struct Window {
        int top;
        int bottom;
        int position;
        bool down;
    };
    static Window Scroll(int position, int view, int text);

    CSceneSave();
    ~CSceneSave() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    // Makes comment entry b current (renders it on first use); an entry the file lacks shows no
    // text.
    void DrawSlots(int b);

    int GetMode() const { return mode_; }
    int GetChara() const { return chara_; }
    int GetEntry() const { return entry_; }
    int GetPosition() const { return position_; }
    const Rect& GetVisible() const { return visible_; }
    bool IsScrollShown() const { return scroll_shown_; }
    bool IsEnabled(int button) const { return button >= 0 && button < kButtons && enabled_[size_t(button)]; }
    const std::vector<std::string>& GetEntries() const { return entries_; }
    // The height of the current entry's text, 0 without one.
    int GetTextHeight() const;
    bool IsChosen() const { return chosen_; }
    // Where the button sits (tests point at it).
    void GetButtonXY(int button, int& x, int& y);

private:
    void Fail();
    void ApplyScroll();

    smart_ptr<CPlaneLoader> menu_, koumoku_, save_;
    std::vector<std::string> entries_;
    std::array<CTextDrawContext, kEntries> contexts_;
    std::array<std::unique_ptr<CTextDrawDIB32A>, kEntries> renderers_;
    std::array<system_parts::OffsetButton, kButtons> buttons_;
    std::array<bool, kButtons> enabled_ = {true, true, false, false};
    bool scroll_shown_ = false;
    int mode_ = 0;
    int chara_ = 0;
    int entry_ = -1;
    int position_ = 0;
    int view_height_ = 0;
    Rect visible_{0, 0, 0, 0};
    CTextDrawDIB32A* current_ = nullptr;
    CRootCounter close_{0, 24, 1};
    bool back_allowed_ = false;
    bool chosen_ = false;
    bool failed_ = false;
    int result_ = -1;
};
