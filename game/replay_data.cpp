/*
 * Converts a replay between the object's fields and one byte image, image_, which is the exact
 * content of the file. Recording sizes the image, fills header, seats and logs, then writes it to
 * the slot's file. Loading runs LoadSlot, LoadFile, LoadImage, and tests every condition before it
 * replaces the seats, the streams or the image. SaveAs writes whatever image the last recording or
 * load left, so one of these has to come first.
 */
#include "game/replay_data.h"

#include <cstdio>
#include <cstring>

#include "frame/file.h"
#include "platform/little_endian.h"

namespace {

// Only the letters reach the file: 5 bytes at offset 0 and the 2 version digits at offset 5. The
// arrays' closing NULs are left out, so the kind byte fits at offset 7.
const char kMagic[] = "QOTAR";
const char kVersion[] = "01";

uint32_t GetU32(const uint8_t* p) { return platform::LoadLe32(p); }
// Signed values travel as their 32-bit pattern: a partner of -1 is stored as FF FF FF FF and comes
// back as -1.
int32_t GetI32(const uint8_t* p) { return int32_t(GetU32(p)); }

void PutU32(uint8_t* p, uint32_t v) { platform::StoreLe32(p, v); }
void PutI32(uint8_t* p, int32_t v) { PutU32(p, uint32_t(v)); }

}  // namespace

CReplayData::CReplayData() = default;
CReplayData::~CReplayData() = default;

std::string CReplayData::GetSlotFileName(int s) {
    // Any int fits: the longest has 11 characters with its sign, which makes 40 characters and the
    // NUL.
    char name[48];
    std::snprintf(name, sizeof name, "common/data/replay/replay%02d.dat", s);
    return name;
}

void CReplayData::SetHeader() {
    // Only grows the image, so log bytes already behind the header survive.
    if (image_.size() < kHeaderBytes) image_.resize(kHeaderBytes, 0);
    uint8_t* p = image_.data();
    std::memcpy(p, kMagic, 5);
    std::memcpy(p + 5, kVersion, 2);
    p[7] = kKindReplay;
    const SLocalTime t = GetLocalTime(clock_);
    year = t.year;
    month = t.month;
    day = t.day;
    PutI32(p + 16, year);
    PutI32(p + 20, month);
    PutI32(p + 24, day);
    PutI32(p + 28, header1);
    PutI32(p + 32, header2);
    PutI32(p + kPairPlayOffset, single_play == 0 ? 1 : 0);
    // A value above 2 is stored as 0, and LoadImage applies the same rule when it reads the byte.
    p[kTenpaiPaymentOffset] = tenpai_payment <= 2 ? tenpai_payment : 0;
}

int CReplayData::SaveRecorded() {
    // Stands in for a log that is not set, so both references bind to a vector and the sizes are
    // simply 0.
    static const std::vector<uint8_t> kNone;
    const std::vector<uint8_t>& d1 = log1 ? log1->GetData() : kNone;
    const std::vector<uint8_t>& d2 = log2 ? log2->GetData() : kNone;
    // The lengths are stored in 32 bits. The first test has to come first, because it keeps the
    // subtraction in the second from wrapping below zero.
    if (d1.size() > UINT32_MAX - kHeaderBytes || d2.size() > UINT32_MAX - kHeaderBytes - d1.size())
        return CFile::kWriteFailed;
    // Zeroing the whole image clears header bytes that nothing below writes, such as the rest of a
    // short name.
    image_.assign(kHeaderBytes + d1.size() + d2.size(), 0);
    // SetHeader copies these two into the image, so they are set before the call; values from an
    // earlier load are dropped.
    header1 = 1;
    header2 = 1;
    SetHeader();
    uint8_t* p = image_.data();
    for (int k = 0; k < 4; ++k) {
        // Seat 3 starts at 48 + 144 = 192 and ends before 240, clear of the lengths at 256.
        uint8_t* e = p + kSeatOffset + kSeatBytes * size_t(k);
        const _tagSeat& s = seats[k];
        // At most 15 bytes and the NUL, never a split character.
        const std::string name = BoundSjisText(s.name, kNameBytes - 1);
        std::memcpy(e, name.data(), name.size());
        PutI32(e + 16, s.face_set);
        PutI32(e + 20, s.chara);
        PutI32(e + 24, s.variant);
        PutI32(e + 28, s.partner);
        PutI32(e + 32, s.pair == 1 ? 1 : 0);
    }
    PutU32(p + kLength1Offset, uint32_t(d1.size()));
    PutU32(p + kLength2Offset, uint32_t(d2.size()));
    if (!d1.empty()) std::memcpy(p + kHeaderBytes, d1.data(), d1.size());
    if (!d2.empty()) std::memcpy(p + kHeaderBytes + d1.size(), d2.data(), d2.size());
    CFile file;
    // The new image stays in memory even when the write fails, so SaveAs can still write it
    // elsewhere.
    return file.Write(GetSlotFileName(slot), image_.data(), image_.size());
}

