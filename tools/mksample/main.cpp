// Writes the sample data tree the game runs on.
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksample OUTDIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    // Writing never creates folders, so every folder the game writes into must exist.
    const char* writable[] = {"kelo/data", "kelo/data/save", "common/data", "common/data/ikusei",
                              "common/data/append", "common/data/replay", "passwd", "download"};
    for (const char* d : writable) {
        std::error_code ec;
        fs::create_directories(root / d, ec);
        if (ec) {
            std::fprintf(stderr, "mksample: cannot create %s: %s\n", (root / d).c_str(), ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
