/*
 * Finds the calls, kans and wins open to one seat and carries them out. A search fills candidate
 * slots with hand positions, a Declare method logs the choice, and the matching Do and After
 * methods run later as actions of CMarjong::Process. Because the slots hold positions, the hand
 * must not be reordered between the search and the Do step; tiles are therefore removed by marking
 * their slots, and sorting is left to the After step. Wins are valued in tenpai and then settled
 * into the table's result fields.
 */
#include "mahjong/marjong_player.h"

#include "mahjong/marjong.h"
#include "mahjong/settle.h"
#include "mahjong/shanten.h"

namespace {

// A red tile shares its id with the plain one, so both fields are needed to tell them apart.
bool SameTile(const CMarjongHai& a, const CMarjongHai& b) { return a.nId == b.nId && a.bRed == b.bRed; }

// Index of the last real slot before the end marker, -1 when none.
int LastReal(const CMarjongHai* arr, int cap) {
    // Removed slots can lie between real tiles, so the scan goes on to the end marker instead of
    // stopping at a gap.
    int last = -1;
    for (int i = 0; i < cap && arr[i].nId != MJ_ID_END; ++i)
        if (arr[i].IsReal()) last = i;
    return last;
}

int CountFilled(const int32_t* slots, int n, int stride) {
    int c = 0;
    // The first index of a row tells whether the slot is in use; stride is the row length.
    for (int i = 0; i < n; ++i)
        if (slots[static_cast<ptrdiff_t>(i) * stride] >= 0) ++c;
    return c;
}

}  // namespace

// ------------------------------------------------------------ candidate sets

void CMarjongPonChiKanInfo::Clear() {
    bPon = bMinkan = bChi = 0;
    for (int i = 0; i < kSlots; ++i) {
        // Empty slots hold -1 because 0 is a valid hand position.
        anPon[i][0] = anPon[i][1] = -1;
        anMinkan[i][0] = anMinkan[i][1] = anMinkan[i][2] = -1;
        anChi[i][0] = anChi[i][1] = -1;
    }
}

void CMarjongPonChiKanInfo::Serialize(CArchiveStream& ar) {
    ar.SerializeByte(bPon);
    for (int i = 0; i < kSlots; ++i)
        for (int j = 0; j < 2; ++j) ar.SerializeInt(anPon[i][j]);
    ar.SerializeByte(bMinkan);
    for (int i = 0; i < kSlots; ++i)
        for (int j = 0; j < 3; ++j) ar.SerializeInt(anMinkan[i][j]);
    ar.SerializeByte(bChi);
    for (int i = 0; i < kSlots; ++i)
        for (int j = 0; j < 2; ++j) ar.SerializeInt(anChi[i][j]);
}

void CMarjongPonChiKanInfo::Check(const CMarjongHai* hand, const CMarjongHai& tile, bool bChiAllowed,
                                  bool bBlocked) {
    Clear();
    if (bBlocked || !tile.IsReal()) return;
    FindPon(hand, tile);
    // Three matching tiles contain a pair, so without a pon there can be no kan.
    if (bPon) FindMinkan(hand, tile);
    // Suit 3 holds the honors, which form no sequences.
    if (bChiAllowed && tile.nSuit < 3) FindChi(hand, tile);
}

// Relies on a sorted hand, where equal tiles are neighbors. With three plain fives the second pair
// looks like the first and is skipped. With a red five at one end of the three, both pairs are
// kept, so the seat can choose whether to give up the red one.
void CMarjongPonChiKanInfo::FindPon(const CMarjongHai* hand, const CMarjongHai& tile) {
    int n = 0;
    for (int k = 0; k + 1 < CMarjongPlayer::kHand && hand[k + 1].nId != MJ_ID_END && n < kSlots; ++k) {
        if (hand[k].nId != tile.nId || hand[k + 1].nId != tile.nId) continue;
        if (n > 0 && SameTile(hand[anPon[n - 1][0]], hand[k]) && SameTile(hand[anPon[n - 1][1]], hand[k + 1]))
            continue;
        anPon[n][0] = k;
        anPon[n][1] = k + 1;
        ++n;
    }
    bPon = n > 0;
}

// Works like FindPon on runs of three neighbors, so it too needs the sorted hand.
void CMarjongPonChiKanInfo::FindMinkan(const CMarjongHai* hand, const CMarjongHai& tile) {
    int n = 0;
    for (int k = 0; k + 2 < CMarjongPlayer::kHand && hand[k + 2].nId != MJ_ID_END && n < kSlots; ++k) {
        if (hand[k].nId != tile.nId || hand[k + 1].nId != tile.nId || hand[k + 2].nId != tile.nId) continue;
        if (n > 0 && SameTile(hand[anMinkan[n - 1][0]], hand[k]) && SameTile(hand[anMinkan[n - 1][1]], hand[k + 1]) &&
            SameTile(hand[anMinkan[n - 1][2]], hand[k + 2]))
            continue;
        anMinkan[n][0] = k;
        anMinkan[n][1] = k + 1;
        anMinkan[n][2] = k + 2;
        ++n;
    }
    bMinkan = n > 0;
}

