#pragma once
// The scenario player: plays one Shift-JIS tagged-text file page by page in a message window over
// a background and up to three standing characters, with a name plate, a face mark, sound cues,
// music, choices, a back log, skip and automatic modes. Tags the text layout does not know are
// the page commands, run when a page is laid out. The message window comes from a layout file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "frame/file.h"
#include "frame/mediator.h"
#include "frame/mouse.h"
#include "frame/smart_ptr.h"
#include "frame/virtual_key.h"
#include "graphics/dib32.h"
#include "graphics/plane_base.h"
#include "graphics/plane_loader.h"
#include "sound/bgm_loader.h"
#include "sound/se_loader.h"
#include "text/gui_button.h"
#include "text/scenario_back_log.h"
#include "text/scenario_state.h"
#include "text/text_draw.h"

class CScenarioDraw {
public:
    // Results of UpdatePage and GoNextPage.
    enum { kPageShown = 0, kPageHeld = 1, kScenarioEnd = 2, kStopPosition = 3, kStopLabel = 5 };
    // Virtual keys read by OnMove.
    static constexpr int kVKeySpace = 5;
    static constexpr int kVKeyEnter = 6;
    static constexpr int kEffectSlots = 16;
    static constexpr int kGameOptions = 16;
    static constexpr int kPhaseEnd = 256;
    // The most "#mes_parts" lines one layout file may give; a later one is the line's error.
    static constexpr size_t kMaxMessageParts = 64;

    struct EffectSlot {
        std::unique_ptr<CScenarioEffect> effect;
        int id = 0;
        CRootCounterS counter{0, 0x7FFFFFFF, 1};
        bool active = false;
        int bg = -1;
    };
    struct MessagePart {
        std::unique_ptr<CPlaneBase> plane;
        int x = 0;
        int y = 0;
    };

    CScenarioDraw();
    virtual ~CScenarioDraw();
    CScenarioDraw(const CScenarioDraw&) = delete;
    CScenarioDraw& operator=(const CScenarioDraw&) = delete;

    // Reads the message-window layout file: 0 read, 1 unreadable (nothing changed), 2 a line of
    // 255 bytes or more, -1 a known key with a missing or malformed value.
    virtual int SetConfigFile(const std::string& file);
    virtual bool IsSkip() const { return skip_; }
    // n > 0: n more glyphs a frame; n < 0: one glyph every -n frames; 0 stops the typing.
    virtual void SetTextSpeed(int n) { reveal_.step = n; }
    virtual void SetMessagePos(int x, int y) {
        message_x_ = x;
        message_y_ = y;
    }
    // Loads a scenario and shows its first page: 1 unreadable, or the start label or position
    // not found; else UpdatePage's result.
    virtual int Open(const std::string& path);
    // One frame of the scenario on the target: 0.
    virtual int OnDraw(CPlaneBase* target);
    // Diagnostic overlay on a drawing context: one line for each picture asked for but missing. 0.
    virtual int OnDraw(SurfaceDC* dc);
    // The next page, or back from the back log: UpdatePage's result, 0 while held back.
    virtual int GoNextPage();
    // Lays out and draws a logged page in the back-log colour.
    virtual int ShowLog(const CTextDrawContext& context);
    // Shows the log n steps older than the newest: 1 when there is none.
    virtual int StepBackLog(int n);
    // The frame's input: non-zero when the scenario has ended or stopped.
    virtual int OnMove();
    virtual void SetSkipEnable(bool on);
    virtual void SetSkip(bool on) { skip_ = on && skip_enabled_; }
    virtual int GetBG() const { return bg_; }
    // The background number after the background set's listener; -1 none.
    virtual int GetShownBG();
    virtual int GetBGM() const { return bgm_; }
    virtual bool IsBGMLoop() const { return bgm_loop_; }

