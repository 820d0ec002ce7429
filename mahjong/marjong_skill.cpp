/*
 * Steers a computer seat, from the luck of its draws to its discards, calls and declarations. A
 * character record becomes percentages and stored values, and at the start of a kyoku these are
 * copied to active ones, which the choice of a target hand and the call will then alter. Drawing
 * turns the active wishes and depths into a kind asked of the wall, while the decisions read the
 * call flags, the target tiles and the seat's own danger marks. Hands are judged as counts over 34
 * kinds, 0-8 m, 9-17 p, 18-26 s, 27-30 winds and 31-33 dragons, and trial changes to those counts
 * are undone before the next candidate.
 */
#include "mahjong/marjong_skill.h"

#include <climits>
#include <cstring>

#include "mahjong/chara_skill.h"
#include "mahjong/marjong.h"
#include "mahjong/shanten.h"

// ------------------------------------------------------------- target hands

namespace {

// One tile list shared by all the ids in the first string, both separated by spaces. A repeated
// kind asks for that many copies.
struct TargetRow {
    const char* ids;
    const char* kinds;
};

// Target hand ids and their kinds (1m-9m, 1p-9p, 1s-9s, E S W N, Wh G R).
const TargetRow kTargetRows[] = {
    {"1 3", "1m 2m 3m 4m 5m 6m 4p 5p 6p 2s 3s 4s"},
    {"2 5 8 14 15 21 30 43 47 53 56 57 60 63 66 67", "6m 7m 8m 1p 2p 3p 6p 7p 8p 1s 1s 7s 8s 9s"},
    {"4", "3m 4m 5m 6m 7m 8m 4p 5p 6p 2s 3s 4s"},
    {"6 12 41 48 51 54 58 61 64 68", "1m 2m 3m 6m 7m 8m 2p 3p 4p 5s 6s 7s 5p 5p"},
    {"7 13 42 45 52 55 59 62 65 69", "3m 4m 5m 6m 7m 8m 4p 5p 6p 2s 3s 4s Wh Wh"},
    {"9", "2m 3m 4m 6m 7m 8m 2p 3p 4p 5s 6s 7s 5p 5p"},
    {"10", "2m 3m 4m 5m 6m 7m 3p 4p 5p 6p 7p"},
    {"11", "2p 2p 3p 3p 4p 4p"},
    {"16", "1m 1m 7m 8m 9m 1p 2p 3p R R W W N N"},
    {"17", "1m 1m 1p 1p 1s 1s G G N N"},
    {"18", "1p 2p 3p 4p 5p 6p 7p 8p 9p"},
    {"19", "W W 1p 1p N N R R 9s 9s"},
    {"20", "1m 1m 1m 6m 6m 6m 5s 5s 5s"},
    {"22", "N N N N 2p 2p 2p 2p W W W W"},
    {"23", "1m 1m 4m 4m 7p 7p 8s 8s W W"},
    {"24", "7m 8m 9m 7p 8p 9p 7s 8s 9s"},
    {"25", "8m 8m 8p 8p 8p 8s 8s 8s"},
    {"26", "R R G G Wh Wh"},
    {"27", "1p 2p 3p 9p 9p 9p 1s 1s 1s 7s 8s 9s 1m 1m"},
    {"28", "3p 4p 5p 7p 8p 9p 1s S S E E"},
    {"29", "3m 3m 4m 4m 5m 5m 4p 4p 5p 5p 6p 6p Wh Wh"},
    {"31", "1p 1p 2p 3p 4p 3p 4p 5p 7p 7p 7p 7p 8p 9p"},
    {"32", "E E S S W W N N Wh Wh G G R R"},
    {"33", "2s 2s 3s 3s 4s 4s 8s 8s G G"},
    {"34", "1p 1p 1p 2p 3p 4p 5p 6p 7p 8p 9p 1s 1s 1s"},
    {"35", "3m 3m W W W N N N 7s 7s"},
    {"36", "6m 6m 6m 6m 2p 2p 2p 2p W W W Wh Wh Wh"},
    {"37", "Wh Wh Wh G G G R R R"},
    {"38", "E E E S S S W W W N N N"},
    {"39", "E E S S W W W N N"},
    {"40", "1m 1m 1m 9m 9m 9m 1p 1p 1p 9p 9p 9p 1s 1s"},
    {"44", "1m 9m 1p 9p 1s 9s E S W N Wh G R"},
    {"46", "2p 2p 3p 3p 4p 4p 5p 5p 6p 6p 7p 7p 8p 8p"},
    {"49", "E E S S Wh Wh"},
    {"50", "E E S S"},
    {"70", "E E E S S W W N N Wh G G R R"},
};

// The rows parsed once into arrays indexed by target id. Entry 0 keeps a count of zero, which
// reads as no target tiles.
struct TargetTable {
    int n[CMarjongSkill::kTargets + 1] = {};
    int32_t kinds[CMarjongSkill::kTargets + 1][16] = {};