void CMarjongPonChiKanInfo::FindChi(const CMarjongHai* hand, const CMarjongHai& tile) {
    int n = 0;
    const int g = tile.nNumber;
    for (int p = 0; p < CMarjongPlayer::kHand && hand[p].nId != MJ_ID_END && n < kSlots; ++p) {
        if (!hand[p].IsReal()) continue;
        // Honors sort behind the three suits, so nothing further can fit.
        if (hand[p].nSuit == 3) break;
        if (hand[p].nSuit != tile.nSuit) continue;
        for (int q = p + 1; q < CMarjongPlayer::kHand && hand[q].nId != MJ_ID_END && n < kSlots; ++q) {
            if (!hand[q].IsReal() || hand[q].nSuit != tile.nSuit) continue;
            int e = hand[p].nNumber, f = hand[q].nNumber;
            // For a called 5 the three tests accept the hand pairs 6-7, 4-6 and 3-4. The sorted
            // hand puts the lower number at p.
            bool fit = (e == g + 1 && f == g + 2) || (g == e + 1 && f == g + 1) || (g == e + 2 && g == f + 1);
            if (!fit) continue;
            // With 3 3 4 in hand and a 5 called, the second 3 yields the pair just stored and is
            // skipped.
            if (n > 0 && SameTile(hand[anChi[n - 1][0]], hand[p]) && SameTile(hand[anChi[n - 1][1]], hand[q]))
                continue;
            anChi[n][0] = p;
            anChi[n][1] = q;
            ++n;
        }
    }
    bChi = n > 0;
}

int CMarjongPonChiKanInfo::PonCount() const { return CountFilled(&anPon[0][0], kSlots, 2); }
int CMarjongPonChiKanInfo::MinkanCount() const { return CountFilled(&anMinkan[0][0], kSlots, 3); }
int CMarjongPonChiKanInfo::ChiCount() const { return CountFilled(&anChi[0][0], kSlots, 2); }

void CMarjongKanInfo::Clear() {
    bAnkan = bKakan = 0;
    for (int i = 0; i < kSlots; ++i) {
        for (int j = 0; j < 4; ++j) anAnkan[i][j] = -1;
        anKakan[i] = -1;
    }
}

void CMarjongKanInfo::Serialize(CArchiveStream& ar) {
    ar.SerializeByte(bAnkan);
    for (int i = 0; i < kSlots; ++i)
        for (int j = 0; j < 4; ++j) ar.SerializeInt(anAnkan[i][j]);
    ar.SerializeByte(bKakan);
    for (int i = 0; i < kSlots; ++i) ar.SerializeInt(anKakan[i]);
}

// The tile just drawn stands unsorted at the end, so the fourth copy may be there instead of
// beside the other three. With a tile in slots 0 to 2 and its fourth copy drawn into slot 13, the
// second branch stores 0, 1, 2 and 13.
void CMarjongKanInfo::FindAnkan(const CMarjongHai* hand) {
    int n = 0;
    int last = LastReal(hand, CMarjongPlayer::kHand);
    for (int i = 0; i + 2 < CMarjongPlayer::kHand && hand[i + 2].nId != MJ_ID_END && n < kSlots; ++i) {
        int id = hand[i].nId;
        if (id < 1 || id > 34 || hand[i + 1].nId != id || hand[i + 2].nId != id) continue;
        if (i + 3 < CMarjongPlayer::kHand && hand[i + 3].nId == id) {
            anAnkan[n][0] = i;
            anAnkan[n][1] = i + 1;
            anAnkan[n][2] = i + 2;
            anAnkan[n][3] = i + 3;
            ++n;
        } else if (last > i + 2 && hand[last].nId == id) {
            anAnkan[n][0] = i;
            anAnkan[n][1] = i + 1;
            anAnkan[n][2] = i + 2;
            anAnkan[n][3] = last;
            ++n;
        }
    }
    bAnkan = n > 0;
}

void CMarjongKanInfo::FindKakan(const CMarjongHai* hand, const CMarjongHai* meld) {
    int n = 0;
    for (int k = 0; k < CMarjongPlayer::kHand && hand[k].nId != MJ_ID_END && n < kSlots; ++k) {
        if (!hand[k].IsReal()) continue;
        bool pon = false;
        // Three equal ids in a row within the melds are a pon, since a chi has three different
        // ones.
        for (int m = 0; m + 2 < CMarjongPlayer::kMeld && meld[m + 2].nId != MJ_ID_END; ++m)
            if (meld[m].nId == hand[k].nId && meld[m + 1].nId == hand[k].nId && meld[m + 2].nId == hand[k].nId) {
                pon = true;
                break;
            }
        if (!pon) continue;
        if (n > 0 && SameTile(hand[anKakan[n - 1]], hand[k])) continue;
        anKakan[n++] = k;
    }
    bKakan = n > 0;
}

int CMarjongKanInfo::AnkanCount() const { return CountFilled(&anAnkan[0][0], kSlots, 4); }
int CMarjongKanInfo::KakanCount() const { return CountFilled(&anKakan[0], kSlots, 1); }

// ---------------------------------------------------------------------- seat

CMarjongPlayer::CMarjongPlayer() {
    CMarjongHai::ClearArray(hand, kHand);
    CMarjongHai::ClearArray(river, kRiver);
    CMarjongHai::ClearArray(meld, kMeld);
    reach.Init();
    skill.Init();
}