    virtual void OnDrawBG(SurfaceDC* dc);
    virtual void OnDrawBG(CPlaneBase* target);
    virtual void OnDrawStandChara(SurfaceDC* dc);
    virtual void OnDrawStandChara(CPlaneBase* target);
    virtual int OnDrawMessageParts(CPlaneBase* target);
    virtual void ResetState();
    // Lays out the page at the page start and runs its commands: 0 shown, 2 end of the text,
    // 3 stop position reached, 5 stop label reached.
    virtual int UpdatePage();
    virtual bool IsTransitionEnd() const;

    void SetTextDraw(const smart_ptr<CTextDrawBase>& p) { text_draw_ = p; }
    void SetBGMLoader(const smart_ptr<CBGMLoader>& p) { bgm_loader_ = p; }
    void SetSELoader(const smart_ptr<CSELoader>& p) { se_loader_ = p; }
    void SetMouse(const smart_ptr<CMouseEx>& p) { mouse_ = p; }
    void SetVirtualKey(const smart_ptr<CVirtualKey>& p) { keys_ = p; }
    void SetBGLoader(const smart_ptr<CPlaneLoaderBasePre>& p) { bg_loader_ = p; }
    void SetSCLoader(const smart_ptr<CPlaneLoaderBasePre>& p) { sc_loader_ = p; }
    void SetFaceLoader(const smart_ptr<CPlaneLoaderBasePre>& p) { face_loader_ = p; }
    void SetNameLoader(const smart_ptr<CPlaneLoaderBasePre>& p) { name_loader_ = p; }
    void SetButtonLoader(const smart_ptr<CPlaneLoaderBasePre>& p) { button_loader_ = p; }
    // Not set by the player itself; an owner may give one.
    void SetEffectFactory(const smart_ptr<CScenarioEffectFactory>& p) { effect_factory_ = p; }

    smart_ptr<CTextDrawBase> GetTextDraw() const { return text_draw_; }
    smart_ptr<CTextDrawContext> GetContext() const { return context_; }
    smart_ptr<CBGMLoader> GetBGMLoader() const { return bgm_loader_; }
    smart_ptr<CSELoader> GetSELoader() const { return se_loader_; }
    smart_ptr<CMouseEx> GetMouse() const { return mouse_; }
    smart_ptr<CVirtualKey> GetVirtualKey() const { return keys_; }
    smart_ptr<CPlaneLoaderBasePre> GetBGLoader() const { return bg_loader_; }
    smart_ptr<CPlaneLoaderBasePre> GetSCLoader() const { return sc_loader_; }
    smart_ptr<CPlaneLoaderBasePre> GetFaceLoader() const { return face_loader_; }
    smart_ptr<CPlaneLoaderBasePre> GetNameLoader() const { return name_loader_; }
    smart_ptr<CPlaneLoaderBasePre> GetButtonLoader() const { return button_loader_; }
    smart_ptr<CScenarioDrawBackLogManager> GetBackLogManager() const { return back_log_; }
    smart_ptr<CFile> GetFile() const { return file_; }
    smart_ptr<CGUIButton> GetButtonX() const { return button_x_; }
    smart_ptr<CGUIButton> GetButtonBack() const { return button_back_; }
    smart_ptr<CGUIButton> GetButtonPrev() const { return button_prev_; }