int CReplayData::SaveAs(int s) {
    if (image_.size() < kHeaderBytes) return CFile::kWriteFailed;
    CFile file;
    return file.Write(GetSlotFileName(s), image_.data(), image_.size());
}

int CReplayData::LoadSlot() { return LoadFile(GetSlotFileName(slot)); }

int CReplayData::LoadFile(const std::string& path) {
    CFile file;
    if (file.Read(path) != CFile::kReadOk) {
        error_ = LoadError::kUnreadable;
        bad_seat_ = -1;
        return 1;
    }
    return LoadImage(file.GetMemory(), file.GetSize());
}

int CReplayData::LoadImage(const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bad_seat_ = -1;
    auto fail = [this](LoadError e) {
        error_ = e;
        return 1;
    };
    if (!p || size < kHeaderBytes) return fail(LoadError::kTooShort);
    if (std::memcmp(p, kMagic, 5) != 0) return fail(LoadError::kBadMagic);
    if (std::memcmp(p + 5, kVersion, 2) != 0) return fail(LoadError::kBadVersion);
    if (p[7] != kKindReplay) return fail(LoadError::kBadKind);
    // Held in 64 bits so that two lengths near 4 GB cannot wrap to a small sum and pass the test
    // below. Bytes beyond the sum are accepted but not kept.
    const uint64_t len1 = GetU32(p + kLength1Offset);
    const uint64_t len2 = GetU32(p + kLength2Offset);
    if (kHeaderBytes + len1 + len2 > size) return fail(LoadError::kBadLength);

    // Seats are read into temporaries, so a bad seat 3 does not leave seats 0-2 already replaced.
    _tagSeat loaded[4];
    for (int k = 0; k < 4; ++k) {
        const uint8_t* e = p + kSeatOffset + kSeatBytes * size_t(k);
        _tagSeat& s = loaded[k];
        // Nothing has checked that the field holds a NUL, so its width is passed along with the
        // pointer.
        s.name = BoundSjisText(reinterpret_cast<const char*>(e), kNameBytes, kNameBytes - 1);
        s.face_set = GetI32(e + 16);
        s.chara = GetI32(e + 20);
        s.variant = GetI32(e + 24);
        s.partner = GetI32(e + 28);
        s.pair = GetI32(e + 32) == 1 ? 1 : 0;
        s.used = 1;
        s.seat_no = k;
        // The tables index by these.
        if (s.chara < 0 || s.chara > 99 || s.variant < 0 || s.variant > 3 || s.partner < -1 || s.partner > 3) {
            // The loop stops at the first failing seat, so a later one is not reported.
            bad_seat_ = k;
            return fail(LoadError::kBadSeat);
        }
    }

    image_.assign(p, p + kHeaderBytes + len1 + len2);
    year = GetI32(p + 16);
    month = GetI32(p + 20);
    day = GetI32(p + 24);
    header1 = GetI32(p + 28);
    header2 = GetI32(p + 32);
    single_play = GetI32(p + kPairPlayOffset) == 0 ? 1 : 0;
    tenpai_payment = p[kTenpaiPaymentOffset] <= 2 ? p[kTenpaiPaymentOffset] : 0;
    // Whole seats are copied, so fields the file does not hold, such as entrant and alt_skill,
    // return to their defaults.
    for (int k = 0; k < 4; ++k) seats[k] = loaded[k];
    stream1_.Reset();
    // With len1 = 100, stream 1 takes bytes 264-363 and stream 2 starts at 364.
    stream1_.GetData().assign(p + kHeaderBytes, p + kHeaderBytes + len1);
    stream2_.Reset();
    stream2_.GetData().assign(p + kHeaderBytes + len1, p + kHeaderBytes + len1 + len2);
    error_ = LoadError::kNone;
    return 0;
}

const char* CReplayData::DescribeLoadError(LoadError e) {
    switch (e) {
        case LoadError::kNone: return "no error";
        case LoadError::kUnreadable: return "cannot be read";
        case LoadError::kTooShort: return "shorter than the 264-byte replay header";
        case LoadError::kBadMagic: return "not a replay file (no \"QOTAR\" magic)";
        case LoadError::kBadVersion: return "replay of another version (not \"01\")";
        case LoadError::kBadKind: return "not a replay (kind byte is not 0x20)";
        case LoadError::kBadLength: return "stream lengths exceed the file";
        case LoadError::kBadSeat: return "a seat's character, variant or partner is out of range";
    }
    return "unknown error";
}
