/*
 * Keeps status records by character and variant, reads them on first request and hands out
 * pointers that callers edit in place. The mode decides who owns a record: in modes 0 and 1 the
 * slot borrows it from the current flags, in mode 2 it belongs to the manager and is read from and
 * written to a status file. A mark in loaded_ spares GetStatus a second read, and a successful
 * save or a clear drops that mark. GetCompatibility builds on these records and the skill files to
 * rate a pair of characters.
 */
#include "game/chara_status.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "frame/file.h"
#include "game/chara_manager.h"
#include "game/growth.h"

namespace chara_status {

namespace {

// Bytes are combined one by one so that the file is little-endian on any machine and the pointer
// needs no alignment.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

void PutU32(uint8_t* p, uint32_t v) {
    for (int k = 0; k < 4; ++k) p[k] = uint8_t(v >> (8 * k));
}

}  // namespace

std::string BuildStatusFile(const _tagCharaStatus& record) {
    // Starting from zeros gives the header bytes that are not set below a fixed value, so equal
    // records produce equal files.
    std::string image(kFileBytes, '\0');
    uint8_t* p = reinterpret_cast<uint8_t*>(image.data());
    std::memcpy(p, "QOTAR01", 7);
    p[7] = FILEKIND_STATUS;
    PutU32(p + 16, uint32_t(sizeof(_tagCharaStatus)));
    const int32_t* ints = record.Ints();
    for (int i = 0; i < kCharaStatusInts; ++i) PutU32(p + kHeaderBytes + 4 * size_t(i), uint32_t(ints[i]));
    return image;
}

int ParseStatusFile(const uint8_t* data, size_t size, int chara, int variant, _tagCharaStatus& record) {
    // The size check comes first because everything after it reads at fixed offsets.
    if (!data || size < kFileBytes) return kParseShort;
    if (std::memcmp(data, "QOTAR", 5) != 0) return kParseBadMagic;
    const uint8_t kind = data[7];
    // Status kinds only: below 0x10 the game's own files, 0x10-0x1F exported raised players,
    // which are never taken as the player's own.
    if (kind >= 0x20 || (kind >= 0x10 && variant == 0)) return kParseBadKind;
    if (U32(data + 16) != sizeof(_tagCharaStatus)) return kParseBadLength;
    // Parsing goes into a local record, so the caller's one stays unchanged on every error.
    _tagCharaStatus r;
    int32_t* ints = r.Ints();
    for (int i = 0; i < kCharaStatusInts; ++i) ints[i] = int32_t(U32(data + kHeaderBytes + 4 * size_t(i)));
    // The file's own id never decides where the record is saved.
    r.nChara = chara;
    // For the player's own variant, a file of another kind below 0x10 with knowledge 10 is set
    // back to level 9 with 99 experience. The direction goes too, as CCharaSkill::ApplyGrowth uses
    // it only at level 10.
    if (variant == 0 && kind < 0x10 && kind != FILEKIND_STATUS && r.growth.nKnowledge == 10) {
        r.growth.nKnowledge = 9;
        r.growth.nExperience = 99;
        r.nBonusDirection = 0;
    }
    record = r;
    return kParseOk;
}

const char* ParseErrorText(int code) {
    switch (code) {
        case kParseOk: return "ok";
        case kParseShort: return "not a whole status file (shorter than 4876 bytes)";
        case kParseBadMagic: return "not a status file (no \"QOTAR\" magic)";
        case kParseBadKind: return "not a raised player of this kind";
        case kParseBadLength: return "payload length is not 4844";
        default: return "unknown error";
    }
}

}  // namespace chara_status

using namespace chara_status;

CCharaStatusManager::CCharaStatusManager() = default;

CCharaStatusManager::~CCharaStatusManager() {
    // Saving must come before the slots are freed, and it asks chara_ for the file names, so a
    // character manager that was set has to outlive this object.
    SaveAll();
    for (Slot& s : slots_) FreeSlot(s);
}

void CCharaStatusManager::FreeSlot(Slot& slot) {
    // A borrowed record belongs to the flags and is only forgotten, never deleted.
    if (slot.bOwns) delete slot.pRecord;
    slot.pRecord = nullptr;
    slot.bOwns = 0;
}

// An owned record is emptied where it is, so that callers' pointers stay good.
void CCharaStatusManager::RenewSlot(Slot& slot) {
    if (slot.bOwns && slot.pRecord) {
        *slot.pRecord = _tagCharaStatus();
        return;
    }
    // Reached with an empty slot or a borrowed record; the borrowed one is left to its owner and
    // replaced by a record of the manager's own.
    slot.pRecord = new _tagCharaStatus;
    slot.bOwns = 1;
}

