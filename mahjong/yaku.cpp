// Evaluation of a win: yaku, fu, han, limits and points.
#include <cstring>

#include "mahjong/reach_info.h"
#include "mahjong/rule.h"
#include "mahjong/shanten.h"
#include "mahjong/tenpai.h"
#include "mahjong/yama.h"

// AddYaku indexes this table directly by yaku id, so a row must stand at the position equal to its
// id. The han are the closed-hand values; a caller lowers them for an open hand or replaces them
// for counted entries such as dora. AddYaku copies the row, so those changes never reach the
// table.
const SYAKU_INFO g_aYakuTable[MJ_YAKU_COUNT] = {
    {MJYAKU_DOUBLE_REACH, 2, "\x83\x5F\x83\x75\x83\x8A\x81\x5B"},                  // double riichi
    {MJYAKU_REACH, 1, "\x83\x8A\x81\x5B\x83\x60"},                          // riichi
    {MJYAKU_IPPATSU, 1, "\x83\x43\x83\x62\x83\x70\x83\x63"},                  // ippatsu
    {MJYAKU_TSUMO, 1, "\x83\x63\x83\x82"},                                  // menzen tsumo
    {MJYAKU_PINFU, 1, "\x95\xBD\x98\x61"},                                  // pinfu
    {MJYAKU_SEAT_WIND, 1, "\x8E\xA9\x95\x97"},                                  // seat wind
    {MJYAKU_ROUND_WIND, 1, "\x8F\xEA\x95\x97"},                                  // round wind
    {MJYAKU_GREEN_DRAGON, 1, "\x94\xAD"},                                          // green dragon
    {MJYAKU_WHITE_DRAGON, 1, "\x94\x92"},                                          // white dragon
    {MJYAKU_RED_DRAGON, 1, "\x92\x86"},                                          // red dragon
    {MJYAKU_TANYAO, 1, "\x83\x5E\x83\x93\x83\x84\x83\x49"},                 // all simples
    {MJYAKU_IIPEIKOU, 1, "\x88\xEA\x94\x75\x8C\xFB"},                         // iipeikou
    {MJYAKU_RINSHAN, 1, "\x97\xE4\x8F\xE3\x8A\x4A\x89\xD4"},                 // rinshan kaihou
    {MJYAKU_HAITEI, 1, "\x89\xCD\x92\xEA\x8E\xA9\x96\xCD"},                 // last-tile tsumo
    {MJYAKU_HOUTEI, 1, "\x89\xCD\x92\xEA\x9D\x9D\x8B\x9B"},                 // last-discard ron
    {MJYAKU_CHANKAN, 1, "\x91\x84\x9E\xC8"},                                 // robbing the kan
    {MJYAKU_CHANTA, 2, "\x83\x60\x83\x83\x83\x93\x83\x5E"},                 // chanta
    {MJYAKU_HONROUTOU, 2, "\x8D\xAC\x98\x56\x93\xAA"},                         // honroutou
    {MJYAKU_ITTSU, 2, "\x88\xEA\x8B\x43\x92\xCA\x8A\xD1"},                 // ittsu
    {MJYAKU_TOITOI, 2, "\x91\xCE\x81\x58\x98\x61"},                         // toitoi
    {MJYAKU_SANANKOU, 2, "\x8E\x4F\x88\xC3\x8D\x8F"},                         // sanankou
    {MJYAKU_SANRENKOU, 2, "\x8E\x4F\x98\x41\x8D\x8F"},                         // three consecutive triplets
    {MJYAKU_SANKANTSU, 2, "\x8E\x4F\x9E\xC8\x8E\x71"},                         // sankantsu
    {MJYAKU_CHIITOITSU, 2, "\x8E\xB5\x91\xCE\x8E\x71"},                         // chiitoitsu
    {MJYAKU_SANSHOKU, 2, "\x8E\x4F\x90\x46\x93\xAF\x8F\x87"},                 // sanshoku
    {MJYAKU_SANSHOKU_DOUKOU, 2, "\x8E\x4F\x90\x46\x93\xAF\x8D\x8F"},                 // sanshoku doukou
    {MJYAKU_SHOUSANGEN, 2, "\x8F\xAC\x8E\x4F\x8C\xB3"},                         // shousangen
    {MJYAKU_JUNCHAN, 3, "\x83\x57\x83\x85\x83\x93\x83\x60\x83\x83\x83\x93"}, // junchan
    {MJYAKU_HONITSU, 3, "\x8D\xAC\x88\xEA\x90\x46"},                         // honitsu
    {MJYAKU_RYANPEIKOU, 3, "\x93\xF1\x94\x75\x8C\xFB"},                         // ryanpeikou
    {MJYAKU_NAGASHI, 4, "\x97\xAC\x82\xB5\x96\x9E\x8A\xD1"},                 // nagashi mangan
    {MJYAKU_CHINITSU, 6, "\x90\xB4\x88\xEA\x90\x46"},                         // chinitsu
    {MJYAKU_TSUUIISOU, 13, "\x8E\x9A\x88\xEA\x90\x46"},                        // tsuuiisou
    {MJYAKU_RYUUIISOU, 13, "\x97\xCE\x88\xEA\x90\x46"},                        // ryuuiisou
    {MJYAKU_CHUUREN, 13, "\x8B\xE3\x98\x41\x95\xF3\x93\x95"},                // chuuren
    {MJYAKU_SUUANKOU, 13, "\x8E\x6C\x88\xC3\x8D\x8F"},                        // suuankou
    {MJYAKU_SUUKANTSU, 13, "\x8E\x6C\x9E\xC8\x8E\x71"},                        // suukantsu
    {MJYAKU_DAISANGEN, 13, "\x91\xE5\x8E\x4F\x8C\xB3"},                        // daisangen
    {MJYAKU_DAISUUSHII, 13, "\x91\xE5\x8E\x6C\x8A\xEC"},                        // daisuushii
    {MJYAKU_SHOUSUUSHII, 13, "\x8F\xAC\x8E\x6C\x8A\xEC"},                        // shousuushii
    {MJYAKU_CHINROUTOU, 13, "\x90\xB4\x98\x56\x93\xAA"},                        // chinroutou
    {MJYAKU_TENHOU, 13, "\x93\x56\x98\x61"},                                // tenhou
    {MJYAKU_CHIIHOU, 13, "\x92\x6E\x98\x61"},                                // chiihou
    {MJYAKU_RENHOU, 4, "\x90\x6C\x98\x61"},                                 // renhou
    {MJYAKU_KOKUSHI, 13, "\x8D\x91\x8E\x6D\x96\xB3\x91\x6F"},                // kokushi
    {MJYAKU_SHIISANPUUTAA, 13, "\x8F\x5C\x8E\x4F\x95\x73\x93\x83"},                // thirteen unconnected
    {MJYAKU_DAISHARIN, 13, "\x91\xE5\x8E\xD4\x97\xD6"},                        // daisharin
    {MJYAKU_DORA, 1, "\x83\x68\x83\x89"},                                 // dora
    {MJYAKU_URA_DORA, 1, "\x97\xA0\x83\x68\x83\x89"},                         // ura dora
    {MJYAKU_HONOUR_TRIPLETS, 1, "\x96\x7C\x94\x76"},                                 // honour triplets
    {MJYAKU_DOUBLE_WIND, 2, "\x98\x41\x95\x97\x94\x76"},                         // double wind
    {MJYAKU_YAKUMAN, 13, "\x96\xF0\x96\x9E"},                                // yakuman
    {MJYAKU_PAARENCHAN, 13, "\x94\xAA\x98\x41\x91\x91"},                        // paarenchan
};

