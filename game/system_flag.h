#pragma once
// The system data file "kelo/data/system.dat" and the in-memory state of the current play.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/game_flag_base.h"

class CRand;

// One seat of the next match.
struct _tagSeat {
    uint8_t used = 0;
    std::string name;         // Shift-JIS
    int32_t face_set = -1;    // -1: the character's own
    int32_t chara = -1;       // character id 0-99
    int32_t spare = -1;
    int32_t variant = -1;     // raised-player status variant 0-3
    int32_t entrant = -1;     // tournament entrant number; 0 or less shows none
    int32_t seat_no = 0;      // table position 0-3
    int32_t partner = -1;     // seat number of the pair partner
    uint8_t pair = 0;         // 1: plays in a pair with the partner seat
    uint8_t alt_skill = 0;    // 1: the character's "t" skill file
};

// One seat's result of the last match.
struct _tagSeatResult {
    int32_t chara = 0;
    int32_t variant = 0;
    int32_t points = 0;        // final points
    int32_t start_points = 0;
    int32_t entrant = 0;
    int32_t unused = 0;

    // Higher final points first; equal points: the smaller entrant number first.
    bool operator<(const _tagSeatResult& other) const {
        if (points != other.points) return points > other.points;
        return entrant < other.entrant;
    }
};

class CSystemFlag : public CGameFlagBase {
public:
    static constexpr int kWords = 22000;
    static constexpr const char* kFileName = "kelo/data/system.dat";
    static constexpr int kDecks = 4;
    static constexpr int kDeckSize = 500;
    // Words of the system file.
    static constexpr int kDisplayWord = 1;         // 0 window, 1-3 full screen at 16/24/32 bits
    static constexpr int kSoundEffectWord = 2;     // sound effects on (non-zero)
    static constexpr int kMusicWord = 3;           // music on (non-zero)
    static constexpr int kMessageSpeedWord = 4;    // message speed 0-2
    static constexpr int kSlotPageWord = 5;        // 5, 6: last data-slot page of each mode
    static constexpr int kSettingsMusicWord = 7;   // music playing when the settings opened
    static constexpr int kGameModeWord = 10;       // 0 first story, 1 second story, 2 free play
    static constexpr int kStoryFinishedWord = 12;  // non-zero once a story was finished
    static constexpr int kWonSingleWord = 100;     // 100-108: tournament won alone in free play
    static constexpr int kWonPairWord = 110;       // 110-118: tournament won by a pair
    static constexpr int kTournaments = 9;
    static constexpr int kClearedWord = 200;       // 200-207: stories cleared
    static constexpr int kClearedWords = 8;
    static constexpr int kBestQuizWord = 400;      // 400-402: best score of quiz level 0-2
    static constexpr int kAskedWord = 496;         // 496-499: questions asked of category 0-3
    static constexpr int kFirstStoryMode = 0;      // game mode word: the two story variants,
    static constexpr int kSecondStoryMode = 1;
    static constexpr int kFreePlayMode = 2;        // free play and the mode menu
    static constexpr int kDeckWord = 500;          // deck k in words 500 + 500k ...
    static constexpr int kHeroNameWord = 20;       // words 20-22
    static constexpr int kHeroNameWords = 3;
    static constexpr int kHeroNameCodeWord = 23;
    static constexpr int kPictureSeenWord = 4000;  // word 4000 + n, n 0-999
    static constexpr int kPictures = 1000;
    static constexpr int kScenarioSeenByte = 20000;  // byte 20000 + n, n 0-67,999
    static constexpr int kScenarios = 68000;
    static constexpr int kRuleSwitches = 30;  // 22 switches used, the rest 0
    static constexpr int kSeats = 5;

    // Loads the file, then fills the decks. Without a readable file: Reset. A short file gives
    // the words it holds over the initial values (a deck it holds only in part is dealt afresh).
    // A file that exists but cannot be taken whole is kept: it is not saved over at the end, and
    // the player is told once.
    CSystemFlag();
    // Writes the decks back and saves the file (unless it is kept).
    ~CSystemFlag() override;

    // All words 0; words 2-4 := 1; four decks shuffled by one generator seeded from the tick count.
    void Reset();
    // Reset with the generator seeded by `seed`.
    void Reset(uint32_t seed);
    // The first four seats: unused, no character, variant or partner, no pair.
    void ResetSeats();

    const std::string& GetHeroName() const { return hero_name; }
    // The game mode (system word 10) and whether it is one of the two story variants.
    int GetGameMode() const { return GetWord(kGameModeWord); }
    bool IsStoryMode() const { return GetGameMode() == kFirstStoryMode || GetGameMode() == kSecondStoryMode; }

    // The question at the front of deck k, moved to its end; -1 for a deck that is not there.
    int TakeQuestion(int k);
    // Deck order into words 500 + 500k (front to back) and back.
    void StoreDecks();
    void FillDecks();
    // Writes four decks, each 0-499 shuffled, into words 500-2499.
    void ShuffleDecks(CRand& rand);
    // Whether words 500 + 500k onward hold every question 0-499 once.
    bool IsDeckWhole(int k) const;

    bool IsScenarioSeen(int n) const;
    void SetScenarioSeen(int n, bool seen = true);
    bool IsPictureSeen(int n) const;
    void SetPictureSeen(int n, bool seen = true);
    // The hero name of the last finished story (words 20-22) and its code (word 23).
    std::string GetLastHeroName() const { return GetText(kHeroNameWord, kHeroNameWords); }
    void SetLastHeroName(const std::string& name) { SetText(kHeroNameWord, kHeroNameWords, name); }

    // ---- in-memory play state ----
    uint8_t message_window = 1;
    uint8_t skip = 0;
    int32_t talk_answer = -1;
    int32_t tournament = 0;
    std::deque<int> decks[kDecks];
    int32_t rule_preset = 0;
    std::vector<uint8_t> rule_switches = std::vector<uint8_t>(kRuleSwitches, 0);
    int32_t coaching_style = 0;
    _tagSeatResult results[4];
    int32_t coaching_counters[5] = {};
    _tagSeat seats[kSeats];
    std::string hero_name;
    int32_t name_code = 0;
    int32_t menu_background = 0;

private:
    void RepairDecks();
};