    TargetTable() {
        for (const TargetRow& row : kTargetRows) {
            int32_t list[16];
            int cnt = 0;
            for (const char* p = row.kinds; *p;) {
                while (*p == ' ') ++p;
                if (!*p) break;
                int k = -1;
                if (p[0] >= '1' && p[0] <= '9') {
                    int num = p[0] - '1';
                    // A suffix other than m or p is taken as s. For example "3p" gives 9 + 2 = 11.
                    k = (p[1] == 'm' ? 0 : p[1] == 'p' ? 9 : 18) + num;
                    p += 2;
                } else if (p[0] == 'W' && p[1] == 'h') {
                    // This has to be tested before the single letters: otherwise "Wh" would read
                    // as W, 29, and the left-over h would fall through to 33.
                    k = 31;
                    p += 2;
                } else {
                    k = p[0] == 'E' ? 27 : p[0] == 'S' ? 28 : p[0] == 'W' ? 29 : p[0] == 'N' ? 30 : p[0] == 'G' ? 32 : 33;
                    p += 1;
                }
                // Tiles past the sixteenth are dropped, which keeps the list within the width of a
                // table row.
                if (cnt < 16) list[cnt++] = k;
            }
            for (const char* p = row.ids; *p;) {
                while (*p == ' ') ++p;
                if (!*p) break;
                int id = 0;
                while (*p >= '0' && *p <= '9') id = id * 10 + (*p++ - '0');
                // The range check keeps the write inside the table. If an id stood in two rows,
                // the later row would win.
                if (id >= 1 && id <= CMarjongSkill::kTargets) {
                    n[id] = cnt;
                    for (int i = 0; i < cnt; ++i) kinds[id][i] = list[i];
                }
            }
        }
    }
};

const TargetTable& Targets() {
    // Built on the first call, so no other static object can reach the table before it is filled.
    static const TargetTable table;
    return table;
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Writes just the returned number of entries, up to 16, so the caller provides room for 16 and
// must not read further. An unknown id writes nothing and returns 0.
int CMarjongSkill::TargetTiles(int id, int32_t* kinds) {
    if (id < 1 || id > kTargets) return 0;
    const TargetTable& t = Targets();
    for (int i = 0; i < t.n[id]; ++i) kinds[i] = t.kinds[id][i];
    return t.n[id];
}

int CMarjongSkill::GetTargetTiles(int32_t* kinds) const { return TargetTiles(nTarget, kinds); }

// ------------------------------------------------------------------- skill

uint32_t CMarjongSkill::Rand(uint32_t n) const { return pOwner ? pOwner->rand.Get(n) : 0; }

// The order and widths of these calls are the archive layout, so moving, adding or resizing a
// field changes how existing data is read. pOwner is not stored, and Rand answers 0 until it is
// set.
void CMarjongSkill::Serialize(CArchiveStream& ar) {
    ar.SerializeInt(nTarget);
    ar.SerializeByte(bNoDeclare);
    ar.SerializeInt(nReserved);
    ar.SerializeInt(nTargetChance);
    ar.SerializeInt(nReachWill);
    ar.SerializeInt(nCallWill);
    ar.SerializeInt(nPerception);
    ar.SerializeInt(nPreferCount);
    for (int i = 0; i < 3; ++i) ar.SerializeInt(anPrefer[i]);
    ar.SerializeByte(bCheat);
    ar.SerializeByte(bBelowHalf);
    for (int i = 0; i < 3; ++i) ar.SerializeByte(abReserved[i]);
    for (int i = 0; i < FLAG_COUNT; ++i) ar.SerializeByte(abStoredFlag[i]);
    ar.SerializeInt(nStoredDealDepth);
    ar.SerializeInt(nStoredDrawDepth);
    ar.SerializeInt(nStoredReachDepth);
    ar.SerializeInt(nStoredShantenWish);
    ar.SerializeInt(nStoredTargetWish);
    for (int i = 0; i < FLAG_COUNT; ++i) ar.SerializeByte(abCallFlag[i]);
    for (int i = 0; i < FLAG_COUNT; ++i) ar.SerializeByte(abKeptFlag[i]);
    ar.SerializeByte(bNoWish);
    ar.SerializeInt(nDealDepth);
    ar.SerializeInt(nDrawDepth);
    ar.SerializeInt(nReachDepth);
    ar.SerializeInt(nShantenWish);
    ar.SerializeInt(nTargetWish);
    ar.SerializeByte(bCallAll);
    for (int i = 0; i < kTable; ++i) ar.SerializeInt(anTable[i]);
}

void CMarjongSkill::Init() {
    nTarget = 0;
    bNoDeclare = 0;
    nReserved = 1;
    nTargetChance = 50;
    nReachWill = 50;
    nCallWill = 50;
    nPerception = 0;
    bBelowHalf = 1;
    abReserved[0] = abReserved[1] = abReserved[2] = 1;
    nPreferCount = 0;
    anPrefer[0] = anPrefer[1] = anPrefer[2] = -1;
    bCheat = 0;
    static const uint8_t kFlags[FLAG_COUNT] = {0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < FLAG_COUNT; ++i) abStoredFlag[i] = kFlags[i];
    nStoredDealDepth = 20;
    nStoredDrawDepth = 3;
    nStoredReachDepth = 1;
    nStoredShantenWish = 0;
    nStoredTargetWish = 0;
    // The kept flags are filled here too, so a RestoreFlags before the first SaveFlags yields the
    // defaults.
    for (int i = 0; i < FLAG_COUNT; ++i) abKeptFlag[i] = abStoredFlag[i];
    // Must follow the stored assignments above, because it copies them to the active fields.
    TakeStoredValues();
    bNoWish = 0;
    bCallAll = 0;
    for (int i = 0; i < kTable; ++i) anTable[i] = 0;
}

namespace {

// An ability value of the record clamped to its range: the values come from a data file, and
// the sums below stay far from overflow.
int Ability(const CCharaSkill& rec, int index) {
    switch (index) {
    case CCharaSkill::A_TARGET:
    case CCharaSkill::A_REACH:
    case CCharaSkill::A_CALL:
    case CCharaSkill::A_PERCEPTION: return Clamp(rec.A(index), 0, 100);
    case CCharaSkill::A_TARGET_ADJUST:
    case CCharaSkill::A_REACH_ADJUST:
    case CCharaSkill::A_CALL_ADJUST:
    case CCharaSkill::A_PERCEPTION_ADJUST: return Clamp(rec.A(index), -100, 100);
    // A negative count carries a fixed target id with its sign turned, so -12 means target 12.
    // Hence the range runs down to -kTargets, while a positive count is at most the three slots.
    case CCharaSkill::A_PREFER_COUNT: return Clamp(rec.A(index), -CMarjongSkill::kTargets, 3);
    // Other indexes pass through unclamped. SetSkill checks the preferred ids by itself.
    default: return rec.A(index);
    }
}

}  // namespace

void CMarjongSkill::SetSkill(const CCharaSkill* rec) {
    Init();
    // Without a record the seat keeps the neutral defaults and makes no win or riichi declarations
    // of its own.
    if (!rec) {
        bNoDeclare = 1;
        nReserved = 1;
        return;
    }
    const int target = Ability(*rec, CCharaSkill::A_TARGET) + Ability(*rec, CCharaSkill::A_TARGET_ADJUST);
    bBelowHalf = (target < 50) ? 1 : 0;
    nReachWill = Clamp(Ability(*rec, CCharaSkill::A_REACH_ADJUST) + Ability(*rec, CCharaSkill::A_REACH), 0, 100);
    nCallWill = Clamp(Ability(*rec, CCharaSkill::A_CALL_ADJUST) + Ability(*rec, CCharaSkill::A_CALL), 0, 100);
    nPerception =
        Clamp(Ability(*rec, CCharaSkill::A_PERCEPTION_ADJUST) + Ability(*rec, CCharaSkill::A_PERCEPTION), 0, 100);
    // The distance from 50 is doubled: a sum of 20 and a sum of 80 both give a chance of 60, and
    // bBelowHalf tells them apart. A sum of exactly 50 gives 0, so the roll for a preferred target
    // then never succeeds.
    int diff = 50 - target;
    nTargetChance = (diff < 0 ? -diff : diff) * 2;
    int u = bBelowHalf ? nTargetChance : 100 - nTargetChance;
    int t = 40 * u / 100;
    // Perception takes away from the shanten luck. With a target sum of 20 and perception 25, u is
    // 60, t is 24 and the wish is 75 * 24 / 100 = 18; with a sum of 80, u is 40, t is 16 and the
    // wish is 12. Sums outside 0 to 100 can carry the wish out of range, and InitKyoku clamps the
    // active copy.
    nStoredShantenWish = (100 - nPerception) * t / 100;
    // Init has already copied the stored values, so this later one must be copied on its own.
    nShantenWish = nStoredShantenWish;
    nPreferCount = Ability(*rec, CCharaSkill::A_PREFER_COUNT);
    for (int i = 0; i < CCharaSkill::A_PREFER_SLOTS; ++i) {
        int id = Ability(*rec, CCharaSkill::A_PREFER_FIRST + i);
        // An id out of range becomes -1, which InitKyoku leaves out of its roll.
        anPrefer[i] = (id >= 1 && id <= kTargets) ? id : -1;
    }
}

// Overwrites the active depths and only adds call flags, so the flags must have been reset from
// the stored ones beforehand. An id out of range clears the target and leaves depths and flags
// alone, whereas 0 still sets the depths.
void CMarjongSkill::SetTarget(int id) {
    if (id < 0 || id > kTargets) {
        nTarget = 0;
        return;
    }
    nDealDepth = 25;
    nDrawDepth = 1;
    nReachDepth = 1;
    nTarget = id;
    auto on = [this](std::initializer_list<int> flags) {
        for (int f : flags) abCallFlag[f] = 1;
    };
    // Each case changes just what differs from the depths above. Targets 16 and 18 deal at depth
    // 40 and gain no flag, while 17 deals at depth 50 and gains the two pon flags.
    switch (id) {
    case 16: case 18: nDealDepth = 40; break;
    case 17: nDealDepth = 50; on({FLAG_PON, FLAG_PON_PREFER}); break;
    case 19: nDealDepth = 40; nDrawDepth = 40; on({FLAG_PON, FLAG_PON_PREFER, FLAG_ANKAN}); break;
    case 20: nDrawDepth = 40; break;
    case 22: nDealDepth = 40; nDrawDepth = 40; on({FLAG_ANKAN, FLAG_MINKAN_PREFER}); break;
    case 24: case 40: on({FLAG_PON, FLAG_PON_PREFER}); break;
    case 25: nDrawDepth = 40; on({FLAG_PON, FLAG_PON_PREFER}); break;
    case 26: case 31: case 33: case 37: case 39: on({FLAG_PON, FLAG_PON_PREFER, FLAG_ANKAN, FLAG_CHI}); break;
    case 28: on({FLAG_PON, FLAG_PON_PREFER, FLAG_CHI}); break;
    case 32: case 38: case 49: case 50: on({FLAG_PON, FLAG_PON_PREFER, FLAG_ANKAN}); break;
    case 36: on({FLAG_PON, FLAG_PON_PREFER, FLAG_ANKAN, FLAG_CHI, FLAG_MINKAN_PREFER}); break;
    case 41: case 42: case 43: nDealDepth = 50; break;
    default: break;
    }
}

// The target is set at once, but the stored depths and wish wait for the next TakeStoredValues.
// bCheat then stops InitKyoku from clearing or rerolling the target.
void CMarjongSkill::SetCheat() {
    SetTarget(70);
    nStoredDealDepth = 136;
    abStoredFlag[FLAG_PON] = 0;
    abStoredFlag[FLAG_ANKAN] = 0;
    abStoredFlag[FLAG_PON_PREFER] = 0;
    nTargetChance = 100;
    nStoredDrawDepth = 0;
    // At 100 the shanten roll in DrawTiles succeeds on every ordinary draw, and InitKyoku skips
    // its division by 100 minus this value.
    nStoredShantenWish = 100;
    bCheat = 1;
}

// Changes the stored wishes alone, so the new luck takes effect when InitKyoku next copies them.
void CMarjongSkill::SetLuck(int shantenWish, int targetWish) {
    nStoredShantenWish = shantenWish;
    nStoredTargetWish = targetWish;
}

void CMarjongSkill::SaveFlags() {
    for (int i = 0; i < FLAG_COUNT; ++i) abKeptFlag[i] = abCallFlag[i];
}

// Brings back the flags as they were before the call will switched them all off or on.
// ThinkDiscard does this once the hand is within one step of tenpai.
void CMarjongSkill::RestoreFlags() {
    for (int i = 0; i < FLAG_COUNT; ++i) abCallFlag[i] = abKeptFlag[i];
}

// The call flags, depths and wishes of a kyoku start from the stored ones.
void CMarjongSkill::TakeStoredValues() {
    // Play changes the active copies and not the stored ones, so wishes halved near tenpai return
    // to full strength in the next kyoku.
    for (int i = 0; i < FLAG_COUNT; ++i) abCallFlag[i] = abStoredFlag[i];
    nDealDepth = nStoredDealDepth;
    nDrawDepth = nStoredDrawDepth;
    nReachDepth = nStoredReachDepth;
    nShantenWish = nStoredShantenWish;
    nTargetWish = nStoredTargetWish;
}

void CMarjongSkill::InitKyoku() {
    // The stored values become the active ones.
    TakeStoredValues();
    bCallAll = 0;
    // The target hand: fixed, or rolled among the preferred ones.
    if (nPreferCount < 0) {
        // The count holds the target id with its sign turned, and no roll is made.
        SetTarget(-nPreferCount);
    } else {
        if (!bCheat) nTarget = 0;
        if (!bBelowHalf && !bCheat) {
            int r = static_cast<int>(Rand(100));
            int list[3], m = 0;
            int cnt = nPreferCount > 3 ? 3 : nPreferCount;
            // Empty slots are squeezed out first, so the odds below depend on how many usable ids
            // there are and on their order.
            for (int i = 0; i < cnt; ++i)
                if (anPrefer[i] != -1) list[m++] = anPrefer[i];
            int pick = -1;
            // One candidate is picked with 30 in 100, two with 25 and 10, three with 20, 10 and
            // 10. Otherwise no target is picked.
            if (m == 1) {
                if (r < 30) pick = 0;
            } else if (m == 2) {
                if (r < 25) pick = 0;
                else if (r < 35) pick = 1;
            } else if (m == 3) {
                if (r < 20) pick = 0;
                else if (r < 30) pick = 1;
                else if (r < 40) pick = 2;
            }
            // A second roll must also succeed. With a single candidate and a target chance of 60,
            // the target is taken in 30% * 60% = 18% of kyokus.
            if (pick >= 0 && static_cast<int>(Rand(100)) < nTargetChance) SetTarget(list[pick]);
        }
    }
    // The target wish is a share of the draws the shanten wish leaves.
    nShantenWish = Clamp(nShantenWish, 0, 100);
    // DrawTiles rolls the target wish only after the shanten roll has failed, so the share is
    // scaled up to make up for it. With 40 and 30 it becomes 30 * 100 / 60 = 50, and half of the
    // remaining 60% is again 30%.
    if (nShantenWish != 100) nTargetWish = nTargetWish * 100 / (100 - nShantenWish);
    // A seat with target luck but no target steers towards a yakuman.
    if (nTarget == 0 && nTargetWish > 0) {
        // Target hand ids of yakuman hands.
        static const int kYakuman[8] = {32, 33, 34, 37, 38, 40, 44, 46};
        // SetTarget also adds flags and sets depths, so this has to come before the call will has
        // its say.
        SetTarget(kYakuman[Rand(8)]);
    }
    // Call flags by the call will.
    SaveFlags();
    // Below 20 the seat gives up all call flags, from 70 on it gets them all, and in between those
    // of its target stand. SaveFlags comes first so that the unaltered set can be restored later.
    if (nCallWill < 20) {
        for (int i = 0; i < FLAG_COUNT; ++i) abCallFlag[i] = 0;
    } else if (nCallWill >= 70) {
        for (int i = 0; i < FLAG_COUNT; ++i) abCallFlag[i] = 1;
    }
}

// ----------------------------------------------------------- luck and danger

void CMarjongPlayer::DrawTiles(int n) {
    CMarjong& g = *pOwner;
    for (int i = 0; i < n; ++i) {
        bool deal = g.IsDealing();
        // A non-dealer's first turn draws by the rules of the deal, with the target wish and the
        // deal depth.
        bool first = !IsDealer() && reach.bFirstTurn;
        int wish = -1, depth = 1;
        if (deal || first) {
            wish = GetTargetWish();
            depth = reach.bReach ? skill.nReachDepth : skill.nDealDepth;
        } else {
            // The shanten wish is rolled first, and the target wish gets just the draws this
            // leaves. The kind is chosen anew for each tile, so it follows the hand as it grows.
            if (static_cast<int>(Rand(100)) < skill.nShantenWish) {
                wish = GetShantenWish();
                depth = 144;
            } else {
                wish = GetTargetWish();
                if (skill.nTargetWish > 0 && static_cast<int>(Rand(100)) < skill.nTargetWish) depth = 144;
                else depth = reach.bReach ? skill.nReachDepth : skill.nDrawDepth;
            }
            // Cancels the wish on ordinary draws only; the deal and the first turn keep theirs.
            if (skill.bNoWish) wish = -1;
        }
        const CMarjongHai* t = g.yama.Draw(wish, depth);
        // The wall may return no tile, in which case nothing is added. The length limit leaves a
        // slot for the end mark of the hand array.
        if (t && hand[0].Length() < kHand - 1) {
            CMarjongHai c = *t;
            // The tile is copied with its marks from the wall, and these must not carry over into
            // the hand.
            c.bSideways = c.bFaceDown = c.bCalled = 0;
            hand[0].Append(c);
        }
    }
    reach.bNoTsumo = 0;
}

int CMarjongPlayer::GetTargetWish() {
    int32_t list[16] = {};
    int n = skill.GetTargetTiles(list);
    if (n == 0) return -1;
    int c[34];
    CountKindsWithMelds(hand, meld, c);
    // Kinds that go below zero are still missing, melds having been counted as held. With target
    // 26, one R and two G, R stands at -1 and Wh at -2; each is listed once, so both are equally
    // likely.
    for (int i = 0; i < n; ++i) --c[list[i]];
    int missing[34], m = 0;
    for (int k = 0; k < 34; ++k)
        if (c[k] < 0) missing[m++] = k;
    if (m == 0) return -1;
    return missing[Rand(static_cast<uint32_t>(m))];
}

int CMarjongPlayer::GetShantenWish() {
    int c[34];
    CountKindsWithMelds(hand, meld, c);
    // Shanten is counted in hundredths here. The large offset keeps the sum positive, so the
    // division also rounds up for negative values: -100 gives 98, 0 gives 99, and 1 to 100 give
    // 100. Only a gain of a whole step therefore counts as better.
    int base = (CalcShanten(c) + 9999) / 100;
    int better[34], m = 0;
    for (int k = 0; k < 34; ++k) {
        ++c[k];
        if ((CalcShanten(c) + 9999) / 100 < base) better[m++] = k;
        --c[k];
    }
    // When no kind brings the hand a whole step closer, the draw goes without a wish.
    if (m == 0) return -1;
    return better[Rand(static_cast<uint32_t>(m))];
}

// Merges the waits of the other seats into flags, leaving out this seat and its partners. The
// array must hold 34 entries and is cleared first.
void CMarjongPlayer::GetOpponentWaits(uint8_t* w) const {
    for (int k = 0; k < 34; ++k) w[k] = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == nSeat || IsPartner(i)) continue;
        const CMarjongPlayer& q = pOwner->player[i];
        for (int k = 0; k < 34; ++k) w[k] |= q.abWait[k];
    }
}

