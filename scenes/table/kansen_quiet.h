#pragma once
// A watching table's host that shows and sounds nothing: the table plays unseen, with
// talk that is always done and a fixed tick count. The mouse is pressed and released on the
// frames where `frame` is a multiple of `click_every` (0: never).
#include <cstdint>

#include "scenes/table/kansen_table.h"

class CQuietKansenHost : public ITableHost {
public:
    uint32_t ticks = 1;
    int frame = 0;
    int click_every = 2;
    void PlaySE(int) override {}
    bool IsSEPlaying(int) override { return false; }
    void StopSE(int) override {}
    void ReleaseSE() override {}
    void PlayBGM(int) override {}
    void StopBGM() override {}
    bool IsPushL() override { return Clicked(); }
    bool IsPullL() override { return Clicked(); }
    bool PollButton(int, int) override { return false; }
    void AskSkip() override {}
    void PushTalk(int, int, int, int) override {}
    void UpdateTalk() override {}
    bool IsTalkQueueEmpty() override { return true; }
    bool IsTalkFinished() override { return true; }
    void PopFinished() override {}
    void DrawTalk() override {}
    void SeedTalk(uint32_t) override {}
    uint32_t Ticks() override { return ticks; }

private:
    bool Clicked() const { return click_every != 0 && frame % click_every == 0; }
};