namespace {

// Kinds 0 to 26 are three suits of nine and 27 upwards are honours, so k / 9 gives the suit and k
// % 9 the number minus one. Kind 17 gives 17 % 9 == 8, the nine of the second suit.
bool IsYaochuKind(int k) { return k >= 27 || k % 9 == 0 || k % 9 == 8; }
bool IsRoutouKind(int k) { return k < 27 && (k % 9 == 0 || k % 9 == 8); }
// This is the fu of a concealed triplet. Decompose halves it for an open one or one completed by a
// discard, so a triplet of nines counts 8 concealed and 4 open.
int TripletFu(int k) { return IsYaochuKind(k) ? 8 : 4; }

// A missing reach record reads as a default-constructed one, so callers need no null test. The
// fallback is one shared static object, returned const by reference.
const CReachInfo& ReachOf(const SAGARI_INFO& info) {
    static const CReachInfo kNone;
    return info.pReach ? *info.pReach : kNone;
}

const CMarjongRule& RuleOf(const SAGARI_INFO& info) {
    static const CMarjongRule kDefault;
    return info.pRule ? *info.pRule : kDefault;
}

// On a self-drawn win the drawn tile must be the last real tile of the hand, because Evaluate
// takes the winning kind from here. An array without real tiles gives null, and the array must end
// with MJ_ID_END or the scan runs on.
const CMarjongHai* LastTile(const CMarjongHai* arr) {
    const CMarjongHai* last = nullptr;
    for (const CMarjongHai* p = arr; p->nId != MJ_ID_END; ++p)
        if (p->IsReal()) last = p;
    return last;
}

void SortInts(int32_t* a, int n) {
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && a[j - 1] > a[j]; --j) {
            int32_t t = a[j];
            a[j] = a[j - 1];
            a[j - 1] = t;
        }
}

// Two separate places where three consecutive kinds of one suit are each held twice.
bool HasTwoDoubleRuns(const int hc[34]) {
    int n = 0;
    for (int i = 0; i < 27;) {
        // The test i % 9 <= 6 keeps all three kinds inside one suit. Skipping three kinds after a
        // match stops the places from overlapping: 11223344556677 matches at 0 and again at 3,
        // which gives two.
        if (i % 9 <= 6 && hc[i] == 2 && hc[i + 1] == 2 && hc[i + 2] == 2) {
            ++n;
            i += 3;
        } else {
            ++i;
        }
    }
    return n >= 2;
}

// Yaku of one decomposition.
void AddFormYaku(CMarjongTenpai& ev, const SAGARI_FORM& f, const CMarjongRule& rule, bool doubleRun, bool opened,
                 int openArg, bool honours) {
    // Four concealed triplets take the yakuman alone. The lesser triplet yaku sit in the else
    // branch, so they are not listed beside it.
    if (f.nConcealedTriplets == 4) {
        ev.AddYaku(MJYAKU_SUUANKOU, MJ_YAKU_KEEP);
    } else {
        // With doubleRun set the tiles are already read as two double runs, so concealed triplets
        // from another split of the same tiles must not count as well.
        if (f.nConcealedTriplets == 3 && !doubleRun) ev.AddYaku(MJYAKU_SANANKOU, MJ_YAKU_KEEP);
        if (f.nConcealedTriplets + f.nOpenTriplets == 4) ev.AddYaku(MJYAKU_TOITOI, MJ_YAKU_KEEP);
        if (f.nKans == 3) ev.AddYaku(MJYAKU_SANKANTSU, MJ_YAKU_KEEP);
    }
    if (f.nTriplets >= 3 && !doubleRun) {
        if (rule.bLocalYaku)
            for (int i = 0; i + 2 < f.nTriplets; ++i) {
                // The triplets must be sorted, since consecutive kinds are looked for in
                // neighbouring slots. Kinds 1, 2, 3 match at i = 0, while t % 9 <= 6 rejects a
                // start such as 8, which would run into the next suit.
                int t = f.anTriplet[i];
                if (t < 27 && t % 9 <= 6 && f.anTriplet[i + 1] == t + 1 && f.anTriplet[i + 2] == t + 2) {
                    ev.AddYaku(MJYAKU_SANRENKOU, MJ_YAKU_KEEP);
                    break;
                }
            }
        for (int n = 0; n < 9; ++n) {
            // One flag per suit for number n: triplets of kinds 4, 13 and 22 are all n == 4 and
            // set s[0], s[1] and s[2]. The break keeps the yaku from being listed twice.
            bool s[3] = {false, false, false};
            for (int i = 0; i < f.nTriplets; ++i)
                if (f.anTriplet[i] < 27 && f.anTriplet[i] % 9 == n) s[f.anTriplet[i] / 9] = true;
            if (s[0] && s[1] && s[2]) {
                ev.AddYaku(MJYAKU_SANSHOKU_DOUKOU, MJ_YAKU_KEEP);
                break;
            }
        }
    }
    // At least one run is required, because an outside hand made of triplets alone is judged in
    // Evaluate from the tile counts instead.
    bool outside = IsYaochuKind(f.nPairKind) && f.nRuns >= 1;
    for (int i = 0; i < f.nTriplets && outside; ++i)
        if (!IsYaochuKind(f.anTriplet[i])) outside = false;
    // A run is stored by its lowest kind, so only starts 0 and 6 within a suit (1-2-3 and 7-8-9)
    // contain a terminal.
    for (int i = 0; i < f.nRuns && outside; ++i)
        if (f.anRun[i] % 9 != 0 && f.anRun[i] % 9 != 6) outside = false;
    if (outside) ev.AddYaku(honours ? MJYAKU_CHANTA : MJYAKU_JUNCHAN, openArg);
    if (f.nRuns >= 3) {
        for (int s = 0; s < 3; ++s) {
            bool a = false, b = false, c = false;
            for (int i = 0; i < f.nRuns; ++i) {
                // The three runs of suit s start at offsets 0, 3 and 6. For s == 1 these are kinds
                // 9, 12 and 15.
                a |= f.anRun[i] == s * 9;
                b |= f.anRun[i] == s * 9 + 3;
                c |= f.anRun[i] == s * 9 + 6;
            }
            if (a && b && c) {
                ev.AddYaku(MJYAKU_ITTSU, openArg);
                break;
            }
        }
        // A run can start only at the numbers one to seven, hence n < 7. Runs starting at 2, 11
        // and 20 share n == 2 and cover the three suits.
        for (int n = 0; n < 7; ++n) {
            bool s[3] = {false, false, false};
            for (int i = 0; i < f.nRuns; ++i)
                if (f.anRun[i] % 9 == n) s[f.anRun[i] / 9] = true;
            if (s[0] && s[1] && s[2]) {
                ev.AddYaku(MJYAKU_SANSHOKU, openArg);
                break;
            }
        }
    }
    if (!opened && f.nRuns >= 2) {
        int eq = 0;
        // Equal runs are neighbours only because anRun is in ascending order. Decompose sorts it
        // and PinfuForm fills it in that order.
        for (int i = 0; i + 1 < f.nRuns; ++i)
            if (f.anRun[i] == f.anRun[i + 1]) ++eq;
        if (eq == 1) ev.AddYaku(MJYAKU_IIPEIKOU, MJ_YAKU_KEEP);
    }
}