// The seat's parts reach the table through their own pointers, so all of them must be set
// together.
void CMarjongPlayer::SetOwner(CMarjong* owner) {
    pOwner = owner;
    ponChiKan.pOwner = owner;
    kanInfo.pOwner = owner;
    skill.pOwner = owner;
}

// The order of these calls is the storage format; moving one makes earlier data unreadable.
void CMarjongPlayer::Serialize(CArchiveStream& ar) {
    ar.SerializeByte(bComputer);
    ar.SerializeObject(reach);
    CMarjongHai::SerializeSlots(ar, hand, kHand);
    CMarjongHai::SerializeSlots(ar, river, kRiver);
    CMarjongHai::SerializeSlots(ar, meld, kMeld);
    ar.SerializeObject(ponChiKan);
    ar.SerializeObject(kanInfo);
    ar.SerializeObject(tenpai);
    ar.SerializeInt(nPoint);
    ar.SerializeInt(nSeat);
    ar.SerializeObject(skill);
    ar.SerializeInt(nKanOwn);
    ar.SerializeInt(nPaoSangen);
    ar.SerializeInt(nPaoSushi);
    ar.SerializeInt(nPaoSukan);
    ar.SerializeByte(bRonOffered);
    for (int k = 0; k < 34; ++k) ar.SerializeByte(abWait[k]);
    for (int k = 0; k < 34; ++k) ar.SerializeInt(anDanger[k]);
    for (int i = 0; i < 4; ++i) ar.SerializeByte(abPartner[i]);
    ar.SerializeObject(playData);
    ar.SerializeInt(nKyokuStat);
    ar.SerializeInt(nChoice);
}

int CMarjongPlayer::GetSeatWind() const {
    const CMarjongRule& r = pOwner->rule;
    // Matches the dealer formula in StartKyoku, so the dealer gets 0. With kyoku 2 and first
    // dealer 0, seat 1 gives 8 % 4 = 0 and seat 0 gives 7 % 4 = 3.
    return ((nSeat - r.nKyoku - r.nFirstDealer + 9) % 4 + 4) % 4;
}

int CMarjongPlayer::GetRoundWind() const { return ((pOwner->rule.nRoundWind % 4) + 4) % 4; }

bool CMarjongPlayer::IsDealer(int seat) const { return pOwner->IsDealer(seat < 0 ? nSeat : seat); }

// Gives 0 when the tile comes from the left, 1 from across and 2 from the right. With seat 1 on
// turn, a call by seat 2 gives (2 - 1 + 3) % 4 = 0.
int CMarjongPlayer::GetCallDirection() const { return ((pOwner->nCurrent - pOwner->nTurnSeat + 3) % 4 + 4) % 4; }

namespace {

// The highest and the lowest points at the table.
void PointRange(const CMarjong& g, int& hi, int& lo) {
    hi = lo = g.player[0].nPoint;
    for (int i = 1; i < 4; ++i) {
        int v = g.player[i].nPoint;
        if (v > hi) hi = v;
        if (v < lo) lo = v;
    }
}

}  // namespace

// A tie for the highest points counts as top, but with all four seats level nobody is top, and
// IsLastPlace works the same way.
bool CMarjongPlayer::IsTopPlace() const {
    int hi, lo;
    PointRange(*pOwner, hi, lo);
    return nPoint == hi && nPoint != lo;
}

bool CMarjongPlayer::IsLastPlace() const {
    int hi, lo;
    PointRange(*pOwner, hi, lo);
    return nPoint == lo && nPoint != hi;
}

bool CMarjongPlayer::IsNagashi() const {
    int n = 0;
    for (int i = 0; i < kRiver && river[i].nId != MJ_ID_END; ++i) {
        if (!river[i].IsReal()) continue;
        // One called or non-terminal discard spoils it for the whole kyoku.
        if (!river[i].bYaochu || river[i].bCalled) return false;
        ++n;
    }
    // An empty river does not qualify.
    return n > 0;
}

bool CMarjongPlayer::IsTenpai() { return tenpai.IsTenpai(hand, meld); }

bool CMarjongPlayer::CanReach() {
    // 1100 points leave 100 after the 1000 point stick, so a declaration cannot bring the seat
    // down to zero.
    if (reach.bReach || reach.bOpened || nPoint < 1100) return false;
    if (hand[0].Count() % 3 != 2) return false;
    return tenpai.GetReachDiscards(hand, meld, river, pOwner->rule.bFuritenReach != 0);
}

bool CMarjongPlayer::CanTsumo() {
    // After a chi or pon the hand has 3n+2 tiles without a draw, so the count alone cannot tell a
    // self-drawn win.
    if (reach.bNoTsumo) return false;
    if (hand[0].Count() % 3 != 2) return false;
    SAGARI_INFO info;
    MakeAgariInfo(info, true);
    return tenpai.Evaluate(info) > 0;
}

int CMarjongPlayer::CheckRon() {
    // The hand must hold 3n+1 tiles here, as the winning tile is still the table's discard.
    if (!pOwner->haiDiscard.IsReal() || hand[0].Count() % 3 != 1) return 0;
    SAGARI_INFO info;
    MakeAgariInfo(info, false);
    return tenpai.Evaluate(info);
}

