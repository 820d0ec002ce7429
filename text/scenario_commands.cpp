// The page commands, the music request, the effect slots and the restore-state record.
#include <algorithm>
#include <limits>
#include <string>

#include "frame/scan.h"
#include "text/scenario_draw.h"

namespace {

// Reads up to `max` numbers; answers how many were read before the first missing one.
int ScanArgs(const char* p, int* values, int max) {
    // The count lets a command tell an omitted trailing number from a given zero.
    int n = 0;
    while (n < max && ScanIntField(&p, values[n], false) == 0) ++n;
    return n;
}

// These values index kCommandWords, so both lists must keep the same order. A new word that begins
// with an existing one has to stand before it, or the shorter word wins.
enum Command {
    kBGCG,
    kStandCharaIn,
    kStandCharaOut,
    kNamePlate,
    kFaceMark,
    kSEPlay,
    kSEStop,
    kBGMPlay,
    kBGMStop,
    kAutoPlay,
    kJumpLabel,
    kEffectOn,
    kEffectChange,
    kEffectOff,
    kEffectBG,
    kGameOption,
    kSetReadPosition,
    kCommandCount
};

// In matching order: the first prefix that matches decides.
const char* const kCommandWords[kCommandCount] = {
    "BGCG",      "StandCharaIn", "StandCharaOut", "NamePlate",    "FaceMark",  "SEPLAY",
    "SESTOP",    "BGMPLAY",      "BGMSTOP",       "AUTOPLAY",     "JUMPLABEL", "EFFECTON",
    "EFFECTCHANGE", "EFFECTOFF", "EFFECTBG",      "GAMEOPTION",   "SetReadPosition",
};

// Slot numbers come from the scenario text and index effects_ directly, so the effect commands
// test them here first.
bool IsSlot(int n) { return n >= 0 && n < CScenarioDraw::kEffectSlots; }

}  // namespace

