// mjsim's line syntax: every line of the input parsed, then evaluated as `mjsim eval` does, or
// as `mjsim waits` does for a hand without a winning tile.
#include <cstdint>
#include <sstream>
#include <string>

#include "mahjong/shanten.h"
#include "mahjong/tenpai.h"
#include "tools/mjsim/mjline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int n = 0; n < 16 && std::getline(lines, line); ++n) {
        mjsim::Hand h;
        std::string err;
        if (!mjsim::ParseLine(line, h, err)) continue;
        if (h.hasWin) {
            mjsim::EvalOut out;
            mjsim::RunEval(h, out, err);
        } else if (!h.tsumo) {
            mjsim::Arrays a;
            if (!mjsim::BuildArrays(h, false, a, err)) continue;
            int counts[34];
            CountKindsWithMelds(a.hand, a.meld, counts);
            CalcShanten(counts);
            CMarjongTenpai t;
            t.IsTenpai(a.hand, a.meld);
            t.GetWaits(a.hand, a.meld);
            mjsim::KindsString(t.abWait);
        }
    }
    return 0;
}
