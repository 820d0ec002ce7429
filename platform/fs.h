#pragma once
// Files of the data tree: reading, whole-file atomic replace, C streams, folder listings.
//
// Every path given here passes the path boundary first: '\' becomes '/' (a 0x5C that is the
// trail byte of a Shift-JIS character is kept), and when the exact path does not exist it is
// resolved case-insensitively, one component at a time, against cached folder listings.
// On-disk names are the bytes of the names as written (our own data uses ASCII names).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The current directory of the process; empty when it cannot be determined.
std::string CurrentDirectory();

// '\' to '/', except a 0x5C that follows a Shift-JIS lead byte.
std::string ToNativeSeparators(std::string_view path);

// The path as the file system should see it: native separators, and every component that
// exists under another ASCII case replaced by its on-disk name. Components that do not exist
// are kept as written.
std::string ResolvePath(std::string_view path);

// Drops the cached folder listings (they are refreshed on a miss anyway).
void ForgetListings();

// A regular file opened for reading.
class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens an existing regular file; false when it is missing or cannot be opened.
    bool Open(std::string_view path);
    bool IsOpen() const { return fd_ >= 0; }
    // The file's size; false when it cannot be determined.
    bool Size(uint64_t& size) const;
    // Moves the read position to `pos` bytes from the start.
    bool Seek(uint64_t pos);
    // Reads exactly `n` bytes; false on an error or when the file ends first.
    bool ReadExact(void* buf, size_t n);
    // Closes the file: 0, or -1 when closing failed (or nothing was open).
    int Close();

private:
    int fd_ = -1;
};

// Result codes of ReplaceFile.
enum ReplaceResult : int {
    kReplaceOk = 0,
    kReplaceCannotCreate = 1,  // the temporary file cannot be created (missing folder, no rights)
    kReplaceShortWrite = 2,    // fewer bytes written than asked (disk full, size limit)
    kReplaceCannotCommit = 3,  // fsync, close or rename failed
};

// Writes `size` bytes as the whole content of `path`: a temporary file beside it is written,
// flushed to disk and renamed over the target, so the old content survives any failure.
// Folders are never created.
int ReplaceFile(std::string_view path, const void* data, size_t size);

// fopen through the path boundary; null on failure.
std::FILE* OpenStream(std::string_view path, const char* mode);

// Whether `path` is an existing regular file that can be opened for reading.
bool IsReadableFile(std::string_view path);

// What lies at `path` itself (a symbolic link is not followed): nothing, a regular file, or
// anything else (a folder, a link, a device).
enum class PathType { kMissing, kPlainFile, kOther };
PathType GetPathType(std::string_view path);

struct DirEntry {
    std::string name;
    bool is_dir = false;
};

// The entries of a folder except "." and "..", sorted by name without regard to ASCII case
// (ties by the raw bytes), so that the order never depends on the file system.
// False when the folder cannot be read.
bool ListDirectory(std::string_view path, std::vector<DirEntry>& entries);

// Orders two names as ListDirectory does.
bool NameLessNoCase(std::string_view a, std::string_view b);

}  // namespace platform
