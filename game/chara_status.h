#pragma once
// Raised-player status records, their files and the cache through which every scene reaches
// them; the pair compatibility of two characters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/smart_ptr.h"
#include "game/chara_skill.h"
#include "game/game_flag_base.h"

class CApp;
class CCharaManager;

// One raised player: 1,211 little-endian int32, the same in memory, in files and in the save game.
struct _tagCharaStatus {
    static constexpr int kPlayCounters = 400;
    static constexpr int kPairEntries = 100;
    static constexpr int kWinEntries = 50;
    static constexpr int kReserved = 99;

    int32_t nChara = -1;                      // 0: character 0-99, -1 empty
    _tagGrowth growth;                        // 1-8
    int32_t anPlayData[kPlayCounters] = {};   // 9-408: playing alone
    int32_t anPairPlayData[kPlayCounters] = {};  // 409-808: pair play
    int32_t anPair[2 * kPairEntries] = {};    // 809-1008: pair value towards c at 2c, a second value at 2c + 1
    int32_t anWin[2 * kWinEntries] = {};      // 1009-1108: tournament t won alone at 2t, in a pair at 2t + 1
    int32_t nPracticeCount = 0;               // 1109
    int32_t nQuizCount = 0;                   // 1110
    int32_t nBonusDirection = 0;              // 1111: 1-8 chosen at knowledge 10
    int32_t anReserved[kReserved] = {};       // 1112-1210

    // Empty, then the character id.
    void Clear(int chara) {
        *this = _tagCharaStatus();
        nChara = chara;
    }
    // Pair value towards character c (0-99); 0 / ignored outside.
    int32_t GetPairValue(int c) const { return c >= 0 && c < kPairEntries ? anPair[2 * c] : 0; }
    void SetPairValue(int c, int32_t v) {
        if (c >= 0 && c < kPairEntries) anPair[2 * c] = v;
    }
    int32_t* Ints() { return &nChara; }
    const int32_t* Ints() const { return &nChara; }
};
static_assert(sizeof(_tagCharaStatus) == 4844, "1,211 int32");
static_assert(sizeof(_tagCharaStatus) == size_t(kCharaStatusBytes), "the size the save game reserves");
static_assert(offsetof(_tagCharaStatus, anPlayData) == 9 * 4 && offsetof(_tagCharaStatus, anPair) == 809 * 4 &&
                  offsetof(_tagCharaStatus, nBonusDirection) == 1111 * 4,
              "int positions of the record");

enum : uint8_t {
    FILEKIND_STATUS = 0x01,         // status file written here
    FILEKIND_STATUS_EXPORT = 0x11,  // exported raised player
    FILEKIND_REPLAY = 0x20,
};

// The 32-byte head of status, export and replay files.
struct _tagFileHeader {
    char achMagic[5] = {'Q', 'O', 'T', 'A', 'R'};
    char achVersion[2] = {'0', '1'};
    uint8_t nKind = FILEKIND_STATUS;
    uint32_t nChecksum = 0;
    uint32_t nZero = 0;
    uint32_t nLength = 0;
    uint8_t abZero[12] = {};
};
static_assert(sizeof(_tagFileHeader) == 32, "32-byte file head");

namespace chara_status {

constexpr size_t kHeaderBytes = sizeof(_tagFileHeader);
constexpr size_t kFileBytes = kHeaderBytes + sizeof(_tagCharaStatus);  // 4,876
constexpr int kCharas = 100;
constexpr int kVariants = 4;

// Answers of ParseStatusFile.
enum : int {
    kParseOk = 0,
    kParseShort = 1,       // shorter than 4,876 bytes
    kParseBadMagic = 2,    // no "QOTAR"
    kParseBadKind = 3,     // not a status kind (0x00-0x1F), or an export as the player's own
    kParseBadLength = 4,   // payload length at offset 16 is not 4,844
};

// The 4,876-byte image the game writes for a record.
std::string BuildStatusFile(const _tagCharaStatus& record);
// Takes a status file image of (chara, variant) into `record`: the checks, the copy, the
// record's id forced to `chara` and the old-format fix-up. `record` is untouched on failure.
int ParseStatusFile(const uint8_t* data, size_t size, int chara, int variant, _tagCharaStatus& record);
const char* ParseErrorText(int code);

}  // namespace chara_status

