// The watching table's replay input: load, seats, nested records per kyoku and the values of
// each kyoku's table log, checked against the ranges the table indexes by.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "scenes/table/kansen_quiet.h"
#include "scenes/table/kansen_replay.h"
#include "scenes/table/kansen_table.h"

namespace {

// Aborts on a talk speaker, target or face seat out of the table's ranges.
class CheckingHost : public CQuietKansenHost {
public:
    CheckingHost() { click_every = 1; }
    void PushTalk(int, int, int speaker, int target) override {
        if (speaker < 0 || speaker > 3 || target < -1 || target > 4 + 36) std::abort();
    }
};

class CheckingCanvas : public CBlankTableCanvas {
public:
    void DrawFace(int seat, int, int, int) override {
        if (seat < 0 || seat > 3) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint8_t kNone = 0;
    CKansenReplay r;
    if (!r.LoadImage(size ? data : &kNone, size)) return 0;
    for (int k = 0; k < 4; ++k) {
        const _tagSeat& s = r.GetSeat(k);
        if (s.chara < 0 || s.chara > 99 || s.face_set < 1 || s.face_set > 100 || s.variant < 0 || s.variant > 3 ||
            s.partner < -1 || s.partner > 3 || s.seat_no != k)
            std::abort();
    }
    CArchiveStream log1, log2;
    for (int kyoku = 0; kyoku < 64 && r.NextKyoku(log1, log2); ++kyoku) {
        if (log2.IsStoring() || log2.GetPosition() != 0) std::abort();
        (void)r.ReadSeed(log2);
        for (int i = 0; i < 16 && !log2.IsError(); ++i) {
            const int seat = r.ReadChoice(log2, 4, 0);
            if (seat < 0 || seat > 3) std::abort();
            int triple[3];
            const int length = 1 + i % 14;
            r.ReadTriple(log2, length, triple);
            const int p = triple[0];
            if (p < -1 || p > 27 || (p >= 0 && (p < 14 ? p : p - 14) >= length)) std::abort();
        }
    }
    // The whole replay at the watching table, in one fast frame.
    CKansenReplay again;
    if (!again.LoadImage(data, size)) std::abort();
    CheckingHost host;
    CheckingCanvas canvas;
    CKansenTable table(&host, &canvas);
    table.PlayReplay(&again);
    table.StartGame();
    int32_t words[8] = {1};
    table.OnFrame(words);
    if (!table.IsOver()) std::abort();
    return 0;
}
