#pragma once
// The watching table's own controls: the caption, the pause / fast-speed / skip toggles, the
// per-message delay and the talk delay, and the frame that plays the rest of the game unseen.
#include <cstdint>

#include "frame/counter.h"
#include "game/sound_effects.h"

// The "kansen" caption picture of a match from match parameter words 6 and 7 (replay: 10).
int KansenCaption(int word6, int word7, bool replay);

class CKansenControls {
public:
    enum Button { kPause = 0, kFast = 1, kSkip = 2 };
    // "kansen" pictures and places of the three buttons.
    static constexpr int kButtonPicture[3] = {11, 13, 15};
    static constexpr int kButtonX[3] = {208, 248, 288};
    static constexpr int kButtonY = 0;
    static constexpr int kClickSound = se::kWatchButton;
    // The parameter word of the skip answer (the pair word, read once at the start).
    static constexpr int kSkipWord = 0;

    CKansenControls();

    // Start of a frame: a non-zero word 0 (the skip question answered yes) makes this frame
    // play the rest of the game unseen and clears the toggles; otherwise the skip toggle is
    // cleared. Word 0 := 0 either way. Answers whether the frame runs fast.
    bool BeginFrame(int32_t* words);
    bool IsFastMode() const { return fast_mode_; }

    // A completed click on a button: toggles it (pause and fast speed exclude each other) and
    // sets the delays for the speed. True for the skip button turned on: the caller asks.
    bool OnClick(int button);
    bool IsOn(int button) const { return toggle_[button & 3]; }
    bool IsPaused() const { return toggle_[kPause]; }
    bool IsFastSpeed() const { return toggle_[kFast]; }
    int ImageOffset(int button) const { return IsOn(button) ? 1 : 0; }

    // One step of the per-message delay: true, and the delay starts again, when it has run out.
    bool StepDelay();
    // The talk delay: one step; whether it has run out; start again.
    void StepTalk() { talk_delay_.Inc(); }
    bool IsTalkOver() const { return talk_delay_.IsEnd(); }
    void ResetTalk() { talk_delay_.Reset(); }

    const CRootCounter& GetMessageWait() const { return message_wait_; }
    const CRootCounter& GetTalkDelay() const { return talk_delay_; }

private:
    bool toggle_[4] = {};
    bool fast_mode_ = false;
    CRootCounter message_wait_{0, 30, 5};
    CRootCounter talk_delay_{0, 60, 1};
};