// The all-runs split of a complete closed hand around pair p, when one of its runs holds the winning
// tile as a two-sided wait (the split pinfu reads).
bool PinfuForm(const int hc[34], int p, int winKind, SAGARI_FORM& f) {
    if (hc[p] < 2) return false;
    int c[34];
    for (int k = 0; k < MJ_KINDS; ++k) c[k] = hc[k];
    c[p] -= 2;
    f.nPairKind = p;
    f.nFu = f.nConcealedTriplets = f.nOpenTriplets = f.nKans = f.nTriplets = f.nRuns = 0;
    f.bTanki = 0;
    for (int i = 0; i < MJ_KINDS; ++i)
        while (c[i] > 0) {
            if (i >= 27 || i % 9 > 6 || c[i + 1] <= 0 || c[i + 2] <= 0 || f.nRuns >= 4) return false;
            --c[i];
            --c[i + 1];
            --c[i + 2];
            f.anRun[f.nRuns++] = i;
        }
    for (int r = 0; r < f.nRuns; ++r) {
        int s = f.anRun[r];
        // The winning tile must be an end of the run and the two tiles held must be open on both
        // sides. A 7 completing 8-9 (s % 9 == 6) and a 3 completing 1-2 (s % 9 == 0) are edge
        // waits and fail; a 4 completing 5-6 passes.
        if ((winKind == s && s % 9 != 6) || (winKind == s + 2 && s % 9 != 0)) return true;
    }
    return false;
}

}  // namespace

// Splits the hand into pair p plus up to four groups, adds the melds and sums the fu beyond the
// base. pInfo, anHand and nWinKind must be set beforehand. A false result leaves the fields partly
// filled, so they may be read only after true.
bool SAGARI_FORM::Decompose(int p) {
    nPairKind = p;
    nFu = nConcealedTriplets = nOpenTriplets = nKans = nTriplets = nRuns = 0;
    bTanki = 0;
    if (p < 0 || p >= MJ_KINDS || anHand[p] < 2) return false;
    const SAGARI_INFO& info = *pInfo;
    const bool selfDrawn = MJIsSelfDrawnType(info.nWinType);
    int c[34];
    for (int k = 0; k < MJ_KINDS; ++k) c[k] = anHand[k];
    c[p] -= 2;
    // Tracks whether the winning tile has been assigned to a group. It belongs to exactly one, so
    // once placed it cannot open a second triplet or earn wait fu again. A self-drawn win starts
    // as placed because no group was completed by a discard.
    bool placed = selfDrawn;
    bool waitFu = false;
    // The pair has first claim on the winning tile. Taking it here as a single wait leaves every
    // triplet in the closed tiles concealed.
    if (p == nWinKind) {
        bTanki = 1;
        waitFu = true;
        placed = true;
    }
    auto addTriplet = [&](int k) -> bool {
        // Four groups and a pair make a complete hand, so a fifth group means that this pair does
        // not work. The check also bounds the arrays.
        if (nTriplets + nRuns >= 4) return false;
        anTriplet[nTriplets++] = k;
        return true;
    };
    auto addRun = [&](int k) -> bool {
        if (nTriplets + nRuns >= 4) return false;
        anRun[nRuns++] = k;
        return true;
    };
    for (int i = 0; i < MJ_KINDS; ++i) {
        while (c[i] > 0) {
            // Of four equal closed tiles, three become a concealed triplet. The fourth stays in
            // c[i], and the next pass must use it to start a run or the split fails.
            if (c[i] >= 4) {
                if (!addTriplet(i)) return false;
                nFu += TripletFu(i);
                ++nConcealedTriplets;
                c[i] -= 3;
            } else if (c[i] == 3) {
                // Three equal tiles are taken as a triplet before runs are considered, so
                // 111222333 becomes three triplets here. The all-runs reading of such tiles is
                // left to PinfuForm.
                if (!addTriplet(i)) return false;
                // A triplet finished by another player's discard counts as open: half the fu and
                // no part in the concealed count. A triplet of fives won by ron gives 2 fu instead
                // of 4.
                if (i == nWinKind && !placed) {
                    nFu += TripletFu(i) / 2;
                    ++nOpenTriplets;
                    placed = true;
                } else {
                    nFu += TripletFu(i);
                    ++nConcealedTriplets;
                }
                c[i] -= 3;
            } else {
                // Fewer than three copies can only start a run from their lowest kind. Honours,
                // starts above seven and gaps end the attempt for this pair.
                if (i >= 27 || i % 9 > 6 || c[i + 1] <= 0 || c[i + 2] <= 0) return false;
                if (!addRun(i)) return false;
                --c[i];
                --c[i + 1];
                --c[i + 2];
                // The first run that contains the winning tile claims it. Edge waits (7 for 8-9, 3
                // for 1-2) and the middle tile set waitFu; a two-sided wait adds nothing.
                if (!placed && nWinKind >= 0) {
                    if (nWinKind == i) {
                        placed = true;
                        if (i % 9 == 6) waitFu = true;
                    } else if (nWinKind == i + 1) {
                        placed = true;
                        waitFu = true;
                    } else if (nWinKind == i + 2) {
                        placed = true;
                        if (i % 9 == 0) waitFu = true;
                    }
                }
            }
        }
    }
    // The two wind tests are separate on purpose of the sum: a pair that is both round and seat
    // wind gets 2 + 2 = 4 fu. The mask keeps the index within the four winds.
    if (p == MJ_KIND_EAST + (info.nRoundWind & 3)) nFu += 2;
    if (p == MJ_KIND_EAST + (info.nSeatWind & 3)) nFu += 2;
    if (selfDrawn) nFu += 2;
    // Melds: groups between separators.
    if (info.pMeld) {
        const CMarjongHai* m = info.pMeld;
        int i = 0;
        // Tiles that are not real separate the groups, and several in a row are skipped. The inner
        // scan stops at a separator or at the end marker, so the end marker must not count as
        // real.
        while (m[i].nId != MJ_ID_END) {
            if (!m[i].IsReal()) {
                ++i;
                continue;
            }
            int start = i;
            while (m[i].IsReal()) ++i;
            int len = i - start;
            const CMarjongHai& t = m[start];
            bool equal3 = len >= 3 && m[start + 1].nId == t.nId && m[start + 2].nId == t.nId;
            if (equal3 && len >= 4 && m[start + 3].nId == t.nId) {
                if (!addTriplet(t.nKind)) return false;
                ++nKans;
                // The first tile of a kan decides for the whole group: face down means concealed.
                // The fu are four times those of the matching triplet, so a concealed kan of nines
                // gives 32 and an open one 16.
                if (t.bFaceDown) {
                    nFu += IsYaochuKind(t.nKind) ? 32 : 16;
                    ++nConcealedTriplets;
                } else {
                    nFu += IsYaochuKind(t.nKind) ? 16 : 8;
                    ++nOpenTriplets;
                }
            } else if (equal3) {
                if (!addTriplet(t.nKind)) return false;
                // A called triplet is worth half a concealed one: 4 fu for terminals and honours,
                // 2 for the rest.
                nFu += TripletFu(t.nKind) / 2;
                ++nOpenTriplets;
            } else if (len >= 3) {
                int s = t.nKind;
                // The tiles of a called run may lie in any order, so the lowest kind is searched
                // for. Tiles stored as 5, 3, 4 give a run starting at 3.
                for (int j = start + 1; j < start + 3; ++j)
                    if (m[j].nKind < s) s = m[j].nKind;
                if (!addRun(s)) return false;
            } else {
                return false;
            }
        }
    }
    // The wait adds 2 fu once, whichever of the pair or a run set the flag.
    if (waitFu) nFu += 2;
    // AddFormYaku compares neighbouring entries, and the melds were appended after the closed
    // groups, so both lists need sorting here.
    SortInts(anTriplet, nTriplets);
    SortInts(anRun, nRuns);
    return true;
}