int CMarjongPlayer::GetPaoSeat() const {
    if (!pOwner->rule.bPao) return -1;
    // If several liabilities are set, the dragons come first, then the winds, then the four kans.
    if (nPaoSangen >= 0) return nPaoSangen;
    if (nPaoSushi >= 0) return nPaoSushi;
    if (nPaoSukan >= 0) return nPaoSukan;
    return -1;
}

CMarjongDora* CMarjongPlayer::GetDora() const { return &pOwner->dora; }
CMarjongRule* CMarjongPlayer::GetRule() const { return &pOwner->rule; }
uint32_t CMarjongPlayer::Rand(uint32_t n) const { return pOwner->rand.Get(n); }

// Fills info mainly with pointers to the live hand, melds and table, so it must be used before any
// of them changes.
void CMarjongPlayer::MakeAgariInfo(SAGARI_INFO& info, bool bTsumo) {
    CMarjong& g = *pOwner;
    info.pHand = hand;
    info.pMeld = meld;
    info.pRiver = river;
    // Null stands for a self-drawn win, where the winning tile is already in the hand.
    info.pWinTile = bTsumo ? nullptr : &g.haiDiscard;
    info.pDora = &g.dora;
    info.pRule = &g.rule;
    info.pReach = &reach;
    info.bDealer = IsDealer() ? 1 : 0;
    info.nRoundWind = GetRoundWind();
    info.nSeatWind = GetSeatWind();
    if (bTsumo) {
        // The order sets the precedence: a win on the last tile is reported as such even in a
        // first turn.
        if (g.nTilesLeft <= 0) info.nWinType = MJWIN_TSUMO_LAST;
        else if (reach.bFirstTurn) info.nWinType = info.bDealer ? MJWIN_TENHOU : MJWIN_CHIIHOU;
        else info.nWinType = MJWIN_TSUMO;
    } else {
        // A robbed kan is tested first, so it stays a robbing win even when the wall is empty.
        if (MJIsChankanPhase(g.nPhase)) info.nWinType = MJWIN_CHANKAN;
        else if (g.nTilesLeft <= 0) info.nWinType = MJWIN_RON_LAST;
        else if (reach.bFirstTurn) info.nWinType = g.IsDealer(g.nTurnSeat) ? MJWIN_RENHOU : MJWIN_RENHOU_OTHER;
        else info.nWinType = MJWIN_RON;
    }
}

bool CMarjongPlayer::GetBestWinValue(int& han, int& points) {
    han = points = 0;
    if (hand[0].Count() % 3 != 1) return false;
    SAGARI_INFO info;
    MakeAgariInfo(info, true);
    // Works in scratch_ so that the results held in tenpai are not disturbed.
    return scratch_.GetBestWinValue(info, han, points);
}

// Clears what belongs to a single kyoku. Points, play statistics and the streak counter are left
// alone because they run on across kyokus.
void CMarjongPlayer::InitKyoku() {
    reach.Init();
    for (int k = 0; k < 34; ++k) {
        abWait[k] = 0;
        anDanger[k] = 0;
    }
    CMarjongHai::ClearArray(hand, kHand);
    CMarjongHai::ClearArray(river, kRiver);
    CMarjongHai::ClearArray(meld, kMeld);
    ponChiKan.Clear();
    kanInfo.Clear();
    nKanOwn = 0;
    nPaoSangen = nPaoSushi = nPaoSukan = -1;
    bRonOffered = 0;
    nChoice = -1;
}

void CMarjongPlayer::UpdateWaits() {
    tenpai.GetWaits(hand, meld);
    for (int k = 0; k < 34; ++k) abWait[k] = tenpai.abWait[k] ? 1 : 0;
}

void CMarjongPlayer::PayDeposit(int n) {
    // What the seat loses the table gains, so points and deposits keep their sum. There is no
    // lower limit, and the points may go negative.
    nPoint -= n;
    pOwner->nDeposit += n;
}

void CMarjongPlayer::LogWrite(int v) { pOwner->WriteLog(v); }

void CMarjongPlayer::RemoveFromHand(int index) {
    // Marks the slot instead of closing the gap, so other stored hand positions stay valid.
    if (index >= 0 && index < kHand && hand[index].nId != MJ_ID_END) hand[index].SetRemoved();
}

void CMarjongPlayer::AppendMeldSeparator() {
    // The melds share one array with a removed slot between them; the first meld needs none before
    // it.
    if (meld[0].Length() > 0) {
        CMarjongHai sep;
        sep.SetRemoved();
        meld[0].Append(sep);
    }
}

// Lays the discard down with the n hand tiles at picks as one open meld (the
// tile taken from the left, across or right lies sideways) and returns it.
CMarjongHai CMarjongPlayer::MeldDiscardWith(const int32_t* picks, int n) {
    CMarjong& g = *pOwner;
    // The place of the sideways tile shows where the discard came from: first for the left, second
    // for across, last for the right. In the first two cases a hand tile lies sideways, and the
    // claimed tile still goes last.
    int d = GetCallDirection();
    AppendMeldSeparator();
    for (int j = 0; j < n; ++j) {
        CMarjongHai t = hand[picks[j]];
        t.bSideways = (j == d && d <= 1) ? 1 : 0;
        t.bFaceDown = t.bCalled = 0;
        meld[0].Append(t);
        // Only the hand tiles are newly visible; the claimed one was taken off the count when it
        // was discarded.
        --g.anUnseen[t.nKind];
    }
    CMarjongHai c = g.haiDiscard;
    c.bSideways = (d == 2) ? 1 : 0;
    c.bFaceDown = c.bCalled = 0;
    meld[0].Append(c);
    // Removal waits until all picked tiles have been copied into the meld.
    for (int j = 0; j < n; ++j) RemoveFromHand(picks[j]);
    MarkDiscarderCalled();
    return c;
}

