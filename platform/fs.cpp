/*
 * Opens, reads, replaces and lists files whose paths may use backslashes or the wrong letter case.
 * A path first has its separators converted and is tried as it stands; when that fails, its
 * components are looked up in turn in a process-wide, mutex-guarded cache of folder listings,
 * which is read again on a miss. The file operations then work on the resolved path. A whole file
 * is replaced by writing a temporary one in the target's folder, syncing it and renaming it over
 * the target, in that order.
 */
#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>

#include "platform/fs_sjis.h"

namespace platform {

namespace {

// ASCII upper case to lower case, leaving every Shift-JIS double-byte character as it is.
std::string FoldName(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t b = uint8_t(out[i]);
        // In the character 0x83 0x41 the second byte equals 'A'; skipping it keeps the pair from
        // turning into 0x83 0x61, another character. A lead byte at the very end simply ends the
        // loop.
        if (IsCp932LeadByte(b)) {
            ++i;
        } else if (b >= 'A' && b <= 'Z') {
            out[i] = char(b - 'A' + 'a');
        }
    }
    return out;
}

bool Exists(const std::string& path) {
    // lstat looks at the entry itself, so a symbolic link whose target is gone still counts as
    // existing.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool ReadNames(const std::string& dir, std::vector<DirEntry>& out) {
    out.clear();
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    while (dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        DirEntry entry;
        entry.name = std::string(n);
        if (e->d_type == DT_DIR) {
            entry.is_dir = true;
        } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            // stat follows links, so a link to a folder counts as a folder and a dangling link
            // does not.
            struct stat st;
            const std::string full = (dir.empty() ? std::string() : dir + "/") + entry.name;
            entry.is_dir = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        out.push_back(std::move(entry));
    }
    ::closedir(d);
    // The order also fixes which name Match picks when two differ only in case: README comes
    // before readme, because its raw bytes are smaller.
    std::sort(out.begin(), out.end(),
              [](const DirEntry& a, const DirEntry& b) { return NameLessNoCase(a.name, b.name); });
    return true;
}

// Folder listings used by the case-insensitive lookup, keyed by the folder's native path.
class ListingCache {
public:
    // The on-disk name in `dir` equal to `name` without regard to case; empty when none.
    std::string Find(const std::string& dir, std::string_view name) {
        std::lock_guard<std::mutex> lock(mu_);
        const std::string want = FoldName(name);
        auto it = listings_.find(dir);
        if (it != listings_.end()) {
            std::string hit = Match(it->second, want);
            const std::string sep = dir.empty() || dir.back() == '/' ? std::string() : std::string("/");
            // The cached name is confirmed on disk, since the file may have gone after the listing
            // was read.
            if (!hit.empty() && Exists(dir + sep + hit)) return hit;
        }
        // A miss, or a name that has gone since, means the listing is stale: read it again once.
        std::vector<DirEntry> entries;
        if (!ReadNames(dir, entries)) {
            listings_.erase(dir);
            return std::string();
        }
        // Bounds the memory: at 512 folders the whole cache is dropped and fills again on demand.
        // This must precede taking `slot`, which clear() would leave dangling.
        if (listings_.size() >= kMaxFolders) listings_.clear();
        auto& slot = listings_[dir];
        slot.clear();
        for (auto& e : entries) slot.emplace_back(FoldName(e.name), std::move(e.name));
        return Match(slot, want);
    }

    void Clear() {
        std::lock_guard<std::mutex> lock(mu_);
        listings_.clear();
    }

private:
    static constexpr size_t kMaxFolders = 512;
    using Listing = std::vector<std::pair<std::string, std::string>>;  // folded, on-disk

    static std::string Match(const Listing& l, const std::string& folded) {
        for (const auto& [f, real] : l)
            if (f == folded) return real;
        return std::string();
    }

    std::mutex mu_;
    std::map<std::string, Listing> listings_;
};

ListingCache& Cache() {
    static ListingCache cache;
    return cache;
}

bool WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        // Linux moves slightly less than 2 GiB per call at most; 1 GiB pieces stay below that, and
        // the loop carries on after a short write.
        const size_t chunk = std::min<size_t>(n, size_t(1) << 30);
        const ssize_t w = ::write(fd, p, chunk);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (w == 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

}  // namespace

std::string CurrentDirectory() {
    std::vector<char> buf(PATH_MAX + 1);
    for (int tries = 0; tries < 8; ++tries) {
        if (::getcwd(buf.data(), buf.size())) return std::string(buf.data());
        // Only ERANGE, a buffer too small, is worth another try; the eighth and last one uses 128
        // times the first size.
        if (errno != ERANGE) return std::string();
        buf.resize(buf.size() * 2);
    }
    return std::string();
}

std::string ToNativeSeparators(std::string_view path) {
    std::string out(path);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t b = uint8_t(out[i]);
        if (IsCp932LeadByte(b)) {
            ++i;  // the trail byte stays, even when it is 0x5C
        } else if (b == '\\') {
            out[i] = '/';
        }
    }
    return out;
}

