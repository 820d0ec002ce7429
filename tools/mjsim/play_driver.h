// Plays complete games of four computer seats the way a table scene drives
// the engine (one Process per handled message, payments applied at 17, 18
// and the exhaustive draw), and replays kyoku records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frame/rand.h"
#include "mahjong/chara_skill.h"
#include "mahjong/marjong.h"

namespace mjsim {

// A neutral skill: middle wills, no luck, no preferred target.
inline CCharaSkill NeutralSkill() {
    CCharaSkill s;
    s.SetA(CCharaSkill::A_TARGET, 49);   // below half: no preferred-target roll, no luck
    s.SetA(CCharaSkill::A_REACH, 25);
    s.SetA(CCharaSkill::A_REACH_ADJUST, 25);   // reach will 50
    s.SetA(CCharaSkill::A_CALL, 25);
    s.SetA(CCharaSkill::A_CALL_ADJUST, 25);  // call will 50
    s.SetA(CCharaSkill::A_PERCEPTION, 25);
    s.SetA(CCharaSkill::A_PERCEPTION_ADJUST, 25);  // perception 50
    s.SetA(CCharaSkill::A_PREFER_COUNT, 0);
    s.SetA(CCharaSkill::A_PREFER_FIRST + 0, -1);
    s.SetA(CCharaSkill::A_PREFER_FIRST + 1, -1);
    s.SetA(CCharaSkill::A_PREFER_FIRST + 2, -1);
    return s;
}

// What one kyoku showed: the message of every frame and the settlements.
struct KyokuTrace {
    std::vector<uint8_t> codes;
    std::vector<int32_t> payments;  // per self-drawn or ron settlement: anScore[4], anDeposit[4]
    int32_t dice1 = 0, dice2 = 0;

    bool operator==(const KyokuTrace& o) const {
        return codes == o.codes && payments == o.payments && dice1 == o.dice1 && dice2 == o.dice2;
    }
};

struct PlayTotals {
    long kyoku = 0, ron = 0, tsumo = 0, riichi = 0, calls = 0, exhaustive = 0, abortive = 0, sukan = 0;
    long failures = 0;
    std::vector<std::string> errors;
};

struct GameResult {
    int kyoku = 0;
    int32_t points[4] = {};
    std::vector<std::vector<uint8_t>> records;
    std::vector<KyokuTrace> traces;
};

inline void Fail(PlayTotals& t, const std::string& what) {
    ++t.failures;
    if (t.errors.size() < 20) t.errors.push_back(what);
}

// Pays the exhaustive-draw tenpai payments (3,000 from the seats not tenpai
// to the seats tenpai); none when all or none are tenpai.
inline void PayTenpai(CMarjong& g) {
    bool tp[4];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        tp[i] = g.player[i].IsTenpai();
        n += tp[i] ? 1 : 0;
    }
    if (n == 0 || n == 4) return;
    for (int i = 0; i < 4; ++i) g.player[i].nPoint += tp[i] ? 3000 / n : -3000 / (4 - n);
}

inline int32_t Conserved(const CMarjong& g) {
    int32_t s = g.nDeposit;
    for (int i = 0; i < 4; ++i) s += g.player[i].nPoint;
    return s;
}

