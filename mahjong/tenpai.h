// Exact hand tests (tenpai, waits, complete hands, furiten, riichi discards) and the evaluation of a
// win: yaku, fu, han and points.
#pragma once

#include <cstdint>

#include "frame/archive.h"
#include "mahjong/hai.h"

class CMarjongRule;
class CMarjongDora;
class CReachInfo;

// One yaku of the table: id, han, name (Shift-JIS).
struct SYAKU_INFO {
    int32_t id;
    int32_t han;
    const char* name;
};

// Yaku ids: the index of each yaku in the table.
enum {
    MJYAKU_DOUBLE_REACH = 0,
    MJYAKU_REACH = 1,
    MJYAKU_IPPATSU = 2,
    MJYAKU_TSUMO = 3,
    MJYAKU_PINFU = 4,
    MJYAKU_SEAT_WIND = 5,
    MJYAKU_ROUND_WIND = 6,
    MJYAKU_GREEN_DRAGON = 7,
    MJYAKU_WHITE_DRAGON = 8,
    MJYAKU_RED_DRAGON = 9,
    MJYAKU_TANYAO = 10,
    MJYAKU_IIPEIKOU = 11,
    MJYAKU_RINSHAN = 12,
    MJYAKU_HAITEI = 13,
    MJYAKU_HOUTEI = 14,
    MJYAKU_CHANKAN = 15,
    MJYAKU_CHANTA = 16,
    MJYAKU_HONROUTOU = 17,
    MJYAKU_ITTSU = 18,
    MJYAKU_TOITOI = 19,
    MJYAKU_SANANKOU = 20,
    MJYAKU_SANRENKOU = 21,
    MJYAKU_SANKANTSU = 22,
    MJYAKU_CHIITOITSU = 23,
    MJYAKU_SANSHOKU = 24,
    MJYAKU_SANSHOKU_DOUKOU = 25,
    MJYAKU_SHOUSANGEN = 26,
    MJYAKU_JUNCHAN = 27,
    MJYAKU_HONITSU = 28,
    MJYAKU_RYANPEIKOU = 29,
    MJYAKU_NAGASHI = 30,
    MJYAKU_CHINITSU = 31,
    MJYAKU_TSUUIISOU = 32,
    MJYAKU_RYUUIISOU = 33,
    MJYAKU_CHUUREN = 34,
    MJYAKU_SUUANKOU = 35,
    MJYAKU_SUUKANTSU = 36,
    MJYAKU_DAISANGEN = 37,
    MJYAKU_DAISUUSHII = 38,
    MJYAKU_SHOUSUUSHII = 39,
    MJYAKU_CHINROUTOU = 40,
    MJYAKU_TENHOU = 41,
    MJYAKU_CHIIHOU = 42,
    MJYAKU_RENHOU = 43,
    MJYAKU_KOKUSHI = 44,
    MJYAKU_SHIISANPUUTAA = 45,
    MJYAKU_DAISHARIN = 46,
    MJYAKU_DORA = 47,
    MJYAKU_URA_DORA = 48,
    MJYAKU_HONOUR_TRIPLETS = 49,
    MJYAKU_DOUBLE_WIND = 50,
    MJYAKU_YAKUMAN = 51,
    MJYAKU_PAARENCHAN = 52,
};

enum {
    MJ_YAKU_COUNT = 53,
    MJ_YAKU_KEEP = 999,  // AddYaku: keep the table han
};

// The 53 yaku of the table, indexed by id.
extern const SYAKU_INFO g_aYakuTable[MJ_YAKU_COUNT];
inline bool MJIsYakuman(const SYAKU_INFO& y) { return y.han > 12; }

// Fixed-capacity yaku list (no id occurs twice in one evaluation).
struct SYAKU_LIST {
    enum { CAP = 32 };
    SYAKU_INFO a[CAP];
    int n = 0;

    void clear() { n = 0; }
    int size() const { return n; }
    bool empty() const { return n == 0; }
    void push_back(const SYAKU_INFO& y) {
        if (n < CAP) a[n++] = y;
    }
    void erase(int i) {
        for (int j = i + 1; j < n; ++j) a[j - 1] = a[j];
        --n;
    }
    SYAKU_INFO& operator[](int i) { return a[i]; }
    const SYAKU_INFO& operator[](int i) const { return a[i]; }
    const SYAKU_INFO* begin() const { return a; }
    const SYAKU_INFO* end() const { return a + n; }
    bool Has(int id) const {
        for (int i = 0; i < n; ++i)
            if (a[i].id == id) return true;
        return false;
    }
};

