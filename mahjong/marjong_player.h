#pragma once
// One seat of the game: hand, river, melds, riichi and turn flags, call and
// kan candidates, evaluator, points, computer skill, waits, danger
// perception, partners and statistics.

#include <cstdint>

#include "frame/archive.h"
#include "mahjong/hai.h"
#include "mahjong/marjong_skill.h"
#include "mahjong/tenpai.h"
#include "mahjong/play_data.h"
#include "mahjong/reach_info.h"

class CMarjong;
class CMarjongDora;
class CMarjongRule;

// Candidates against the last discard; empty slots hold -1.
class CMarjongPonChiKanInfo : public CArchive {
public:
    static constexpr int kSlots = 15;
    uint8_t bPon = 0;
    int32_t anPon[kSlots][2];
    uint8_t bMinkan = 0;
    int32_t anMinkan[kSlots][3];
    uint8_t bChi = 0;
    int32_t anChi[kSlots][2];
    CMarjong* pOwner = nullptr;

    CMarjongPonChiKanInfo() { Clear(); }
    ~CMarjongPonChiKanInfo() override = default;
    void Serialize(CArchiveStream& ar) override;
    void Clear();
    // Fills the candidates of hand against tile; none when no draw is left,
    // the seat is in riichi or calls are off (checked by the caller through
    // bBlocked).
    void Check(const CMarjongHai* hand, const CMarjongHai& tile, bool bChiAllowed, bool bBlocked);
    void FindPon(const CMarjongHai* hand, const CMarjongHai& tile);
    void FindMinkan(const CMarjongHai* hand, const CMarjongHai& tile);
    void FindChi(const CMarjongHai* hand, const CMarjongHai& tile);
    int PonCount() const;
    int MinkanCount() const;
    int ChiCount() const;
};

// Concealed and added kan candidates of the current seat.
class CMarjongKanInfo : public CArchive {
public:
    static constexpr int kSlots = 15;
    uint8_t bAnkan = 0;
    int32_t anAnkan[kSlots][4];
    uint8_t bKakan = 0;
    int32_t anKakan[kSlots];
    CMarjong* pOwner = nullptr;

    CMarjongKanInfo() { Clear(); }
    ~CMarjongKanInfo() override = default;
    void Serialize(CArchiveStream& ar) override;
    void Clear();
    void FindAnkan(const CMarjongHai* hand);
    void FindKakan(const CMarjongHai* hand, const CMarjongHai* meld);
    int AnkanCount() const;
    int KakanCount() const;
};

class CMarjongPlayer : public CArchive {
public:
    static constexpr int kHand = 19;
    static constexpr int kRiver = 41;
    static constexpr int kMeld = 23;
    static constexpr int kMelds = 4;  // melds (calls and concealed kans) a hand holds at most

    uint8_t bComputer = 1;
    CMarjong* pOwner = nullptr;
    CReachInfo reach;
    CMarjongHai hand[kHand];
    CMarjongHai river[kRiver];
    CMarjongHai meld[kMeld];
    CMarjongPonChiKanInfo ponChiKan;
    CMarjongKanInfo kanInfo;
    CMarjongTenpai tenpai;
    int32_t nPoint = 25000;
    int32_t nSeat = 0;
    CMarjongSkill skill;
    int32_t nKanOwn = 0;
    int32_t nPaoSangen = -1;
    int32_t nPaoSushi = -1;
    int32_t nPaoSukan = -1;
    uint8_t bRonOffered = 0;
    uint8_t abWait[34] = {};
    int32_t anDanger[34] = {};
    uint8_t abPartner[4] = {};
    CPlayData playData;
    int32_t nKyokuStat = 0;
    int32_t nChoice = -1;

    CMarjongPlayer();
    ~CMarjongPlayer() override = default;
    void Serialize(CArchiveStream& ar) override;
    void SetOwner(CMarjong* owner);

    // Queries.
    int GetSeatWind() const;
    int GetRoundWind() const;
    bool IsDealer(int seat = -1) const;
    int GetCallDirection() const;
    bool IsTopPlace() const;
    bool IsLastPlace() const;
    bool IsNagashi() const;
    bool IsTenpai();
    bool CanReach();
    bool CanTsumo();
    int CheckRon();
    int GetPaoSeat() const;
    CMarjongDora* GetDora() const;
    CMarjongRule* GetRule() const;
    uint32_t Rand(uint32_t n) const;
    void MakeAgariInfo(SAGARI_INFO& info, bool bTsumo);
    // The best self-drawn win one more tile would complete (advice display);
    // false when the 13-tile hand is not tenpai or nothing wins.
    bool GetBestWinValue(int& han, int& points);
    bool IsPartner(int seat) const { return seat >= 0 && seat < 4 && abPartner[seat] != 0; }

    // Per kyoku and small operations.
    void InitKyoku();
    void UpdateWaits();
    void PayDeposit(int n);
    void SelectDiscard(int index) { nChoice = index; }
    void Discard();
    void CheckKan();
    void CheckCalls(bool bChiAllowed);

    // Declarations (log and request an action).
    void DeclareReach();
    void DeclareTsumo();
    void DeclareRon();
    void DeclarePon(int i);
    void DeclareMinkan(int i);
    void DeclareChi(int i);
    void DeclareAnkan(int i);
    void DeclareKakan(int i);

    // Executed actions.
    void DoPon(int i);
    void AfterPon();
    void DoMinkan(int i);
    void AfterMinkan();
    void DoChi(int i);
    void AfterChi();
    void DoAnkan(int i);
    void AfterAnkan();
    void DoKakan(int i);
    void AcceptKakan();
    void AfterKakan();
    void CountKan();
    void RequestYakuman(int id);

    // Wins and settlement.
    void WinTsumo();
    void WinRon();
    void AwardYaku(int id);
    void SettleTsumo();
    void SettleTsumoPao();

    // Computer play.
    void DrawTiles(int n);
    int GetTargetWish();
    int GetShantenWish();
    void UpdateDanger();
    void GetOpponentWaits(uint8_t* w) const;
    void ThinkDiscard();
    bool ThinkReachDiscard(int& choice);
    void ThinkRon();
    bool ThinkCall(bool bChiAllowed, bool bTestOnly);
    int ThinkPartnerDiscard(int seat);

    // Statistics.
    void RecordWinStats(int winner, int loser);
    void RecordDrawStats();
    void RecordCallStats();
    void RecordKyokuStats();
    void RecordGameStats();
    void RecordHalfStats();
    void BandStreak();

    // Helpers shared by the decisions.
    int RiverLength() const;
    // Sum over kinds with unseen copies of (ron points on that kind) x copies
    // for the given 3n+1 hand; bReachSet evaluates as if in riichi.
    int RonExpectation(const CMarjongHai* h, const int32_t* unseen, bool bReachSet, bool* pReachWorth);

private:
    void LogWrite(int v);
    void DeclareCounted(int log, int action, int i);
    void SettleSelfDrawn();
    void RemoveFromHand(int index);
    void AppendMeldSeparator();
    void MarkDiscarderCalled();
    CMarjongHai MeldDiscardWith(const int32_t* picks, int n);
    CMarjongTenpai scratch_;   // evaluator of the computer's estimates (not stored)
};