// Keeps a mark for each kind: 0 for no known wait, 1 for a wait the seat has noticed, 2 for one it
// has missed. The decisions fear only mark 1.
void CMarjongPlayer::UpdateDanger() {
    uint8_t w[34];
    GetOpponentWaits(w);
    const int perception = skill.nPerception;
    for (int k = 0; k < 34; ++k) {
        if (w[k]) {
            // Rolled once when a wait appears, so a missed wait stays missed while it lasts,
            // however often this runs. With perception 30, rolls of 0 to 29 notice it.
            if (anDanger[k] == 0) {
                int r = static_cast<int>(Rand(100));
                anDanger[k] = perception > r ? 1 : 2;
            }
        } else if (anDanger[k] == 1) {
            // A noticed wait that has ended is forgotten only on a successful roll, so a seat of
            // low perception goes on fearing it for longer.
            if (perception > static_cast<int>(Rand(100))) anDanger[k] = 0;
        } else if (anDanger[k] == 2) {
            anDanger[k] = 0;
        }
    }
}

// ----------------------------------------------------------------- decisions

namespace {

// The hand without slot `skip` (removed slots dropped), sorted.
void HandWithout(const CMarjongHai* hand, int skip, CMarjongHai* out) {
    // Slots are renumbered by the append and the sort, so positions in the result do not match
    // those of the source hand.
    CMarjongHai::ClearArray(out, CMarjongPlayer::kHand);
    for (int i = 0; i < CMarjongPlayer::kHand && hand[i].nId != MJ_ID_END; ++i)
        if (i != skip && hand[i].IsReal()) out[0].Append(hand[i]);
    out[0].Sort();
}

int LastReal(const CMarjongHai* arr, int cap) {
    int last = -1;
    for (int i = 0; i < cap && arr[i].nId != MJ_ID_END; ++i)
        if (arr[i].IsReal()) last = i;
    return last;
}

// Turns a kind chosen on the counts back into a hand slot, or -1 when the kind is not held.
int FirstPositionOfKind(const CMarjongHai* hand, int kind) {
    for (int i = 0; i < CMarjongPlayer::kHand && hand[i].nId != MJ_ID_END; ++i)
        if (hand[i].IsReal() && hand[i].nKind == kind) return i;
    return -1;
}

}  // namespace

