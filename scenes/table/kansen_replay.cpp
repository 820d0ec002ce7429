/*
 * Feeds a recorded game to the table one kyoku at a time. The three loaders end in Take, which
 * prepares the seats and both streams, and NextKyoku yields nothing until that has happened. Each
 * NextKyoku unpacks a pair of logs, from which the Read methods take values in sequence, so they
 * must be called in the order of the recording. The damage flag stays set until the next
 * successful load.
 */
#include "scenes/table/kansen_replay.h"

#include <algorithm>

namespace {

// Reads one nested record (block, storing byte, position) of `from` into `into`; false when no
// whole record is left.
bool ReadRecord(CArchiveStream& from, CArchiveStream& into) {
    into.Reset();
    // Standing at the end of the data is the normal end of a replay and is caught before a read is
    // tried.
    if (from.IsError() || from.GetPosition() < 0 || size_t(from.GetPosition()) >= from.GetData().size()) return false;
    from.SerializeStream(into);
    if (from.IsError()) {
        into.Reset();
        return false;
    }
    // The record brings its own storing byte and position; both are overridden so that reading
    // starts at its first byte.
    into.SetStoring(false);
    into.SetPosition(0);
    into.ClearError();
    return true;
}

void Rewind(CArchiveStream& s) {
    s.SetStoring(false);
    s.SetPosition(0);
    s.ClearError();
}

}  // namespace

_tagSeat CKansenReplay::ClampSeat(const _tagSeat& in, int index) {
    _tagSeat s = in;
    s.chara = std::clamp<int32_t>(s.chara, 0, kMaxChara);
    s.face_set = std::clamp<int32_t>(s.face_set, kMinFaceSet, kMaxFaceSet);
    s.variant = std::clamp<int32_t>(s.variant, 0, kMaxVariant);
    // An out-of-range partner becomes none instead of being clamped, since 7 clamped to 3 would
    // name a real seat.
    if (s.partner < -1 || s.partner > 3) s.partner = -1;
    s.used = 1;
    s.seat_no = index;
    return s;
}

int CKansenReplay::CheckProposal(int p, int hand_length) {
    if (p < 0 || p > kMaxProposal) return -1;
    // 20 means hand index 6, so it needs at least seven tiles; the result keeps the 14.
    const int index = p < 14 ? p : p - 14;
    return index < hand_length ? p : -1;
}

bool CKansenReplay::LoadSlot(int slot) {
    // Cleared first, so a failed load cannot leave the previous replay playable.
    loaded_ = false;
    if (slot < 0 || slot >= CReplayData::kSlots) return false;
    data_.slot = slot;
    if (data_.LoadSlot() != 0) return false;
    return Take();
}

bool CKansenReplay::LoadFile(const std::string& path) {
    loaded_ = false;
    if (data_.LoadFile(path) != 0) return false;
    return Take();
}

bool CKansenReplay::LoadImage(const void* data, size_t size) {
    loaded_ = false;
    if (data_.LoadImage(data, size) != 0) return false;
    return Take();
}

bool CKansenReplay::Take() {
    for (int k = 0; k < 4; ++k) seats_[k] = ClampSeat(data_.seats[k], k);
    Rewind(data_.GetStream1());
    Rewind(data_.GetStream2());
    damaged_ = false;
    kyoku_ = 0;
    loaded_ = true;
    return true;
}

bool CKansenReplay::GetTenpaiPayment() const {
    const auto& image = data_.GetImage();
    // Only a stored 2 turns the payments off; a short image or any other value leaves them on.
    return image.size() <= kTenpaiPaymentOffset || image[kTenpaiPaymentOffset] != 2;
}

bool CKansenReplay::NextKyoku(CArchiveStream& action_log, CArchiveStream& table_log) {
    if (!loaded_) {
        action_log.Reset();
        table_log.Reset();
        return false;
    }
    const bool ok1 = ReadRecord(data_.GetStream1(), action_log);
    // Stream 2 is not touched once stream 1 has failed. If only stream 2 fails, the log already
    // read is emptied too.
    const bool ok2 = ok1 && ReadRecord(data_.GetStream2(), table_log);
    if (!ok2) {
        action_log.Reset();
        table_log.Reset();
        Rewind(action_log);
        Rewind(table_log);
        return false;
    }
    ++kyoku_;
    return true;
}

uint32_t CKansenReplay::ReadSeed(CArchiveStream& log) {
    uint32_t seed = 0;
    for (int i = 0; i < 4; ++i) {
        unsigned char b = 0;
        log.SerializeByte(b);
        // Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
        seed |= uint32_t(b) << (8 * i);
    }
    if (log.IsError()) {
        damaged_ = true;
        return 0;
    }
    return seed;
}

int CKansenReplay::ReadChoice(CArchiveStream& log, int count, int fallback) {
    int32_t v = -1;
    log.SerializeInt(v);
    if (log.IsError() || v < 0 || v >= count) {
        damaged_ = true;
        return fallback;
    }
    return v;
}

void CKansenReplay::ReadTriple(CArchiveStream& log, int hand_length, int triple[3]) {
    int32_t v[3] = {-1, 0, 0};
    // All three values are read before any is judged, so a refused proposal does not shift the
    // reads that follow.
    for (int32_t& x : v) log.SerializeInt(x);
    if (log.IsError()) {
        damaged_ = true;
        triple[0] = -1;
        triple[1] = triple[2] = 0;
        return;
    }
    triple[0] = CheckProposal(v[0], hand_length);
    if (triple[0] != v[0]) damaged_ = true;
    triple[1] = std::clamp<int32_t>(v[1], 0, 100);
    triple[2] = std::clamp<int32_t>(v[2], 0, 100);
}
