#pragma once
// Replay files "common/data/replay/replay%02d.dat": a 264-byte header naming the four seats and
// the date, then the engine's action log (stream 1) and the table log (stream 2).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/archive.h"
#include "game/system_flag.h"

class CMarjong;

class CReplayData {
public:
    static constexpr int kSlots = 21;
    static constexpr int kLastGameSlot = 20;
    static constexpr size_t kHeaderBytes = 264;
    static constexpr size_t kSeatOffset = 48;   // seat k at 48 + 48k
    static constexpr size_t kSeatBytes = 48;
    static constexpr size_t kNameBytes = 16;
    static constexpr size_t kLength1Offset = 256;
    static constexpr size_t kLength2Offset = 260;
    static constexpr size_t kPairPlayOffset = 36;
    // The table's tenpai payments: 0 not recorded (files written before; payments on), 1 on, 2 off.
    static constexpr size_t kTenpaiPaymentOffset = 40;
    static constexpr uint8_t kKindReplay = 0x20;

    // Why the last load was refused.
    enum class LoadError { kNone, kUnreadable, kTooShort, kBadMagic, kBadVersion, kBadKind, kBadLength, kBadSeat };

    CReplayData();
    virtual ~CReplayData();
    CReplayData(const CReplayData&) = delete;
    CReplayData& operator=(const CReplayData&) = delete;

    // Into the image: magic, kind, today's date, the two header ints, and 1 at offset 36 for
    // pair play (single-play flag 0).
    void SetHeader();
    // Builds the image from the seats and the two logs and writes it to the slot's file:
    // the CFile::Write code.
    int SaveRecorded();
    // The clock of the header's date (not owned); null: the system's local time.
    void SetClock(CLocalClock* clock) { clock_ = clock; }
    // Writes the image as loaded to the file of `slot`: the CFile::Write code
    // (CFile::kWriteFailed without a loaded image).
    int SaveAs(int slot);
    // LoadFile of the slot's file: 0 or 1.
    int LoadSlot();
    // Reads a replay file (loose or archive member): 0, or 1 when it is missing, too short,
    // not a replay of this version, its lengths exceed the file, or a seat is out of range.
    // A refused file leaves the object as it was.
    int LoadFile(const std::string& path);
    // The checks and the taking of LoadFile, on bytes in memory.
    int LoadImage(const void* data, size_t size);
    LoadError GetLoadError() const { return error_; }
    // The seat that failed the seat check, -1 when none.
    int GetBadSeat() const { return bad_seat_; }
    static const char* DescribeLoadError(LoadError e);

    // "common/data/replay/replay%02d.dat".
    static std::string GetSlotFileName(int slot);

    const std::vector<uint8_t>& GetImage() const { return image_; }
    CArchiveStream& GetStream1() { return stream1_; }
    CArchiveStream& GetStream2() { return stream2_; }

    int32_t slot = 0;
    CArchiveStream* log1 = nullptr;  // the table's streams to record from (not owned)
    CArchiveStream* log2 = nullptr;
    CMarjong* game = nullptr;        // not owned, not used here
    _tagSeat seats[4];
    int32_t header1 = 1;             // the ints at offsets 28 and 32
    int32_t header2 = 1;
    uint8_t single_play = 1;
    uint8_t tenpai_payment = 0;      // byte 40, see kTenpaiPaymentOffset
    int32_t year = 0, month = 0, day = 0;

private:
    CLocalClock* clock_ = nullptr;
    std::vector<uint8_t> image_;
    CArchiveStream stream1_;
    CArchiveStream stream2_;
    LoadError error_ = LoadError::kNone;
    int bad_seat_ = -1;
};