// Win types.
enum {
    MJWIN_TSUMO = 0,
    MJWIN_TSUMO_LAST = 1,
    MJWIN_RON = 2,
    MJWIN_RON_LAST = 3,
    MJWIN_CHANKAN = 4,
    MJWIN_TENHOU = 6,
    MJWIN_RENHOU = 7,
    MJWIN_CHIIHOU = 8,
    MJWIN_RENHOU_OTHER = 9,
};
inline bool MJIsSelfDrawnType(int t) { return t == MJWIN_TSUMO || t == MJWIN_TSUMO_LAST || t == MJWIN_TENHOU || t == MJWIN_CHIIHOU; }

// The context of one win.
struct SAGARI_INFO {
    const CMarjongHai* pHand = nullptr;     // 14 tiles self-drawn (the drawn tile last), else without the ron tile
    const CMarjongHai* pMeld = nullptr;
    const CMarjongHai* pRiver = nullptr;
    const CMarjongHai* pWinTile = nullptr;  // the ron tile; none for a self-drawn win
    const CMarjongDora* pDora = nullptr;
    const CMarjongRule* pRule = nullptr;
    const CReachInfo* pReach = nullptr;
    uint8_t bDealer = 0;
    int32_t nWinType = MJWIN_TSUMO;
    int32_t nRoundWind = 0;
    int32_t nSeatWind = 0;
    // Optional: the waits of pHand (34 bytes, as GetWaits gives them). Evaluations of one hand against
    // many ron tiles may share them; the results are the same as without.
    const uint8_t* pabWait = nullptr;
};

// One decomposition of a complete hand with a given pair.
struct SAGARI_FORM {
    int32_t nPairKind = -1;
    int32_t anHand[MJ_KINDS] = {};   // hand with the winning tile
    int32_t anTotal[MJ_KINDS] = {};  // hand, winning tile and melds
    int32_t nWinKind = -1;           // the ron tile's kind, -1 self-drawn
    const SAGARI_INFO* pInfo = nullptr;
    int32_t nFu = 0;
    int32_t nConcealedTriplets = 0;  // concealed kans included
    int32_t nOpenTriplets = 0;       // open kans included
    int32_t nKans = 0;
    int32_t nTriplets = 0;
    int32_t anTriplet[4] = {};
    int32_t nRuns = 0;
    int32_t anRun[4] = {};
    uint8_t bTanki = 0;

    bool Decompose(int nPair);
};

class CMarjongTenpai : public CArchive {
public:
    CMarjongHai tiles[MJ_HAND_CAP];
    uint8_t abReachOk[14] = {};
    uint8_t abReachFuriten[14] = {};
    uint8_t abWait[MJ_KINDS] = {};
    SYAKU_LIST vYaku;
    int32_t nFu = 0;
    int32_t nBaseFu = 0;
    int32_t nHan = 0;
    int32_t nLimit = 0;
    int32_t nPoints = 0;
    uint8_t bTankiWin = 0;

    CMarjongTenpai() = default;
    ~CMarjongTenpai() override = default;

    void Serialize(CArchiveStream& ar) override;
    void Clear();

    // Exact tests. Hands are read by kind counts, so their order does not matter.
    bool IsTenpai(const CMarjongHai* hand, const CMarjongHai* meld) const;
    bool GetWaits(const CMarjongHai* hand, const CMarjongHai* meld);
    bool IsAgari(const CMarjongHai* hand, const CMarjongHai* meld) const;
    bool IsFuriten(const CMarjongHai* hand, const CMarjongHai* meld, const CMarjongHai* river);
    bool GetReachDiscards(const CMarjongHai* hand, const CMarjongHai* meld, const CMarjongHai* river, bool bFuritenOk);

    // Count-based forms of the tests (c: 34 counts of the concealed tiles).
    static bool IsAgariCounts(const int c[34]);
    static bool IsTenpaiCounts(const int c[34], const int full[34]);
    static bool WaitsCounts(const int c[34], uint8_t abWaitOut[34]);

    // Evaluation: 1 a win with yaku, 0 none, -1 ron on a furiten wait.
    int Evaluate(const SAGARI_INFO& info);
    void AddYaku(int id, int han);
    void AddSituationYaku(const SAGARI_INFO& info);
    bool CalcScore(const SAGARI_INFO& info);
    void CalcPoints(int value, bool bDealer);
    bool IsPinfu(const SAGARI_INFO& info, const int hc[34], int nWinKind);
    bool IsRyanpeikou(const SAGARI_INFO& info, const int hc[34], int& nPair);
    // The best self-drawn win one more tile completes (13-tile hand in info.pHand); false when the hand
    // is not tenpai or nothing wins. The evaluator is used as scratch.
    bool GetBestWinValue(const SAGARI_INFO& info, int& nBestHan, int& nBestPoints);
};

enum { MJ_TENPAI_BYTES = 578 };
