#pragma once
// Valid engine data for the mahjong targets to damage: a kyoku record and a whole-game state of
// four computer seats, made once from fixed seeds.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/archive.h"
#include "frame/rand.h"
#include "mahjong/marjong.h"
#include "tools/mjsim/play_driver.h"

namespace fuzz {

inline uint32_t FixedTicks() { return 20260101u; }

// A table of four computer seats with its first kyoku started.
inline std::unique_ptr<CMarjong> NewTable(uint32_t seed) {
    CMarjong::SetTickSource(&FixedTicks);
    auto g = std::make_unique<CMarjong>();
    const CCharaSkill skill = mjsim::NeutralSkill();
    for (int i = 0; i < 4; ++i) {
        g->player[i].bComputer = 1;
        g->player[i].skill.SetSkill(&skill);
    }
    g->StartGame();
    g->EnableLocalYaku();
    g->StartKyokuWithSeed(seed);
    return g;
}

// Steps the engine as a table does, for at most `frames` frames or to the end of the kyoku.
inline void RunFrames(CMarjong& g, int frames) {
    for (int f = 0; f < frames && !g.bReplayError; ++f) {
        const int code = g.message.nCode;
        if (code == MJMSG_KYOKU_END || code == MJMSG_GAME_END) break;
        g.Process();
    }
}

inline const std::vector<uint8_t>& BaseKyokuRecord() {
    static const std::vector<uint8_t> record = [] {
        auto g = NewTable(5);
        RunFrames(*g, 20000);  // the engine stores the record when the kyoku ends
        return g->log.GetData();
    }();
    return record;
}

inline const std::vector<uint8_t>& BaseGameState() {
    static const std::vector<uint8_t> state = [] {
        auto g = NewTable(9);
        RunFrames(*g, 120);
        CArchiveStream s;
        g->Serialize(s);
        return s.GetData();
    }();
    return state;
}

}  // namespace fuzz