// Steps one kyoku from its start to the kyoku-end (or game-end) message; records the trace.
// bDriver applies payments as the table scenes do.
inline bool RunKyoku(CMarjong& g, KyokuTrace& tr, PlayTotals* tot, bool check, const char* where) {
    const long kMaxFrames = 200000;
    int32_t before = Conserved(g);
    bool sawEnd = false;
    for (long f = 0; f < kMaxFrames; ++f) {
        int code = g.message.nCode;
        tr.codes.push_back(static_cast<uint8_t>(code));
        if (code == MJMSG_TSUMO || code == MJMSG_RON) {
            for (int i = 0; i < 4; ++i) tr.payments.push_back(g.anScore[i]);
            for (int i = 0; i < 4; ++i) tr.payments.push_back(g.anDeposit[i]);
            for (int i = 0; i < 4; ++i) g.player[i].nPoint += g.anScore[i] + g.anDeposit[i];
            if (tot) {
                if (code == MJMSG_RON) ++tot->ron;
                else ++tot->tsumo;
                int32_t now = Conserved(g);
                if (check && now != before)
                    Fail(*tot, std::string(where) + ": points and pool not conserved at a settlement");
                before = now;
            }
        } else if (code == MJMSG_DRAW) {
            if (!g.bAbortive) PayTenpai(g);
            if (tot) {
                if (g.bAbortive) ++tot->abortive;
                else ++tot->exhaustive;
                int32_t now = Conserved(g);
                if (check && now != before)
                    Fail(*tot, std::string(where) + ": points and pool not conserved at the tenpai payments");
                before = now;
            }
        } else if (code == MJMSG_SUKAN_ABORT) {
            if (tot) ++tot->sukan;
        } else if (code == MJMSG_KYOKU_END || code == MJMSG_GAME_END) {
            sawEnd = true;
            break;
        }
        g.Process();
        // Draws, replacements and indicators never empty the wall.
        if (check && tot && (g.yama.top < 0 || g.nTilesLeft < 0))
            Fail(*tot, std::string(where) + ": the wall underflowed");
    }
    tr.dice1 = g.nDice1;
    tr.dice2 = g.nDice2;
    if (check && tot && !sawEnd) Fail(*tot, std::string(where) + ": kyoku did not end");
    return sawEnd;
}

// One complete game; seeds come from the caller's generator as a table does.
inline void PlayGame(CMarjong& g, CRand& caller, const CCharaSkill& skill, bool check, bool keep, PlayTotals& tot,
                     GameResult& res) {
    CMarjongRule r;
    r.nFirstDealer = static_cast<int32_t>(caller.Get(4));
    g.rule = r;
    for (int i = 0; i < 4; ++i) {
        g.player[i].bComputer = 1;
        g.player[i].skill.SetSkill(&skill);
        g.player[i].playData.Clear();
        g.player[i].nKyokuStat = 0;
    }
    g.StartGame();
    g.EnableLocalYaku();
    bool ended = false;
    for (int k = 0; k < 200; ++k) {
        g.log.Reset();
        const int32_t before = Conserved(g);
        g.StartKyokuWithSeed(caller.Get(1000));
        if (g.message.nCode == MJMSG_GAME_END) {
            if (check && Conserved(g) != before) Fail(tot, "points and pool not conserved at the final settlement");
            ended = true;
            break;
        }
        KyokuTrace tr;
        std::string where = "kyoku " + std::to_string(k + 1);
        bool ok = RunKyoku(g, tr, &tot, check, where.c_str());
        if (check && (tr.codes.empty() || g.message.nCode != MJMSG_KYOKU_END))
            Fail(tot, where + ": kyoku did not end with the kyoku-end message");
        ++res.kyoku;
        ++tot.kyoku;
        if (keep) {
            res.records.push_back(g.log.GetData());
            res.traces.push_back(tr);
        }
        if (!ok) break;
    }
    if (check && !ended) Fail(tot, "game did not end with the game-end message");
    for (int i = 0; i < 4; ++i) {
        res.points[i] = g.player[i].nPoint;
        tot.riichi += g.player[i].playData[CPlayData::PD_REACH];
        tot.calls += g.player[i].playData[CPlayData::PD_CALLS];
    }
}

// A new table in replay mode with the kyoku of the record started (a refused
// record leaves bReplayError set).
inline std::unique_ptr<CMarjong> StartReplay(const std::vector<uint8_t>& record) {
    auto g = std::make_unique<CMarjong>();
    g->log.GetData() = record;
    g->SetReplayMode(true);
    g->StartKyoku();
    return g;
}

// Replays one kyoku record; false when the record is refused or the replay
// had to stop.
inline bool ReplayKyoku(const std::vector<uint8_t>& record, KyokuTrace& tr, std::vector<uint8_t>* wallOut = nullptr) {
    auto g = StartReplay(record);
    if (g->bReplayError) return false;
    bool ok = RunKyoku(*g, tr, nullptr, false, "replay");
    if (wallOut) {
        CArchiveStream s;
        for (int i = 0; i < MJ_WALL_CAP; ++i) g->yama.tiles[i].Serialize(s);
        *wallOut = s.GetData();
    }
    return ok && !g->bReplayError && g->message.nCode == MJMSG_KYOKU_END;
}

}  // namespace mjsim
