/*
 * Turns a preset number and a vector of switch bytes into the engine's rule record and the table's
 * own settings, and supplies the switch row a preset starts from. SetupRule starts from the
 * engine's defaults, then changes them either by a fixed recipe (presets 13, 14 and 17-20) or by
 * the switches plus one extra option for presets 1-11. The row table feeds only PresetSwitches, so
 * SetupRule follows the switches it is handed even where they differ from the preset's row.
 */
#include "scenes/table/rule_setup.h"

namespace {

// Changes of each preset's row against preset 0's (preset 12 is all off).
const uint8_t kPresetRows[kRulePresets][kRuleSwitchesUsed] = {
    {1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0},
    {1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0},
    {1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1},
    {0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0},
    {1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0},
    {1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0},
    {1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1},
    {1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1},
    {1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

// Works on a local record and assigns it whole at the end, so nothing the caller had in `rule`
// survives. `settings` is changed in place: three fields are reset first, while nBgmSet is left
// alone so that the caller's music set carries through.
void SetupRule(int preset, const std::vector<uint8_t>& switches, CMarjongRule& rule, RuleSettings& settings) {
    CMarjongRule local;
    local.SetDefault();
    local.InitRound();
    settings.nSpecialMode = 0;
    settings.bTenpaiPayment = 1;
    settings.bSingleKyoku = 0;

    // A missing switch reads as 0: an "on" test fails and an "off" test holds, as for a zero byte.
    auto sw = [&](int k) -> uint8_t { return k < int(switches.size()) ? switches[size_t(k)] : 0; };
    // Both tests want an exact value, so a byte other than 0 or 1 passes neither and leaves that
    // option at its default.
    auto on = [&](int k) { return sw(k) == 1; };
    auto off = [&](int k) { return sw(k) == 0; };

    // The numbered cases ignore the switches. Presets 15 and 16 have no case and take the default
    // branch.
    switch (preset) {
    case 13:
        local.bNoRenchan = 1;
        break;
    case 14:
        break;
    case 17:
        local.bNoRenchan = 1;
        settings.nBgmSet = 1;
        settings.bSingleKyoku = 1;
        settings.nSpecialMode = 1;
        break;
    case 18:
    case 19:
        local.bNoRenchan = 1;
        settings.nBgmSet = 3;
        break;
    case 20:
        local.bExtraDora = 1;
        local.bNoBust = 0;
        settings.nBgmSet = 3;
        settings.nSpecialMode = 2;
        break;
    default:
        if (off(0)) local.bKuitan = 0;
        if (off(1)) local.bPinfuTsumo = 0;
        // Copied rather than tested, so a 0 here, or a vector shorter than three bytes, replaces
        // the 1 set above.
        settings.bTenpaiPayment = sw(2);
        if (on(3)) local.bNotenPassSouth = 0;
        if (on(4)) local.bRyanshiba = 1;
        if (on(5)) local.bDoubleRon = 1;
        if (on(6)) local.bTripleRon = 1;
        if (off(7)) local.bPao = 0;
        if (off(8)) local.bUraDora = 0;
        if (on(9)) local.bKanDora = 1;
        if (on(10)) local.bKanUraDora = 1;
        if (off(11)) local.bFuritenReach = 0;
        if (off(12)) local.bDoubleReach = 0;
        if (off(13)) local.bIppatsu = 0;
        if (on(14)) local.bPaRenchan = 1;
        if (on(15)) local.bBustBonus = 1;
        if (on(16)) local.bWaremeDouble = 1;
        if (on(17)) local.nAkaDora = 2;
        if (on(18)) local.bNagashiMangan = 1;
        if (on(19)) local.bReserved = 1;
        if (on(20)) local.bNoBust = 1;
        if (on(21)) local.bTopTieContinue = 1;
        // These options have no switch of their own; presets 0 and 12 add none.
        switch (preset) {
        case 1: local.bNoRenchan = 1; break;
        case 2: local.bPlayToBust = 1; break;
        case 3: local.bExtraDora = 1; break;
        case 4: local.bAllOneHan = 1; break;
        case 5: local.bRound10000 = 1; break;
        case 6: local.bNoCall = 1; break;
        case 7: local.bAnte = 1; break;
        case 8: local.bTopBottomDouble = 1; break;
        case 9: local.bChanceYaku3Han = 1; break;
        case 10: local.bTankiDouble = 1; break;
        case 11: local.bDealerDouble = 1; break;
        default: break;
        }
        break;
    }
    rule = local;
}

// Numbers outside the table are folded to row 0 before indexing, so preset 17 also gets that row,
// though SetupRule then ignores it.
std::vector<uint8_t> PresetSwitches(int preset) {
    std::vector<uint8_t> v(kRuleSwitchBytes, 0);
    const int row = preset >= 0 && preset < kRulePresets ? preset : 0;
    for (int k = 0; k < kRuleSwitchesUsed; ++k) v[size_t(k)] = kPresetRows[row][k];
    return v;
}

void SetPreset(std::vector<uint8_t>& switches, int preset) { switches = PresetSwitches(preset); }

bool IsNoOpSwitch(int k) { return k == 18 || k == 19; }
