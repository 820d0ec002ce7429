// The rule set-up from a preset and the switches, and the switch rows of the presets.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/system_flag.h"
#include "scenes/table/rule_setup.h"
#include "tests/frame/startup_tree.h"

namespace {

// What each switch sets in the rule record: the field and its value for the switch on / off.
struct SwitchField {
    // Index of the switch byte that drives the field.
    int k;
    int (*get)(const CMarjongRule&);
    int when_on;
    int when_off;
};

// A lambda without captures converts to a plain function pointer, so one table can hold getters
// for fields of different types, all read as int.
#define FIELD(f) [](const CMarjongRule& r) { return int(r.f); }
// Switch 2 has no entry because it sets bTenpaiPayment in the settings, which is checked
// separately. Switch 3 is inverted: on clears bNotenPassSouth. Switch 17 gives 2 rather than 1,
// and switch 18 leaves its field at 1 either way.
const SwitchField kSwitchFields[] = {
    {0, FIELD(bKuitan), 1, 0},         {1, FIELD(bPinfuTsumo), 1, 0},      {3, FIELD(bNotenPassSouth), 0, 1},
    {4, FIELD(bRyanshiba), 1, 0},      {5, FIELD(bDoubleRon), 1, 0},       {6, FIELD(bTripleRon), 1, 0},
    {7, FIELD(bPao), 1, 0},            {8, FIELD(bUraDora), 1, 0},         {9, FIELD(bKanDora), 1, 0},
    {10, FIELD(bKanUraDora), 1, 0},    {11, FIELD(bFuritenReach), 1, 0},   {12, FIELD(bDoubleReach), 1, 0},
    {13, FIELD(bIppatsu), 1, 0},       {14, FIELD(bPaRenchan), 1, 0},      {15, FIELD(bBustBonus), 1, 0},
    {16, FIELD(bWaremeDouble), 1, 0},  {17, FIELD(nAkaDora), 2, 0},        {18, FIELD(bNagashiMangan), 1, 1},
    {19, FIELD(bReserved), 1, 0},      {20, FIELD(bNoBust), 1, 0},         {21, FIELD(bTopTieContinue), 1, 0},
};

// The rule byte each preset 1-11 adds.
int (*const kPresetByte[12])(const CMarjongRule&) = {
    nullptr,          FIELD(bNoRenchan),   FIELD(bPlayToBust),       FIELD(bExtraDora),
    FIELD(bAllOneHan), FIELD(bRound10000), FIELD(bNoCall),           FIELD(bAnte),
    FIELD(bTopBottomDouble), FIELD(bChanceYaku3Han), FIELD(bTankiDouble), FIELD(bDealerDouble),
};
#undef FIELD

// Compares the bytes that Serialize writes, so one check covers all the serialized fields. The
// casts are there because Serialize is called on const references.
bool SameRecord(const CMarjongRule& a, const CMarjongRule& b) {
    CArchiveStream sa, sb;
    const_cast<CMarjongRule&>(a).Serialize(sa);
    const_cast<CMarjongRule&>(b).Serialize(sb);
    return sa.GetData() == sb.GetData();
}

enum Vector { kZeros, kOnes, kOwnRow };
// Indexed by Vector, so the names must stay in the order of the enum.
const char* const kVectorNames[] = {"zeros", "ones", "row"};

// The preset matters only for kOwnRow. For kOnes the bytes past kRuleSwitchesUsed stay 0.
std::vector<uint8_t> MakeVector(Vector v, int preset) {
    if (v == kOwnRow) return PresetSwitches(preset);
    std::vector<uint8_t> s(kRuleSwitchBytes, 0);
    if (v == kOnes)
        for (int k = 0; k < kRuleSwitchesUsed; ++k) s[size_t(k)] = 1;
    return s;
}

// Presets for which SetupRule ignores the switches and starts from the default record. 15 and 16
// are not among them and take the ordinary path.
bool IsSpecial(int preset) { return preset == 13 || preset == 14 || (preset >= 17 && preset <= 20); }

struct Case {
    int preset;
    Vector vector;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << "preset " << c.preset << " " << kVectorNames[c.vector]; }

class SetupRuleTable : public ::testing::TestWithParam<Case> {};

TEST_P(SetupRuleTable, RecordAndSettings) {
    const Case c = GetParam();
    const std::vector<uint8_t> sw = MakeVector(c.vector, c.preset);
    CMarjongRule rule;
    rule.nKyoku = 7;  // replaced whole, round fields too
    rule.bGameOver = 1;
    RuleSettings s;
    s.nBgmSet = 2;  // table mode 1's set
    // These three start at values that SetupRule has to replace. The music set above is different:
    // it is an input that most presets keep.
    s.bTenpaiPayment = 0;
    s.bSingleKyoku = 1;
    s.nSpecialMode = 9;
    SetupRule(c.preset, sw, rule, s);

    EXPECT_EQ(rule.nKyoku, 1);
    EXPECT_EQ(rule.bGameOver, 0);
    EXPECT_EQ(rule.nPlayers, 4);

    if (IsSpecial(c.preset)) {
        CMarjongRule want;
        // Of the special presets, 13, 17, 18 and 19 turn renchan off, while 14 and 20 leave it on.
        want.bNoRenchan = c.preset != 14 && c.preset != 20;
        if (c.preset == 20) want.bExtraDora = 1;
        EXPECT_TRUE(SameRecord(rule, want));
        EXPECT_EQ(s.bTenpaiPayment, 1);
        EXPECT_EQ(s.bSingleKyoku, c.preset == 17 ? 1 : 0);
        EXPECT_EQ(s.nSpecialMode, c.preset == 17 ? 1 : c.preset == 20 ? 2 : 0);
        // Preset 17 forces set 1 and presets 18 to 20 force set 3. Presets 13 and 14 keep the 2
        // given above.
        EXPECT_EQ(s.nBgmSet, c.preset == 17 ? 1 : c.preset >= 18 ? 3 : 2);
        return;
    }
    for (const SwitchField& f : kSwitchFields)
        EXPECT_EQ(f.get(rule), sw[size_t(f.k)] ? f.when_on : f.when_off) << "switch " << f.k;
    // Can be compared directly because the test vectors hold only 0 and 1.
    EXPECT_EQ(s.bTenpaiPayment, sw[2]);
    EXPECT_EQ(s.bSingleKyoku, 0);
    EXPECT_EQ(s.nSpecialMode, 0);
    EXPECT_EQ(s.nBgmSet, 2);
    // Presets 1 to 11 set exactly one of these bytes. Presets such as 0, 12 and 15, and the
    // out-of-range 21 and -1, match no p, so all eleven must be 0.
    for (int p = 1; p <= 11; ++p) EXPECT_EQ(kPresetByte[p](rule), p == c.preset ? 1 : 0) << "preset byte " << p;
    // Fields no switch or preset touches keep the engine's defaults.
    const CMarjongRule d;
    EXPECT_EQ(rule.nStartPoint, d.nStartPoint);
    EXPECT_EQ(rule.nReturnPoint, d.nReturnPoint);
    EXPECT_EQ(rule.bNotenPass, d.bNotenPass);
    EXPECT_EQ(rule.bSufonRenda, d.bSufonRenda);
    EXPECT_EQ(rule.bLocalYaku, d.bLocalYaku);
}

std::vector<Case> AllCases() {
    // 23 presets with three vectors each give 69 cases. 21 and -1 lie just outside the range and
    // must behave as ordinary presets without a byte of their own.
    std::vector<Case> cases;
    std::vector<int> presets;
    for (int p = 0; p <= 20; ++p) presets.push_back(p);
    presets.push_back(21);
    presets.push_back(-1);
    for (int p : presets)
        for (Vector v : {kZeros, kOnes, kOwnRow}) cases.push_back({p, v});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PresetsBySwitches, SetupRuleTable, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // minus sign becomes "m": preset -1 with all ones is "m1_ones".
                             const int p = info.param.preset;
                             return (p < 0 ? std::string("m") + std::to_string(-p) : std::to_string(p)) + "_" +
                                    kVectorNames[info.param.vector];
                         });

