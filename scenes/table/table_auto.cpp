/*
 * Plays one whole game with the computer in all four seats and no screen, printing a line for each
 * kyoku and the final places. TableAutoCommand sets up host, canvas, table and seats, registers
 * the end-of-kyoku callback, then calls OnFrame until the game is over.
 */
#include "scenes/table/table_auto.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/chara_manager.h"
#include "game/chara_skill.h"
#include "game/replay_data.h"
#include "scenes/table/kansen_auto.h"

// If the file name is empty or loading fails, the growth step is skipped.
void LoadAutoSkill(CCharaManager& db, int chara, CCharaSkill& skill) {
    const std::string file = db.GetSkillFileName(chara, false);
    if (!file.empty() && skill.Load(file) == 0) {
        _tagGrowth none;
        skill.ApplyGrowth(&none, 0);
    }
}

void SetUpAutoSeats(CMajanTable& table, CCharaManager& db, const int chara[4]) {
    for (int s = 0; s < 4; ++s) {
        _tagSeat seat = table.Seat(s);
        seat.chara = chara[s];
        seat.variant = 0;
        table.SetUpSeat(s, seat);
        LoadAutoSkill(db, chara[s], table.SeatSkills()[s]);
    }
    // The callback holds `db` by reference, so the manager must live as long as the table may ask
    // for names.
    table.SetNames(db.GetHeroName(), [&db](int c, std::string& name, int& face) {
        if (const _tagChara* e = db.GetChara(c)) {
            name = e->strName;
            face = e->nFaceSet;
        }
        if (c == 0) face = db.GetNameCode();
    });
}

// Returns 2 for bad arguments, 1 when the game does not end or could not be saved, and 0
// otherwise.
int TableAutoCommand(int argc, char** argv) {
    TableArgs args;
    if (!ReadTableArgs(argc, argv, args, "table auto [--seed S] [--pair] [--seats A,B,C,D]")) return 2;
    CAutoTableHost host;
    host.ticks = args.seed;
    CBlankTableCanvas canvas;
    CMajanTable table(&host, &canvas);
    table.LetComputerPlaySeat0();
    table.SetPairPlay(args.pair);
    CCharaManager db;
    SetUpAutoSeats(table, db, args.chara);
    if (args.pair) {
        for (int s = 0; s < 4; ++s) {
            _tagSeat seat = table.Seat(s);
            seat.pair = 1;
            // Partners sit opposite: 0 with 2 and 1 with 3; for seat 3, (3 + 2) & 3 is 1.
            seat.partner = (s + 2) & 3;
            table.SetUpSeat(s, seat);
        }
    }
    // Captured by reference, because the callback is registered before StartGame and the real
    // total can be summed only after it.
    int start_total = 0;
    table.OnKyokuEnd([&](const CMajanTable& t) {
        const CMarjong& g = t.Game();
        std::string yaku;
        if (t.ResultKind() != 2) {
            yaku = " [";
            for (int k = 0; k < g.vYaku.size(); ++k) {
                if (k) yaku += ", ";
                yaku += std::to_string(g.vYaku.a[k].id) + ":" + std::to_string(g.vYaku.a[k].han);
            }
            yaku += "]";
        }
        // A reach stick on the table is 1000 points taken from a player, so it is counted back in:
        // 24000 + 3 * 25000 + 1 * 1000 = 100000.
        int sum = g.nReachSticks * 1000;
        for (const auto& p : g.player) sum += p.nPoint;
        std::printf("%s; total %d%s\n", KyokuLine(g, t.ResultKind(), yaku).c_str(), sum,
                    sum == start_total ? "" : " (not the starting total)");
    });
    table.StartGame();
    for (const auto& p : table.Game().player) start_total += p.nPoint;
    // The cap turns a game that never ends into an error. The counter is the host's own frame
    // number, so it advances with the table.
    for (host.frame = 0; host.frame < 2000000 && !table.IsOver(); ++host.frame) table.OnFrame();
    if (!table.IsOver()) {
        std::fprintf(stderr, "table: the game did not end\n");
        return 1;
    }
    std::printf("final:");
    for (int s = 0; s < 4; ++s)
        std::printf(" seat %d %d (place %d)", s, table.Game().player[s].nPoint, table.Places()[s] + 1);
    std::printf("\n");
    // Flushed before the possible message on stderr, so that the standings come out first.
    std::fflush(stdout);
    if (!table.UnsavedSlots().empty()) {
        const int slot = table.UnsavedSlots().back();
        std::fprintf(stderr, "table: the game could not be saved in %s\n", CReplayData::GetSlotFileName(slot).c_str());
        return 1;
    }
    return 0;
}
