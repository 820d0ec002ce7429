#pragma once
// Per-seat play statistics: 400 int32 counters with fixed indices (a stored
// format inside the raised players' status records).

#include <cstdint>

#include "frame/archive.h"

class CPlayData : public CArchive {
public:
    static constexpr int kCount = 400;

    // Counter indices.
    enum {
        PD_GAMES = 0,
        PD_KYOKU = 34,
        PD_GAME_BAND = 40,      // 40-43 by point change d
        PD_GAME_SUM = 44,
        PD_RANK = 48,           // 48-51
        PD_HALF_BAND = 56,      // 56-59
        PD_HALF_SUM = 60,
        PD_WINS = 64,
        PD_DEALINS = 65,
        PD_DRAWS = 66,
        PD_OTHER_WIN = 67,
        PD_REACH = 72,
        PD_CALLS = 73,
        PD_KAKAN = 74,
        PD_DRAW_REACH = 80,     // 80 riichi, 81 tenpai, 82 not tenpai
        PD_REACH_COUNT_BAND = 88,
        PD_REACH_MATCH = 92,
        PD_REACH_RIVER = 96,    // 96-98
        PD_REACH_RIVER_SUM = 99,
        PD_REACH_TSUMO = 104,
        PD_REACH_RON = 105,
        PD_REACH_OTHER_WIN = 106,
        PD_REACH_DRAW = 107,
        PD_DEALIN_COUNT_BAND = 112,
        PD_DEALIN_MATCH = 116,
        PD_DEALIN_SCORE = 120,  // 120-122
        PD_DEALIN_SCORE_SUM = 123,
        PD_DEALIN_HAND = 128,   // 128 riichi, 129 closed, 130 called
        PD_DEALIN_STATE = 136,  // 136 riichi, 137 tenpai, 138 not tenpai
        PD_WIN_COUNT_BAND = 144,
        PD_WIN_MATCH = 148,
        PD_TSUMO_SCORE = 152,   // 152-154
        PD_TSUMO_SCORE_SUM = 155,
        PD_WIN_HAND = 160,      // 160 riichi, 161 closed, 162 opened
        PD_TSUMO = 168,
        PD_RON = 169,
        PD_STREAK = 176,        // 176-179
        PD_STREAK_SUM = 180,
        PD_KYOKU_CALLS = 184,   // 184-187 for 4, 3, 2, 1 calls
        PD_KYOKU_CALLS_SUM = 188,
        PD_CALL_RIVER = 192,    // 192-194
        PD_CALL_RIVER_SUM = 195,
        PD_CALL_TSUMO = 200,
        PD_CALL_RON = 201,
        PD_CALL_OTHER_WIN = 202,
        PD_CALL_DRAW = 203,
        PD_WIN_YAKU = 208,      // + yaku id
        PD_DEALIN_YAKU = 272,   // + yaku id
    };

    int32_t anData[kCount] = {};

    CPlayData() = default;
    ~CPlayData() override = default;

    void Serialize(CArchiveStream& ar) override;
    void Clear();
    void Accumulate(const CPlayData& other);

    int32_t& operator[](int i) { return anData[Clamp(i)]; }
    int32_t operator[](int i) const { return anData[Clamp(i)]; }
    // Adds v to counter i; an index outside 0-399 is ignored.
    void Add(int i, int32_t v = 1) {
        if (i >= 0 && i < kCount) anData[i] += v;
    }

    static int32_t GetSum(const int32_t* values, int count);
    static int32_t GetPercent(const int32_t* values, int count, int index);

    // Bands: river length (0 for L <= 6, 1 for 7-12, 2 for 13+), count
    // (0 for 6+ and for a negative count, 1 for 4-5, 2 for 2-3, 3 for 0-1),
    // score (0 for 16,000+, 1 for 8,000+, 2 below).
    static int RiverBand(int length);
    static int CountBand(int count);
    static int ScoreBand(int score);

private:
    static int Clamp(int i) { return (i < 0) ? 0 : (i >= kCount ? kCount - 1 : i); }
};