TEST(SetupRule, SpotChecks) {
    std::vector<uint8_t> sw = PresetSwitches(0);
    RuleSettings s;
    // The record is reused by all the calls below, so each SetupRule must also clear what the one
    // before it set.
    CMarjongRule r;

    // Preset 1 with switch 3: no renchan, and no noten pass in the south.
    sw[3] = 1;
    SetupRule(1, sw, r, s);
    EXPECT_EQ(r.bNoRenchan, 1);
    EXPECT_EQ(r.bNotenPassSouth, 0);

    // Preset 20 keeps busting on whatever switch 20 says.
    for (uint8_t b : {0, 1}) {
        // Fills every byte with b, so switch 20 is tried both off and on. In an ordinary preset it
        // would decide bNoBust.
        std::vector<uint8_t> v(kRuleSwitchBytes, b);
        SetupRule(20, v, r, s);
        EXPECT_EQ(r.bNoBust, 0);
        EXPECT_EQ(r.bExtraDora, 1);
        EXPECT_EQ(s.nSpecialMode, 2);
    }

    // Preset 17: one kyoku, an exhibition, music set 1.
    s = RuleSettings();
    s.nBgmSet = 0;
    SetupRule(17, sw, r, s);
    EXPECT_EQ(s.bSingleKyoku, 1);
    EXPECT_EQ(s.nSpecialMode, 1);
    EXPECT_EQ(s.nBgmSet, 1);
    EXPECT_EQ(r.bNoRenchan, 1);

    // Table mode 1 (set 2) with preset 18 plays set 3.
    s.nBgmSet = 2;
    SetupRule(18, sw, r, s);
    EXPECT_EQ(s.nBgmSet, 3);
}

