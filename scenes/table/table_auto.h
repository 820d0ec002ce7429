#pragma once
// The command-line uses of the playing table without a window (tools/table): a host that clicks
// through every page and shows nothing, and the auto command.
#include <cstdint>
#include <string>

#include "scenes/table/majan_table.h"

class CCharaManager;
struct CCharaSkill;

// Clicks through every page on the even frames; no sound, no talk, no pictures; fixed ticks.
class CAutoTableHost : public ITableHost {
public:
    uint32_t ticks = 1;
    int frame = 0;
    void PlaySE(int) override {}
    void PlaySEIfIdle(int) override {}
    void PlaySELoop(int) override {}
    void StopSE(int) override {}
    bool IsSEPlaying(int) override { return false; }
    void FlushSE() override {}
    void PlayBGM(int) override {}
    void StopBGM() override {}
    void GetMouse(int& x, int& y) override { x = y = 0; }
    bool IsPushL() override { return frame % 2 == 0; }
    bool IsPullL() override { return frame % 2 == 0; }
    void ResetInput() override {}
    bool PollButton(int, int) override { return false; }
    void PushTalk(int, int, int, int) override {}
    void UpdateTalk() override {}
    bool IsTalkQueueEmpty() override { return true; }
    bool WaitTalk() override { return true; }
    void SeedTalk(uint32_t) override {}
    uint32_t Ticks() override { return ticks; }
    // The command reports the replays it could not save itself, once the game is over.
    void ReportError(const std::string&) override {}
};

// A character's skill from the data tree with an empty growth record; the neutral skill when
// the character has no skill file.
void LoadAutoSkill(CCharaManager& db, int chara, CCharaSkill& skill);

// The seats' characters with the skills of the data tree (an empty growth record) and the names
// for the replay; a character without a skill file plays with the neutral skill.
void SetUpAutoSeats(CMajanTable& table, CCharaManager& db, const int chara[4]);

// auto [--seed S] [--pair] [--seats A,B,C,D]: seat 0 played by the computer too; one line per
// kyoku and the final results on stdout, the game in replay slot 20. Bad input, a game that does
// not end or a replay that cannot be written: one line on stderr and a non-zero status.
int TableAutoCommand(int argc, char** argv);