// Appends a copy of the table row, with han either kept, lowered by a negative argument or
// replaced. Chanta with -1 goes from 2 to 1 han, and dora with 3 becomes 3 han. An id out of range
// is ignored, and duplicates are not checked.
void CMarjongTenpai::AddYaku(int id, int han) {
    if (id < 0 || id >= MJ_YAKU_COUNT) return;
    SYAKU_INFO y = g_aYakuTable[id];
    // The keep marker is tested first so that it can never be read as a han count by the branches
    // below.
    if (han == MJ_YAKU_KEEP) {
    } else if (han < 0) {
        y.han += han;
    } else {
        y.han = han;
    }
    vYaku.push_back(y);
}

void CMarjongTenpai::CalcPoints(int value, bool bDealer) {
    // The value comes in for a non-dealer; a dealer gets half as much again before rounding up to
    // the next hundred. 960 becomes 1000 for a non-dealer, and 1440 becomes 1500 for a dealer.
    int v = bDealer ? value * 3 / 2 : value;
    nPoints = (v + 99) / 100 * 100;
}

// Decides only whether some all-runs split with a two-sided wait exists; PinfuForm rebuilds the
// splits later with the same wait test, so the two must stay in step. Success sets nFu to 0. It
// sees closed tiles only, so Evaluate calls it just for hands with 14 of them.
bool CMarjongTenpai::IsPinfu(const SAGARI_INFO& info, const int hc[34], int nWinKind) {
    const CMarjongRule& rule = RuleOf(info);
    if (MJIsSelfDrawnType(info.nWinType) && !rule.bPinfuTsumo) return false;
    // In an all-runs hand an honour could only be the pair, so one dragon, round wind or seat wind
    // tile is enough to refuse. A pair of another wind may stay.
    for (int k = MJ_KIND_WHITE; k <= MJ_KIND_RED; ++k)
        if (hc[k]) return false;
    if (hc[MJ_KIND_EAST + (info.nRoundWind & 3)] || hc[MJ_KIND_EAST + (info.nSeatWind & 3)]) return false;
    for (int p = 0; p < MJ_KINDS; ++p) {
        if (hc[p] < 2) continue;
        int c[34];
        for (int k = 0; k < MJ_KINDS; ++k) c[k] = hc[k];
        c[p] -= 2;
        int runs[5], nRuns = 0;
        bool ok = true;
        for (int i = 0; i < MJ_KINDS && ok; ++i) {
            while (c[i] > 0) {
                // The nRuns limit guards the five slots of runs. A failed split moves on to the
                // next pair.
                if (i >= 27 || i % 9 > 6 || c[i + 1] <= 0 || c[i + 2] <= 0 || nRuns >= 5) {
                    ok = false;
                    break;
                }
                --c[i];
                --c[i + 1];
                --c[i + 2];
                runs[nRuns++] = i;
            }
        }
        if (!ok) continue;
        for (int r = 0; r < nRuns; ++r) {
            int s = runs[r];
            if ((nWinKind == s && s % 9 != 6) || (nWinKind == s + 2 && s % 9 != 0)) {
                nFu = 0;
                return true;
            }
        }
    }
    return false;
}

// Besides answering, this sets nFu and may append an outside-hand yaku, so it must run once per
// evaluation. nPair is the pair of the first split that works, or -1 when none does.
bool CMarjongTenpai::IsRyanpeikou(const SAGARI_INFO& info, const int hc[34], int& nPair) {
    nPair = -1;
    // In two double runs plus a pair each kind present is held at least twice, so a single tile
    // settles it early.
    for (int k = 0; k < MJ_KINDS; ++k)
        if (hc[k] == 1) return false;
    bool found = false;
    for (int p = 0; p < MJ_KINDS && !found; ++p) {
        if (hc[p] < 2) continue;
        int c[34];
        for (int k = 0; k < MJ_KINDS; ++k) c[k] = hc[k];
        c[p] -= 2;
        bool ok = true;
        for (int i = 0; i < MJ_KINDS && ok; ++i) {
            while (c[i] > 0) {
                // Runs are removed two at a time, so each of the three kinds must still have two
                // tiles. 223344 passes as one double run, while 223345 fails.
                if (i >= 27 || i % 9 > 6 || c[i] < 2 || c[i + 1] < 2 || c[i + 2] < 2) {
                    ok = false;
                    break;
                }
                c[i] -= 2;
                c[i + 1] -= 2;
                c[i + 2] -= 2;
                nFu = 2;
            }
        }
        if (ok) {
            found = true;
            nPair = p;
        }
    }
    if (!found) return false;
    // The checks below matter only with local yaku. They concern three neighbouring kinds held
    // three or more times, such as 111122223333, which can also be read as triplets.
    if (!RuleOf(info).bLocalYaku) return true;
    for (int i = 0; i < 27; ++i) {
        if (i % 9 > 6 || hc[i] < 3 || hc[i + 1] < 3 || hc[i + 2] < 3) continue;
        // Only runs of 1-2-3 or 7-8-9 read as an outside hand; any other start reads as triplets.
        if (i % 9 != 0 && i % 9 != 6) return false;
        // The pair decides which outside hand it is. With 111122223333, a pair of nines adds
        // junchan, a pair of honours adds chanta, and a pair of fives rejects the double-run
        // reading altogether.
        if (IsRoutouKind(nPair)) {
            AddYaku(MJYAKU_JUNCHAN, MJ_YAKU_KEEP);
            return true;
        }
        if (nPair >= 27) {
            AddYaku(MJYAKU_CHANTA, MJ_YAKU_KEEP);
            return true;
        }
        return false;
    }
    return true;
}