TEST(SetupRule, SwitchEighteenChangesNothing) {
    for (int preset : {0, 5, 12}) {
        // Both vectors come from the same row and differ only in byte 18, so a difference in the
        // records could come from nothing else.
        std::vector<uint8_t> on = PresetSwitches(preset), off = on;
        on[18] = 1;
        off[18] = 0;
        CMarjongRule a, b;
        RuleSettings sa, sb;
        SetupRule(preset, on, a, sa);
        SetupRule(preset, off, b, sb);
        EXPECT_TRUE(SameRecord(a, b)) << "preset " << preset;
    }
    EXPECT_TRUE(IsNoOpSwitch(18));
    // Switch 19 counts as a no-op although it does write bReserved, so it would not pass the
    // record comparison made above for switch 18.
    EXPECT_TRUE(IsNoOpSwitch(19));
    EXPECT_FALSE(IsNoOpSwitch(17));
}

TEST(SetupRule, ShortSwitchVectorReadsAsOff) {
    // Lengths 0, 3 and 21. The last stops one short of the switches in use, so switch 21 must read
    // as off although all the bytes given are 1.
    const std::vector<std::vector<uint8_t>> shorts = {{}, {1, 1, 1}, std::vector<uint8_t>(21, 1)};
    for (const auto& v : shorts) {
        std::vector<uint8_t> padded = v;
        padded.resize(kRuleSwitchBytes, 0);
        CMarjongRule a, b;
        RuleSettings sa, sb;
        SetupRule(4, v, a, sa);
        SetupRule(4, padded, b, sb);
        EXPECT_TRUE(SameRecord(a, b)) << v.size() << " bytes";
        // Switch 2 lands in the settings, which the record comparison does not cover. It is on for
        // the lengths 3 and 21 and off for the empty vector.
        EXPECT_EQ(sa.bTenpaiPayment, sb.bTenpaiPayment);
    }
}

class PlayState : public StartupTree {};

TEST_F(PlayState, HoldsThirtyZeroSwitchBytes) {
    std::filesystem::create_directories(root_ + "kelo/data");
    // Copied by value, because the temporary CSystemFlag is gone at the end of this statement.
    std::vector<uint8_t> fresh = CSystemFlag().rule_switches;
    EXPECT_EQ(fresh.size(), size_t(kRuleSwitchBytes));
    for (uint8_t b : fresh) EXPECT_EQ(b, 0);
}

// The switch rows of presets 0-12, as the rule switches screen first shows them.
TEST(SetPreset, Rows) {
    // Character k of a string is switch k, and the strings are in preset order.
    const char* const rows[kRulePresets] = {
        "1110000110011100000000", "1100111011111100001100", "1100111111111110000000",
        "0011000111111110100000", "1101000111100110011101", "1111111111100111011101",
        "0101111111100111001000", "1110111111100110011110", "1101111111111110111110",
        "1101011111001111000101", "1101011111100111011101", "1101011111100111011111",
        "0000000000000000000000",
    };
    for (int p = 0; p < kRulePresets; ++p) {
        // Starts with the wrong length and wrong values, so SetPreset must resize the vector and
        // overwrite what it held.
        std::vector<uint8_t> v = {9, 9, 9};
        SetPreset(v, p);
        ASSERT_EQ(v.size(), size_t(kRuleSwitchBytes));
        std::string got;
        // A byte other than 0 or 1 becomes a character that no row contains, so it fails the
        // comparison too.
        for (int k = 0; k < kRuleSwitchesUsed; ++k) got += char('0' + v[size_t(k)]);
        EXPECT_EQ(got, rows[p]) << "preset " << p;
        for (int k = kRuleSwitchesUsed; k < kRuleSwitchBytes; ++k) EXPECT_EQ(v[size_t(k)], 0);
    }
    // Presets without a row of their own fall back to row 0. That includes 13 and 20, which
    // SetupRule does treat specially.
    for (int p : {-1, 13, 20, 99}) EXPECT_EQ(PresetSwitches(p), PresetSwitches(0)) << "preset " << p;
}

}  // namespace
