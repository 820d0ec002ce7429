/*
 * Keeps play statistics as one flat array of counters and fills it from the game's events. The
 * static helpers turn a length, count or score into a small offset, which the recorders add to a
 * base index to pick the counter. Each recorder leaves at once during a replay, so replayed games
 * change no statistics. The recorders write to their own seat's data, except that a winner also
 * writes yaku into the loser's.
 */
#include "mahjong/play_data.h"

void CPlayData::Serialize(CArchiveStream& ar) {
    // Values go through in index order, so renumbering the counters changes the stored layout.
    for (int i = 0; i < kCount; ++i) ar.SerializeInt(anData[i]);
}

void CPlayData::Clear() {
    for (int i = 0; i < kCount; ++i) anData[i] = 0;
}

void CPlayData::Accumulate(const CPlayData& other) {
    for (int i = 0; i < kCount; ++i) anData[i] += other.anData[i];
}

int32_t CPlayData::GetSum(const int32_t* values, int count) {
    int32_t sum = 0;
    for (int i = 0; i < count; ++i) sum += values[i];
    return sum;
}

int32_t CPlayData::GetPercent(const int32_t* values, int count, int index) {
    int32_t sum = GetSum(values, count);
    if (sum == 0) return 0;
    // Widening to 64 bits stops the product overflowing. The division truncates, so values 1, 1, 1
    // give 33 each and the shares need not add up to 100.
    return static_cast<int32_t>(static_cast<int64_t>(values[index]) * 100 / sum);
}

int CPlayData::RiverBand(int length) {
    if (length <= 6) return 0;
    if (length <= 12) return 1;
    return 2;
}

// Bands run from high to low: 6 or more is 0, 4 to 5 is 1, 2 to 3 is 2, and 0 to 1 is 3.
int CPlayData::CountBand(int count) {
    if (count < 0) return 0;
    if (count >= 6) return 0;
    if (count >= 4) return 1;
    if (count >= 2) return 2;
    return 3;
}

int CPlayData::ScoreBand(int score) {
    if (score >= 16000) return 0;
    if (score >= 8000) return 1;
    return 2;
}

// ------------------------------------------------- the engine's recorders

#include "mahjong/marjong.h"

namespace {

bool Called(const CMarjongPlayer& p) { return p.reach.nCalls > 0; }

}  // namespace

void CMarjongPlayer::BandStreak() {
    if (nKyokuStat <= 0) return;
    playData.Add(CPlayData::PD_STREAK + CPlayData::CountBand(nKyokuStat));
    playData.Add(CPlayData::PD_STREAK_SUM, nKyokuStat);
    // The reset makes a second call harmless, as both a draw and the game's end close the streak.
    // A streak of 3 adds to band 2 and adds 3 to the sum.
    nKyokuStat = 0;
}

void CMarjongPlayer::RecordWinStats(int winner, int loser) {
    CMarjong& g = *pOwner;
    if (g.bReplay) return;
    const bool inReach = reach.bReach != 0;
    if (nSeat == winner) {
        playData.Add(CPlayData::PD_WIN_MATCH);
        playData.Add(CPlayData::PD_WINS);
        for (const SYAKU_INFO& y : g.vYaku) playData.Add(CPlayData::PD_WIN_YAKU + y.id);
        // The range test guards the player index, and loser equal to winner means a self-drawn
        // win, which has nobody to charge.
        if (loser >= 0 && loser < 4 && loser != winner)
            for (const SYAKU_INFO& y : g.vYaku) g.player[loser].playData.Add(CPlayData::PD_DEALIN_YAKU + y.id);
        if (loser == winner) {
            int sc = g.anScore[winner];
            playData.Add(CPlayData::PD_TSUMO);
            if (inReach) playData.Add(CPlayData::PD_REACH_TSUMO);
            if (Called(*this)) playData.Add(CPlayData::PD_CALL_TSUMO);
            playData.Add(CPlayData::PD_TSUMO_SCORE + CPlayData::ScoreBand(sc));
            // Score sums are kept in hundreds, so 7700 adds 77.
            playData.Add(CPlayData::PD_TSUMO_SCORE_SUM, sc / 100);
        } else {
            playData.Add(CPlayData::PD_RON);
            if (inReach) playData.Add(CPlayData::PD_REACH_RON);
            if (Called(*this)) playData.Add(CPlayData::PD_CALL_RON);
        }
        if (inReach) playData.Add(CPlayData::PD_WIN_HAND);
        else if (!reach.bOpened) playData.Add(CPlayData::PD_WIN_HAND + 1);
        else playData.Add(CPlayData::PD_WIN_HAND + 2);
        // Leaving here keeps the winner out of the counters for losing to another seat's win.
        return;
    }
    if (inReach) playData.Add(CPlayData::PD_REACH_OTHER_WIN);
    if (Called(*this)) playData.Add(CPlayData::PD_CALL_OTHER_WIN);
    if (nSeat == loser) {
        // An out-of-range winner counts as score 0, which falls in the lowest band, 2.
        int sc = (winner >= 0 && winner < 4) ? g.anScore[winner] : 0;
        playData.Add(CPlayData::PD_DEALINS);
        playData.Add(CPlayData::PD_DEALIN_HAND + (inReach ? 0 : (!Called(*this) ? 1 : 2)));
        playData.Add(CPlayData::PD_DEALIN_STATE + (inReach ? 0 : (IsTenpai() ? 1 : 2)));
        playData.Add(CPlayData::PD_DEALIN_MATCH);
        playData.Add(CPlayData::PD_DEALIN_SCORE + CPlayData::ScoreBand(sc));
        playData.Add(CPlayData::PD_DEALIN_SCORE_SUM, sc / 100);
    } else {
        playData.Add(CPlayData::PD_OTHER_WIN);
    }
}

