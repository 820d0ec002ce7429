#pragma once
// Lists the files of a folder that match a wildcard pattern, one path per call: subfolders are
// walked where they are met, and the members of a folder's packed archives ('x.dat') are
// reported as files of a subfolder named after the archive ('folder/x/member'), unless a loose
// file of that path exists. Paths use '/' and are relative to the current directory like the
// folder. Folders are listed in name order without regard to ASCII case.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/file_pack.h"
#include "platform/fs.h"

class CDir {
public:
    CDir();
    virtual ~CDir();
    CDir(const CDir&) = delete;
    CDir& operator=(const CDir&) = delete;

    // The folder to list; one trailing '/' or '\' is removed.
    void SetFolder(const std::string& folder);
    // CloseSearch, then the pattern ("*.*" after construction).
    void SetPattern(const std::string& pattern);
    // Whether subfolders are walked and (with that) archives listed; both on after construction.
    void SetRecursion(bool on) { recursion_ = on; }
    void SetArchiveListing(bool on) { archive_listing_ = on; }
    // 0 and the next matching path, or 1 at the end; the call after the end starts again.
    int NextEntry(std::string& path);
    // Ends the listing in progress.
    void CloseSearch();
    // Whether a file of that path can be opened for reading.
    static bool LooseFileExists(const std::string& path);
    // Whether `name` matches `pattern`: '*' stands for any run of bytes (none included), '?' for
    // any one byte. Wildcards count in the pattern only: a name is taken literally. ASCII letters
    // compare without regard to case, the bytes of double-byte characters exactly.
    static bool MatchWildcard(const char* name, const char* pattern);

private:
    // Opens the archive of a folder entry whose name matches "*.dat": false when it is no archive.
    bool OpenArchive(const platform::DirEntry& file);
    void CloseArchive();

    std::string pattern_ = "*.*";
    std::string folder_;
    bool searching_ = false;
    std::vector<platform::DirEntry> entries_;
    size_t next_ = 0;
    bool recursion_ = true;
    bool archive_listing_ = true;
    std::unique_ptr<CDir> child_;
    std::unique_ptr<CPackedArchiveReader> archive_;
    std::string archive_prefix_;
};