_tagCharaStatus* CCharaStatusManager::GetStatus(int chara, int variant) {
    if (!InRange(chara, variant) || mode_ < 0 || mode_ > 2) return nullptr;
    const int i = SlotIndex(chara, variant);
    if (loaded_[i] != 1) {
        const int r = LoadStatus(chara, variant);
        // Result 1 means the character is not available: the caller still gets an empty record,
        // and the slot counts as loaded. A negative result gives null.
        if (r == 1)
            RenewSlot(slots_[i]);
        else if (r != 0)
            return nullptr;
        loaded_[i] = 1;
        // Imported or old files may hold values the screens would index with.
        if (slots_[i].pRecord) growth::ClampRecord(*slots_[i].pRecord);
    }
    return slots_[i].pRecord;
}

int CCharaStatusManager::LoadStatus(int chara, int variant) {
    if (!InRange(chara, variant)) return -1;
    // Character 0 is exempt from the availability check, so the hero has a record even without a
    // character manager.
    if (chara != 0 && (!chara_ || !chara_->IsCharaEnabled(chara))) return 1;
    if (mode_ == 0 || mode_ == 1) {
        CGameFlagBase* flags = chara_ ? chara_->GetCurrentFlags() : nullptr;
        Slot& s = slots_[SlotIndex(chara, 0)];
        // An owned record left from mode 2 is deleted here before the slot borrows the flags' one,
        // so pointers to it end at this point. Without flags the slot stays null and GetStatus
        // returns null.
        FreeSlot(s);
        s.pRecord = flags ? flags->GetCharaStatus(chara) : nullptr;
        return 0;
    }
    if (mode_ != 2) return 0;
    Slot& s = slots_[SlotIndex(chara, variant)];
    // The slot needs an empty record before the read, since a failed parse writes nothing. A
    // missing file is not an error: the record is cleared for this character and the result is
    // still 0.
    RenewSlot(s);
    if (ReadStatusFile(chara, variant, s.pRecord) != 0) {
        s.pRecord->Clear(chara);
        // The player's own raised player in a damaged file: play on with the empty record, but
        // never write it over the file.
        if (variant == 0 && last_read_damaged_ && !kept_[chara]) {
            // The mark blocks SaveStatus for this character and also limits the report to one
            // until Clear takes it back.
            kept_[chara] = 1;
            CGameFlagBase::ReportKeptFile(chara_->GetStatusFileName(chara, 0), CGameFlagBase::FileKind::kStatus);
        }
    }
    return 0;
}

int CCharaStatusManager::SaveStatus(_tagCharaStatus* record) {
    // In the stories the record lives in the flags, so there is nothing to write and this counts
    // as success.
    if (mode_ != 2) return 0;
    if (record && IsFileKept(record->nChara)) return kFileKept;
    const int r = WriteStatusFile(record);
    // After a good write the next GetStatus reads the file again into the same owned record, so
    // edits made through an old pointer in between are lost. Testing r first also protects the
    // access to a null record, for which the write returns -1.
    if (r == 0 && InRange(record->nChara, 0)) loaded_[SlotIndex(record->nChara, 0)] = 0;
    return r;
}

int CCharaStatusManager::SaveAll() {
    for (int c = 0; c < kCharas; ++c) {
        const int i = SlotIndex(c, 0);
        // Only variant 0 is written. Slots saved successfully lose their mark, so the call from
        // the destructor does not write them twice, while a failed one is tried again.
        if (loaded_[i] && slots_[i].pRecord) SaveStatus(slots_[i].pRecord);
    }
    return 0;
}

int CCharaStatusManager::Clear(int chara, bool confirm) {
    if (!confirm) return 1;
    _tagCharaStatus* r = GetStatus(chara, 0);
    if (!r) return 1;
    r->Clear(chara);
    // The kept mark has to go before SaveStatus, which would otherwise refuse to replace the
    // damaged file.
    kept_[chara] = 0;
    SaveStatus(r);
    loaded_[SlotIndex(chara, 0)] = 0;
    return 0;
}

int CCharaStatusManager::WriteStatusFile(const _tagCharaStatus* record) {
    if (!record || record->nChara < 0) return -1;
    const std::string name = chara_ && record->nChara < kCharas ? chara_->GetStatusFileName(record->nChara, 0) : std::string();
    if (name.empty()) return CFile::kWriteCannotOpen;
    const std::string image = BuildStatusFile(*record);
    CFile file;
    return file.Write(name, image.data(), image.size());
}

int CCharaStatusManager::ReadStatusFile(int chara, int variant, _tagCharaStatus* record) {
    // Both results are reset first because LoadStatus looks at last_read_damaged_ after a failure
    // and must not see that of an earlier read.
    last_read_error_ = kParseShort;
    last_read_damaged_ = false;
    if (!record || !InRange(chara, variant) || !chara_) return 1;
    const std::string name = chara_->GetStatusFileName(chara, variant);
    if (name.empty()) return 1;
    CFile file;
    const int r = file.Read(name);
    if (r != CFile::kReadOk) {
        // Something at the file's place that cannot be read (no permission, a folder) is damaged;
        // only a truly absent file is missing.
        last_read_damaged_ = r != CFile::kReadNotFound || CGameFlagBase::ExistsLoose(name);
        return 1;
    }
    last_read_error_ = ParseStatusFile(static_cast<const uint8_t*>(file.GetMemory()), file.GetSize(), chara, variant, *record);
    // A file cut short or with a wrong length is this game's own, damaged; one of another
    // magic or kind is foreign and taken as missing.
    last_read_damaged_ = last_read_error_ == kParseShort || last_read_error_ == kParseBadLength;
    return last_read_error_ == kParseOk ? 0 : 1;
}