void CMarjongTenpai::AddSituationYaku(const SAGARI_INFO& info) {
    const CReachInfo& reach = ReachOf(info);
    const CMarjongRule& rule = RuleOf(info);
    const int t = info.nWinType;
    switch (t) {
        case MJWIN_TSUMO_LAST: AddYaku(MJYAKU_HAITEI, MJ_YAKU_KEEP); break;
        case MJWIN_RON_LAST: AddYaku(MJYAKU_HOUTEI, MJ_YAKU_KEEP); break;
        case MJWIN_CHANKAN: AddYaku(MJYAKU_CHANKAN, MJ_YAKU_KEEP); break;
        case MJWIN_TENHOU: AddYaku(MJYAKU_TENHOU, MJ_YAKU_KEEP); break;
        case MJWIN_RENHOU:
        case MJWIN_RENHOU_OTHER: AddYaku(MJYAKU_RENHOU, MJ_YAKU_KEEP); break;
        case MJWIN_CHIIHOU: AddYaku(MJYAKU_CHIIHOU, MJ_YAKU_KEEP); break;
        default: break;
    }
    // A first-turn win of type MJWIN_CHIIHOU also counts as menzen tsumo. MJWIN_TENHOU is not in
    // this list.
    const bool tsumoYaku = t == MJWIN_TSUMO || t == MJWIN_TSUMO_LAST || t == MJWIN_CHIIHOU;
    // A base fu set earlier stands, which is how seven pairs keep their 25. Otherwise a self-draw
    // or an open hand starts from 20 and a closed ron from 30.
    if (nBaseFu == 0) nBaseFu = (tsumoYaku || reach.bOpened) ? 20 : 30;
    if (reach.bReach) {
        // If the rules do not know double riichi, it still counts as plain riichi. Ippatsu is
        // tested inside this block because it needs riichi.
        AddYaku((reach.bDoubleReach && rule.bDoubleReach) ? MJYAKU_DOUBLE_REACH : MJYAKU_REACH, MJ_YAKU_KEEP);
        if (reach.bIppatsu && rule.bIppatsu) AddYaku(MJYAKU_IPPATSU, MJ_YAKU_KEEP);
    }
    // Rinshan kaihou and menzen tsumo do not need riichi; rinshan exists only on a self-drawn win.
    if (reach.bRinshan && MJIsSelfDrawnType(t)) AddYaku(MJYAKU_RINSHAN, MJ_YAKU_KEEP);
    if (tsumoYaku && !reach.bOpened) AddYaku(MJYAKU_TSUMO, MJ_YAKU_KEEP);
}

// Turns the listed yaku into han, limit and points. On entry nFu holds the extra fu of the split;
// on return it holds the final fu, or 0 for a limit hand, so it must not run twice on the same
// state. A false result means no valid win.
bool CMarjongTenpai::CalcScore(const SAGARI_INFO& info) {
    const CMarjongRule& rule = RuleOf(info);
    if (vYaku.empty()) {
        nPoints = 0;
        return false;
    }
    // Sorts by id, so the list has a fixed order whatever order the yaku were found in.
    for (int i = 1; i < vYaku.n; ++i)
        for (int j = i; j > 0 && vYaku.a[j - 1].id > vYaku.a[j].id; --j) {
            SYAKU_INFO t = vYaku.a[j];
            vYaku.a[j] = vYaku.a[j - 1];
            vYaku.a[j - 1] = t;
        }
    int yakuman = 0;
    bool nagashi = false;
    for (const SYAKU_INFO& y : vYaku) {
        if (MJIsYakuman(y)) ++yakuman;
        if (y.id == MJYAKU_NAGASHI) nagashi = true;
    }
    // One yakuman removes the entries of 12 han or less, dora included. The loop runs backwards
    // because erase shifts the later entries down.
    if (yakuman)
        for (int i = vYaku.n - 1; i >= 0; --i)
            if (vYaku.a[i].han <= 12) vYaku.erase(i);
    // Under this rule each yaku counts one han and yakuman lose their fixed value, while nagashi
    // and dora keep their counts. The chance-yaku rule comes afterwards, so its 3 han override the
    // 1 set here.
    if (rule.bAllOneHan) {
        for (int i = 0; i < vYaku.n; ++i) {
            SYAKU_INFO& y = vYaku.a[i];
            if (y.id != MJYAKU_NAGASHI && y.id != MJYAKU_DORA && y.id != MJYAKU_URA_DORA) y.han = 1;
        }
        yakuman = 0;
    }
    if (rule.bChanceYaku3Han) {
        // A yakuman keeps its yakuman value: with one, no entry below 13 han is left to change.
        for (int i = 0; i < vYaku.n; ++i) {
            SYAKU_INFO& y = vYaku.a[i];
            if (y.id == MJYAKU_IPPATSU || y.id == MJYAKU_RINSHAN || y.id == MJYAKU_HAITEI || y.id == MJYAKU_HOUTEI || y.id == MJYAKU_CHANKAN) y.han = 3;
            if (y.id == MJYAKU_URA_DORA) y.han *= 2;
        }
    }
    int sum = 0;
    for (const SYAKU_INFO& y : vYaku) sum += y.han;
    nHan = sum;
    int value = 0, fu = 0;
    if (yakuman) {
        // Stacking multiplies the value, so two yakuman give 64000 for a non-dealer. nHan is a
        // fixed 26 whatever their number.
        if (rule.bYakumanStack) {
            value = 32000 * yakuman;
            nHan = 26;
        } else {
            value = 32000;
            nHan = 13;
        }
        nLimit = 5;
    } else if (sum >= 13) {
        // Thirteen or more han without a yakuman are worth a single one; this branch does not
        // stack.
        value = 32000;
        nHan = 13;
        nLimit = 5;
    } else if (sum >= 11) {
        value = 24000;
        nLimit = 4;
    } else if (sum >= 8) {
        value = 16000;
        nLimit = 3;
    } else if (sum >= 6) {
        value = 12000;
        // Nagashi is tested only at this step, so it guarantees at least the 8000 level without
        // lowering a hand that reached more han.
        nLimit = 2;
    } else if (sum == 5 || nagashi) {
        value = 8000;
        nLimit = 1;
    } else {
        // The multiplier doubles with each han. Three han at 40 fu give 128 * 40 = 5120, which
        // CalcPoints rounds to 5200 for a non-dealer.
        static const int kMul[5] = {0, 32, 64, 128, 256};
        int mul = (sum >= 1 && sum <= 4) ? kMul[sum] : 0;
        // A base of 25 marks seven pairs, which get neither extra fu nor rounding. Other hands
        // round up to the next ten: 30 + 4 = 34 counts as 40.
        if (nBaseFu == 25) {
            fu = 25;
        } else {
            fu = nBaseFu + nFu;
            if (!rule.bAllOneHan) fu = (fu + 9) / 10 * 10;
        }
        value = mul * fu;
        // Four han at 40 fu give 256 * 40 = 10240, which is capped at 8000 and becomes a limit
        // hand. Four han at 30 fu give 7680 and stay below it.
        if (value > 8000) {
            value = 8000;
            nLimit = 1;
            fu = 0;
        } else {
            nLimit = 0;
        }
        if (value < 0 || value >= 1000000) value = 0;
    }
    CalcPoints(value, info.bDealer != 0);
    // From here nFu is the total fu used for the score, no longer the part added to the base.
    nFu = fu;
    // From five honba on, this rule demands two han, dora included. The points are already set at
    // this point, so the callers reset them when false comes back.
    if (rule.bRyanshiba && rule.nHonba >= 5 && sum < 2) return false;
    return true;
}

