// Writes the sample data tree the game runs on.
//
//   mksample [--pack-cfg] OUTDIR
//
// Every file under the source folder data/ is UTF-8 text; it is written to the same path under
// OUTDIR in Shift-JIS with CR LF after every line. With --pack-cfg the files of kelo/cfg/ go
// into the archive kelo/cfg.dat ("rofupkEx") instead of the loose folder, so that the game reads
// them through the archive. Files are only rewritten when their content changes, and nothing
// else in OUTDIR (saves and settings in the writable folders) is touched. The output depends on
// the sources alone.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "frame/file_pack.h"
#include "sjis_text.h"

namespace fs = std::filesystem;

namespace {

// Folders the game writes into; writing never creates folders, so they must exist.
const char* const kWritable[] = {"kelo/data",         "kelo/data/save",     "common/data", "common/data/ikusei",
                                 "common/data/append", "common/data/replay", "passwd",      "download"};

// The folder that the packed variant of the tree holds as an archive.
const char kPackedFolder[] = "kelo/cfg";

bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Writes `content` unless the file already holds exactly that.
bool WriteIfChanged(const fs::path& p, const std::string& content) {
    std::string old;
    if (fs::is_regular_file(p) && ReadFile(p, old) && old == content) return true;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    const fs::path temp = p.string() + ".mksample-tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), std::streamsize(content.size()));
        out.flush();
        if (!out) {
            std::fprintf(stderr, "mksample: cannot write %s\n", p.c_str());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, p, ec);
    if (ec) {
        std::fprintf(stderr, "mksample: cannot write %s: %s\n", p.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool pack_cfg = false;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--pack-cfg") {
        pack_cfg = true;
        args.erase(args.begin());
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: mksample [--pack-cfg] OUTDIR\n");
        return 2;
    }
    const fs::path root = args[0];
    std::error_code ec;
    for (const char* d : kWritable) {
        fs::create_directories(root / d, ec);
        if (ec) {
            std::fprintf(stderr, "mksample: cannot create %s: %s\n", (root / d).c_str(), ec.message().c_str());
            return 1;
        }
    }

    // Converted texts by their path in the tree ('/' separated), in name order.
    const fs::path src_root = MKSAMPLE_DATA_DIR;
    std::map<std::string, std::string> files;
    if (fs::is_directory(src_root)) {
        for (auto it = fs::recursive_directory_iterator(src_root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const std::string rel = fs::relative(it->path(), src_root).generic_string();
            std::string utf8, sjis, error;
            if (!ReadFile(it->path(), utf8)) {
                std::fprintf(stderr, "mksample: cannot read %s\n", it->path().c_str());
                return 1;
            }
            if (!Utf8ToSjisCrLf(utf8, sjis, error)) {
                std::fprintf(stderr, "mksample: %s: %s\n", rel.c_str(), error.c_str());
                return 1;
            }
            files[rel] = std::move(sjis);
        }
    }
    if (ec) {
        std::fprintf(stderr, "mksample: cannot list %s: %s\n", src_root.c_str(), ec.message().c_str());
        return 1;
    }

    const std::string packed_prefix = std::string(kPackedFolder) + "/";
    std::vector<SPackMember> members;
    for (const auto& [rel, content] : files) {
        const bool in_packed_folder =
            rel.compare(0, packed_prefix.size(), packed_prefix) == 0 && rel.find('/', packed_prefix.size()) == std::string::npos;
        if (pack_cfg && in_packed_folder) {
            members.push_back({rel.substr(packed_prefix.size()), std::vector<uint8_t>(content.begin(), content.end())});
            fs::remove(root / rel, ec);  // the archive stands in for the loose file
            continue;
        }
        if (!WriteIfChanged(root / rel, content)) return 1;
    }
    const fs::path archive = root / (std::string(kPackedFolder) + ".dat");
    if (pack_cfg) {
        std::vector<uint8_t> bytes;
        if (!BuildPackedArchive(members, true, bytes)) {
            std::fprintf(stderr, "mksample: %s cannot be packed (a name longer than 31 bytes?)\n", kPackedFolder);
            return 1;
        }
        if (!WriteIfChanged(archive, std::string(bytes.begin(), bytes.end()))) return 1;
        fs::remove(root / kPackedFolder, ec);  // only when it is left empty
    } else {
        fs::remove(archive, ec);
    }
    return 0;
}