    void SetStartLabel(const std::string& s) { start_label_ = s; }
    void SetStopLabel(const std::string& s) { stop_label_ = s; }
    void SetStartPosition(int n) { start_position_ = n; }
    void SetStopPosition(int n) { stop_position_ = n; }
    // Kept, not copied; applied by the next Open.
    void SetRestoreState(const _tagScenarioState* s) { restore_state_ = s; }
    void SetReplaceStrings(const smart_ptr<std::vector<std::string>>& s);
    bool IsWindowShown() const { return window_shown_; }
    void SetWindowShown(bool on) { window_shown_ = on; }
    void SetWindowEnable(bool on) { window_enabled_ = on; }
    int GetGameOption(int i) const { return i >= 0 && i < kGameOptions ? options_[i] : 0; }
    int GetSelectResult() const { return chosen_; }
    void ResetSelectResult() { chosen_ = -1; }
    // Puts the page start at the page holding "JUMPLABEL" with that name: 0, or 1 not found.
    int JumpToLabel(const std::string& label);
    // Puts the page start at byte offset n: 0, or 1 past the end of the text.
    int JumpToPosition(int n);
    void UpdateChoices(CPlaneBase* target);
    // Every 8 frames, one of the seven caches ages and lets go of what went unused.
    void AgeLoaders();
    // -1 stops; an entry plays (looping or once); any other number plays nothing. Recorded always.
    void PlayBGM(int n, bool loop);
    void RestoreState(const _tagScenarioState& s);
    void DrawEffects(CPlaneBase* target, int first);
    // Runs one page command (the text after its '<'): 5 when it is the stop label, else 0.
    int RunCommand(const char* command);

    // State readers (tools and tests).
    int GetPreviousBG() const { return previous_bg_; }
    int GetBGTransition() const { return bg_transition_; }
    const CRootCounter& GetBGPhase() const { return bg_phase_; }
    int GetChara(int pos) const { return pos >= 0 && pos < 3 ? chara_[pos] : -1; }
    int GetCharaTransition(int pos) const { return pos >= 0 && pos < 3 ? chara_transition_[pos] : 0; }
    const CRootCounter& GetCharaPhase(int pos) const { return chara_phase_[pos < 0 || pos > 2 ? 0 : pos]; }
    int GetNamePlate() const { return name_plate_; }
    int GetFaceMark() const { return face_mark_; }
    bool IsFaceMarkEnabled() const { return face_enabled_; }
    int GetAutoFrames() const { return auto_frames_; }
    int GetAutoCount() const { return auto_count_; }
    bool IsChoicePage() const { return choice_page_; }
    int GetHoveredChoice() const { return hovered_; }
    bool IsPageShown() const { return page_shown_; }
    bool IsWaiting() const { return waiting_; }
    bool IsStopped() const { return stopped_; }
    bool IsSkipEnable() const { return skip_enabled_; }
    CRootCounter& GetRevealCounter() { return reveal_; }
    const CRootCounter& GetBlinkCounter() const { return blink_; }
    bool IsNextCursorDefined() const { return next_defined_; }
    void GetNextCursor(int* x, int* y) const {
        *x = next_x_;
        *y = next_y_;
    }
    void GetMessagePos(int* x, int* y) const {
        *x = message_x_;
        *y = message_y_;
    }
    void GetNamePlatePos(int* x, int* y) const {
        *x = name_x_;
        *y = name_y_;
    }
    void GetFaceMarkPos(int* x, int* y) const {
        *x = face_x_;
        *y = face_y_;
    }
    const std::vector<MessagePart>& GetMessageParts() const { return parts_; }
    const EffectSlot& GetEffect(int i) const { return effects_[i < 0 || i >= kEffectSlots ? 0 : i]; }
    int GetFrameCount() const { return frame_count_; }
    // The last error text handed to the error log.
    const std::string& GetLastError() const { return last_error_; }

private:
    void ErrorLog(const std::string& text) { last_error_ = text; }
    int ApplyConfigLine(const char* line);
    void MakeButtons();
    static bool IsEntry(CPlaneLoaderBasePre* set, int n) { return set && n >= 0 && n < set->GetCount(); }
    // The picture of entry n when it is an entry and loads; else null.
    static CPlaneBase* Picture(CPlaneLoaderBasePre* set, int n);
    // Writes a diagnostic line at (x, y) when picture n (not -1) of the set is missing.
    static void Missing(SurfaceDC* dc, CPlaneLoaderBasePre* set, int n, int x, int y, const std::string& text);