namespace {

// A hand where pinfu holds is scored under one reading: the decomposition's without pinfu, or pinfu
// over one of the all-runs splits, each with the yaku of that reading only. The most points stand,
// then the most han (counted before the limits), the decomposition's reading on a tie. The evaluator's yaku so far (double runs)
// belong to every reading.
template <class Finish>
int ScoreReadings(CMarjongTenpai& ev, const SAGARI_FORM& form, bool haveForm, bool doubleRun, int32_t doubleRunFu,
                  int winKind, const int hc[34], bool opened, int openArg, bool honours, const CMarjongRule& rule,
                  Finish& finish) {
    struct Reading {
        SYAKU_LIST yaku;
        int32_t fu, baseFu, han, limit, points;
        uint8_t tanki;
        int rc, hanSum;
    };
    // The list as it stands before any reading is tried. Each reading restarts from it, because
    // AddFormYaku and finish append to and trim the evaluator's own list.
    const SYAKU_LIST prefix = ev.vYaku;
    const uint8_t doubleRunTanki = ev.bTankiWin;
    auto score = [&](const SAGARI_FORM& f, bool withPinfu) {
        ev.vYaku = prefix;
        if (withPinfu) {
            ev.nFu = 0;
            ev.bTankiWin = 0;
        } else {
            // With double runs the fu and pair wait come from that reading, not from the split
            // chosen in Evaluate, which may divide the same tiles differently.
            ev.nFu = doubleRun ? doubleRunFu : f.nFu;
            ev.bTankiWin = doubleRun ? doubleRunTanki : f.bTanki;
        }
        // nBaseFu must go back to 0, otherwise AddSituationYaku would keep the base of the
        // previous reading.
        ev.nBaseFu = ev.nHan = ev.nLimit = ev.nPoints = 0;
        if (withPinfu) ev.AddYaku(MJYAKU_PINFU, MJ_YAKU_KEEP);
        AddFormYaku(ev, f, rule, doubleRun, opened, openArg, honours);
        // An outside hand the double runs already gave is not listed twice.
        for (int i = ev.vYaku.size() - 1; i >= prefix.size(); --i)
            if (prefix.Has(ev.vYaku[i].id)) ev.vYaku.erase(i);
        int rc = finish();
        int sum = 0;  // the han before the limits cap them
        for (const SYAKU_INFO& y : ev.vYaku) sum += y.han;
        return Reading{ev.vYaku, ev.nFu, ev.nBaseFu, ev.nHan, ev.nLimit, ev.nPoints, ev.bTankiWin, rc, sum};
    };
    Reading keep{};
    bool any = false;
    if (haveForm) {
        keep = score(form, false);
        any = true;
    }
    // A copy, so the scored split in form stays intact while PinfuForm overwrites the group fields
    // for each pair.
    SAGARI_FORM runs = form;
    for (int p = 0; p < MJ_KINDS; ++p) {
        if (!PinfuForm(hc, p, winKind, runs)) continue;
        Reading r = score(runs, true);
        // A valid win beats a failed one, then points decide, then the uncapped han: 7 han beats 6
        // although both pay 12000. Strict comparisons let the earlier reading stand on a full tie.
        const bool better = !any || ((r.rc == 1) != (keep.rc == 1)
                                         ? r.rc == 1
                                         : r.points > keep.points || (r.points == keep.points && r.hanSum > keep.hanSum));
        if (better) keep = r;
        any = true;
    }
    // The evaluator still holds the reading scored last, which need not be the best, so the kept
    // one is written back whole.
    ev.vYaku = keep.yaku;
    ev.nFu = keep.fu;
    ev.nBaseFu = keep.baseFu;
    ev.nHan = keep.han;
    ev.nLimit = keep.limit;
    ev.nPoints = keep.points;
    ev.bTankiWin = keep.tanki;
    return keep.rc;
}

}  // namespace