// Finds the command word, reads its numbers and changes the state that the draw methods use. A
// matching stop label answers kStopLabel; unknown or incomplete commands answer 0, so the page
// goes on.
int CScenarioDraw::RunCommand(const char* command) {
    if (command == nullptr) return 0;
    const char* p = command;
    int which = -1;
    for (int i = 0; i < kCommandCount; ++i) {
        // The label command counts only while a stop label is set.
        if (i == kJumpLabel && stop_label_.empty()) continue;
        p = command;
        if (ScanKeyword(&p, kCommandWords[i])) {
            which = i;
            break;
        }
    }
    int a[5] = {};
    switch (which) {
    case kBGCG: {
        const int n = ScanArgs(p, a, 2);
        // OnDrawBG draws the previous picture beneath the new one while the transition runs.
        previous_bg_ = bg_;
        if (n == 0) {
            bg_ = -1;
            break;
        }
        bg_ = a[0];
        // A second number starts a transition from phase 0; without it the phase is already at its
        // end and the picture appears at once.
        if (n >= 2) {
            bg_transition_ = a[1];
            bg_phase_.value = 0;
        } else {
            bg_transition_ = 0;
            bg_phase_.value = kPhaseEnd;
        }
        bg_phase_.backward = false;
        break;
    }
    case kStandCharaIn: {
        const int n = ScanArgs(p, a, 3);
        // The position indexes three-element arrays, so anything but 0 to 2 is dropped before use.
        // Numbers 7 and 1 put picture 7 in the middle at full phase; a third number starts its
        // transition at phase 0.
        if (n < 2 || a[1] < 0 || a[1] > 2) break;
        const int pos = a[1];
        chara_[pos] = a[0];
        chara_phase_[pos].backward = false;
        chara_transition_[pos] = n >= 3 ? a[2] : 0;
        chara_phase_[pos].value = n >= 3 ? 0 : kPhaseEnd;
        break;
    }
    case kStandCharaOut: {
        const int n = ScanArgs(p, a, 2);
        if (n < 1 || a[0] < 0 || a[0] > 2) break;
        const int pos = a[0];
        // Without a transition number the character goes at once. With one, its id stays set and
        // the phase runs backward, so OnDrawStandChara can go on drawing it as it leaves.
        if (n < 2) {
            chara_[pos] = -1;
            chara_transition_[pos] = 0;
            chara_phase_[pos].value = 0;
        } else {
            chara_transition_[pos] = a[1];
            chara_phase_[pos].backward = true;
        }
        break;
    }
    case kNamePlate:
        name_plate_ = ScanArgs(p, a, 1) == 1 ? a[0] : -1;
        break;
    case kFaceMark:
        face_mark_ = ScanArgs(p, a, 1) == 1 ? a[0] : -1;
        break;
    case kSEPlay: {
        const int n = ScanArgs(p, a, 3);
        CSELoader* se = se_loader_.Get();
        if (n < 1 || !se || !se->IsValidIndex(a[0])) break;
        // A repeat count is -mode: the most negative int has no count and reads as the largest.
        const int mode = n >= 2 ? std::max(a[1], -std::numeric_limits<int>::max()) : 0;
        const int interval = n >= 3 ? a[2] : 0;
        // The sign picks the kind of play: -3 asks for a repeat count of 3, 0 for a plain play and
        // 1 for a loop. The interval matters to the repeat alone.
        if (mode < 0) {
            se->RequestRepeat(a[0], -mode, interval);
        } else if (mode > 0) {
            se->RequestPlayLoopIfIdle(a[0]);
        } else {
            se->RequestPlayIfIdle(a[0]);
        }
        break;
    }
    case kSEStop: {
        CSELoader* se = se_loader_.Get();
        if (ScanArgs(p, a, 1) < 1 || !se) break;
        // -1 stands for the whole set, so it is tested before the index check.
        if (a[0] == -1) {
            se->ReleaseAll(0x7FFFFFFF);
        } else if (se->IsValidIndex(a[0])) {
            se->Stop(a[0]);
        }
        break;
    }
    case kBGMPlay: {
        const int n = ScanArgs(p, a, 2);
        if (n < 1) break;
        // Music loops unless the second number is 0.
        PlayBGM(a[0], n >= 2 ? a[1] != 0 : true);
        break;
    }
    case kBGMStop:
        if (bgm_loader_.Get()) bgm_loader_->Stop();
        bgm_ = -1;
        break;
    case kAutoPlay: {
        int v = 0;
        // With several numbers the last one holds; with none, the current setting stays.
        while (ScanIntField(&p, v, false) == 0) {
            // A negative count would never fire and auto mode ignores all input: off.
            auto_frames_ = auto_count_ = v < 0 ? 0 : v;
        }
        break;
    }
    case kJumpLabel:
        if (ScanString(&p) == stop_label_) return kStopLabel;
        break;
    case kEffectOn: {
        const int n = ScanArgs(p, a, 5);
        if (n < 4 || !IsSlot(a[0])) break;
        EffectSlot& s = effects_[a[0]];
        // The old effect goes before the new one is made. Without a factory the slot is still
        // active, and its counter runs with nothing drawn.
        s.effect.reset();
        if (effect_factory_.Get()) s.effect.reset(effect_factory_->Create(a[1]));
        s.active = true;
        s.id = a[1];
        // Numbers 2, 5, 0, 100 put effect 5 in slot 2 and count from 0 to 100 in steps of 1.
        s.counter.value = s.counter.start = a[2];
        s.counter.end = a[3];
        s.counter.step = n >= 5 ? a[4] : 1;
        s.counter.callCount = 0;
        s.bg = -1;
        break;
    }
    case kEffectChange: {
        const int n = ScanArgs(p, a, 4);
        if (n < 3 || !IsSlot(a[0])) break;
        EffectSlot& s = effects_[a[0]];
        // Restarts the counter and leaves the effect object, its id and its background as they
        // are.
        s.counter.value = s.counter.start = a[1];
        s.counter.end = a[2];
        s.counter.step = n >= 4 ? a[3] : 1;
        s.counter.callCount = 0;
        break;
    }
    case kEffectOff:
        if (ScanArgs(p, a, 1) < 1 || !IsSlot(a[0])) break;
        effects_[a[0]].effect.reset();
        effects_[a[0]].active = false;
        break;
    case kEffectBG: {
        if (ScanArgs(p, a, 2) < 2 || !IsSlot(a[0])) break;
        EffectSlot& s = effects_[a[0]];
        if (!s.effect) break;
        CPlaneLoaderBasePre* set = bg_loader_.Get();
        // A number outside the set takes the plane away from the effect, yet s.bg still records
        // the number.
        s.effect->SetPlane(IsEntry(set, a[1]) ? set->GetPlane(a[1]) : nullptr);
        s.bg = a[1];
        break;
    }
    case kGameOption:
        if (ScanArgs(p, a, 2) < 2 || a[0] < 0 || a[0] >= kGameOptions) break;
        options_[a[0]] = a[1];
        break;
    case kSetReadPosition:
        if (ScanArgs(p, a, 1) < 1) break;
        // GoNextPage runs the commands before it resets reveal_, so a start set here is in place
        // for the same page.
        reveal_.start = a[0];
        break;
    default:
        break;
    }
    return 0;
}