void CMarjongPlayer::MarkDiscarderCalled() {
    int d = pOwner->nDiscarder;
    if (d < 0 || d > 3) return;
    CMarjongPlayer& q = pOwner->player[d];
    // No other discard can fall before the call, so the claimed tile is the last one in the river.
    int last = q.river[0].Length() - 1;
    if (last >= 0) q.river[last].bCalled = 1;
}

void CMarjongPlayer::Discard() {
    int k = nChoice;
    nChoice = -1;
    // Without a usable choice the last real tile goes. An empty hand discards nothing and logs
    // nothing.
    if (k < 0 || k >= kHand || !hand[k].IsReal()) {
        k = LastReal(hand, kHand);
        if (k < 0) return;
    }
    LogWrite(MJLOG_DISCARD);
    // The position is logged after the fallback, so a replay picks the slot that was really used.
    LogWrite(k);
    CMarjong& g = *pOwner;
    --g.anUnseen[hand[k].nKind];
    CMarjongHai t = hand[k];
    t.bSideways = 0;
    t.bCalled = 0;
    t.bFaceDown = 0;
    if (reach.bSidewaysNext) {
        t.bSideways = 1;
        reach.bSidewaysNext = 0;
    }
    int rl = river[0].Length();
    // If the sideways riichi tile was called away, the next discard is laid sideways in its place.
    if (rl > 0 && river[rl - 1].bSideways && river[rl - 1].bCalled) t.bSideways = 1;
    // The last river slot stays free for the end marker. A tile that no longer fits is still
    // offered to the others through haiDiscard.
    if (rl < kRiver - 1) river[0].Append(t);
    g.haiDiscard = t;
    g.nDiscarder = nSeat;
    RemoveFromHand(k);
    if (reach.bReach) {
        // Counting from 0, the riichi tile itself raises the count to 1; the seat's next discard
        // finds 1 and ends ippatsu.
        if (reach.nReachDiscards == 1) reach.bIppatsu = 0;
        ++reach.nReachDiscards;
    }
    reach.bFirstTurn = 0;
    reach.bRinshan = 0;
}

void CMarjongPlayer::CheckKan() {
    kanInfo.Clear();
    const CMarjong& g = *pOwner;
    // Every kan needs a replacement tile, so none is possible with an empty wall. The turn after a
    // chi or pon is shut out by bNoTsumo.
    if (g.nTilesLeft <= 0 || reach.bNoTsumo || g.rule.bNoCall) return;
    kanInfo.FindAnkan(hand);
    if (reach.bReach && kanInfo.bAnkan) {
        // Keep only the concealed kans that leave the wait intact.
        int kept = 0;
        for (int c = 0; c < CMarjongKanInfo::kSlots && kanInfo.anAnkan[c][0] >= 0; ++c) {
            // Each candidate is tried on copies: the hand without the four tiles, and the melds
            // with the kan added. It stays if that trial hand is still tenpai.
            CMarjongHai h[kHand], m[kMeld];
            CMarjongHai::ClearArray(h, kHand);
            CMarjongHai::ClearArray(m, kMeld);
            for (int i = 0; i < kHand && hand[i].nId != MJ_ID_END; ++i) {
                bool used = false;
                for (int j = 0; j < 4; ++j) used |= kanInfo.anAnkan[c][j] == i;
                if (!used && hand[i].IsReal()) h[0].Append(hand[i]);
            }
            h[0].Sort();
            meld[0].CopyTo(m);
            if (m[0].Length() > 0) {
                CMarjongHai sep;
                sep.SetRemoved();
                m[0].Append(sep);
            }
            for (int j = 0; j < 4; ++j) {
                CMarjongHai t = hand[kanInfo.anAnkan[c][j]];
                t.bFaceDown = (j == 0 || j == 3) ? 1 : 0;
                m[0].Append(t);
            }
            if (tenpai.IsTenpai(h, m)) {
                // kept cannot run ahead of c, so the surviving candidates can be moved forward
                // within the same array.
                for (int j = 0; j < 4; ++j) kanInfo.anAnkan[kept][j] = kanInfo.anAnkan[c][j];
                ++kept;
            }
        }
        for (int c = kept; c < CMarjongKanInfo::kSlots; ++c)
            for (int j = 0; j < 4; ++j) kanInfo.anAnkan[c][j] = -1;
        kanInfo.bAnkan = kept > 0;
    }
    kanInfo.FindKakan(hand, meld);
}

void CMarjongPlayer::CheckCalls(bool bChiAllowed) {
    const CMarjong& g = *pOwner;
    bool blocked = g.nTilesLeft <= 0 || reach.bReach || g.rule.bNoCall;
    ponChiKan.Check(hand, g.haiDiscard, bChiAllowed, blocked);
}

// -------------------------------------------------------------- declarations