// pReachWorth is only ever raised, so the caller must start it at false. It becomes true when
// riichi pays more than the plain hand on at least one counted kind, and it has no effect unless
// bReachSet is given.
int CMarjongPlayer::RonExpectation(const CMarjongHai* h, const int32_t* unseen, bool bReachSet, bool* pReachWorth) {
    // Waits and furiten do not depend on the ron tile: take them once for the
    // hand. A furiten hand can win no ron (every evaluation answers -1); a
    // kind that is not a wait completes nothing, except the first-turn
    // thirteen-unconnected form, so those kinds are evaluated in full then.
    scratch_.GetWaits(h, meld);
    // Copied because the evaluations below run on the same scratch_ object.
    uint8_t waits[34];
    bool any = false;
    for (int k = 0; k < 34; ++k) {
        waits[k] = scratch_.abWait[k];
        any |= waits[k] != 0;
    }
    if (any) {
        for (int i = 0; i < kRiver && river[i].nId != MJ_ID_END; ++i)
            if (river[i].IsReal() && waits[river[i].nKind]) return 0;
    }
    const bool allKinds = reach.bFirstTurn != 0;
    if (!any && !allKinds) return 0;
    SAGARI_INFO info;
    MakeAgariInfo(info, false);
    // The seat's own situation is filled in first, then the hand and waits are replaced by the
    // supposed ones. The info points at locals and must not outlive this call.
    info.pHand = h;
    info.pabWait = waits;
    // A copy, so the riichi state of the seat itself stays untouched.
    CReachInfo withReach = reach;
    withReach.bReach = 1;
    CMarjongHai tile;
    info.pWinTile = &tile;
    int sum = 0;
    for (int k = 0; k < 34; ++k) {
        if (unseen[k] <= 0) continue;
        if (!waits[k] && !allKinds) continue;
        tile.SetKind(k);
        int plain = 0;
        // The plain value is needed as the result without riichi, or for the comparison with it;
        // otherwise this evaluation is saved.
        if (!bReachSet || pReachWorth != nullptr) {
            info.pReach = &reach;
            plain = scratch_.Evaluate(info) > 0 ? scratch_.nPoints : 0;
        }
        int value = plain;
        if (bReachSet) {
            info.pReach = &withReach;
            value = scratch_.Evaluate(info) > 0 ? scratch_.nPoints : 0;
            if (pReachWorth && value > plain) *pReachWorth = true;
        }
        // Three unseen copies worth 2000 and one worth 3900 add up to 9900.
        sum += value * unseen[k];
    }
    return sum;
}