// With Data/Img/a.png on disk, "data\img\A.PNG" first becomes data/img/A.PNG; `prefix` then grows
// to Data, Data/Img and Data/Img/a.png. Were Img missing, the result would be Data/img/A.PNG, so a
// path to a new file keeps its given spelling from there on.
std::string ResolvePath(std::string_view path) {
    const std::string native = ToNativeSeparators(path);
    if (native.empty() || Exists(native)) return native;

    std::string prefix;  // resolved so far, without a trailing '/' (except the root)
    size_t pos = 0;
    if (native[0] == '/') {
        prefix = "/";
        pos = 1;
    }
    bool resolving = true;
    while (pos <= native.size()) {
        size_t end = native.find('/', pos);
        if (end == std::string::npos) end = native.size();
        const std::string comp = native.substr(pos, end - pos);
        const bool last = end >= native.size();
        std::string joined = prefix;
        if (!joined.empty() && joined.back() != '/') joined += '/';
        if (resolving && !comp.empty() && comp != "." && comp != "..") {
            std::string candidate = joined + comp;
            if (!Exists(candidate)) {
                // Empty for the first component of a relative path, which makes the lookup read
                // the current directory.
                std::string dir = prefix;
                const std::string real = Cache().Find(dir, comp);
                if (!real.empty()) {
                    candidate = joined + real;
                } else {
                    resolving = false;  // nothing below a missing component can exist
                }
            }
            prefix = resolving ? candidate : joined + comp;
        } else {
            prefix = joined + comp;
        }
        if (last) break;
        pos = end + 1;
    }
    if (!native.empty() && native.back() == '/' && (prefix.empty() || prefix.back() != '/')) prefix += '/';
    return prefix;
}

void ForgetListings() { Cache().Clear(); }

FileReader::~FileReader() { Close(); }

bool FileReader::Open(std::string_view path) {
    // Closing first means a failed Open leaves nothing open, rather than the previous file.
    Close();
    const std::string p = ResolvePath(path);
    if (p.empty()) return false;
    int fd;
    do {
        fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    struct stat st;
    // A folder can be opened read-only too, so the kind is checked on the descriptor before fd_
    // takes it.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool FileReader::Size(uint64_t& size) const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || st.st_size < 0) return false;
    size = uint64_t(st.st_size);
    return true;
}

bool FileReader::Seek(uint64_t pos) {
    // off_t is signed, so larger values cannot be passed on. A position past the end is accepted;
    // reading a byte there then fails.
    if (fd_ < 0 || pos > uint64_t(INT64_MAX)) return false;
    return ::lseek(fd_, off_t(pos), SEEK_SET) == off_t(pos);
}

bool FileReader::ReadExact(void* buf, size_t n) {
    if (fd_ < 0) return false;
    uint8_t* p = static_cast<uint8_t*>(buf);
    while (n > 0) {
        const size_t chunk = std::min<size_t>(n, size_t(1) << 30);
        const ssize_t r = ::read(fd_, p, chunk);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // The file ended early: the bytes read so far stay in `buf`, and the read position has
        // moved past them.
        if (r == 0) return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

int FileReader::Close() {
    if (fd_ < 0) return -1;
    const int r = ::close(fd_);
    // Forgotten even when close fails: Linux has released the number by then, and closing it again
    // could hit a descriptor opened since.
    fd_ = -1;
    return r == 0 ? 0 : -1;
}

int ReplaceFile(std::string_view path, const void* data, size_t size) {
    // Resolving first lets a name differing only in case replace the existing file instead of
    // creating a second one beside it.
    const std::string target = ResolvePath(path);
    if (target.empty() || target.back() == '/') return kReplaceCannotCreate;
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

    static std::atomic<unsigned> serial{0};
    std::string temp;
    int fd = -1;
    for (int tries = 0; tries < 16 && fd < 0; ++tries) {
        // Placed beside the target because rename cannot cross file systems. The process id and
        // counter keep names apart between processes and threads; if a leftover file still has the
        // name, O_EXCL gives EEXIST and the next serial is tried.
        temp = dir + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
        do {
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST) return kReplaceCannotCreate;
    }
    if (fd < 0) return kReplaceCannotCreate;

    // Keep the permissions of a file being replaced.
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);

    if (!WriteAll(fd, static_cast<const uint8_t*>(data), size)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return kReplaceShortWrite;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return kReplaceCannotCommit;
    }
    // close can still report a delayed write error, so the rename waits for its result.
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return kReplaceCannotCommit;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return kReplaceCannotCommit;
    }
    // Make the rename itself durable; a failure here no longer risks the data.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return kReplaceOk;
}

std::FILE* OpenStream(std::string_view path, const char* mode) {
    if (!mode) return nullptr;
    const std::string p = ResolvePath(path);
    if (p.empty()) return nullptr;
    return std::fopen(p.c_str(), mode);
}

bool IsReadableFile(std::string_view path) {
    FileReader f;
    return f.Open(path);
}

PathType GetPathType(std::string_view path) {
    const std::string p = ResolvePath(path);
    struct stat st;
    if (p.empty() || ::lstat(p.c_str(), &st) != 0) return PathType::kMissing;
    return S_ISREG(st.st_mode) ? PathType::kPlainFile : PathType::kOther;
}

bool ListDirectory(std::string_view path, std::vector<DirEntry>& entries) {
    // The loop below stops at one character so that the root stays "/"; an empty path lists the
    // current directory.
    std::string p = ResolvePath(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return ReadNames(p, entries);
}

bool NameLessNoCase(std::string_view a, std::string_view b) {
    const std::string fa = FoldName(a), fb = FoldName(b);
    // Folding puts "a" before "B", although 'B' is the smaller byte. Raw bytes decide only between
    // names that fold alike, so different names never tie.
    if (fa != fb) return fa < fb;
    return a < b;
}

}  // namespace platform
