#pragma once
// Flat flag files of little-endian 32-bit words without a header, and the helpers they share:
// the bounded copy of a file image, Shift-JIS texts kept in words, the local date and time,
// and the one-time report of a file that is kept because it could not be read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fs_sjis.h"

// The raised-player status record (1,211 int32). Only pointers to it are handed out here.
struct _tagCharaStatus;
constexpr int kCharaStatusInts = 1211;
constexpr int kCharaStatusBytes = kCharaStatusInts * 4;

// ---- Shift-JIS texts ----------------------------------------------------------------------

// Lead byte of a double-byte Shift-JIS character.
inline bool IsSjisLeadByte(uint8_t b) { return platform::IsCp932LeadByte(b); }

// The text at `p`, read up to a NUL or `max_read` bytes, then cut to at most `max_len` bytes
// without splitting a double-byte character (a lead byte without its trail byte is dropped).
std::string BoundSjisText(const char* p, size_t max_read, size_t max_len);
inline std::string BoundSjisText(const std::string& s, size_t max_len) {
    return BoundSjisText(s.data(), s.size(), max_len);
}

// ---- Local date and time --------------------------------------------------------------------

struct SLocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

// The source of the local date and time (tests install a fixed one).
class CLocalClock {
public:
    virtual ~CLocalClock() = default;
    virtual SLocalTime Now() = 0;
};

// The local date and time: the clock's, or the system's without one.
SLocalTime GetLocalTime(CLocalClock* clock = nullptr);

// A clock that always answers the same moment.
class CFixedLocalClock : public CLocalClock {
public:
    explicit CFixedLocalClock(SLocalTime t) : t_(t) {}
    SLocalTime Now() override { return t_; }

private:
    SLocalTime t_;
};

// ---- Flag files -------------------------------------------------------------------------------

class CGameFlagBase {
public:
    // Answers of Load.
    enum : int {
        kLoadOk = 0,
        kLoadUnreadable = 1,  // missing, or present but not readable
        kLoadShort = 2,       // read, but shorter than the words: what it held was taken, the rest is 0
        kLoadNoArray = -1,
    };
    // What the last Load found at the file's place.
    enum class FileState { kNotLoaded, kLoaded, kMissing, kDamaged };

    explicit CGameFlagBase(int count);
    virtual ~CGameFlagBase();
    CGameFlagBase(const CGameFlagBase&) = delete;
    CGameFlagBase& operator=(const CGameFlagBase&) = delete;

    // Reads the whole file (loose or archive member) and takes min(size / 4, count) words,
    // clearing the rest.
    virtual int Load(const std::string& name);
    // Writes count × 4 bytes atomically: the CFile::Write code, -1 without an array.
    virtual int Save(const std::string& name);
    virtual int Clear();
    virtual void CopyFrom(const CGameFlagBase& other);
    virtual _tagCharaStatus* GetCharaStatus(int chara);

    // The bounded copy of Load, from bytes in memory: kLoadOk, kLoadShort or kLoadNoArray.
    int LoadImage(const void* data, size_t size);

    int32_t* GetWords() { return words_; }
    const int32_t* GetWords() const { return words_; }
    int GetCount() const { return count_; }
    size_t GetByteSize() const { return size_t(count_) * 4; }
    // Word i; 0 outside the array. SetWord ignores an index outside the array.
    int32_t GetWord(int i) const;
    void SetWord(int i, int32_t v);
    // Byte `offset` of the file image (word offset / 4, byte offset % 4 little-endian),
    // independent of the host's byte order; 0 / ignored outside the array.
    uint8_t GetByte(size_t offset) const;
    void SetByte(size_t offset, uint8_t v);
    // A NUL-terminated Shift-JIS text in `nwords` words from `first`: read within the words,
    // at most nwords × 4 − 1 bytes, cut at a character boundary.
    std::string GetText(int first, int nwords) const;
    void SetText(int first, int nwords, const std::string& text);

    // Words the last load took from its data.
    int GetLoadedWords() const { return loaded_words_; }
    FileState GetFileState() const { return state_; }
    // The last Load met a file that exists but could not be taken whole: it must not be saved over.
    bool IsFileKept() const { return state_ == FileState::kDamaged; }

    // Whether `name` exists as a loose file but is not a readable file of at least `bytes` bytes.
    static bool IsDamagedFile(const std::string& name, size_t bytes);
    // Whether anything (file, folder, link) is at the loose file's place.
    static bool ExistsLoose(const std::string& name);
    // Tells the player through the error box, once per file name and run, that `name` could not
    // be read and is kept as it is.
    enum class FileKind { kSystem, kSave, kSaveRefused, kTour, kStatus };
    static void ReportKeptFile(const std::string& name, FileKind kind);
    // Forgets which files were reported (tests).
    static void ForgetReportedFiles();

protected:
    int32_t* words_ = nullptr;
    int count_ = 0;
    FileState state_ = FileState::kNotLoaded;
    int loaded_words_ = 0;
};
