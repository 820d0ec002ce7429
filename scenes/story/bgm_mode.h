#pragma once
// The music gallery: a player for the game's 27 music tracks (play, pause and resume, stop, next
// and previous, wrapping at both ends) over a slide show that cross-fades between the seen event
// pictures of the selected track. Reads and writes no parameter word.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/rand.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "text/gui_button.h"
#include "text/text_dib32.h"

class CSystemFlag;

class CSceneBGMMode : public CBaseScene {
public:
    static constexpr const char* kPictureList = "kelo/interface/cfg/music2.txt";
    static constexpr const char* kCGList = "kelo/cfg/bg_define.txt";
    static constexpr int kTracks = 27;
    static constexpr int kButtons = 5;
    static constexpr int kDefaultPicture = 1;
    // Both the start of a track and every later picture change wait 5 s and fade over 1 s.
    static constexpr uint32_t kChangeMs = 5000;
    static constexpr uint32_t kFadeMs = 1000;
    enum { STATE_STOPPED = 0, STATE_PLAYING = 1, STATE_PAUSED = 2 };
    enum { BUTTON_PLAY = 0, BUTTON_PAUSE = 1, BUTTON_STOP = 2, BUTTON_NEXT = 3, BUTTON_PREVIOUS = 4 };
    // Milliseconds of a running clock.
    using Clock = std::function<uint32_t()>;

    CSceneBGMMode();
    ~CSceneBGMMode() override;

    // Opens the picture sets and the buttons, builds the picture lists; no music starts.
    void OnInit() override;
    // One frame of the slide show, the player and its buttons.
    int OnDraw(CPlaneBase* plane) override;

    // The event pictures of track t in table order (all, seen or not).
    static const std::vector<int>& GetTrackCGs(int t);
    // The seen pictures of track t in table order; {1} when none is seen.
    static std::vector<int> MakePictureList(const CSystemFlag* sys, int t);
    // Cross-fade rate 0-255 of the front picture's background at `now`, 0 once the fade is over.
    static int FadeRate(uint32_t fade_end, uint32_t now);

    // Track change and play logic for button b (0 play, 3 next, 4 previous).
    void SelectTrack(int t, int b);
    // Plays music t + 1 looping from its start; the next picture in 5 s.
    void PlayTrack(int t);
    // Pause, stop and resume of the music, with the play state.
    void PauseTrack();
    void StopTrack();
    void ResumeTrack();
    // Button k selected, the others normal.
    void ShowStateButton(int k);
    // Entry i of track t's list to the front; t or i -1: the default picture.
    void ShowPicture(int t, int i);
    // The slide show of one frame: the default picture unless playing, a change every 5 s, the
    // cross-fade.
    void DrawPictures(CPlaneBase* plane);
    // The help text (Shift-JIS) of the button under the pointer.
    std::string GetHelpText();
    // The help line of the button under the pointer.
    void DrawHelpLine(CPlaneBase* plane);

    // The clock the slide show runs on (tests); the tick count by default.
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // The generator of the picture choice (tests seed it).
    CRand& GetRand() { return rand_; }

    // State readers (tools and tests).
    int GetState() const { return state_; }
    int GetTrack() const { return track_; }
    int GetFrontPicture() const { return pictures_shown_[front_]; }
    int GetBackPicture() const { return pictures_shown_[1 - front_]; }
    uint32_t GetNextChange() const { return next_change_; }
    uint32_t GetFadeEnd() const { return fade_end_; }
    const std::vector<int>& GetPictureList(int t) const { return lists_[size_t(t < 0 || t >= kTracks ? 0 : t)]; }
    CGUIButton* GetButton(int k) { return k >= 0 && k < kButtons ? &buttons_[k] : nullptr; }
    CGUINormalButtonListener* GetListener(int k) { return k >= 0 && k < kButtons ? listeners_[k].Get() : nullptr; }
    // Position of button k.
    static void GetButtonXY(int k, int& x, int& y);

private:
    uint32_t Now() const;

    CPlaneLoader pictures_;
    CPlaneLoader cgs_;
    int pictures_shown_[2] = {kDefaultPicture, kDefaultPicture};
    CGUIButton buttons_[kButtons];
    smart_ptr<CGUINormalButtonListener> listeners_[kButtons];
    CTextDIB32 help_;
    std::string help_text_;
    int state_ = STATE_STOPPED;
    int track_ = 0;
    CRand rand_;
    Clock clock_;
    uint32_t now_ = 0;
    std::vector<std::vector<int>> lists_;
    int front_ = 0;
    uint32_t fade_end_ = 0;
    uint32_t next_change_ = 0;
    bool returned_ = false;
};