// Tries each real tile as the discard and keeps the highest sum, the earlier slot on a tie. Choice
// may change even when the answer is false, and it stays as passed in when no discard gives a
// positive sum.
bool CMarjongPlayer::ThinkReachDiscard(int& choice) {
    int32_t unseen[34];
    const int32_t* u = pOwner->CountUnseen(hand, nullptr);
    for (int k = 0; k < 34; ++k) unseen[k] = u[k];
    int best = 0, bestPos = -1;
    bool bestWorth = false;
    CMarjongHai h[kHand];
    for (int p = 0; p < kHand && hand[p].nId != MJ_ID_END; ++p) {
        if (!hand[p].IsReal()) continue;
        HandWithout(hand, p, h);
        bool worth = false;
        int sum = RonExpectation(h, unseen, true, &worth);
        if (sum > best) {
            best = sum;
            bestPos = p;
            bestWorth = worth;
        }
    }
    if (bestPos < 0) return false;
    choice = bestPos;
    return bestWorth;
}

// Works down a fixed order: self-drawn win, forced discard in riichi, new riichi, kans, tiles
// outside the target, and last the target tiles themselves. The first step that applies ends the
// turn, so moving one changes its priority.
void CMarjongPlayer::ThinkDiscard() {
    CMarjong& g = *pOwner;
    // Self-drawn win, riichi.
    if (!skill.bNoDeclare && CanTsumo()) {
        DeclareTsumo();
        return;
    }
    if (reach.bReach) {
        // DrawTiles appends to the hand, so the last real tile is the one just drawn.
        SelectDiscard(LastReal(hand, kHand));
        return;
    }
    int32_t unseen[34];
    {
        const int32_t* u = g.CountUnseen(hand, nullptr);
        for (int k = 0; k < 34; ++k) unseen[k] = u[k];
    }
    int c[34];
    CountKinds(hand, c);
    if (!skill.bNoDeclare && skill.nReachWill >= 20) {
        // A rough count of the draws left to this seat. A reach will of 20 to 69 needs at least 21
        // tiles in the wall, as (21 - 1) / 4 = 5, while 70 and above needs just 5.
        int t = (g.nTilesLeft - 1) / 4;
        bool timeOk = skill.nReachWill < 70 ? t >= 5 : t >= 1;
        if (timeOk && CanReach()) {
            int best = INT_MIN, choice = -1;
            for (int k = 0; k < 14 && k < kHand && hand[k].nId != MJ_ID_END; ++k) {
                if (!tenpai.abReachOk[k] || !hand[k].IsReal()) continue;
                int kind = hand[k].nKind;
                --c[kind];
                int v = CountUseful(c, unseen, 0, kind);
                ++c[kind];
                // Puts a feared kind behind the others, yet it can still be chosen when nothing
                // else qualifies.
                if (anDanger[kind] == 1) v -= 10000;
                if (v > best) {
                    best = v;
                    choice = k;
                }
            }
            if (choice >= 0) {
                // The choice made above serves as a fallback that the call may replace. The tile
                // is discarded either way; the answer decides only whether riichi is declared with
                // it.
                if (ThinkReachDiscard(choice)) DeclareReach();
                SelectDiscard(choice);
                return;
            }
        }
    }
    // Flags and luck by the distance to tenpai.
    int s = (CalcShanten(c) + 99) / 100;
    if (s <= 1) skill.RestoreFlags();
    if (s <= 0 && !skill.bCheat) {
        // The shanten wish is derived from the stored value, so repeating this leaves it at half.
        // The target wish shrinks further with each decision made at this distance, as in 40, 20,
        // 10.
        skill.nShantenWish = skill.nStoredShantenWish * 50 / 100;
        skill.nTargetWish = skill.nTargetWish * 50 / 100;
    }
    // Stays set until InitKyoku, even if the hand later comes closer to tenpai.
    if (g.nTilesLeft < 24 && s >= 2) skill.bCallAll = 1;
    // Kans.
    if (skill.abCallFlag[CMarjongSkill::FLAG_KAKAN_ALWAYS] && kanInfo.bKakan) {
        DeclareKakan(0);
        return;
    }
    if (skill.abCallFlag[CMarjongSkill::FLAG_ANKAN] && kanInfo.bAnkan) {
        // The yardstick is the distance after the best ordinary discard. A concealed kan is
        // declared only if the hand without its four tiles is no further away.
        int m = MinShantenAfterDiscard(c);
        for (int i = 0; i < CMarjongKanInfo::kSlots && kanInfo.anAnkan[i][0] >= 0; ++i) {
            int kind = hand[kanInfo.anAnkan[i][0]].nKind;
            c[kind] -= 4;
            int v = CalcShanten(c);
            c[kind] += 4;
            if (v <= m) {
                DeclareAnkan(i);
                return;
            }
        }
    }
    // Surplus kinds over the target hand.
    int surplus[34];
    // Holds what exceeds the target: three R against a target of two leave a surplus of one.
    // Without a target, every held kind is surplus.
    for (int k = 0; k < 34; ++k) surplus[k] = c[k];
    {
        int32_t list[16] = {};
        int n = skill.GetTargetTiles(list);
        for (int i = 0; i < n; ++i) --surplus[list[i]];
    }
    CMarjongHai h[kHand];
    int bestS = INT_MAX, bestV = 0, bestKind = -1;
    for (int k = 0; k < 34; ++k) {
        if (surplus[k] <= 0) continue;
        --c[k];
        int sv = CalcShanten(c);
        if (sv <= bestS) {
            int v = CountUseful(c, unseen, sv, k);
            // True for values from -99 to 0, which is tenpai after the discard. Candidates are
            // then compared by expected ron points, and a useful count of zero saves the
            // evaluation.
            if ((sv + 199) / 100 == 1 && v != 0) {
                HandWithout(hand, FirstPositionOfKind(hand, k), h);
                v = RonExpectation(h, unseen, false, nullptr);
            }
            // A shorter distance wins outright, and value decides only between equal distances. On
            // a full tie the lower kind stays.
            if (sv < bestS || v > bestV) {
                bestS = sv;
                bestV = v;
                bestKind = k;
            }
        }
        ++c[k];
    }
    if (bestKind >= 0) {
        SelectDiscard(FirstPositionOfKind(hand, bestKind));
        return;
    }
    // Every kind belongs to the target: value each position.
    int cur = CalcShanten(c);
    bool tenpaiNow = (cur + 199) / 100 == 1;
    int best = INT_MIN, choice = -1, count = 0;
    for (int k = 0; k < kHand && hand[k].nId != MJ_ID_END; ++k) {
        if (!hand[k].IsReal()) continue;
        ++count;
        int kind = hand[k].nKind;
        --c[kind];
        int v = CountUseful(c, unseen, cur, kind);
        ++c[kind];
        if (tenpaiNow && v != 0) {
            HandWithout(hand, k, h);
            v = RonExpectation(h, unseen, false, nullptr);
        }
        // The value may be a sum of points here, so the penalty is ten times that of the riichi
        // step.
        if (anDanger[kind] == 1) v -= 100000;
        if (v > best) {
            best = v;
            choice = k;
        }
    }
    if (choice < 0 && count > 0) {
        // No position was examined: a random one.
        int r = static_cast<int>(Rand(static_cast<uint32_t>(count)));
        for (int k = 0; k < kHand && hand[k].nId != MJ_ID_END; ++k)
            if (hand[k].IsReal() && r-- == 0) {
                choice = k;
                break;
            }
    }
    // A hand without a real tile leaves the choice at -1, which is also the initial value of
    // nChoice.
    SelectDiscard(choice);
}