// Returns 1 for a win, 0 for no win and -1 for a furiten ron. Special shapes are tried first, then
// the best split into groups, and finish adds what depends on the whole hand. The result fields
// are reset at the start, so a previous result does not survive the call.
int CMarjongTenpai::Evaluate(const SAGARI_INFO& info) {
    vYaku.clear();
    nFu = nBaseFu = 0;
    bTankiWin = 0;
    nHan = nLimit = nPoints = 0;
    if (!info.pHand) return 0;
    const CReachInfo& reach = ReachOf(info);
    const CMarjongRule& rule = RuleOf(info);
    const bool opened = reach.bOpened != 0;
    // Passed to yaku that lose one han in an open hand: honitsu goes from 3 to 2. A closed hand
    // keeps the table value.
    const int openArg = opened ? -1 : MJ_YAKU_KEEP;
    const bool selfDrawn = MJIsSelfDrawnType(info.nWinType);

    int hc[34];
    CountKinds(info.pHand, hc);
    int winKind;
    int red = 0;
    if (!selfDrawn) {
        // On a ron the winning tile is given apart from the hand. On a self-draw it is already the
        // last tile of pHand, and pWinTile is not read.
        if (!info.pWinTile || !info.pWinTile->IsReal()) return 0;
        winKind = info.pWinTile->nKind;
        if (info.pabWait) {
            // One tile in the player's own river that matches a wait blocks a ron on every wait,
            // not just on that tile. The whole river is checked before asking whether the winning
            // tile is a wait, so furiten takes precedence.
            bool furiten = false;
            if (info.pRiver)
                for (const CMarjongHai* p = info.pRiver; p->nId != MJ_ID_END; ++p)
                    if (p->IsReal() && info.pabWait[p->nKind]) furiten = true;
            if (furiten) return -1;
            // Not a wait: no complete form, so only thirteen unconnected could still win.
            if (!info.pabWait[winKind] && !reach.bFirstTurn) return 0;
        } else if (IsFuriten(info.pHand, info.pMeld, info.pRiver)) {
            return -1;
        }
        // pHand does not contain the discard, so its kind and its red mark are added here. The
        // loop below counts red tiles in pHand only.
        ++hc[winKind];
        red += info.pWinTile->bRed ? 1 : 0;
    } else {
        const CMarjongHai* last = LastTile(info.pHand);
        if (!last) return 0;
        winKind = last->nKind;
    }
    for (const CMarjongHai* p = info.pHand; p->nId != MJ_ID_END; ++p)
        if (p->IsReal() && p->bRed) ++red;

    int handTiles = 0;
    for (int k = 0; k < MJ_KINDS; ++k) handTiles += hc[k];
    // hc counts closed tiles plus the winning tile, while tc also includes the melds. Shape checks
    // use hc, and yaku about the tiles as a whole, as well as dora, use tc.
    int tc[34];
    for (int k = 0; k < MJ_KINDS; ++k) tc[k] = hc[k];
    if (info.pMeld)
        for (const CMarjongHai* p = info.pMeld; p->nId != MJ_ID_END; ++p)
            if (p->IsReal()) {
                ++tc[p->nKind];
                if (p->bRed) ++red;
            }
    int suit[4] = {0, 0, 0, 0};
    bool allYaochu = true, anyYaochu = false;
    for (int k = 0; k < MJ_KINDS; ++k) {
        if (!tc[k]) continue;
        // Slots 0 to 2 are the suits and slot 3 collects the honours: kind 13 goes to slot 1 and
        // kind 30 to slot 3.
        suit[k < 27 ? k / 9 : 3] += tc[k];
        if (IsYaochuKind(k))
            anyYaochu = true;
        else
            allYaochu = false;
    }

    // read: step 4 took the hand (double runs or pinfu); pinfu: an all-runs reading makes pinfu.
    bool read = false, doubleRun = false, pinfu = false;
    int32_t doubleRunFu = 0;
    // Fourteen tiles outside the melds mean that there is no meld, since a melded group takes its
    // tiles out of this count. The shapes below exist only in such a hand.
    if (handTiles == 14) {
        bool hcYaochu = true, all13 = true;
        for (int k = 0; k < MJ_KINDS; ++k) {
            if (hc[k] && !IsYaochuKind(k)) hcYaochu = false;
            if (IsYaochuKind(k) && !hc[k]) all13 = false;
        }
        // All thirteen terminal and honour kinds are present and nothing else, so the fourteenth
        // tile must double one of them. The hand is scored here and skips the dora and group
        // steps.
        if (hcYaochu && all13) {
            AddYaku(MJYAKU_KOKUSHI, MJ_YAKU_KEEP);
            AddSituationYaku(info);
            // Set when the winning tile is the doubled one, which means that the thirteen kinds
            // were complete before it.
            bTankiWin = hc[winKind] == 2 ? 1 : 0;
            if (CalcScore(info)) return 1;
            nPoints = 0;
            return 0;
        }
        // Allowed on the first turn only: at most one pair, no triplet, and no two suit tiles
        // within two numbers of each other. 1-4-7 in a suit passes and 1-3 fails.
        if (reach.bFirstTurn) {
            int twice = 0;
            bool ok = true;
            for (int k = 0; k < MJ_KINDS && ok; ++k) {
                if (hc[k] >= 3) ok = false;
                if (hc[k] == 2) ++twice;
            }
            if (twice > 1) ok = false;
            // Honours are never connected to each other.
            for (int k = 0; k < 27 && ok; ++k) {
                if (!hc[k]) continue;
                int n = k % 9;
                // The limits on n stop the look-ahead at the end of the suit, so a nine is never
                // compared with the one of the next suit.
                if ((n <= 7 && hc[k + 1]) || (n <= 6 && hc[k + 2])) ok = false;
            }
            if (ok) {
                AddYaku(MJYAKU_SHIISANPUUTAA, MJ_YAKU_KEEP);
                if (CalcScore(info)) return 1;
                nPoints = 0;
                return 0;
            }
        }
        bool pairsOnly = true;
        for (int k = 0; k < MJ_KINDS; ++k)
            if (hc[k] != 0 && hc[k] != 2) pairsOnly = false;
        // Four equal tiles do not count as two pairs, hence exactly 2. Pairs that also form two
        // double runs go to the other branch, where they score as ryanpeikou instead of
        // chiitoitsu.
        if (pairsOnly && !HasTwoDoubleRuns(hc)) {
            AddYaku(MJYAKU_CHIITOITSU, MJ_YAKU_KEEP);
            // Setting the base now makes AddSituationYaku leave it alone and CalcScore use a flat
            // 25 fu.
            nBaseFu = 25;
            bTankiWin = 1;
        } else {
            int pair = -1;
            if (IsRyanpeikou(info, hc, pair)) {
                AddYaku(MJYAKU_RYANPEIKOU, MJ_YAKU_KEEP);
                doubleRun = true;
                // Saved before IsPinfu runs, because a successful IsPinfu sets nFu to 0 and the
                // reading without pinfu still needs this value.
                doubleRunFu = nFu;
                // The pair wait only when the winning tile can only have completed the pair.
                bTankiWin = (pair == winKind && hc[pair] == 2) ? 1 : 0;
                pinfu = IsPinfu(info, hc, winKind);
                read = true;
            } else if (IsPinfu(info, hc, winKind)) {
                pinfu = true;
                read = true;
            }
        }
    }

    // Yaku of the whole hand, situation yaku, dora and the score, on the yaku listed so far.
    auto finish = [&]() -> int {
        // Yaku of the whole hand.
        if (!anyYaochu && (!opened || rule.bKuitan)) AddYaku(MJYAKU_TANYAO, MJ_YAKU_KEEP);
        // Counts the suits in use, honours aside: 0 means honours only and 1 means a flush, with
        // or without honours.
        int suitsUsed = (suit[0] > 0) + (suit[1] > 0) + (suit[2] > 0);
        if (suit[3] == 0 && suitsUsed == 1) {
            int base = suit[0] ? 0 : suit[1] ? 9 : 18;
            bool ok = true;
            int above = 0;
            for (int n = 0; n < 9 && ok; ++n) {
                // The pattern 1112345678999 needs three ones, three nines and one of each other
                // number, 13 tiles in all. Exactly one kind may have one more, so above must be 1.
                // An added 5 gives v = 2 against need = 1.
                int need = (n == 0 || n == 8) ? 3 : 1;
                int v = hc[base + n];
                if (v < need || v > need + 1) ok = false;
                above += v - need;
            }
            if (ok && above == 1) AddYaku(MJYAKU_CHUUREN, MJ_YAKU_KEEP);
        }
        if (suitsUsed == 0) AddYaku(MJYAKU_TSUUIISOU, MJ_YAKU_KEEP);
        // An all-honours hand lands here as well and also gets honroutou; CalcScore drops that
        // entry because of the yakuman listed beside it.
        if (allYaochu) AddYaku(suit[3] == 0 ? MJYAKU_CHINROUTOU : MJYAKU_HONROUTOU, MJ_YAKU_KEEP);
        {
            const int roundKind = MJ_KIND_EAST + (info.nRoundWind & 3);
            const int seatKind = MJ_KIND_EAST + (info.nSeatWind & 3);
            // Without bRenpuuCount each honour triplet is a yaku of its own, and a wind that is
            // both round and seat wind is listed under both names.
            if (!rule.bRenpuuCount) {
                if (tc[roundKind] >= 3) AddYaku(MJYAKU_ROUND_WIND, MJ_YAKU_KEEP);
                if (tc[seatKind] >= 3) AddYaku(MJYAKU_SEAT_WIND, MJ_YAKU_KEEP);
                if (tc[MJ_KIND_WHITE] >= 3) AddYaku(MJYAKU_WHITE_DRAGON, MJ_YAKU_KEEP);
                if (tc[MJ_KIND_GREEN] >= 3) AddYaku(MJYAKU_GREEN_DRAGON, MJ_YAKU_KEEP);
                if (tc[MJ_KIND_RED] >= 3) AddYaku(MJYAKU_RED_DRAGON, MJ_YAKU_KEEP);
            } else {
                // Here the triplets share one entry whose han is their number: white dragons plus
                // a round wind that is not the seat wind give 2. A wind that is both is left out
                // of the count and gets its own 2-han entry.
                int han = 0;
                for (int k = MJ_KIND_WHITE; k <= MJ_KIND_RED; ++k)
                    if (tc[k] >= 3) ++han;
                if (roundKind != seatKind) {
                    if (tc[roundKind] >= 3) ++han;
                    if (tc[seatKind] >= 3) ++han;
                }
                // Only with some han: a guest-wind triplet alone is no yaku.
                if (han > 0) AddYaku(MJYAKU_HONOUR_TRIPLETS, han);
                if (roundKind == seatKind && tc[roundKind] >= 3) AddYaku(MJYAKU_DOUBLE_WIND, 2);
            }
        }
        {
            int twoPlus = 0, threePlus = 0;
            for (int k = MJ_KIND_WHITE; k <= MJ_KIND_RED; ++k) {
                if (tc[k] >= 2) ++twoPlus;
                if (tc[k] >= 3) ++threePlus;
            }
            // Three dragon triplets satisfy this too, but then daisangen is added below and
            // CalcScore removes this smaller yaku.
            if (twoPlus == 3 && threePlus >= 2) AddYaku(MJYAKU_SHOUSANGEN, MJ_YAKU_KEEP);
            if (suitsUsed <= 1) AddYaku(suit[3] ? MJYAKU_HONITSU : MJYAKU_CHINITSU, openArg);
            if (threePlus == 3) AddYaku(MJYAKU_DAISANGEN, MJ_YAKU_KEEP);
            int w3 = 0, w2 = 0;
            for (int k = 27; k <= 30; ++k) {
                if (tc[k] >= 3) ++w3;
                if (tc[k] == 2) ++w2;
            }
            if (w3 == 4) AddYaku(MJYAKU_DAISUUSHII, MJ_YAKU_KEEP);
            if (w3 == 3 && w2 == 1) AddYaku(MJYAKU_SHOUSUUSHII, MJ_YAKU_KEEP);
            bool green = true;
            // Only the 2, 3, 4, 6 and 8 of the third suit (kinds 19, 20, 21, 23 and 25) and the
            // green dragon are allowed; one other tile ends it.
            for (int k = 0; k < MJ_KINDS && green; ++k)
                if (tc[k] && k != 19 && k != 20 && k != 21 && k != 23 && k != 25 && k != MJ_KIND_GREEN) green = false;
            if (green) AddYaku(MJYAKU_RYUUIISOU, MJ_YAKU_KEEP);
            if (rule.bDaisharin) {
                bool ok = true;
                // Kinds 10 to 16 are the two to eight of the second suit, each held exactly twice,
                // which accounts for all fourteen tiles.
                for (int k = 10; k <= 16; ++k)
                    if (hc[k] != 2) ok = false;
                if (ok) AddYaku(MJYAKU_DAISHARIN, MJ_YAKU_KEEP);
            }
        }

        // This must come before the empty test, since a yaku such as riichi may be the only one.
        // Paarenchan and dora come after it because they cannot make a win by themselves.
        AddSituationYaku(info);
        if (vYaku.empty()) return 0;
        if (rule.bPaRenchan && rule.nHonba >= 8) AddYaku(MJYAKU_PAARENCHAN, MJ_YAKU_KEEP);
        if (info.pDora) {
            // Red tiles and indicator dora share one entry. tc includes the melds and the winning
            // tile, so a dora kind held three times adds 3, and two indicators for the same kind
            // count it twice.
            int dora = red;
            for (int i = 0; i < MJ_DORA_CAP && info.pDora->dora[i].nId != MJ_ID_END; ++i)
                if (info.pDora->dora[i].IsReal()) dora += tc[info.pDora->dora[i].GetDoraKind(info.pRule)];
            if (dora) AddYaku(MJYAKU_DORA, dora);
            // Ura dora count only for a winner in riichi (they may have been revealed for another winner).
            if (reach.bReach) {
                int ura = 0;
                for (int i = 0; i < MJ_DORA_CAP && info.pDora->ura[i].nId != MJ_ID_END; ++i)
                    if (info.pDora->ura[i].IsReal()) ura += tc[info.pDora->ura[i].GetDoraKind(info.pRule)];
                if (ura) AddYaku(MJYAKU_URA_DORA, ura);
            }
        } else if (red) {
            AddYaku(MJYAKU_DORA, red);
        }
        // CalcScore may refuse after computing points, so they are cleared before reporting no
        // win.
        if (CalcScore(info)) return 1;
        nPoints = 0;
        return 0;
    };

    // Seven pairs have no groups to split, so the yaku and fu that depend on groups are skipped.
    if (vYaku.Has(MJYAKU_CHIITOITSU)) return finish();

    SAGARI_FORM form;
    for (int k = 0; k < MJ_KINDS; ++k) {
        form.anHand[k] = hc[k];
        form.anTotal[k] = tc[k];
    }
    // On a self-draw -1 matches no kind, so Decompose assigns the winning tile to no group and
    // keeps closed triplets concealed.
    form.nWinKind = selfDrawn ? -1 : winKind;
    form.pInfo = &info;
    int best = -1, bestFu = -1;
    for (int p = 0; p < MJ_KINDS; ++p) {
        if (hc[p] < 2) continue;
        // The split with the most fu wins, and on a tie the lowest pair kind stays. Starting
        // bestFu at -1 lets a split with 0 fu be accepted.
        if (form.Decompose(p) && form.nFu > bestFu) {
            bestFu = form.nFu;
            best = p;
        }
    }
    // Neither a split nor a special reading was found, so the hand is not complete. The list is
    // emptied so that no yaku remain on a failed result.
    if (best < 0 && !read) {
        vYaku.clear();
        return 0;
    }
    // The trial loop reused form for each pair, so the chosen split has to be built again before
    // its groups are read.
    if (best >= 0) form.Decompose(best);
    if (!pinfu) {
        if (best >= 0) {
            // If double runs were read, their fu and pair wait are already in place and must not
            // be replaced by those of the split.
            if (!read) {
                nFu = form.nFu;
                bTankiWin = form.bTanki;
            }
            AddFormYaku(*this, form, rule, doubleRun, opened, openArg, suit[3] != 0);
        }
        return finish();
    }
    return ScoreReadings(*this, form, best >= 0, doubleRun, doubleRunFu, winKind, hc, opened, openArg, suit[3] != 0,
                         rule, finish);
}

