/*
 * Walks a folder lazily, keeping its place between calls. NextEntry first drains a pending child
 * walk, then a pending archive, and then takes the next entry of the folder's own list; a
 * subfolder or archive met there becomes the new pending source. A child is itself a CDir, so
 * nested folders form a chain of objects, which CloseSearch drops as a whole.
 */
#include "frame/dir.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/fs_sjis.h"

namespace {

// Marks the trail bytes of double-byte characters.
std::vector<bool> TrailBytes(const char* s, size_t n) {
    std::vector<bool> trail(n, false);
    // The scan has to run from the start of the text, because a trail byte can have the value of a
    // lead byte, an ASCII letter or 0x5C.
    for (size_t i = 0; i < n; ++i) {
        if (platform::IsCp932LeadByte(uint8_t(s[i])) && i + 1 < n) trail[++i] = true;
    }
    return trail;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

}  // namespace

CDir::CDir() = default;

CDir::~CDir() { CloseSearch(); }

void CDir::SetFolder(const std::string& folder) {
    // A listing in progress is not ended here, unlike in SetPattern. End it before the next
    // NextEntry, or its old entries are joined to the new folder name.
    folder_ = folder;
    if (!folder_.empty() && (folder_.back() == '/' || folder_.back() == '\\')) {
        // A 0x5C that is the trail byte of a double-byte character stays.
        const std::vector<bool> trail = TrailBytes(folder_.data(), folder_.size());
        // '/' lies below the range of trail bytes, so the check matters for 0x5C alone.
        if (folder_.back() == '/' || !trail.back()) folder_.pop_back();
    }
}

void CDir::SetPattern(const std::string& pattern) {
    CloseSearch();
    pattern_ = pattern;
}

void CDir::CloseSearch() {
    child_.reset();
    CloseArchive();
    searching_ = false;
    entries_.clear();
    next_ = 0;
}

void CDir::CloseArchive() {
    archive_.reset();
    archive_prefix_.clear();
}

bool CDir::LooseFileExists(const std::string& path) { return platform::IsReadableFile(path); }

bool CDir::OpenArchive(const platform::DirEntry& file) {
    auto archive = std::make_unique<CPackedArchiveReader>();
    if (!archive->Open(folder_.empty() ? file.name : folder_ + "/" + file.name)) return false;
    archive_ = std::move(archive);
    const size_t dot = file.name.rfind('.');
    // The caller has matched "*.dat", so a dot exists. Folder "data" and file "x.dat" give the
    // prefix "data/x/".
    archive_prefix_ = (folder_.empty() ? std::string() : folder_ + "/") + file.name.substr(0, dot) + "/";
    return true;
}

int CDir::NextEntry(std::string& path) {
    for (;;) {
        if (child_) {
            if (child_->NextEntry(path) == 0) return 0;
            // The child's end is not passed on, since this folder may have more entries.
            child_.reset();
            continue;
        }
        if (archive_) {
            bool found = false;
            SPackEntry entry;
            while (archive_->NextEntry(entry)) {
                // A member name that is no plain file name could leave the archive's folder.
                if (!IsPackMemberName(entry.name) || !MatchWildcard(entry.name.c_str(), pattern_.c_str())) continue;
                std::string p = archive_prefix_ + entry.name;
                if (LooseFileExists(p)) continue;  // the walk of the real subfolder reports it
                path = std::move(p);
                found = true;
                break;
            }
            if (found) return 0;
            CloseArchive();
            continue;
        }
        if (!searching_) {
            searching_ = true;
            next_ = 0;
            // A folder that cannot be listed gives 1, just like the end of a listing, so an
            // unreadable subfolder does not stop its parent's walk.
            if (!platform::ListDirectory(folder_.empty() ? "." : folder_, entries_)) {
                CloseSearch();
                return 1;
            }
        }
        if (next_ >= entries_.size()) {
            CloseSearch();
            return 1;
        }
        const platform::DirEntry& e = entries_[next_++];
        const std::string full = folder_.empty() ? e.name : folder_ + "/" + e.name;
        if (e.is_dir) {
            if (recursion_) {
                child_ = std::make_unique<CDir>();
                // The child copies the settings, so a later SetRecursion does not reach a walk
                // already begun.
                child_->recursion_ = recursion_;
                child_->archive_listing_ = archive_listing_;
                child_->pattern_ = pattern_;
                child_->folder_ = full;
            }
            continue;
        }
        // An archive that opens is replaced by its members, and its own name is not reported. A
        // *.dat file that does not open falls through to the pattern test like any other file.
        if (recursion_ && archive_listing_ && MatchWildcard(e.name.c_str(), "*.dat") && OpenArchive(e))
            continue;
        if (MatchWildcard(e.name.c_str(), pattern_.c_str())) {
            path = full;
            return 0;
        }
    }
}

bool CDir::MatchWildcard(const char* name, const char* pattern) {
    if (!name || !pattern) return false;
    const size_t nn = std::strlen(name), pn = std::strlen(pattern);
    const std::vector<bool> nt = TrailBytes(name, nn), pt = TrailBytes(pattern, pn);
    auto same = [&](size_t i, size_t j) {
        // Folding case here would equate different characters, such as those with trail bytes 0x41
        // and 0x61.
        if (nt[i] || pt[j]) return name[i] == pattern[j];
        return Upper(name[i]) == Upper(pattern[j]);
    };
    // Greedy matching with a return to the last '*': linear in practice, never exponential.
    size_t i = 0, j = 0, star = SIZE_MAX, mark = 0;
    // On a mismatch the last '*' takes one more byte and matching resumes behind it. For "ab.txt"
    // and "*.txt" the '*' grows over "a" and then "b", after which ".txt" matches to the end.
    while (i < nn) {
        if (j < pn && pattern[j] == '*' && !pt[j]) {
            star = j++;
            mark = i;
        } else if (j < pn && ((pattern[j] == '?' && !pt[j]) || same(i, j))) {
            ++i;
            ++j;
        } else if (star != SIZE_MAX) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < pn && pattern[j] == '*' && !pt[j]) ++j;
    // A pattern rest other than '*' fails, so "readme" does not match "*.*": the dot is literal.
    return j == pn;
}
