/*
 * Keeps the story's progress as one array of words and moves it to and from the slot's file. The
 * accessors turn characters, rounds and positions into word indexes, so the layout constants fix
 * the file format. A failed load leaves a reset save game.
 */
#include "game/game_flag.h"

#include <cstdio>

#include "frame/file.h"

static_assert(CGameFlag::kWords * 4 == 105072);
// 2048 words are 8192 bytes, and 5 blocks of 19376 add 96880: 105072 together.
static_assert(CGameFlag::kStoryWords * 4 + CGameFlag::kStatusBlocks * CGameFlag::kStatusBlockBytes ==
              CGameFlag::kWords * 4);
static_assert(kCharaStatusBytes <= CGameFlag::kStatusBlockBytes);

CGameFlag::CGameFlag() : CGameFlagBase(kWords) { Reset(); }

void CGameFlag::Reset() {
    Clear();
    SetWord(kResetMarkWord, -1);
}

std::string CGameFlag::GetSlotFileName(int slot) {
    char name[48];
    std::snprintf(name, sizeof name, "kelo/data/save/data%02d.dat", slot);
    return name;
}

int CGameFlag::LoadSlot() {
    const std::string name = GetSlotFileName(slot_);
    if (Load(name) != kLoadOk) {
        if (IsFileKept()) ReportKeptFile(name, FileKind::kSave);
        Reset();
        return 1;
    }
    return 0;
}

int CGameFlag::SaveSlot() {
    const std::string name = GetSlotFileName(slot_);
    // Checked before the time words change, so a refused save leaves the words in memory as they
    // were.
    if (IsDamagedFile(name, GetByteSize())) {
        ReportKeptFile(name, FileKind::kSaveRefused);
        return CFile::kWriteCannotOpen;
    }
    const SLocalTime t = GetLocalTime(clock_);
    SetWord(kSaveTimeWord + 0, t.year);
    SetWord(kSaveTimeWord + 1, t.month);
    SetWord(kSaveTimeWord + 2, t.day);
    SetWord(kSaveTimeWord + 3, t.hour);
    SetWord(kSaveTimeWord + 4, t.minute);
    return Save(name);
}

int CGameFlag::GetStatusBlock(int chara) {
    if (chara >= 1 && chara <= 4) return chara - 1;
    // Both casts share blocks 0-3: character 23 uses the same record as character 1.
    if (chara >= 23 && chara <= 26) return chara - 23;
    if (chara == 0) return 4;
    return -1;
}

_tagCharaStatus* CGameFlag::GetCharaStatus(int chara) {
    const int b = GetStatusBlock(chara);
    if (b < 0 || !words_) return nullptr;
    // The offset is in bytes: block 1 starts at 27568, word 6892.
    return reinterpret_cast<_tagCharaStatus*>(words_ + GetStatusBlockOffset(b) / 4);
}

void CGameFlag::SetSeatPair(int i, int a, int b) {
    if (i < 0 || i > 3) return;
    SetWord(kSeatPairWord + 2 * i, a);
    SetWord(kSeatPairWord + 1 + 2 * i, b);
}

void CGameFlag::SetBracket(int value, int round, int position) {
    if (position < 1 || position > 4) return;
    SetWord(PairStandingWord(round, position), value);
}

int CGameFlag::GetEntrant(int round, int p) const {
    // This 0 equals the hero's number, so callers must check p themselves.
    if (p < 1 || p > 8) return 0;
    return GetWord(ClubStandingWord(round, p));
}

int CGameFlag::GetRound() const { return ClampRound(GetWord(kRoundWord)); }
