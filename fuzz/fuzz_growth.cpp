// A status file as the game loads it (clamped), then one quiz and one practice match of values
// taken from the same bytes: the record stays inside what the screens show and index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/chara_status.h"
#include "game/growth.h"

namespace {

int32_t IntAt(const uint8_t* data, size_t size, size_t i) {
    int32_t v = 0;
    if (size >= 4 * (i + 1)) std::memcpy(&v, data + 4 * i, 4);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    _tagCharaStatus r;
    if (chara_status::ParseStatusFile(data, size, 7, 0, r) != chara_status::kParseOk) {
        // Not a status file: the bytes are the record itself.
        std::memcpy(r.Ints(), data, size < sizeof r ? size : sizeof r);
    }
    growth::ClampRecord(r);
    const _tagGrowth& g = r.growth;
    if (g.nKnowledge < 0 || g.nKnowledge > 10 || g.nExperience < 0 || g.nPractice < 0 || g.nPractice > 4) std::abort();
    if (growth::NeededExperience(g) < 0 || growth::NeededExperience(g) > 99) std::abort();

    const growth::QuizOutcome q = growth::ApplyQuiz(r, IntAt(data, size, 1200), IntAt(data, size, 1201));
    if (q.needed_before < 0 || q.needed_after < 0 || r.growth.nKnowledge > 10) std::abort();
    if (r.growth.nKnowledge > q.before.nKnowledge + 1) std::abort();

    growth::Rooms rooms;
    int32_t counters[5];
    for (int i = 0; i < 4; ++i) {
        rooms.lower[i] = IntAt(data, size, 1202 + size_t(i)) & 0xFF;
        rooms.upper[i] = IntAt(data, size, 1206 + size_t(i)) & 0xFF;
    }
    for (int i = 0; i < 5; ++i) counters[i] = IntAt(data, size, 1100 + size_t(i));
    growth::ApplyPractice(r, counters, rooms, (size & 1) != 0);
    if (r.growth.nPractice < 0 || r.growth.nPractice > 4) std::abort();

    int base[4];
    for (int i = 0; i < 4; ++i) base[i] = IntAt(data, size, 1210 - size_t(i)) % 101;
    const int d = growth::PointedDirection(IntAt(data, size, 3) % 700, IntAt(data, size, 4) % 500, base, 200);
    if (d < 0 || d > 8) std::abort();
    return 0;
}
