// gamedata check FILE...: runs the checks the import runs on a downloaded file and names the
// first one it fails. A name "ic*.dat" is a raised player, "ir*.dat" a replay; any other name
// is taken by its kind byte. Status 0 when every file passes, 1 when one is refused.
#include "check_command.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/dir.h"
#include "frame/file.h"
#include "platform/little_endian.h"
#include "scenes/story/exchange_file.h"
#include "tool_io.h"

namespace {

using exchange::Check;

int CheckOne(const std::string& arg) {
    namespace fs = std::filesystem;
    const fs::path p = fs::absolute(fs::path(arg)).lexically_normal();
    // The file is read exactly as the import reads it, from its folder.
    CFile::SetStartupDirectory(p.parent_path().string() + "/");
    const std::string name = p.filename().string();
    std::vector<uint8_t> bytes;
    Check r = exchange::ReadDownload(name, bytes);
    bool replay = CDir::MatchWildcard(name.c_str(), exchange::kReplayPattern);
    if (!replay && !CDir::MatchWildcard(name.c_str(), exchange::kCharaPattern)) replay = bytes.size() > 7 && bytes[7] == 0x20;
    const char* what = replay ? "replay" : "raised player";
    int chara = -1;
    if (r == Check::kOk) r = replay ? exchange::CheckReplayFile(bytes.data(), bytes.size()) : exchange::CheckCharaFile(bytes.data(), bytes.size(), &chara);
    if (r != Check::kOk) {
        std::string why = std::string(what) + " refused by the check \"" + exchange::CheckName(r) + "\": " + exchange::CheckText(r);
        if (r == Check::kBadChecksum) {
            // Past the checks of the lengths: the summed range lies within the bytes read.
            const size_t from = replay ? exchange::kReplayHeaderBytes : exchange::kHeaderBytes;
            const size_t length = replay ? size_t(platform::LoadLe32(bytes.data() + 256)) + platform::LoadLe32(bytes.data() + 260)
                                         : size_t(exchange::kPayloadBytes);
            char sums[64];
            std::snprintf(sums, sizeof sums, " (stored 0x%08X, summed 0x%08X)", platform::LoadLe32(bytes.data() + 8),
                          exchange::ByteSum(bytes.data() + from, length));
            why += sums;
        }
        return gamedata::Fail(arg, why);
    }
    if (replay)
        std::printf("%s: replay (%zu bytes): passes every check\n", arg.c_str(), bytes.size());
    else
        std::printf("%s: raised player of character %d (%zu bytes): passes every check\n", arg.c_str(), chara, bytes.size());
    return 0;
}

}  // namespace

int RunCheckCommand(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "check") return -1;
    if (argc < 3) {
        std::fprintf(stderr, "usage: gamedata check FILE...   the import's checks on ic*.dat / ir*.dat files\n");
        return 2;
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) status |= CheckOne(argv[i]);
    return status;
}
