#pragma once
// The rule choice of the play state (a preset and the switch vector) turned into the engine's
// rule record and the table's own settings; the switch defaults of each preset.
#include <cstdint>
#include <vector>

#include "mahjong/rule.h"

// Length of the switch vector; the first kRuleSwitchesUsed bytes are switches, the rest stay 0.
constexpr int kRuleSwitchBytes = 30;
constexpr int kRuleSwitchesUsed = 22;
// Presets offered by the rule preset screen (0-12).
constexpr int kRulePresets = 13;

// What the rule choice sets on the table besides the engine's rules.
struct RuleSettings {
    int nBgmSet = 1;             // music set 0-3; kept unless the preset picks one
    uint8_t bTenpaiPayment = 1;  // tenpai seats are paid at an exhaustive draw
    uint8_t bSingleKyoku = 0;    // the game ends after its first kyoku
    int nSpecialMode = 0;        // 0 ordinary, 1 single-kyoku exhibition, 2 cheating seat 2
};

// Fills `rule` (options and round) from the preset and the switches. `settings.nBgmSet` comes in
// as the table mode's set and is changed only by presets 17-20. A switch vector shorter than 22
// bytes reads its missing switches as off.
void SetupRule(int preset, const std::vector<uint8_t>& switches, CMarjongRule& rule, RuleSettings& settings);

// The 30-byte switch vector a preset starts from (any value outside 0-12 gives preset 0's row).
std::vector<uint8_t> PresetSwitches(int preset);
// Rewrites `switches` as PresetSwitches(preset).
void SetPreset(std::vector<uint8_t>& switches, int preset);

// Switches that change nothing in a game: 18 (nagashi mangan, already on by default) and 19
// (a stored rule byte nothing reads).
bool IsNoOpSwitch(int k);
