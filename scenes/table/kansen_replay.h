#pragma once
// The replay input of the watching table: a replay file played back record by record.
//
// A replay may come from another player (the download folder), so every value read from it is
// checked before the table uses it: seat records are clamped to the ranges the table indexes
// by, nested records must lie within their stream, the choices read from the table log are
// refused when out of range, and a replay whose records run out ends.
#include <cstdint>
#include <string>

#include "frame/archive.h"
#include "game/replay_data.h"
#include "game/system_flag.h"

class CKansenReplay {
public:
    static constexpr int kMaxChara = 99;
    static constexpr int kMinFaceSet = 1;
    static constexpr int kMaxFaceSet = 100;
    static constexpr int kMaxVariant = 3;
    static constexpr int kMaxProposal = 27;  // hand index, or 14 + a hand index
    // Byte 40 of the header: the recorded game's tenpai payments (0 not recorded, 1 on, 2 off).
    static constexpr size_t kTenpaiPaymentOffset = 40;

    // Loads the replay file of a slot (0-20): true when it can be played.
    bool LoadSlot(int slot);
    // The same on a replay file by name (loose or archive member).
    bool LoadFile(const std::string& path);
    // The same on the bytes of a replay file.
    bool LoadImage(const void* data, size_t size);
    bool IsLoaded() const { return loaded_; }

    // The recorded seats, each clamped: character 0-99, face set 1-100, variant 0-3, partner
    // -1..3; used := 1 and seat number := index.
    const _tagSeat& GetSeat(int seat) const { return seats_[seat & 3]; }
    bool IsPairPlay() const { return data_.single_play == 0; }
    // Whether the recorded game paid tenpai payments after an exhaustive draw.
    bool GetTenpaiPayment() const;

    // Reads the next nested record of stream 1 into `action_log` and of stream 2 into
    // `table_log`, both left in reading mode at position 0. False, with the logs emptied, when
    // either stream has no further whole record: the replay is over.
    bool NextKyoku(CArchiveStream& action_log, CArchiveStream& table_log);
    // Records of kyoku read so far.
    int GetKyokuCount() const { return kyoku_; }

    // Values of the table log of the kyoku being played. A value that is missing or out of
    // range is replaced (see each) and marks the log as damaged.
    // The hand's talk seed: four bytes, least significant first (0 when missing).
    uint32_t ReadSeed(CArchiveStream& table_log);
    // A choice among `count` (a speaker seat: 4, an opponent choice: 2); `fallback` when the
    // value is missing or not in 0..count-1.
    int ReadChoice(CArchiveStream& table_log, int count, int fallback);
    // A coaching triple (proposal, value, value). The proposal must be -1, or 0-27 with its hand
    // index (p, or p - 14 from 14 on) below `hand_length`, else it becomes -1; the values are
    // kept within 0-100 (0 when missing).
    void ReadTriple(CArchiveStream& table_log, int hand_length, int triple[3]);
    bool IsDamaged() const { return damaged_; }

    CReplayData& GetData() { return data_; }

    // The clamps, on a seat record.
    static _tagSeat ClampSeat(const _tagSeat& s, int index);
    // A proposal read from a replay, or -1 when it names no tile of a hand of that length.
    static int CheckProposal(int p, int hand_length);

private:
    CReplayData data_;
    _tagSeat seats_[4];
    bool loaded_ = false;
    bool damaged_ = false;
    int kyoku_ = 0;

    bool Take();
};
