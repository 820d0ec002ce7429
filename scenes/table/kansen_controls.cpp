/*
 * Picks the caption picture of a match and keeps the pause, fast and skip toggles together with
 * the two delays. BeginFrame() has to come first in a frame: it uses up the skip word and leaves
 * the fast flag that StepDelay() obeys. A click on pause or fast then sets and restarts both
 * delays.
 */
#include "scenes/table/kansen_controls.h"

int KansenCaption(int word6, int word7, bool replay) {
    if (replay) return 10;
    if (word6 == 1) return word7 == 8 ? 18 : 17;
    if (word6 != 2) return 0;
    if (word7 == 16) return 18;
    switch (word7) {
        case 0: return 1;
        case 1: return 2;
        case 4: return 3;
        case 5: return 4;
        case 7: return 5;
        case 8: return 6;
        case 9: return 7;
        case 10: return 8;
        case 11: return 9;
        default: return 0;
    }
}

CKansenControls::CKansenControls() = default;

bool CKansenControls::BeginFrame(int32_t* words) {
    fast_mode_ = words && words[kSkipWord] != 0;
    if (fast_mode_) {
        toggle_[kPause] = toggle_[kFast] = false;
    }
    toggle_[kSkip] = false;
    if (words) words[kSkipWord] = 0;
    return fast_mode_;
}

bool CKansenControls::OnClick(int button) {
    if (button < 0 || button > 2) return false;
    toggle_[button] = !toggle_[button];
    // Skip leaves here, so asking the question changes neither the delays nor the other two
    // toggles; BeginFrame() clears it again.
    if (button == kSkip) return toggle_[kSkip];
    if (toggle_[button]) toggle_[button == kPause ? kFast : kPause] = false;
    if (toggle_[kFast]) {
        talk_delay_.Set(0, 1, 1);
        message_wait_.Set(0, 1, 1);
    } else {
        talk_delay_.Set(0, 30, 1);
        message_wait_.Set(0, 30, 5);
    }
    talk_delay_.Reset();
    message_wait_.Reset();
    return false;
}

bool CKansenControls::StepDelay() {
    if (fast_mode_) return true;
    message_wait_.Inc();
    if (!message_wait_.IsEnd()) return false;
    message_wait_.Reset();
    return true;
}
