#pragma once
// The staff roll at the start of the story's ending: seventeen timed entries, each a sepia
// picture on the left half and up to five credit pictures on the right, faded by the clock while
// music 3 plays once. It waits on its last entry for a click or a key; a player who has finished
// a story before may leave at any time. Leaving fades the screen and the music out over one
// second. Reads and writes no parameter word.
#include <cstdint>

#include "frame/time_line.h"
#include "frame/timer.h"
#include "game/base_scene.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"

class CSceneStaff : public CBaseScene {
public:
    static constexpr int kEntries = 17;
    static constexpr int kLastEntry = 16;
    static constexpr int kMaxCredits = 5;
    // Ends a credit list shorter than five.
    static constexpr int kListEnd = 35;
    static constexpr int kSepiaSet = 25;
    static constexpr int kStaffSet = 30;
    static constexpr int kMusic = 3;
    static constexpr int kFirstEntryMs = 1500;
    static constexpr int kEntryMs = 4200;
    static constexpr int kFadeMs = 1000;
    static constexpr int kFadeOutFromMs = 3200;
    static constexpr int kMaxStartDelay = 500;
    static constexpr int kLeaveMs = 1000;
    static constexpr int kMusicLine = 1;
    static constexpr int kCreditX = 360;

    CSceneStaff();
    ~CSceneStaff() override;

    // Opens both picture sets, builds the time line and the credit counts, starts the stopwatch
    // and the music.
    void OnInit() override;
    // One frame of the current entry, or of the leaving fade; input starts the leaving.
    int OnDraw(CPlaneBase* plane) override;

    // Start time of entry e (0-16).
    static int EntryStart(int e);
    // The fade-in 0-256 of d ms into an entry's pictures.
    static int FadeIn(int d);
    // The fade-out 0-256 of an entry t ms in (256 at 3200 ms, 0 at its end).
    static int FadeOut(int t);
    // The background and credit fades of entry k (1-15) t ms in, d ms after its pictures came;
    // `loaded` is false on the frame drawn as the end of the entry before.
    static void EntryFades(int k, int t, int d, bool loaded, int& background, int& credit);
    // "staff" picture i (0-4) of entry e's credit list (35 past its end).
    static int CreditPicture(int e, int i);
    // The y of credit i (0-4) of a list n (1-5) long.
    static int CreditY(int n, int i);

    // Loads entry e's pictures when e is new, moving t on by the load's time; a new entry other
    // than the last is first drawn one frame as the end of an entry (t := 4200).
    void ChangeEntry(int e, int32_t& t);

    // State readers (tools and tests).
    const CTimeLine& GetTimeLine() const { return time_line_; }
    int GetCreditCount(int e) const { return e >= 0 && e < kEntries ? counts_[e] : 0; }
    int GetEntry() const { return entry_; }
    int GetStartDelay() const { return start_delay_; }
    bool IsEntryLoaded() const { return loaded_; }
    bool MaySkip() const { return may_skip_; }
    bool IsLeaving() const { return leaving_; }
    // The background and credit fades of the frame drawn last.
    int GetBackgroundFade() const { return background_fade_; }
    int GetCreditFade() const { return credit_fade_; }

private:
    void DrawEntry(CPlaneBase* plane, int e, int t);
    void DrawCredits(CPlaneBase* plane, int e, int fade);
    // Fades the held screen out; after a second stops the music and returns.
    void DrawLeaving(CPlaneBase* plane);
    bool IsLeaveInput();

    int entry_ = -1;
    CPlaneLoader sepia_;
    CPlaneLoader staff_;
    CTimeLine time_line_;
    CTimerEx timer_;
    CDIB32 held_;
    bool may_skip_ = false;
    int start_delay_ = 0;
    bool loaded_ = false;
    bool leaving_ = false;
    int counts_[kEntries] = {};
    int background_fade_ = 0;
    int credit_fade_ = 0;
};