// Tries each kind as a drawn tile on a waiting hand and reports the han and points of the most
// valuable win. It runs Evaluate on this object, so afterwards the yaku list and scores are those
// of the last trial, not of the best one.
bool CMarjongTenpai::GetBestWinValue(const SAGARI_INFO& info, int& nBestHan, int& nBestPoints) {
    nBestHan = nBestPoints = 0;
    if (!info.pHand || !IsTenpai(info.pHand, info.pMeld)) return false;
    CMarjongHai scratch[MJ_SCRATCH_CAP + 1];
    int n = info.pHand->Length();
    // Slot n takes the trial tile and slot n + 1 must end the list, so the hand may fill at most
    // MJ_SCRATCH_CAP - 1 slots of the buffer.
    if (n > MJ_SCRATCH_CAP - 1) return false;
    info.pHand->CopyTo(scratch);
    scratch[n + 1].Clear();
    SAGARI_INFO trial = info;
    trial.pHand = scratch;
    trial.pWinTile = nullptr;
    trial.pabWait = nullptr;
    // The trial tile sits at the end of the hand, where Evaluate looks for it only on a self-drawn
    // win. A ron type is therefore changed to tsumo, which also bypasses the furiten checks.
    if (!MJIsSelfDrawnType(trial.nWinType)) trial.nWinType = MJWIN_TSUMO;
    bool any = false;
    for (int k = 0; k < MJ_KINDS; ++k) {
        scratch[n].SetKind(k);
        // The !any test accepts the first win whatever its points; later ones must pay strictly
        // more. A waiting hand for which no tile gives a yaku leaves any false.
        if (Evaluate(trial) == 1 && (!any || nPoints > nBestPoints)) {
            nBestPoints = nPoints;
            nBestHan = nHan;
            any = true;
        }
    }
    return any;
}
