// Kyoku records: the validation before a replay, and the replay of every record it accepts.
// Input: a mode byte, then a whole record (mode 0) or edits of a valid record (fuzz::Edit).
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_mahjong_common.h"
#include "fuzz/fuzz_support.h"
#include "mahjong/kyoku_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const int mode = in.Byte() % 4;
    const std::vector<uint8_t> record = mode == 0 ? in.Rest() : fuzz::Edit(fuzz::BaseKyokuRecord(), mode, in);
    SKYOKU_RECORD_VIEW view;
    if (ValidateKyokuRecord(record, &view) != MJREC_OK) return 0;
    auto g = mjsim::StartReplay(record);
    fuzz::RunFrames(*g, 5000);
    return 0;
}