void CMarjongPlayer::ThinkRon() {
    // With bNoDeclare set, CheckRon is not even asked.
    if (!skill.bNoDeclare && CheckRon() > 0) DeclareRon();
}

bool CMarjongPlayer::ThinkCall(bool bChiAllowed, bool bTestOnly) {
    int c[34];
    CountKinds(hand, c);
    int b = CalcShanten(c);
    int32_t unseen[34];
    {
        const int32_t* u = pOwner->CountUnseen(hand, nullptr);
        for (int k = 0; k < 34; ++k) unseen[k] = u[k];
    }
    // Since best starts at the minimum, a call that merely keeps the present distance already
    // beats passing.
    int best = INT_MIN, stage = -1, choice = -1;
    const uint8_t* f = skill.abCallFlag;
    const bool all = skill.bCallAll != 0;
    // Tries one candidate by taking its tiles out of the counts. An open kan is followed by a
    // draw, so the rest is measured as it stands; after a pon or chi a discard is due, so the best
    // hand after it counts. The kan's useful count gets a bonus of 5.
    auto consider = [&](int st, int idx, const int32_t* pos, int npos) {
        for (int j = 0; j < npos; ++j) --c[hand[pos[j]].nKind];
        int d, v;
        if (st == 0) {
            d = CalcShanten(c);
            v = CountUseful(c, unseen, -1, -1) + 5;
        } else {
            d = MinShantenAfterDiscard(c);
            int bs = 0, bu = 0;
            BestDiscard(c, unseen, bs, bu);
            v = bu;
        }
        for (int j = 0; j < npos; ++j) ++c[hand[pos[j]].nKind];
        if (d < b) {
            // Lowering the bar makes later candidates match the best distance so far. On equal
            // distance and value the earlier one stays, in the order kan, pon, chi.
            b = d;
            best = v;
            stage = st;
            choice = idx;
        } else if (d == b && v > best) {
            best = v;
            stage = st;
            choice = idx;
        }
    };
    const CMarjongPonChiKanInfo& pc = ponChiKan;
    // An open kan is also considered under the plain pon flag, and bCallAll opens every kind of
    // call whatever the flags say.
    if (pc.bMinkan && (f[CMarjongSkill::FLAG_MINKAN_PREFER] || f[CMarjongSkill::FLAG_MINKAN] ||
                       f[CMarjongSkill::FLAG_PON] || all))
        for (int i = 0; i < CMarjongPonChiKanInfo::kSlots && pc.anMinkan[i][0] >= 0; ++i)
            consider(0, i, pc.anMinkan[i], 3);
    if (pc.bPon && (f[CMarjongSkill::FLAG_PON_PREFER] || f[CMarjongSkill::FLAG_PON] || all))
        for (int i = 0; i < CMarjongPonChiKanInfo::kSlots && pc.anPon[i][0] >= 0; ++i)
            consider(1, i, pc.anPon[i], 2);
    if (bChiAllowed && pc.bChi && (f[CMarjongSkill::FLAG_CHI] || all))
        for (int i = 0; i < CMarjongPonChiKanInfo::kSlots && pc.anChi[i][0] >= 0; ++i)
            consider(2, i, pc.anChi[i], 2);
    if (choice < 0) return false;
    // Stops before anything is declared, which lets ThinkPartnerDiscard use the same judgement on
    // tiles not yet discarded.
    if (bTestOnly) return true;
    if (stage == 0) DeclareMinkan(choice);
    else if (stage == 1) DeclarePon(choice);
    else DeclareChi(choice);
    return true;
}