void CMarjongPlayer::DeclareReach() {
    // Tested before the stick is paid; a seat with 1100 points would fail the same test
    // afterwards.
    if (!CanReach()) return;
    LogWrite(MJLOG_REACH);
    PayDeposit(1000);
    ++pOwner->nReachSticks;
    if (!pOwner->bReplay) {
        int L = RiverLength();
        playData.Add(CPlayData::PD_REACH);
        playData.Add(CPlayData::PD_REACH_RIVER + CPlayData::RiverBand(L));
        // The river does not yet hold the riichi tile, hence the added 1.
        playData.Add(CPlayData::PD_REACH_RIVER_SUM, L + 1);
        playData.Add(CPlayData::PD_REACH_MATCH);
    }
    reach.Declare();
    pOwner->RequestAction(MJACT_REACH, 0);
}

void CMarjongPlayer::DeclareTsumo() {
    if (!CanTsumo()) return;
    LogWrite(MJLOG_TSUMO);
    pOwner->RequestAction(MJACT_TSUMO, 0);
}

void CMarjongPlayer::DeclareRon() {
    // The first test stops a seat from declaring a second ron in the same kyoku.
    if (pOwner->abWinDeclared[nSeat] || CheckRon() <= 0) return;
    LogWrite(MJLOG_RON);
    pOwner->RequestAction(MJACT_RON, 0);
}

// A pon or kan declaration: logged, counted as a call and handed to the game as its action.
void CMarjongPlayer::DeclareCounted(int log, int action, int i) {
    LogWrite(log);
    LogWrite(i);
    RecordCallStats();
    ++reach.nCalls;
    pOwner->RequestAction(action, i);
}

void CMarjongPlayer::DeclarePon(int i) {
    if (i < 0 || i >= CMarjongPonChiKanInfo::kSlots || ponChiKan.anPon[i][0] < 0) return;
    DeclareCounted(MJLOG_PON, MJACT_PON, i);
}

void CMarjongPlayer::DeclareMinkan(int i) {
    if (i < 0 || i >= CMarjongPonChiKanInfo::kSlots || ponChiKan.anMinkan[i][0] < 0) return;
    DeclareCounted(MJLOG_MINKAN, MJACT_MINKAN, i);
}

// No action is requested yet, because another seat may still take the tile with a pon or kan. The
// choice is parked at the table for PhaseDeferredChi, and the call is counted in DoChi once it has
// really happened.
void CMarjongPlayer::DeclareChi(int i) {
    if (i < 0 || i >= CMarjongPonChiKanInfo::kSlots || ponChiKan.anChi[i][0] < 0) return;
    LogWrite(MJLOG_CHI);
    LogWrite(i);
    pOwner->nChiArg = i;
    pOwner->bChiDeclared = 1;
}

void CMarjongPlayer::DeclareAnkan(int i) {
    if (i < 0 || i >= CMarjongKanInfo::kSlots || kanInfo.anAnkan[i][0] < 0) return;
    DeclareCounted(MJLOG_ANKAN, MJACT_ANKAN, i);
}

void CMarjongPlayer::DeclareKakan(int i) {
    if (i < 0 || i >= CMarjongKanInfo::kSlots || kanInfo.anKakan[i] < 0) return;
    LogWrite(MJLOG_KAKAN);
    LogWrite(i);
    // Only the added kan statistic is raised; nCalls already includes the pon it extends.
    if (!pOwner->bReplay) playData.Add(CPlayData::PD_KAKAN);
    pOwner->RequestAction(MJACT_KAKAN, i);
}

// ------------------------------------------------------------------- actions

void CMarjongPlayer::DoPon(int i) {
    if (i < 0 || i >= CMarjongPonChiKanInfo::kSlots || ponChiKan.anPon[i][0] < 0) return;
    CMarjong& g = *pOwner;
    CMarjongHai c = MeldDiscardWith(ponChiKan.anPon[i], 2);
    // Liability for big four winds and big three dragons.
    bool present[34] = {};
    for (int m = 0; m < kMeld && meld[m].nId != MJ_ID_END; ++m)
        if (meld[m].IsReal()) present[meld[m].nKind] = true;
    // The seat that fed the pon becomes liable if it completes the set: with melds of 27, 28 and
    // 29 on the table, a pon of 30 sets nPaoSushi.
    if (c.nKind >= 27 && c.nKind <= 30 && present[27] && present[28] && present[29] && present[30])
        nPaoSushi = g.nDiscarder;
    if (c.nKind >= 31 && present[31] && present[32] && present[33]) nPaoSangen = g.nDiscarder;
    g.RequestAction(MJACT_AFTER_PON, 0);
}

void CMarjongPlayer::AfterPon() {
    CMarjong& g = *pOwner;
    if (IsPartner(g.nDiscarder)) PayDeposit(1000);
    hand[0].Sort();
    // Must be set before StartTurn, whose CheckKan then offers no kan in a turn that had no draw.
    reach.bNoTsumo = 1;
    g.StartTurn(nSeat);
    g.ClearIppatsuAll();
    reach.bOpened = 1;
}

void CMarjongPlayer::DoMinkan(int i) {
    if (i < 0 || i >= CMarjongPonChiKanInfo::kSlots || ponChiKan.anMinkan[i][0] < 0) return;
    CMarjong& g = *pOwner;
    MeldDiscardWith(ponChiKan.anMinkan[i], 3);
    // 16 meld tiles are possible only with four kans, so this discard fed the fourth one.
    if (meld[0].Count() == 16) nPaoSukan = g.nDiscarder;
    g.RequestAction(MJACT_AFTER_MINKAN, 0);
    // Comes after the request because a fourth kan replaces the pending action.
    CountKan();
}

