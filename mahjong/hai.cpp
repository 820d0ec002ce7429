/*
 * Fills in tiles by kind, and edits, counts and stores arrays of them. An array method treats this
 * as the first slot and walks to the end marker, so the marker has to be there; the editing
 * methods check no capacity, and the caller must leave room. Removed slots count in Length but not
 * in Count, until Sort turns them into end markers.
 */
#include "mahjong/hai.h"

#include "mahjong/rule.h"
#include "mahjong/tenpai.h"

// Expects a kind of 0-33; ids are one higher. Kind 13 becomes id 14, suit 1 and number 4, with
// bTanyao set. bRed is cleared here, so a red copy has to be marked afterwards.
void CMarjongHai::SetKind(int kind) {
    nId = kind + 1;
    nKind = kind;
    bRed = 0;
    bRoutou = (nId == 1 || nId == 9 || nId == 10 || nId == 18 || nId == 19 || nId == 27) ? 1 : 0;
    bYaochu = (bRoutou || nId >= 28) ? 1 : 0;
    bTanyao = ((nId >= 2 && nId <= 8) || (nId >= 11 && nId <= 17) || (nId >= 20 && nId <= 26)) ? 1 : 0;
    if (nId <= 9) {
        nSuit = 0;
        nNumber = nId - 1;
    } else if (nId <= 18) {
        nSuit = 1;
        nNumber = nId - 10;
    } else if (nId <= 27) {
        nSuit = 2;
        nNumber = nId - 19;
    } else {
        nSuit = 3;
        nNumber = nId - 28;
    }
    bSideways = bFaceDown = bCalled = 0;
}

void CMarjongHai::Clear() {
    nId = MJ_ID_END;
    bRed = 0;
    bYaochu = bRoutou = bTanyao = 0;
    nSuit = nNumber = nKind = 0;
    bSideways = bFaceDown = bCalled = 0;
}

void CMarjongHai::SetRemoved() {
    Clear();
    // Clear leaves the end marker's id, so this has to come after it.
    nId = MJ_ID_REMOVED;
    nSuit = 4;
}

void CMarjongHai::Swap(CMarjongHai& a, CMarjongHai& b) {
    CMarjongHai t = a;
    a = b;
    b = t;
}

int MJNextDoraKind(int k) {
    if (k < 0 || k >= MJ_KINDS) return k;
    // Wraps within the nine kinds of a suit: 13 gives 14, and 17 gives 9 + (8 + 1) % 9 = 9.
    if (k < 27) return (k / 9) * 9 + (k % 9 + 1) % 9;
    if (k < 31) return 27 + (k - 27 + 1) % 4;
    // white (number 4) -> green -> red -> white
    return 31 + ((k - 27) - 3) % 3;
}

int CMarjongHai::GetDoraKind(const CMarjongRule* pRule) const {
    // Without a rule the next kind is taken, as with bDoraNext on.
    if (pRule && !pRule->bDoraNext) return nKind;
    return MJNextDoraKind(nKind);
}

int CMarjongHai::GetDoraKind(const SAGARI_INFO& info) const { return GetDoraKind(info.pRule); }

void CMarjongHai::Append(const CMarjongHai& tile) {
    // The tile overwrites the end marker, so the slot after it must already hold another one.
    CMarjongHai* p = this;
    while (p->nId != MJ_ID_END) ++p;
    *p = tile;
}

void CMarjongHai::RemoveLast() {
    int n = Length();
    if (n > 0) this[n - 1].nId = MJ_ID_END;
}

int CMarjongHai::Count() const {
    int n = 0;
    for (const CMarjongHai* p = this; p->nId != MJ_ID_END; ++p)
        if (p->nId != MJ_ID_REMOVED) ++n;
    return n;
}

int CMarjongHai::Length() const {
    int n = 0;
    while (this[n].nId != MJ_ID_END) ++n;
    return n;
}

void CMarjongHai::Sort() {
    CMarjongHai* a = this;
    int n = Length();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (a[j].nId < a[i].nId || (a[j].nId == a[i].nId && a[j].bRed < a[i].bRed)) Swap(a[i], a[j]);
    // Id 35 has sorted behind the real tiles, so this shortens the array by its removed slots.
    for (int i = n - 1; i >= 0 && a[i].nId == MJ_ID_REMOVED; --i) a[i].nId = MJ_ID_END;
}

void CMarjongHai::InsertAt(const CMarjongHai& tile, int index) {
    if (index < 0) return;
    CMarjongHai* a = this;
    int n = Length();
    if (index >= n) {
        a[n] = tile;
        return;
    }
    // Runs from the back so that no tile is overwritten before it is moved. The old end marker is
    // lost, so slot n + 1 must already hold one.
    for (int i = n; i > index; --i) a[i] = a[i - 1];
    a[index] = tile;
}

// Compares ids only, so a red tile matches a plain one.
int CMarjongHai::Find(const CMarjongHai& tile) const {
    for (int i = 0; this[i].nId != MJ_ID_END; ++i)
        if (this[i].nId == tile.nId) return i;
    return -1;
}

void CMarjongHai::CopyTo(CMarjongHai* dest) const {
    int i = 0;
    for (; this[i].nId != MJ_ID_END; ++i) dest[i] = this[i];
    // The end marker is copied too, so dest needs Length() + 1 slots.
    dest[i] = this[i];
}

void CMarjongHai::ClearArray(CMarjongHai* arr, int n) {
    for (int i = 0; i < n; ++i) arr[i].Clear();
}

void CMarjongHai::Serialize(CArchiveStream& ar) {
    ar.SerializeInt(nId);
    ar.SerializeInt(bRed);
    ar.SerializeByte(bYaochu);
    ar.SerializeByte(bRoutou);
    ar.SerializeByte(bTanyao);
    ar.SerializeInt(nSuit);
    ar.SerializeInt(nNumber);
    ar.SerializeInt(nKind);
    ar.SerializeByte(bSideways);
    ar.SerializeByte(bFaceDown);
    ar.SerializeByte(bCalled);
}

void CMarjongHai::SerializeArray(CArchiveStream& ar, int nCap) {
    CMarjongHai* a = this;
    if (ar.IsStoring()) {
        int i = 0;
        for (; i < nCap && a[i].nId != MJ_ID_END; ++i) a[i].Serialize(ar);
        // The marker is stored when there is room and tells the loading loop where to stop; a full
        // array goes without one.
        if (i < nCap) a[i].Serialize(ar);
    } else {
        // Loading never runs past the capacity, whatever the data says.
        for (int i = 0; i < nCap; ++i) {
            a[i].Serialize(ar);
            if (a[i].nId == MJ_ID_END) break;
        }
    }
}

void CMarjongHai::SerializeSlots(CArchiveStream& ar, CMarjongHai* arr, int nSlots) {
    for (int i = 0; i < nSlots; ++i) arr[i].Serialize(ar);
}
