#include "mahjong/kyoku_record.h"

#include <memory>

#include "mahjong/marjong.h"

namespace {

bool ValidTile(const CMarjongHai& t, bool allowRemoved) {
    if (t.nId == MJ_ID_END) return true;
    if (t.nId == MJ_ID_REMOVED) return allowRemoved;
    if (t.nId < 1 || t.nId > 34) return false;
    CMarjongHai ref;
    ref.SetKind(t.nId - 1);
    if (t.nKind != ref.nKind || t.nSuit != ref.nSuit || t.nNumber != ref.nNumber) return false;
    return t.bRed == 0 || (t.bRed == 1 && t.nKind == MJ_KIND_RED5P);
}

// Valid tiles, an end marker within the capacity and nothing but end markers
// after it.
bool ValidArray(const CMarjongHai* a, int cap, bool allowRemoved) {
    bool ended = false;
    for (int i = 0; i < cap; ++i) {
        if (!ValidTile(a[i], allowRemoved)) return false;
        if (ended && a[i].nId != MJ_ID_END) return false;
        if (a[i].nId == MJ_ID_END) ended = true;
    }
    return ended;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Points far beyond any game; keeps the payment arithmetic of a replay in range.
constexpr int kMaxPoints = 100000000;
// Luck percentages far beyond 100 that keep their scaling in range.
constexpr int kMaxWish = 1000000;

bool ValidRule(const CMarjongRule& r) {
    if (r.nPlayers != 4) return false;
    if (!InRange(r.nFirstDealer, 0, 3) || !InRange(r.nKyoku, 1, 4) || !InRange(r.nRoundWind, 0, 99)) return false;
    if (!InRange(r.nHonba, 0, 999) || !InRange(r.nAkaDora, 0, 4)) return false;
    if (!InRange(r.nStartPoint, 0, kMaxPoints) || !InRange(r.nReturnPoint, 0, kMaxPoints)) return false;
    if (r.nSavedRoundWind != -1 || r.nSavedKyoku != -1 || r.nSavedHonba != -1) {
        if (!InRange(r.nSavedRoundWind, 0, 99) || !InRange(r.nSavedKyoku, 1, 4) || !InRange(r.nSavedHonba, 0, 999))
            return false;
    }
    return true;
}

// The fields of a seat that index arrays or feed the arithmetic, in any state of a kyoku. A seat
// number of -1 accepts any seat (the seats are numbered at the first kyoku start).
bool ValidSeatFields(const CMarjongPlayer& p, int seat) {
    if (seat >= 0 ? p.nSeat != seat : !InRange(p.nSeat, 0, 3)) return false;
    if (!ValidArray(p.hand, CMarjongPlayer::kHand, true) || !ValidArray(p.river, CMarjongPlayer::kRiver, true) ||
        !ValidArray(p.meld, CMarjongPlayer::kMeld, true) || !ValidArray(p.tenpai.tiles, MJ_HAND_CAP, true))
        return false;
    if (!InRange(p.nPaoSangen, -1, 3) || !InRange(p.nPaoSushi, -1, 3) || !InRange(p.nPaoSukan, -1, 3)) return false;
    if (!InRange(p.nChoice, -1, CMarjongPlayer::kHand - 1) || !InRange(p.nKanOwn, 0, CMarjongPlayer::kMelds) ||
        p.nKyokuStat < 0)
        return false;
    for (int k = 0; k < MJ_KINDS; ++k)
        if (!InRange(p.anDanger[k], 0, 2)) return false;
    const int hmax = CMarjongPlayer::kHand - 1;
    for (int i = 0; i < CMarjongPonChiKanInfo::kSlots; ++i) {
        for (int j = 0; j < 2; ++j)
            if (!InRange(p.ponChiKan.anPon[i][j], -1, hmax) || !InRange(p.ponChiKan.anChi[i][j], -1, hmax)) return false;
        for (int j = 0; j < 3; ++j)
            if (!InRange(p.ponChiKan.anMinkan[i][j], -1, hmax)) return false;
        for (int j = 0; j < 4; ++j)
            if (!InRange(p.kanInfo.anAnkan[i][j], -1, hmax)) return false;
        if (!InRange(p.kanInfo.anKakan[i], -1, hmax)) return false;
    }
    const CMarjongSkill& s = p.skill;
    if (!InRange(s.nTarget, 0, CMarjongSkill::kTargets) || !InRange(s.nPreferCount, -CMarjongSkill::kTargets, 3))
        return false;
    for (int i = 0; i < 3; ++i)
        if (s.anPrefer[i] != -1 && !InRange(s.anPrefer[i], 1, CMarjongSkill::kTargets)) return false;
    // The luck percentages are scaled by 100 at a kyoku start.
    const int32_t wishes[4] = {s.nStoredShantenWish, s.nStoredTargetWish, s.nShantenWish, s.nTargetWish};
    for (int32_t w : wishes)
        if (!InRange(w, -kMaxWish, kMaxWish)) return false;
    // Calls form melds and riichi discards lie in the river: neither count exceeds its array.
    if (!InRange(p.reach.nCalls, 0, CMarjongPlayer::kMelds) ||
        !InRange(p.reach.nReachDiscards, 0, CMarjongPlayer::kRiver - 1))
        return false;
    if (!InRange(p.nPoint, -kMaxPoints, kMaxPoints)) return false;
    return true;
}

// A seat as a kyoku record stores it, right after its per-kyoku reset: hand, river and melds are
// empty (the replayed kyoku fills them within their capacities).
bool ValidSeat(const CMarjongPlayer& p, int seat) {
    if (p.hand[0].nId != MJ_ID_END || p.river[0].nId != MJ_ID_END || p.meld[0].nId != MJ_ID_END) return false;
    return ValidSeatFields(p, seat);
}

bool IsSeat(int v) { return InRange(v, 0, 3); }
bool IsSeatOrNone(int v) { return InRange(v, -1, 3); }

// The wall: 136 tiles (or none before the first kyoku), the end marker, and a top that lies on a
// tile or just below the wall.
bool ValidWall(const CMarjongYama& y) {
    if (y.tiles[MJ_WALL_CAP - 1].nId != MJ_ID_END) return false;
    for (int i = 0; i < MJ_WALL_CAP - 1; ++i)
        if (!ValidTile(y.tiles[i], false)) return false;
    if (!InRange(y.top, -1, MJ_WALL_CAP - 2)) return false;
    for (int i = 0; i <= y.top; ++i)
        if (!y.tiles[i].IsReal()) return false;
    return true;
}

}  // namespace

bool ValidateGameState(const CMarjong& g) {
    if (g.nPlayers != 4 || !ValidRule(g.rule)) return false;
    for (int i = 0; i < 4; ++i)
        if (!ValidSeatFields(g.player[i], g.nPhase == MJPHASE_NONE && g.nDealStep == -1 ? -1 : i)) return false;
    if (!ValidWall(g.yama)) return false;
    if (!ValidArray(g.dora.dora, MJ_DORA_CAP + 1, false) || !ValidArray(g.dora.ura, MJ_DORA_CAP + 1, false))
        return false;
    if (!InRange(g.message.nCode, MJMSG_NONE, MJMSG_GAME_END) || !InRange(g.nPendingMessage, MJMSG_NONE, MJMSG_GAME_END))
        return false;
    // The deal takes at most three rounds of four, one round of the last tiles and one of reports.
    if (!InRange(g.nDealStep, -1, 5 * 4)) return false;
    if (!IsSeat(g.nDealer) || !IsSeat(g.nCurrent) || !IsSeat(g.nTurnSeat) || !IsSeat(g.nWaremeSeat)) return false;
    if (!IsSeatOrNone(g.nWinner) || !IsSeatOrNone(g.nLoser) || !IsSeatOrNone(g.nDiscarder)) return false;
    if (!InRange(g.nTilesLeft, 0, MJ_WALL_CAP - 1)) return false;
    if (g.nPhase != MJPHASE_NONE && !InRange(g.nPhase, MJPHASE_TURN, MJPHASE_RYUKYOKU)) return false;
    if (!InRange(g.nChiArg, 0, CMarjongPonChiKanInfo::kSlots - 1)) return false;
    if (!InRange(g.nActionCode, MJACT_AFTER_PON, MJACT_CHANKAN_ROUND)) return false;
    // Every action argument is a candidate slot, or a yaku id for an awarded yakuman.
    if (!InRange(g.nActionArg, 0, MJ_YAKU_COUNT - 1)) return false;
    for (int i = 0; i < 4; ++i)
        if (!InRange(g.anScore[i], -kMaxPoints, kMaxPoints) || !InRange(g.anDeposit[i], -kMaxPoints, kMaxPoints))
            return false;
    if (!ValidTile(g.haiDiscard, false)) return false;
    if (!InRange(g.nPendingKanDora, 0, MJ_DORA_CAP) || !InRange(g.nKanCount, 0, 4 * CMarjongPlayer::kMelds))
        return false;
    if (!InRange(g.nDeposit, 0, kMaxPoints) || !InRange(g.nReachSticks, 0, kMaxPoints)) return false;
    if (!InRange(g.nDice1, 1, 6) || !InRange(g.nDice2, 1, 6)) return false;
    for (int k = 0; k < MJ_KINDS; ++k)
        if (!InRange(g.anUnseen[k], 0, 4) || !InRange(g.anUnseenWork[k], -MJ_HAND_CAP, 4)) return false;
    // The log records in a game and is read in a replay; a replayed record must be whole, and its
    // reading position inside it.
    if (g.log.IsStoring() == (g.bReplay != 0)) return false;
    if (g.bReplay) {
        SKYOKU_RECORD_VIEW view;
        if (ValidateKyokuRecord(g.log.GetData(), &view) != MJREC_OK) return false;
        if (!InRange(g.log.GetPosition(), 0, view.nLogStart + view.nLogLength)) return false;
    }
    return true;
}

int ValidateKyokuRecord(const std::vector<uint8_t>& data, SKYOKU_RECORD_VIEW* view) {
    const int64_t size = static_cast<int64_t>(data.size());
    if (size < MJ_WALL_BYTES + 4 + MJ_RECORD_HEAD_BYTES) return MJREC_TRUNCATED;
    CArchiveStream s;
    s.GetData() = data;
    s.SetStoring(false);
    s.SetPosition(0);
    // The wall: 136 tiles, four of every kind, then the end marker.
    int counts[34] = {};
    int red = 0;
    for (int i = 0; i < MJ_WALL_CAP; ++i) {
        CMarjongHai t;
        t.Serialize(s);
        if (i == MJ_WALL_CAP - 1) {
            if (t.nId != MJ_ID_END) return MJREC_BAD_WALL;
            continue;
        }
        if (!ValidTile(t, false) || !t.IsReal()) return MJREC_BAD_WALL;
        ++counts[t.nKind];
        red += t.bRed ? 1 : 0;
    }
    for (int k = 0; k < 34; ++k)
        if (counts[k] != 4) return MJREC_BAD_WALL;
    if (red > 4) return MJREC_BAD_WALL;
    // The nested length.
    int32_t L = 0;
    s.SerializeInt(L);
    const int64_t start = s.GetPosition();
    if (L < MJ_RECORD_HEAD_BYTES || (L - MJ_RECORD_HEAD_BYTES) % 4 != 0) return MJREC_BAD_LENGTH;
    if (start + L > size) return MJREC_TRUNCATED;
    // Rule and seats.
    CMarjongRule rule;
    rule.Serialize(s);
    if (s.IsError()) return MJREC_TRUNCATED;
    if (!ValidRule(rule)) return MJREC_BAD_RULE;
    auto seat = std::make_unique<CMarjongPlayer>();
    for (int i = 0; i < 4; ++i) {
        seat->Serialize(s);
        if (s.IsError()) return MJREC_TRUNCATED;
        if (!ValidSeat(*seat, i)) return MJREC_BAD_SEAT;
    }
    int32_t pool = 0;
    s.SerializeInt(pool);
    if (!InRange(pool, 0, kMaxPoints)) return MJREC_BAD_SEAT;
    // Entries: codes 0-5 and hand or candidate indices 0-18.
    const int entries = (L - MJ_RECORD_HEAD_BYTES) / 4;
    for (int i = 0; i < entries; ++i) {
        int32_t e = 0;
        s.SerializeInt(e);
        if (!InRange(e, 0, CMarjongPlayer::kHand - 1)) return MJREC_BAD_ENTRY;
    }
    if (s.IsError()) return MJREC_TRUNCATED;
    // The nested stream's flag and position, then the dice when present.
    int32_t d1 = 0, d2 = 0;
    if (size - (start + L) >= 5 + 8) {
        uint8_t flag = 0;
        int32_t pos = 0;
        s.SerializeByte(flag);
        s.SerializeInt(pos);
        s.SerializeInt(d1);
        s.SerializeInt(d2);
        if (!InRange(d1, 1, 6) || !InRange(d2, 1, 6)) return MJREC_BAD_LENGTH;
    }
    if (view) {
        view->nLogStart = static_cast<int32_t>(start);
        view->nLogLength = L;
        view->nEntries = entries;
        view->nDice1 = d1;
        view->nDice2 = d2;
    }
    return MJREC_OK;
}

// ------------------------------------------------------------ the action log

void CMarjong::WriteLog(int32_t value) {
    if (bReplay) return;
    log.SerializeInt(value);
    bLogWritten = 1;
}

int32_t CMarjong::ReadLog() {
    if (!bReplay || bReplayError) return 0;
    if (log.GetPosition() + 4 > nLogEnd) {
        FailReplay();
        return 0;
    }
    int32_t v = 0;
    log.SerializeInt(v);
    if (log.IsError()) {
        FailReplay();
        return 0;
    }
    return v;
}

void CMarjong::SetReplayMode(bool flag) {
    bReplay = flag ? 1 : 0;
    if (!flag) log.Reset();
    log.SetPosition(0);
    log.SetStoring(!flag);
    log.ClearError();
    bReplayError = 0;
}

void CMarjong::StoreKyokuRecord() {
    if (bReplay) return;
    CArchiveStream rec;
    for (int i = 0; i < MJ_WALL_CAP; ++i) yama.tiles[i].Serialize(rec);
    log.SetStoring(true);
    log.SetPosition(0);
    rec.SerializeStream(log);
    rec.SerializeInt(nDice1);
    rec.SerializeInt(nDice2);
    log = rec;
}

bool CMarjong::ReadRecordHead() {
    SKYOKU_RECORD_VIEW view;
    if (ValidateKyokuRecord(log.GetData(), &view) != MJREC_OK) return false;
    log.SetStoring(false);
    log.SetPosition(0);
    log.ClearError();
    for (int i = 0; i < MJ_WALL_CAP; ++i) yama.tiles[i].Serialize(log);
    int32_t L = 0;
    log.SerializeInt(L);
    log.SerializeObject(rule);
    for (int i = 0; i < 4; ++i) log.SerializeObject(player[i]);
    log.SerializeInt(nDeposit);
    LinkOwners();
    nLogEnd = view.nLogStart + view.nLogLength;
    nRecordDice1 = view.nDice1;
    nRecordDice2 = view.nDice2;
    return !log.IsError();
}

// ------------------------------------------------------------ the whole game

void CMarjong::SerializeFields(CArchiveStream& ar) {
    for (int i = 0; i < 4; ++i) ar.SerializeObject(player[i]);
    ar.SerializeObject(rule);
    ar.SerializeObject(yama);
    ar.SerializeObject(message);
    ar.SerializeObject(dora);
    ar.SerializeInt(nDealStep);
    ar.SerializeInt(nDealer);
    ar.SerializeInt(nCurrent);
    ar.SerializeInt(nTurnSeat);
    ar.SerializeInt(nPlayers);
    ar.SerializeInt(nTilesLeft);
    ar.SerializeInt(nPhase);
    ar.SerializeByte(bChiDeclared);
    ar.SerializeInt(nChiArg);
    ar.SerializeInt(nPendingMessage);
    ar.SerializeInt(nWinner);
    ar.SerializeInt(nLoser);
    for (int i = 0; i < 4; ++i) ar.SerializeInt(anScore[i]);
    for (int i = 0; i < 4; ++i) ar.SerializeInt(anDeposit[i]);
    ar.SerializeInt(nReachSticks);
    haiDiscard.Serialize(ar);
    ar.SerializeInt(nDiscarder);
    ar.SerializeInt(nPendingKanDora);
    ar.SerializeInt(nDeposit);
    ar.SerializeInt(nDice1);
    ar.SerializeInt(nDice2);
    ar.SerializeInt(nWaremeSeat);
    ar.SerializeInt(nActionCode);
    ar.SerializeInt(nActionArg);
    for (int k = 0; k < 34; ++k) ar.SerializeInt(anUnseen[k]);
    for (int k = 0; k < 34; ++k) ar.SerializeInt(anUnseenWork[k]);
    ar.SerializeInt(nKanCount);
    ar.SerializeByte(bAbortive);
    for (int i = 0; i < 4; ++i) ar.SerializeByte(abWinDeclared[i]);
    ar.SerializeByte(bLogWritten);
    ar.SerializeStream(log);
    ar.SerializeByte(bReplay);
    ar.SerializeObject(rand);
}

void CMarjong::Serialize(CArchiveStream& ar) {
    if (ar.IsStoring()) {
        SerializeFields(ar);
        return;
    }
    // A state that is cut short or does not fit a game is refused: the game keeps its own state
    // and the stream's error flag is set.
    CArchiveStream keep;
    SerializeFields(keep);
    SerializeFields(ar);
    LinkOwners();
    if (!ar.IsError() && ValidateGameState(*this)) {
        bReplayError = 0;
        if (bReplay) {
            SKYOKU_RECORD_VIEW view;
            ValidateKyokuRecord(log.GetData(), &view);
            nLogEnd = view.nLogStart + view.nLogLength;
        }
        return;
    }
    keep.SetStoring(false);
    keep.SetPosition(0);
    SerializeFields(keep);
    LinkOwners();
    ar.SetError();
}