bool CCharaStatusManager::GetStoryCompatibility(int hi, int lo, int& value) {
    constexpr int A = -4;  // the ability rule
    constexpr int K = 0;   // keeps the base value
    // Rows hi = 27-35; columns lo = 0, 1-26, 27 ... 34.
    static const int kTable[9][10] = {
        {60, A, K, K, K, K, K, K, K, K},       {62, A, 100, K, K, K, K, K, K, K},
        {50, A, 50, 52, K, K, K, K, K, K},     {74, A, 75, 80, 50, K, K, K, K, K},
        {68, A, 80, 75, 50, 98, K, K, K, K},   {K, K, 50, 50, 50, 50, 50, K, K, K},
        {K, A, 80, 85, 51, 60, 60, 50, K, K},  {K, A, 56, 72, 55, 80, 80, 50, 95, K},
        {K, A, 58, 50, 100, 50, 50, 50, 50, 75},
    };
    if (hi < 27 || hi > 35 || lo < 0 || lo >= hi) return false;
    // Characters 1-26 share column 1, and from 27 on each has its own: hi 30 and lo 28 select row
    // 3, column 3, which is 80.
    const int column = lo == 0 ? 0 : (lo <= 26 ? 1 : lo - 25);
    const int v = kTable[hi - 27][column];
    // On false the caller's value stays as it was, which is how the base value survives.
    if (v == K) return false;
    value = v;
    return true;
}

void CCharaStatusManager::GetAbilities(int chara, _tagCharaStatus* record, int abilities[4]) {
    CCharaSkill skill;
    if (chara_) skill.Load(chara_->GetSkillFileName(chara, false));
    // A character without a record counts as one without growth.
    _tagGrowth none;
    // ApplyGrowth works on the record itself and writes limited deltas back: with base 50, upper
    // room 8 and delta 12, the record's delta becomes 8 and the ability 58.
    skill.ApplyGrowth(record ? &record->growth : &none, record ? record->nBonusDirection : 0);
    for (int k = 1; k <= 4; ++k) abilities[k - 1] = chara_skill::Ability(skill, k);
}

int CCharaStatusManager::GetCompatibility(int chara_a, int variant_a, int chara_b, int variant_b) {
    int hi = chara_a, vhi = variant_a, lo = chara_b, vlo = variant_b;
    // The value is taken from the higher-numbered character's list, so the order of the arguments
    // does not matter; the variants must be swapped along.
    if (lo > hi) {
        std::swap(hi, lo);
        std::swap(vhi, vlo);
    }
    const _tagChara* entry = chara_ ? chara_->GetChara(hi) : nullptr;
    if (!entry || lo < 0 || size_t(lo) >= entry->vCompat.size()) return 50;
    int v = entry->vCompat[size_t(lo)];
    if (chara_->GetGameMode() != 2) GetStoryCompatibility(hi, lo, v);
    if (v > 0) return v;
    // Positive values are final ratings; -4, -3 and -2 select the rules below, and any other
    // value, zero included, counts as 100.
    if (v < -4 || v > -2) return 100;

    _tagCharaStatus* rhi = GetStatus(hi, vhi);
    _tagCharaStatus* rlo = GetStatus(lo, vlo);
    const bool both_own = vhi == 0 && vlo == 0;
    // Both records' pair values towards each other become the larger one; a missing record counts 0.
    auto equalise = [&]() {
        const int32_t a = rhi ? rhi->GetPairValue(lo) : 0, b = rlo ? rlo->GetPairValue(hi) : 0;
        const int32_t m = a > b ? a : b;
        if (rhi) rhi->SetPairValue(lo, m);
        if (rlo) rlo->SetPairValue(hi, m);
        return m;
    };
    if (v == -2) return both_own ? equalise() : 20;

    int ahi[4], alo[4];
    GetAbilities(hi, rhi, ahi);
    GetAbilities(lo, rlo, alo);
    if (v == -4) {
        int64_t sum = 0;
        for (int k = 0; k < 4; ++k) sum += std::llabs(int64_t(ahi[k]) - alo[k]);
        // Differences of 10, 5, 0 and 15 add up to 30 and give 70; the rating never falls below
        // 50.
        return sum >= 50 ? 50 : int(100 - sum);
    }
    int64_t answer = 40;
    if (both_own) {
        // The higher character's pair value is added as it stands before equalise changes both
        // records.
        answer += rhi ? rhi->GetPairValue(lo) : 0;
        equalise();
    }
    // Each difference is divided on its own and rounded down: 10, 5, 0 and 15 take off 1 in total,
    // so a pair value of 12 gives 40 + 12 - 1 = 51.
    for (int k = 0; k < 4; ++k) answer -= std::llabs(int64_t(ahi[k]) - alo[k]) / 15;
    return int(answer);
}
