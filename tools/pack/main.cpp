// Makes and inspects the packed archives and scrambled files that the game reads.
//
//   pack pack [--ex] FOLDER     writes FOLDER.dat from the files of FOLDER ("rofupack", or with
//                               --ex "rofupkEx" with LZSS-packed members, raw where packing does
//                               not make a member smaller)
//   pack ls ARCHIVE             lists the entries: name, offset, size, stored size, packed or raw
//   pack cat NAME               prints NAME as the game reads it from the current directory
//                               (loose file first, else its folder's archive; unscrambled)
//   pack scramble IN [OUT]      writes "RPK1" and the scrambled bytes of IN (to IN itself without OUT)
//   pack unscramble IN [OUT]    the reverse; IN must begin with "RPK1"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/file.h"
#include "frame/file_pack.h"
#include "platform/fs.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: pack pack [--ex] FOLDER\n"
                 "       pack ls ARCHIVE\n"
                 "       pack cat NAME\n"
                 "       pack scramble IN [OUT]\n"
                 "       pack unscramble IN [OUT]\n");
    return 2;
}

// Succeeds only when the size is known and fits size_t, all the bytes arrive and the close reports
// no error. On failure out may already have been resized, so callers drop it.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& out) {
    platform::FileReader in;
    uint64_t size = 0;
    if (!in.Open(path) || !in.Size(size) || size > SIZE_MAX) return false;
    out.resize(size_t(size));
    return in.ReadExact(out.data(), out.size()) && in.Close() == 0;
}

bool WriteWhole(const std::string& path, const void* data, size_t size) {
    const int rc = platform::ReplaceFile(path, data, size);
    if (rc != platform::kReplaceOk) {
        std::fprintf(stderr, "pack: cannot write %s (code %d)\n", path.c_str(), rc);
        return false;
    }
    return true;
}

int Pack(const std::string& folder_arg, bool ex) {
    // Trailing separators are cut because the archive name is made by appending to this string:
    // "cfg/" must give "cfg.dat", not "cfg/.dat". A lone "/" is kept.
    std::string folder = folder_arg;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    std::vector<platform::DirEntry> entries;
    if (!platform::ListDirectory(folder, entries)) {
        std::fprintf(stderr, "pack: cannot list %s\n", folder.c_str());
        return 1;
    }
    std::vector<SPackMember> members;
    for (const auto& e : entries) {
        // A subfolder is reported and passed over without failing the run; an unsuitable name or
        // an unreadable file stops it.
        if (e.is_dir) {
            std::fprintf(stderr, "pack: skipping folder %s/%s (archives hold files only)\n", folder.c_str(),
                         e.name.c_str());
            continue;
        }
        // Names are checked here, before the archive is built, so that the message can tell which
        // file is at fault; BuildPackedArchive only reports failure for the whole set.
        if (e.name.size() > kPackMaxNameLength) {
            std::fprintf(stderr, "pack: name longer than %zu bytes: %s\n", kPackMaxNameLength, e.name.c_str());
            return 1;
        }
        if (!IsPackMemberName(e.name)) {
            std::fprintf(stderr, "pack: a member name cannot hold a separator: %s\n", e.name.c_str());
            return 1;
        }
        SPackMember m;
        m.name = e.name;
        if (!ReadWhole(folder + "/" + e.name, m.data)) {
            std::fprintf(stderr, "pack: cannot read %s/%s\n", folder.c_str(), e.name.c_str());
            return 1;
        }
        members.push_back(std::move(m));
    }
    // The archive is built whole in memory and written as the last step, so a failure up to that
    // point leaves an existing .dat as it was.
    std::vector<uint8_t> archive;
    if (!BuildPackedArchive(members, ex, archive)) {
        std::fprintf(stderr, "pack: the archive cannot hold these files\n");
        return 1;
    }
    return WriteWhole(folder + ".dat", archive.data(), archive.size()) ? 0 : 1;
}

int List(const std::string& path) {
    bool ex = false;
    std::vector<SPackEntry> entries;
    // Code 1 means there is nothing to list. Code 2 is held back until the entries that could be
    // read are printed, so a cut table still shows its readable part and the command then returns
    // 1.
    const int rc = ReadPackedArchiveIndex(path, ex, entries);
    if (rc == 1) {
        std::fprintf(stderr, "pack: %s is no archive\n", path.c_str());
        return 1;
    }
    std::printf("%s %zu entries\n", ex ? "rofupkEx" : "rofupack", entries.size());
    for (const auto& e : entries) {
        std::printf("%-32s %10u %10u %10u %s\n", e.name.c_str(), e.offset, e.size, e.stored,
                    e.IsPacked() ? "packed" : "raw");
    }
    if (rc == 2) {
        std::fprintf(stderr, "pack: the entry table is cut short\n");
        return 1;
    }
    return 0;
}

int Cat(const std::string& name) {
    // Set before Read, which looks NAME up from that folder.
    CFile::SetStartupDirectory();
    CFile f;
    const int rc = f.Read(name);
    if (rc != 0) {
        std::fprintf(stderr, "pack: cannot read %s (code %d)\n", name.c_str(), rc);
        return 1;
    }
    // An empty file skips fwrite and counts as success. The flush is checked too, since stdout is
    // buffered and a write error may show only then.
    if (f.GetSize() && std::fwrite(f.GetMemory(), 1, f.GetSize(), stdout) != f.GetSize()) return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Both paths are the same when the command line gives no OUT.
struct SInOut {
    std::string in, out;
};

// The input is read completely before anything is written, which is what lets IN and OUT be the
// same file.
int Scramble(const SInOut& files, bool scramble) {
    const std::string& in = files.in;
    const std::string& out = files.out;
    std::vector<uint8_t> data;
    if (!ReadWhole(in, data)) {
        std::fprintf(stderr, "pack: cannot read %s\n", in.c_str());
        return 1;
    }
    std::vector<uint8_t> result;
    if (scramble) {
        result = {'R', 'P', 'K', '1'};
        result.insert(result.end(), data.begin(), data.end());
        // Only the bytes after the mark are scrambled, so the mark stays readable: 10 bytes of
        // input give a file of 14.
        CFile::Scramble(result.data() + 4, data.size());
    } else {
        // The size test comes first so that memcmp never reads past a short file. A file of just
        // the mark passes and gives an empty output.
        if (data.size() < 4 || std::memcmp(data.data(), "RPK1", 4) != 0) {
            std::fprintf(stderr, "pack: %s is not scrambled\n", in.c_str());
            return 1;
        }
        result.assign(data.begin() + 4, data.end());
        CFile::Unscramble(result.data(), result.size());
    }
    return WriteWhole(out, result.data(), result.size()) ? 0 : 1;
}

}  // namespace

// Exit codes: 0 for success, 1 when the work failed, 2 for a wrong command line.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string cmd = args[0];
    if (cmd == "pack") {
        bool ex = false;
        size_t i = 1;
        if (i < args.size() && args[i] == "--ex") {
            ex = true;
            ++i;
        }
        // Exactly one argument must follow the option. For "pack --ex" alone, i is 2 and there are
        // 2 arguments, so 3 != 2 leads to the usage text.
        if (i + 1 != args.size()) return Usage();
        return Pack(args[i], ex);
    }
    if (cmd == "ls" && args.size() == 2) return List(args[1]);
    if (cmd == "cat" && args.size() == 2) return Cat(args[1]);
    if ((cmd == "scramble" || cmd == "unscramble") && (args.size() == 2 || args.size() == 3))
        return Scramble({args[1], args.size() == 3 ? args[2] : args[1]}, cmd == "scramble");
    return Usage();
}
