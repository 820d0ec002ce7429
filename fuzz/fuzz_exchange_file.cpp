// A downloaded exchange file through the import's checks, as a raised player and as a replay,
// and through the listing of the download folder. A file that passes is its own export: making
// the export of it again changes no byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_support.h"
#include "scenes/story/exchange_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch::Dir();
    const std::vector<uint8_t> bytes(data, data + size);
    int chara = -1;
    if (exchange::CheckCharaFile(data, size, &chara) == exchange::Check::kOk) {
        if (chara < 0 || chara > 99) std::abort();
        std::vector<uint8_t> again = bytes;
        if (exchange::MakeCharaExport(again) != exchange::Check::kOk || again != bytes) std::abort();
    } else if (chara != -1) {
        std::abort();
    }
    if (exchange::CheckReplayFile(data, size) == exchange::Check::kOk) {
        std::vector<uint8_t> again = bytes;
        if (exchange::MakeReplayExport(again) != exchange::Check::kOk || again != bytes) std::abort();
    }
    // The export of any source either fails or passes the import's check.
    std::vector<uint8_t> out = bytes;
    if (exchange::MakeCharaExport(out) == exchange::Check::kOk &&
        exchange::CheckCharaFile(out.data(), out.size(), nullptr) != exchange::Check::kOk)
        std::abort();
    out = bytes;
    if (exchange::MakeReplayExport(out) == exchange::Check::kOk && exchange::CheckReplayFile(out.data(), out.size()) != exchange::Check::kOk)
        std::abort();
    // Through the folder: listed exactly when the check passes.
    fuzz::WriteFile("download/ic0.dat", bytes);
    fuzz::WriteFile("download/ir0.dat", bytes);
    const bool chara_ok = exchange::CheckCharaFile(data, size, nullptr) == exchange::Check::kOk;
    const bool replay_ok = exchange::CheckReplayFile(data, size) == exchange::Check::kOk;
    if (exchange::ListCharaFiles(-1).size() != (chara_ok ? 1u : 0u)) std::abort();
    if (exchange::ListReplayFiles().size() != (replay_ok ? 1u : 0u)) std::abort();
    return 0;
}