class CCharaStatusManager {
public:
    CCharaStatusManager();
    ~CCharaStatusManager();
    CCharaStatusManager(const CCharaStatusManager&) = delete;
    CCharaStatusManager& operator=(const CCharaStatusManager&) = delete;

    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    void SetApp(CApp* app) { app_ = app; }
    CApp* GetApp() const { return app_; }
    // The database also gives the game state (mode word, current flags).
    void SetCharaManager(const smart_ptr<CCharaManager>& chara) { chara_ = chara; }
    CCharaManager* GetCharaManager() const { return chara_.Get(); }

    // The record of (character 0-99, variant 0-3), loaded on first use; null outside, while the
    // mode is -1 and in the stories for characters without a save-game block. Callers change it
    // in place; the object stays the same for the manager's life.
    _tagCharaStatus* GetStatus(int chara, int variant);
    int LoadStatus(int chara, int variant);
    // Mode 2 only: writes the record's file; on success the next GetStatus reads it again.
    // 0 written (or nothing to do outside mode 2), kFileKept for a kept file, else
    // WriteStatusFile's code.
    int SaveStatus(_tagCharaStatus* record);
    static constexpr int kFileKept = -2;
    // Whether the raised player's file of `chara` is kept: it exists but could not be taken whole
    // (cut short, unreadable, a wrong payload length), so it is never written over in this
    // manager's life and the player is told once. Clear lifts it.
    bool IsFileKept(int chara) const { return chara >= 0 && chara < chara_status::kCharas && kept_[chara] != 0; }
    int SaveAll();
    // Forgets the cached record of (character, variant) after its file was replaced, so that the
    // next GetStatus reads the new file; the record object stays where it is.
    void DropRecord(int chara, int variant) {
        if (InRange(chara, variant)) loaded_[SlotIndex(chara, variant)] = 0;
    }
    // Empties and saves the raised player of `chara` (over a kept file too: the player asked for
    // it): 1 and nothing done without confirm.
    int Clear(int chara, bool confirm);
    // -1 for a negative id; else CFile::Write's code (1 also for a character without a file name).
    int WriteStatusFile(const _tagCharaStatus* record);
    // 0 read; 1 missing, unreadable or refused (chara_status::ParseStatusFile).
    int ReadStatusFile(int chara, int variant, _tagCharaStatus* record);
    int GetLastReadError() const { return last_read_error_; }
    // Whether the last ReadStatusFile met a file that exists but could not be taken whole.
    bool WasLastReadDamaged() const { return last_read_damaged_; }

    // Pair compatibility 0-100 of two characters' raised players.
    int GetCompatibility(int chara_a, int variant_a, int chara_b, int variant_b);
    // The stories' value of the pair (hi > lo) into `value` (-4 the ability rule); false when
    // the pair keeps its base value.
    static bool GetStoryCompatibility(int hi, int lo, int& value);

private:
    struct Slot {
        uint8_t bOwns = 0;
        _tagCharaStatus* pRecord = nullptr;
    };
    static int SlotIndex(int chara, int variant) { return chara * chara_status::kVariants + variant; }
    static bool InRange(int chara, int variant) {
        return chara >= 0 && chara < chara_status::kCharas && variant >= 0 && variant < chara_status::kVariants;
    }
    void RenewSlot(Slot& slot);
    void FreeSlot(Slot& slot);
    // Abilities 1-4 of a raised player (its growth record's deltas are clamped as well).
    void GetAbilities(int chara, _tagCharaStatus* record, int abilities[4]);

    Slot slots_[chara_status::kCharas * chara_status::kVariants];
    uint8_t loaded_[chara_status::kCharas * chara_status::kVariants] = {};
    smart_ptr<CCharaManager> chara_;
    int mode_ = -1;
    CApp* app_ = nullptr;
    int last_read_error_ = 0;
    bool last_read_damaged_ = false;
    uint8_t kept_[chara_status::kCharas] = {};  // by character: its variant-0 file is kept
};
