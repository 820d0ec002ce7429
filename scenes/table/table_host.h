#pragma once
// What the two tables ask of the application: sounds, music, mouse, buttons, talk, the clock,
// the nested scene control and the result background. The scenes implement it over the
// application; tools and tests script it.
#include <cstdint>
#include <string>

class ITableHost {
public:
    virtual ~ITableHost() = default;
    // System sound effects: play, play unless it plays, play looped, stop, whether it plays, the
    // requests carried out now, every cached one released (the watching table's unseen frames).
    virtual void PlaySE(int n) = 0;
    virtual void PlaySEIfIdle(int n) { PlaySE(n); }
    virtual void PlaySELoop(int n) { PlaySE(n); }
    virtual void StopSE(int n) = 0;
    virtual bool IsSEPlaying(int n) = 0;
    virtual void FlushSE() {}
    virtual void ReleaseSE() {}
    // Background music by number; stop.
    virtual void PlayBGM(int n) = 0;
    virtual void StopBGM() = 0;
    // Mouse of this frame: position, press and release edges of the left button.
    virtual void GetMouse(int& x, int& y) { x = y = -1; }
    virtual bool IsPushL() = 0;
    virtual bool IsPullL() = 0;
    virtual void ResetInput() {}
    // Polls and draws button i (a call button, or a watching table's control button) with its
    // image offset; true in the frame of a completed click.
    virtual bool PollButton(int i, int image_offset) = 0;
    // The watching table's skip question; the answer comes back in parameter word 0.
    virtual void AskSkip() {}
    // Talk balloons: an event (event, flag, speaker seat, target: -1, or 4 + a tile id), a talk
    // update, the queue, the wait.
    virtual void PushTalk(int event, int flag, int speaker, int target = -1) = 0;
    virtual void UpdateTalk() = 0;
    virtual bool IsTalkQueueEmpty() = 0;
    // True when the table may go on (the last balloon has run its time or was clicked away).
    virtual bool WaitTalk() { return true; }
    // The balloons one by one: whether the last has run its time, dropping it, drawing them.
    virtual bool IsTalkFinished() { return true; }
    virtual void PopFinished() {}
    virtual void DrawTalk() {}
    virtual void SeedTalk(uint32_t seed) = 0;
    // Millisecond ticks.
    virtual uint32_t Ticks() = 0;
    // The nested scene control of the replay-slot choice: runs it one frame and answers whether
    // it still has a scene; starting the choice; its answer (-1 none).
    virtual bool RunNested() { return false; }
    virtual void StartSlotChoice() {}
    virtual int TakeSlotChoice() { return -1; }
    // The background of the result pages: picks one at random (false: none, the table draws its
    // "bg" picture), and draws it.
    virtual bool PickResultsBackground() { return false; }
    virtual void DrawResultsBackground() {}
    // Tells the player that something went wrong (Shift-JIS text), e.g. a replay not saved.
    virtual void ReportError(const std::string&) {}
};