    smart_ptr<CTextDrawBase> text_draw_;
    smart_ptr<CTextDrawContext> context_;
    smart_ptr<CBGMLoader> bgm_loader_;
    smart_ptr<CSELoader> se_loader_;
    smart_ptr<CMouseEx> mouse_;
    smart_ptr<CVirtualKey> keys_;
    smart_ptr<CPlaneLoaderBasePre> bg_loader_;
    smart_ptr<CPlaneLoaderBasePre> sc_loader_;
    smart_ptr<CPlaneLoaderBasePre> face_loader_;
    smart_ptr<CPlaneLoaderBasePre> name_loader_;
    smart_ptr<CPlaneLoaderBasePre> button_loader_;
    smart_ptr<CFile> file_;
    smart_ptr<CScenarioDrawBackLogManager> back_log_;
    smart_ptr<CGUIButton> button_x_;
    smart_ptr<CGUIButton> button_back_;
    smart_ptr<CGUIButton> button_prev_;
    smart_ptr<CScenarioEffectFactory> effect_factory_;

    CRootCounter reveal_{0, 0x3FFFFFFF, 1};
    int message_x_ = 0;
    int message_y_ = 0;
    std::vector<MessagePart> parts_;
    bool page_shown_ = false;
    bool waiting_ = false;
    bool stopped_ = false;
    bool choice_page_ = false;
    int hovered_ = 0;
    int chosen_ = -1;

    int bg_ = -1;
    int previous_bg_ = -1;
    int bg_transition_ = 0;
    CRootCounter bg_phase_{0, kPhaseEnd, 16};
    int chara_[3] = {-1, -1, -1};
    int chara_transition_[3] = {};
    CRootCounter chara_phase_[3];
    int name_plate_ = -1;
    int name_x_ = 0;
    int name_y_ = 0;
    int face_mark_ = -1;
    int face_x_ = 0;
    int face_y_ = 0;
    bool face_enabled_ = false;

    bool window_shown_ = true;
    bool window_enabled_ = true;
    bool next_defined_ = false;
    int next_x_ = 0;
    int next_y_ = 0;
    CRootCounter blink_;
    bool space_repeat_ = true;

    bool skip_enabled_ = true;
    bool skip_ = false;
    int auto_frames_ = 0;
    int auto_count_ = 0;

    std::string start_label_;
    std::string stop_label_;
    int start_position_ = -1;
    int stop_position_ = -1;
    const _tagScenarioState* restore_state_ = nullptr;
    int bgm_ = -1;
    bool bgm_loop_ = true;
    int options_[kGameOptions] = {};
    EffectSlot effects_[kEffectSlots];
    int frame_count_ = 0;
    std::string last_error_;
};

// The window buttons' listeners: X hides the message window, Back shows the previous logged
// page, Prev switches skip mode.
class CButtonEventListenerButtonX : public CGUINormalButtonListener, public mediator<CScenarioDraw> {
public:
    explicit CButtonEventListenerButtonX(CScenarioDraw* owner) : mediator<CScenarioDraw>(owner) {}
    void OnLClick() override;
};

class CButtonEventListenerButtonBack : public CGUINormalButtonListener, public mediator<CScenarioDraw> {
public:
    explicit CButtonEventListenerButtonBack(CScenarioDraw* owner) : mediator<CScenarioDraw>(owner) {}
    void OnLClick() override;
    // On while the back log is in back-log mode.
    int OnDraw(CPlaneBase* target, int x, int y, bool pushed, bool hover) override;
};

class CButtonEventListenerButtonPrev : public CGUINormalButtonListener, public mediator<CScenarioDraw> {
public:
    explicit CButtonEventListenerButtonPrev(CScenarioDraw* owner) : mediator<CScenarioDraw>(owner) {}
    void OnLClick() override;
    // On while skip mode is on.
    int OnDraw(CPlaneBase* target, int x, int y, bool pushed, bool hover) override;
};
