#pragma once
// Whole-file access to the data tree and the path functions every file name goes through.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Holds nothing, an open C stream, or one block of data read whole from a file: a loose file
// under the startup directory, else the member of the archive named after the file's folder
// ('kelo/cfg/se.txt' in 'kelo/cfg.dat'). Data beginning with "RPK1" is unscrambled on reading.
class CFile {
public:
    // Result codes of Read.
    enum : int {
        kReadOk = 0,
        kReadEmptyName = -1,
        kReadNotFound = 1,    // no loose file, no archive or no such member, unreadable table
        kReadNoSize = 2,      // the loose file's size cannot be determined
        kReadNoMemory = 3,    // the data block cannot be allocated
        kReadFailed = 4,      // reading failed: short file, member past the archive's end, truncated packed data
        kReadCloseFailed = 5,
        kReadBadMemoryName = 6,  // a '!' name that is no registered memory block
    };
    // Result codes of Write.
    enum : int { kWriteOk = 0, kWriteCannotOpen = 1, kWriteFailed = 2, kWriteCloseFailed = 3 };
    // Result codes of ReadLine.
    enum : int { kLine = 0, kLineEnd = 1, kLineBufferFull = 2, kLineNothingHeld = 3 };

    // The constant of the per-byte transform of scrambled ("RPK1") data.
    static constexpr uint8_t kScrambleKey = 0xA7;
    static void Scramble(uint8_t* data, size_t size);
    static void Unscramble(uint8_t* data, size_t size);

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Reads the whole file into the object (Close first, unless the name is empty).
    // A name "!N" reads the memory block registered under id N, used as it is (never freed,
    // never unscrambled).
    int Read(const std::string& name);
    // Start and size of the usable data (behind the magic of a scrambled file); null and 0
    // while nothing is held. An owned block has one more byte, a 0, behind the data.
    void* GetMemory() const;
    uint32_t GetSize() const;
    // Puts the line cursor back at the start of the data and returns it.
    char* ResetReadLine();
    // The next line ended by CR LF into `buf` of `size` bytes: kLine, kLineEnd (fewer than two
    // bytes left), kLineBufferFull (size - 1 bytes copied; the rest follows on the next call)
    // or kLineNothingHeld.
    int ReadLine(char* buf, size_t size);
    // The next line of any length: kLine, kLineEnd or kLineNothingHeld.
    int ReadLine(std::string& line);
    // Writes `size` bytes as the whole file, replacing it atomically: the old file survives a
    // failure. kWriteOk, kWriteCannotOpen, kWriteFailed (short write) or kWriteCloseFailed.
    int Write(const std::string& name, const void* data, size_t size);
    // Writes the held data (unscrambled, without the magic).
    int Save(const std::string& name);
    // Close, then opens a C stream on the full name for the caller's use: 0 opened, 1 failed.
    int Open(const std::string& name, const char* mode);
    std::FILE* GetStream() const { return stream_; }
    // Closes an open stream (returning fclose's result), else lets the held data go (0).
    int Close();

    // Memory blocks of the program's own that Read can take by name: RegisterMemoryBlock
    // answers an id > 0 (0 when the block is null); MemoryBlockName gives the name "!id".
    // The block must stay valid until it is unregistered.
    static int RegisterMemoryBlock(const void* data, uint32_t size);
    static void UnregisterMemoryBlock(int id);
    static std::string MemoryBlockName(int id);

    // --- Startup directory and path names -------------------------------------------------
    // Every relative name is taken relative to the startup directory, which always ends with a
    // separator. Texts are Shift-JIS byte strings; '\' and '/' are both separators.

    // Takes the current directory of the process as the startup directory (adding '/' unless
    // it already ends with '\' or '/'); an empty current directory changes nothing.
    static void SetStartupDirectory();
    // Sets the startup directory to `dir` (same separator rule); an empty text changes nothing.
    static void SetStartupDirectory(const std::string& dir);
    // The startup directory; sets it from the current directory first while it is still empty.
    static std::string GetStartupDirectory();

    // The name as an absolute path inside the startup directory; no name leaves it. A name that
    // already begins with the startup directory keeps it; a drive ("C:") is dropped; leading
    // separators (a UNC or absolute name) are dropped, so the rest is taken inside the tree.
    // Empty and "." components go, ".." takes back the component before it and never climbs
    // above the startup directory. The other components and their separators stay as written.
    static std::string MakeFullName(const std::string& name);
    // Cuts a path to its folder, keeping the trailing separator: 0 done, 1 nothing to cut.
    // A lone lead byte at the end is a byte of the file name.
    static int GetParentDirectory(std::string& path);
    // The text after the last separator that is not the trail byte of a double-byte character.
    static std::string GetPureFileName(const std::string& path);
    // The text after the last '.' of the file name, without the dot; empty when there is none.
    static std::string GetSuffix(const std::string& path);
    // ASCII 'A'-'Z' to lower case; a byte 0x80-0xA0 or 0xE0-0xFF and the byte after it stay.
    static void ToLower(std::string& text);
    static void ToLower(char* text);

private:
    // The archive that holds the file of a full name, and the member's name in it.
    struct SArchiveMember {
        std::string archive;
        std::string member;
    };
    // False when the folder of the name is the startup directory or lies above it, or the name
    // ends with a separator.
    static bool SplitArchiveName(const std::string& full, SArchiveMember& out);
    int ReadFromArchive(const std::string& full);
    int TakeMemoryBlock(const std::string& name);
    // A new owned block of `size` bytes and a trailing 0; false when it cannot be had.
    bool AllocateBlock(uint64_t size);
    // Ends a read after the source was closed (`close_result` 0, else kReadCloseFailed):
    // the magic test and unscrambling, the line cursor.
    int FinishRead(int close_result);

    std::FILE* stream_ = nullptr;
    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    size_t cursor_ = 0;
    bool has_cursor_ = false;
    bool scrambled_ = false;
    bool memory_block_ = false;
};
