/*
 * Fills and shuffles the wall, then hands tiles out from its high end. Dora and ura indicators
 * come through the same Draw, so each one revealed leaves one tile fewer in the wall. Attach has
 * to come before Build, because without a generator Rand yields 0 and the shuffle keeps the sorted
 * order.
 */
#include "mahjong/yama.h"

#include "frame/rand.h"
#include "mahjong/rule.h"

unsigned CMarjongYama::Rand(unsigned n) { return m_pRand ? m_pRand->Get(n) : 0; }

void CMarjongYama::Build() {
    int nAka = m_pRule ? m_pRule->nAkaDora : 0;
    for (int k = 0; k < MJ_KINDS; ++k)
        for (int c = 0; c < 4; ++c) {
            CMarjongHai& t = tiles[4 * k + c];
            t.SetKind(k);
            if (k == MJ_KIND_RED5P && c < nAka) t.bRed = 1;
        }
    tiles[136].Clear();
    // Each slot swaps with itself or a later one; at i = 134 the choice is 134 or 135, so the last
    // slot needs no turn. Rand(n) must stay below n, or j would pass slot 135.
    for (int i = 0; i < 135; ++i) {
        int j = i + static_cast<int>(Rand(136 - i));
        CMarjongHai::Swap(tiles[i], tiles[j]);
    }
    top = 135;
}

void CMarjongYama::MoveHonorsBack(int arg) {
    if (arg != 0) return;
    int j = 0, i = 135;
    while (i >= j) {
        while (j <= 135 && tiles[j].nKind >= 27) ++j;
        if (j > 135) break;
        // Honors (kinds from 27 up) gather in the low slots, which are drawn last.
        if (i > j && tiles[i].nKind >= 27) {
            CMarjongHai::Swap(tiles[j], tiles[i]);
            ++j;
        }
        --i;
    }
}

const CMarjongHai* CMarjongYama::Draw(int nWishKind, int nDepth) {
    if (top < 0) return nullptr;
    bool bReplay = m_pbReplay && *m_pbReplay;
    // A replay ignores the wish, as a swap would change the order of the wall. With top = 3 and a
    // depth of 10, only the 4 slots left are searched.
    if (!bReplay && nWishKind >= 0) {
        int n = nDepth < top + 1 ? nDepth : top + 1;
        for (int s = 0; s < n; ++s) {
            CMarjongHai& t = tiles[top - s];
            if (t.IsReal() && t.nKind == nWishKind) {
                if (s) CMarjongHai::Swap(t, tiles[top]);
                break;
            }
        }
    }
    return &tiles[top--];
}

void CMarjongYama::Serialize(CArchiveStream& ar) {
    CMarjongHai::SerializeSlots(ar, tiles, MJ_WALL_CAP);
    ar.SerializeInt(top);
}

void CMarjongDora::Clear() {
    CMarjongHai::ClearArray(dora, MJ_DORA_CAP + 1);
    CMarjongHai::ClearArray(ura, MJ_DORA_CAP + 1);
}

bool CMarjongDora::AddDora() {
    if (!m_pYama || DoraCount() >= MJ_DORA_CAP) return false;
    const CMarjongHai* t = m_pYama->Draw(-1, 10);
    if (!t) return false;
    dora[0].Append(*t);
    if (m_pnUnseen && t->IsReal() && m_pnUnseen[t->nKind] > 0) --m_pnUnseen[t->nKind];
    return true;
}

int CMarjongDora::AddUraDora() {
    if (UraCount() > 0 || !m_pYama || !m_pRule) return UraCount();
    int n = 0;
    // With three dora out, the first rule reveals three ura indicators and the second one.
    if (m_pRule->bKanUraDora)
        n = DoraCount();
    else if (m_pRule->bUraDora)
        n = 1;
    for (int i = 0; i < n && UraCount() < MJ_DORA_CAP; ++i) {
        const CMarjongHai* t = m_pYama->Draw(-1, 10);
        if (!t) break;
        ura[0].Append(*t);
    }
    return UraCount();
}

void CMarjongDora::Serialize(CArchiveStream& ar) {
    CMarjongHai::SerializeSlots(ar, dora, MJ_DORA_CAP);
    CMarjongHai::SerializeSlots(ar, ura, MJ_DORA_CAP);
    // The end marker slot is not in the stream, so a load has to clear it.
    if (!ar.IsStoring()) {
        dora[MJ_DORA_CAP].Clear();
        ura[MJ_DORA_CAP].Clear();
    }
}