// Advises a partner which tile to discard, judged by what this seat could call and what it fears.
// The result is a slot in the partner's hand, the slot plus 14 when no tile invites a call, or -1
// for no advice.
int CMarjongPlayer::ThinkPartnerDiscard(int seat) {
    if (seat < 0 || seat > 3 || seat == nSeat) return -1;
    CMarjong& g = *pOwner;
    CMarjongPlayer& p = g.player[seat];
    // The trial checks below overwrite the seat's call candidates, so they are kept here and put
    // back after the loop.
    const CMarjongPonChiKanInfo keep = ponChiKan;
    const bool qTenpai = IsTenpai();
    // Chi is open only to the seat that follows the discarder.
    const bool chi = nSeat == (seat + 1) % 4;
    int32_t unseen[34];
    {
        const int32_t* u = g.CountUnseen(p.hand, nullptr);
        for (int k = 0; k < 34; ++k) unseen[k] = u[k];
        // This seat's own tiles are taken off as well, since neither hand can still be drawn from
        // the wall.
        for (int i = 0; i < kHand && hand[i].nId != MJ_ID_END; ++i)
            if (hand[i].IsReal()) --unseen[hand[i].nKind];
    }
    int pc[34];
    CountKinds(p.hand, pc);
    const int pShanten = CalcShanten(pc);
    bool anyCall = false, anyDanger = false;
    int best = INT_MIN, bestPos = -1;
    for (int k = 0; k < kHand && p.hand[k].nId != MJ_ID_END; ++k) {
        if (!p.hand[k].IsReal()) continue;
        const CMarjongHai& t = p.hand[k];
        int score = 0;
        if (anDanger[t.nKind] == 1) {
            score -= 10000;
            anyDanger = true;
        }
        if (!qTenpai) {
            bool blocked = g.nTilesLeft <= 0 || reach.bReach || g.rule.bNoCall;
            ponChiKan.Check(hand, t, chi, blocked);
            // A feared tile has a negative score by now, so it gets no bonus and does not count as
            // an invitation to call.
            if (ThinkCall(chi, true) && score >= 0) {
                score += 10000;
                anyCall = true;
            }
        }
        --pc[t.nKind];
        // The useful count of the partner's remaining hand separates tiles with the same bonus or
        // penalty.
        score += CountUseful(pc, unseen, pShanten, -1);
        ++pc[t.nKind];
        if (score > best) {
            best = score;
            bestPos = k;
        }
    }
    ponChiKan = keep;
    if (!anyCall && !anyDanger) return -1;
    if (bestPos < 0) return -1;
    // Slot 3 comes back as 3 if some tile invites a call, and as 17 if the advice rests on danger
    // alone.
    return anyCall ? bestPos : bestPos + 14;
}