void CMarjongPlayer::RecordDrawStats() {
    if (pOwner->bReplay) return;
    BandStreak();
    if (reach.bReach) {
        playData.Add(CPlayData::PD_DRAW_REACH);
        playData.Add(CPlayData::PD_REACH_DRAW);
    } else if (IsTenpai()) {
        playData.Add(CPlayData::PD_DRAW_REACH + 1);
    } else {
        playData.Add(CPlayData::PD_DRAW_REACH + 2);
    }
    if (Called(*this)) playData.Add(CPlayData::PD_CALL_DRAW);
    playData.Add(CPlayData::PD_DRAWS);
}

void CMarjongPlayer::RecordCallStats() {
    if (pOwner->bReplay) return;
    int L = RiverLength();
    playData.Add(CPlayData::PD_CALLS);
    playData.Add(CPlayData::PD_CALL_RIVER + CPlayData::RiverBand(L));
    // The sum takes the length plus one while the band uses the plain length: at 6, band 0 is
    // counted and 7 is added.
    playData.Add(CPlayData::PD_CALL_RIVER_SUM, L + 1);
}

void CMarjongPlayer::RecordKyokuStats() {
    if (pOwner->bReplay) return;
    int c = reach.nCalls;
    // These counters lie just below the sum in reverse order, one call directly before it and four
    // calls four places before. Five or more would reach only the sum.
    if (c >= 1 && c <= 4) playData.Add(CPlayData::PD_KYOKU_CALLS_SUM - c);
    if (c > 0) playData.Add(CPlayData::PD_KYOKU_CALLS_SUM, c);
}

void CMarjongPlayer::RecordGameStats() {
    CMarjong& g = *pOwner;
    if (g.bReplay) return;
    // The three bands read the per-match counters, so this must run before those are cleared.
    playData.Add(CPlayData::PD_REACH_COUNT_BAND + CPlayData::CountBand(playData[CPlayData::PD_REACH_MATCH]));
    playData.Add(CPlayData::PD_WIN_COUNT_BAND + CPlayData::CountBand(playData[CPlayData::PD_WIN_MATCH]));
    playData.Add(CPlayData::PD_DEALIN_COUNT_BAND + CPlayData::CountBand(playData[CPlayData::PD_DEALIN_MATCH]));
    int d = (nPoint - g.rule.nStartPoint) / 100;
    // The difference is in hundreds: starting from 25000, a final 14000 gives -110 and band 3.
    int band = d >= 100 ? 0 : d >= 0 ? 1 : d >= -100 ? 2 : 3;
    playData.Add(CPlayData::PD_GAME_BAND + band);
    playData.Add(CPlayData::PD_GAME_SUM, d);
    int rank = 0;
    for (int i = 0; i < 4; ++i)
        if (g.player[i].nPoint > nPoint) ++rank;
    playData.Add(CPlayData::PD_RANK + rank);
    // Closes a streak still running at the end, which would otherwise go uncounted.
    BandStreak();
}

void CMarjongPlayer::RecordHalfStats() {
    CMarjong& g = *pOwner;
    if (g.bReplay) return;
    int h = (nPoint - g.rule.nStartPoint) / 100;
    // The limits are half those of the full game, 5000 points instead of 10000.
    int band = h >= 50 ? 0 : h >= 0 ? 1 : h >= -50 ? 2 : 3;
    playData.Add(CPlayData::PD_HALF_BAND + band);
    playData.Add(CPlayData::PD_HALF_SUM, h);
}