void CMarjongPlayer::AfterMinkan() {
    CMarjong& g = *pOwner;
    if (IsPartner(g.nDiscarder)) PayDeposit(1000);
    // Sorting comes before the draw so that the replacement tile stays at the end, where FindAnkan
    // looks for it.
    hand[0].Sort();
    g.DrawReplacement();
    reach.bRinshan = 1;
    g.StartTurn(nSeat);
    g.ClearIppatsuAll();
    reach.bOpened = 1;
}

void CMarjongPlayer::DoChi(int i) {
    if (i < 0 || i >= CMarjongPonChiKanInfo::kSlots || ponChiKan.anChi[i][0] < 0) return;
    CMarjong& g = *pOwner;
    RecordCallStats();
    ++reach.nCalls;
    AppendMeldSeparator();
    CMarjongHai c = g.haiDiscard;
    // A chi can take a tile from the left only, so the claimed tile lies sideways in first place.
    c.bSideways = 1;
    c.bFaceDown = c.bCalled = 0;
    meld[0].Append(c);
    for (int j = 0; j < 2; ++j) {
        CMarjongHai t = hand[ponChiKan.anChi[i][j]];
        t.bSideways = t.bFaceDown = t.bCalled = 0;
        meld[0].Append(t);
        --g.anUnseen[t.nKind];
    }
    // The two positions are cleared after both tiles have been copied.
    for (int j = 0; j < 2; ++j) RemoveFromHand(ponChiKan.anChi[i][j]);
    MarkDiscarderCalled();
    g.RequestAction(MJACT_AFTER_CHI, 0);
}

void CMarjongPlayer::AfterChi() {
    CMarjong& g = *pOwner;
    hand[0].Sort();
    reach.bNoTsumo = 1;
    g.StartTurn(nSeat);
    g.ClearIppatsuAll();
    reach.bOpened = 1;
    // The tile came from the previous seat, as for any chi.
    if (IsPartner((nSeat + 3) % 4)) PayDeposit(1000);
}

void CMarjongPlayer::DoAnkan(int i) {
    if (i < 0 || i >= CMarjongKanInfo::kSlots || kanInfo.anAnkan[i][0] < 0) return;
    CMarjong& g = *pOwner;
    AppendMeldSeparator();
    for (int j = 0; j < 4; ++j) {
        CMarjongHai t = hand[kanInfo.anAnkan[i][j]];
        // None of the four tiles was visible before, so all of them leave the unseen count.
        --g.anUnseen[t.nKind];
        t.bSideways = t.bCalled = 0;
        t.bFaceDown = (j == 0 || j == 3) ? 1 : 0;
        meld[0].Append(t);
    }
    for (int j = 0; j < 4; ++j) RemoveFromHand(kanInfo.anAnkan[i][j]);
    // The indicator is turned over before the replacement is drawn, unlike that of an open kan.
    if (g.rule.bKanDora) g.dora.AddDora();
    g.RequestAction(MJACT_AFTER_ANKAN, 0);
    CountKan();
}

void CMarjongPlayer::AfterAnkan() {
    CMarjong& g = *pOwner;
    hand[0].Sort();
    g.DrawTile();
    reach.bRinshan = 1;
    g.StartTurn(nSeat);
}

// Lays the tile down but does not finish the kan. The tile is put up as the table's discard, with
// this seat as discarder, so that the others can rob it with a ron; AcceptKakan follows if nobody
// does.
void CMarjongPlayer::DoKakan(int i) {
    if (i < 0 || i >= CMarjongKanInfo::kSlots || kanInfo.anKakan[i] < 0) return;
    CMarjong& g = *pOwner;
    int h = kanInfo.anKakan[i];
    CMarjongHai t = hand[h];
    t.bSideways = t.bFaceDown = t.bCalled = 0;
    --g.anUnseen[t.nKind];
    int at = -1;
    for (int m = 0; m < kMeld && meld[m].nId != MJ_ID_END; ++m)
        if (meld[m].nId == t.nId) {
            at = m;
            break;
        }
    // Inserting beside the equal tiles keeps the kan in one piece between the separators, and the
    // last slot is left for the end marker.
    if (at >= 0 && meld[0].Length() < kMeld - 1) meld[0].InsertAt(t, at);
    RemoveFromHand(h);
    g.haiDiscard = t;
    g.nDiscarder = nSeat;
    g.RequestAction(MJACT_CHANKAN_ROUND, 0);
}

// Runs after the robbing round, so a kan that was robbed neither counts nor turns over an
// indicator.
void CMarjongPlayer::AcceptKakan() {
    CMarjong& g = *pOwner;
    if (g.rule.bKanDora) g.dora.AddDora();
    g.RequestAction(MJACT_AFTER_KAKAN, 0);
    CountKan();
}

void CMarjongPlayer::AfterKakan() {
    CMarjong& g = *pOwner;
    hand[0].Sort();
    g.DrawTile();
    // The tile drawn for an added kan is a kan replacement as for any kan.
    reach.bRinshan = 1;
    g.StartTurn(nSeat);
}