void CScenarioDraw::PlayBGM(int n, bool loop) {
    CBGMLoader* bgm = bgm_loader_.Get();
    if (n == -1) {
        if (bgm) bgm->Stop();
    } else if (bgm && bgm->IsValidIndex(n)) {
        if (loop) {
            bgm->PlayLoop(n);
        } else {
            bgm->PlayOnce(n);
        }
    }
    // The request is recorded even when there is no loader or the index is not valid.
    bgm_ = n;
    bgm_loop_ = loop;
}

// Open calls this after any jump and before UpdatePage, so the commands of the first page act on
// top of the restored values.
void CScenarioDraw::RestoreState(const _tagScenarioState& s) {
    auto_frames_ = s.auto_frames < 0 ? 0 : s.auto_frames;
    auto_count_ = s.auto_count < 0 ? 0 : s.auto_count;
    for (int i = 0; i < 3; ++i) {
        chara_[i] = s.chara[i].id;
        chara_phase_[i].value = s.chara[i].phase;
        chara_transition_[i] = s.chara[i].transition;
    }
    face_mark_ = s.face_mark;
    name_plate_ = s.name_plate;
    bg_ = s.bg;
    bg_phase_.value = s.bg_phase;
    bg_transition_ = s.bg_transition;
    PlayBGM(s.bgm, s.bgm_loop != 0);
    for (int i = 0; i < kGameOptions; ++i) options_[i] = s.options[i];
    for (int i = 0; i < kEffectSlots; ++i) {
        const _tagScenarioState::Effect& e = s.effects[i];
        EffectSlot& slot = effects_[i];
        slot.active = e.active != 0;
        // An inactive slot keeps its old fields; DrawEffects passes it over.
        if (!slot.active) continue;
        slot.id = e.id;
        slot.effect.reset();
        if (effect_factory_.Get()) slot.effect.reset(effect_factory_->Create(e.id));
        slot.bg = e.bg;
        if (e.bg != -1 && slot.effect) {
            CPlaneLoaderBasePre* set = bg_loader_.Get();
            slot.effect->SetPlane(IsEntry(set, e.bg) ? set->GetPlane(e.bg) : nullptr);
        }
        slot.counter.Set(e.start, e.end, e.step);
        slot.counter.callCount = 0;
        // Written after Set so that saved progress holds: a counter from 0 to 100 saved at 40 goes
        // on from 40.
        slot.counter.value = e.value;
    }
}
