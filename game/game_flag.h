#pragma once
// The story save game: one file per save slot holding the story words and the status records
// of the story's cast.
#include <cstdint>
#include <string>

#include "game/game_flag_base.h"

class CGameFlag : public CGameFlagBase {
public:
    static constexpr int kWords = 26268;          // 105,072 bytes
    static constexpr int kSlots = 20;
    static constexpr int kStoryWords = 2048;
    static constexpr int kStatusBlocks = 5;
    static constexpr int kStatusBlockBytes = 19376;
    static constexpr int kStatusBlockWord = kStoryWords;  // block b at word 2048 + 4844 b
    // Words of the save game.
    static constexpr int kEventFlagWord = 500;    // event flag n (1-145) in word 500 + n
    static constexpr int kPlayCountWord = 1091;
    static constexpr int kMonthWord = 1092;       // story month and day
    static constexpr int kDayWord = 1093;
    static constexpr int kDateCodeWord = 1094;
    static constexpr int kSaveTimeWord = 1095;    // 1095-1099 year, month, day, hour, minute
    static constexpr int kPhaseWord = 1100;       // event phase matched by the event table
    static constexpr int kScenarioWord = 1101;    // current scenario
    static constexpr int kEventChosenWord = 1103; // 1 when an event was selected for the day
    static constexpr int kRoundWord = 1105;       // the last round of the club ranking, 0-9
    static constexpr int kTalkResultWord = 1106;
    static constexpr int kResetMarkWord = 1109;
    static constexpr int kVariantWord = 1112;
    static constexpr int kResumeStateWord = 1113;  // state and step to resume at after loading
    static constexpr int kResumeStepWord = 1114;
    static constexpr int kClubStandingWord = 1399;  // 1399 + 8 round + position (1-8)
    static constexpr int kPairStandingWord = 1493;  // 1493 + 4 round + position (1-4)
    static constexpr int kSeatPairWord = 1500;      // pair i: words 1500 + 2i, 1501 + 2i
    static constexpr int kHeroNameWord = 1120;    // 1120-1122
    static constexpr int kHeroNameWords = 3;
    static constexpr int kHeroNameCodeWord = 1123;
    static constexpr int kRounds = 10;

    // Zero words, Reset, slot 0.
    CGameFlag();
    // Frees the words without saving.
    ~CGameFlag() override = default;

    // Clear, then word 1109 := -1.
    void Reset();
    // Loads the slot's file: 0, or 1 with a reset save game on any failure. A slot file that
    // exists but cannot be taken whole is reported once.
    int LoadSlot();
    // Words 1095-1099 := the local date and time, then saves the slot's file: the write's code.
    // A slot file that exists but cannot be taken whole is not written over: 1, reported once.
    int SaveSlot();
    int GetSlot() const { return slot_; }
    // The clock of the save time (not owned); null: the system's local time.
    void SetClock(CLocalClock* clock) { clock_ = clock; }
    void SetSlot(int slot) { slot_ = slot; }
    // "kelo/data/save/data%02d.dat".
    static std::string GetSlotFileName(int slot);

    // Characters 1-4 and 23-26: blocks 0-3; character 0 (the hero): block 4; others: null.
    _tagCharaStatus* GetCharaStatus(int chara) override;
    // The block's index for a character, -1 when it has none.
    static int GetStatusBlock(int chara);
    // Byte offset of status block b in the file.
    static size_t GetStatusBlockOffset(int b) { return size_t(kStoryWords) * 4 + size_t(kStatusBlockBytes) * size_t(b); }

    // Pair i (0-3) of the pair tournament: words 1500 + 2i, 1501 + 2i.
    void SetSeatPair(int i, int a, int b);
    // Pair standings: word 1493 + 4 round + position (1-4) := value (round clamped to 0-9).
    void SetBracket(int value, int round, int position);
    // Club standings: word 1399 + 8 round + p (p 1-8, else 0; round clamped to 0-9).
    int GetEntrant(int round, int p) const;
    // The word of club standing position p (1-8) after the round (clamped to 0-9).
    static int ClubStandingWord(int round, int p) { return kClubStandingWord + 8 * ClampRound(round) + p; }
    // The word of pair standing position p (1-4) after the round (clamped to 0-9).
    static int PairStandingWord(int round, int p) { return kPairStandingWord + 4 * ClampRound(round) + p; }
    // The round of word 1105, clamped to 0-9.
    int GetRound() const;
    static int ClampRound(int round) { return round < 0 ? 0 : (round >= kRounds ? kRounds - 1 : round); }

    std::string GetHeroName() const { return GetText(kHeroNameWord, kHeroNameWords); }
    void SetHeroName(const std::string& name) { SetText(kHeroNameWord, kHeroNameWords, name); }

private:
    int slot_ = 0;
    CLocalClock* clock_ = nullptr;
};