// Call it after the kan's own request, which it may overwrite. Four kans by this seat win at once;
// four spread over several seats abort the kyoku, and no replacement tile is drawn in either case.
void CMarjongPlayer::CountKan() {
    CMarjong& g = *pOwner;
    ++nKanOwn;
    ++g.nKanCount;
    if (nKanOwn == 4) RequestYakuman(MJYAKU_SUUKANTSU);
    else if (g.nKanCount == 4) g.SetPendingMessage(MJMSG_SUKAN_ABORT);
}

void CMarjongPlayer::RequestYakuman(int id) { pOwner->RequestAction(MJACT_SUKANTSU, id); }

int CMarjongPlayer::RiverLength() const { return river[0].Count(); }

// ----------------------------------------------------------- wins, payments

namespace {

void FillSettle(const CMarjongPlayer& p, SSETTLE_INFO& info, int discarder) {
    const CMarjong& g = *p.pOwner;
    info.pRule = &g.rule;
    info.nWinner = p.nSeat;
    info.nDiscarder = discarder;
    int pao = p.GetPaoSeat();
    // A partner is not held liable, so that case is passed on as having no liable seat.
    info.nPao = (pao >= 0 && !p.IsPartner(pao)) ? pao : -1;
    info.nDealer = g.nDealer;
    info.nWallBreak = g.nWaremeSeat;
    for (int i = 0; i < 4; ++i) {
        info.anPoint[i] = g.player[i].nPoint;
        info.abPartner[i] = p.abPartner[i];
    }
    // These come from the last evaluation, so tenpai must be evaluated before this call.
    info.nPoints = p.tenpai.nPoints;
    info.bTanki = p.tenpai.bTankiWin;
}

// The table takes a win's payments and yaku, the winner p and the paying seat
// (the winner on a self-drawn win), and shows the win's message.
void ApplySettlement(CMarjongPlayer& p, const SSETTLE_RESULT& r, int loser, int message) {
    CMarjong& g = *p.pOwner;
    // The amounts are stored in the table's result fields; nPoint is not changed here.
    for (int i = 0; i < 4; ++i) {
        g.anScore[i] = r.anScore[i];
        g.anDeposit[i] = r.anDeposit[i];
    }
    g.vYaku = p.tenpai.vYaku;
    g.nWinner = p.nSeat;
    g.nLoser = loser;
    // The message stays pending until Process raises it, and by then the winner and loser that
    // SetMessage reads are in place.
    g.SetPendingMessage(message);
}

}  // namespace

void CMarjongPlayer::SettleTsumo() {
    CMarjong& g = *pOwner;
    SSETTLE_INFO info;
    FillSettle(*this, info, -1);
    info.nPao = -1;
    SSETTLE_RESULT r;
    MJSettleTsumo(info, g.nDeposit, r);
    ApplySettlement(*this, r, nSeat, MJMSG_TSUMO);
}

void CMarjongPlayer::SettleTsumoPao() {
    CMarjong& g = *pOwner;
    SSETTLE_INFO info;
    FillSettle(*this, info, -1);
    SSETTLE_RESULT r;
    MJSettleTsumoPao(info, g.nDeposit, r);
    ApplySettlement(*this, r, nSeat, MJMSG_TSUMO);
}

// A self-drawn win is paid by the liable seat when there is one outside the
// winner's side.
void CMarjongPlayer::SettleSelfDrawn() {
    int pao = GetPaoSeat();
    if (pao >= 0 && pao != nSeat && !IsPartner(pao)) SettleTsumoPao();
    else SettleTsumo();
}

void CMarjongPlayer::WinTsumo() {
    // The ura dora must be added before Evaluate, or the score would miss them. WinRon keeps the
    // same order.
    if (reach.bReach) GetDora()->AddUraDora();
    SAGARI_INFO info;
    MakeAgariInfo(info, true);
    tenpai.Evaluate(info);
    SettleSelfDrawn();
}

void CMarjongPlayer::WinRon() {
    CMarjong& g = *pOwner;
    // Process compares these marks with the ron limit, and PhaseRonAnswer uses them to avoid
    // logging a pass for a winner.
    g.abWinDeclared[nSeat] = 1;
    if (reach.bReach) GetDora()->AddUraDora();
    SAGARI_INFO info;
    MakeAgariInfo(info, false);
    tenpai.Evaluate(info);
    SSETTLE_INFO si;
    FillSettle(*this, si, g.nDiscarder);
    SSETTLE_RESULT r;
    MJSettleRon(si, g.nDeposit, r);
    ApplySettlement(*this, r, g.nDiscarder, MJMSG_RON);
}

// Pays a win that does not come from the shape of the hand, such as nagashi or four kans. The old
// yaku and fu are cleared first so that the named yaku alone is scored, and the payment follows
// the rules of a self-drawn win.
void CMarjongPlayer::AwardYaku(int id) {
    SAGARI_INFO info;
    MakeAgariInfo(info, true);
    tenpai.vYaku.clear();
    tenpai.nFu = tenpai.nBaseFu = 0;
    tenpai.bTankiWin = 0;
    tenpai.AddYaku(id, MJ_YAKU_KEEP);
    tenpai.CalcScore(info);
    SettleSelfDrawn();
}
