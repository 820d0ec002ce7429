// The story's event table ("kelo/cfg/event_list.csv") and the rules run over its rows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/event_flag.h"
#include "game/game_flag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CGameFlag g;
    CEventFlag ev(std::string(reinterpret_cast<const char*>(data), size), true);
    ev.SetGameFlag(&g);
    ev.SetPicker([](uint32_t n) { return n - 1; });
    // The save game's date and phase from the first row, so that rows are matched.
    g.Reset();
    g.SetWord(CGameFlag::kVariantWord, ev.GetCell(0, CEventFlag::kColVariant));
    g.SetWord(CGameFlag::kPhaseWord, ev.GetCell(0, CEventFlag::kColPhase));
    g.SetWord(CGameFlag::kMonthWord, ev.GetCell(0, CEventFlag::kColMonth));
    g.SetWord(CGameFlag::kDayWord, ev.GetCell(0, CEventFlag::kColDay));
    g.SetWord(CGameFlag::kRoundWord, ev.GetCell(0, CEventFlag::kColValue));
    ev.SelectTodayEvent();
    for (int r = 0; r < ev.GetRowCount() && r < 64; ++r) {
        const int e = ev.GetCell(r, CEventFlag::kColEvent);
        ev.IsEventAvailable(e);
        ev.MarkEventDone(e);
        ev.SelectEventRow(ev.GetCell(r, CEventFlag::kColAfter));
    }
    return 0;
}
