/*
 * Holds an array of 32-bit words in memory and moves it to and from a headerless little-endian
 * file. Load reads the file and passes its bytes to LoadImage, which fills the words and zeroes
 * the rest; Save builds the byte image again and hands it to CFile. Byte and text access shift
 * within the same words, so their offsets follow the file's layout on any host. Load also records
 * whether the file was absent or damaged; Save does not look at that, so a caller has to ask
 * IsFileKept first. The list of reported files is shared by all instances under one mutex.
 */
#include "game/game_flag_base.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>

#include "frame/app_base.h"
#include "frame/file.h"
#include "platform/fs.h"
#include "platform/little_endian.h"

// ---- Shift-JIS texts ----------------------------------------------------------------------

std::string BoundSjisText(const char* p, size_t max_read, size_t max_len) {
    if (!p) return std::string();
    size_t n = 0;
    while (n < max_read && p[n] != '\0') ++n;
    const size_t limit = std::min(n, max_len);
    size_t i = 0;
    while (i < limit) {
        const size_t step = IsSjisLeadByte(uint8_t(p[i])) ? 2 : 1;
        // Stops before a character that would cross the limit. With limit 3 and the bytes 83 56
        // 83, i goes from 0 to 2; the lead byte at 2 would need byte 3, so two bytes are returned.
        if (i + step > limit) break;
        i += step;
    }
    return std::string(p, i);
}

// ---- Local date and time --------------------------------------------------------------------

namespace {

SLocalTime SystemLocalTime() {
    const std::time_t now = std::time(nullptr);
    SLocalTime t;
    // std::localtime shares one result buffer: read it under the lock.
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    // If the conversion fails, t keeps its zeros, so month 0 and day 0 mean that no date was
    // obtained.
    if (const std::tm* tm = std::localtime(&now)) {
        // The C library counts years from 1900 and months from 0.
        t.year = tm->tm_year + 1900;
        t.month = tm->tm_mon + 1;
        t.day = tm->tm_mday;
        t.hour = tm->tm_hour;
        t.minute = tm->tm_min;
    }
    return t;
}

}  // namespace

SLocalTime GetLocalTime(CLocalClock* clock) { return clock ? clock->Now() : SystemLocalTime(); }

// ---- Flag files -------------------------------------------------------------------------------

CGameFlagBase::CGameFlagBase(int count) {
    // A count of 0 or less leaves words_ null and count_ 0, the state the other methods test for.
    // The empty parentheses below zero the new words.
    if (count > 0) {
        words_ = new int32_t[size_t(count)]();
        count_ = count;
    }
}

CGameFlagBase::~CGameFlagBase() { delete[] words_; }

int CGameFlagBase::Load(const std::string& name) {
    if (!words_) return kLoadNoArray;
    CFile file;
    const int r = file.Read(name);
    if (r != CFile::kReadOk) {
        // Not found by the reader, yet something may stand at the place (no permission, a
        // folder, a broken link): only a truly absent file may be created afresh.
        const bool absent = r == CFile::kReadNotFound && !ExistsLoose(name);
        state_ = absent ? FileState::kMissing : FileState::kDamaged;
        // The words keep their earlier content on this path; a short file, in contrast, replaces
        // them through LoadImage.
        loaded_words_ = 0;
        return kLoadUnreadable;
    }
    const int taken = LoadImage(file.GetMemory(), file.GetSize());
    // A short file counts as damaged even though its words were taken, so IsFileKept answers true
    // for it. A file longer than the array is fine, and its surplus is ignored.
    state_ = taken == kLoadOk ? FileState::kLoaded : FileState::kDamaged;
    return taken;
}

// Sets loaded_words_ but leaves state_ alone, since bytes from memory say nothing about a file.
int CGameFlagBase::LoadImage(const void* data, size_t size) {
    if (!words_) return kLoadNoArray;
    // Null data counts as empty, and trailing bytes that do not fill a word are dropped: 10 bytes
    // give 2 words.
    const size_t have = data ? size / 4 : 0;
    const size_t take = std::min(have, size_t(count_));
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < take; ++i) {
        words_[i] = int32_t(platform::LoadLe32(p + 4 * i));
    }
    // Without this, words from an earlier load would remain behind a short image.
    std::fill(words_ + take, words_ + count_, 0);
    loaded_words_ = int(take);
    return take == size_t(count_) ? kLoadOk : kLoadShort;
}

int CGameFlagBase::Save(const std::string& name) {
    if (!words_) return -1;
    std::string image(GetByteSize(), '\0');
    for (int i = 0; i < count_; ++i) {
        // The unsigned copy keeps the shifts free of sign bits. The word 0x01020304 is written as
        // 04 03 02 01, the order LoadImage reads.
        const uint32_t v = uint32_t(words_[i]);
        for (int b = 0; b < 4; ++b) image[4 * size_t(i) + b] = char((v >> (8 * b)) & 0xFF);
    }
    CFile file;
    return file.Write(name, image.data(), image.size());
}

// Only the words are zeroed. state_ stays, so a file found damaged is still marked as kept after a
// Clear.
int CGameFlagBase::Clear() {
    if (words_) std::fill(words_, words_ + count_, 0);
    return 0;
}

void CGameFlagBase::CopyFrom(const CGameFlagBase& other) {
    if (!words_ || !other.words_) return;
    // With arrays of different length only the common part is copied; further words here keep
    // their values, and the load state is not copied.
    const int n = std::min(count_, other.count_);
    std::copy(other.words_, other.words_ + n, words_);
}

_tagCharaStatus* CGameFlagBase::GetCharaStatus(int) { return nullptr; }

int32_t CGameFlagBase::GetWord(int i) const {
    return (words_ && i >= 0 && i < count_) ? words_[i] : 0;
}

void CGameFlagBase::SetWord(int i, int32_t v) {
    if (words_ && i >= 0 && i < count_) words_[i] = v;
}

uint8_t CGameFlagBase::GetByte(size_t offset) const {
    if (!words_ || offset >= GetByteSize()) return 0;
    // Offset 6 is word 1 shifted right by 16, its third byte from the low end.
    return uint8_t((uint32_t(words_[offset / 4]) >> (8 * (offset % 4))) & 0xFF);
}

void CGameFlagBase::SetByte(size_t offset, uint8_t v) {
    if (!words_ || offset >= GetByteSize()) return;
    const unsigned shift = unsigned(8 * (offset % 4));
    uint32_t w = uint32_t(words_[offset / 4]);
    // Empties the eight target bits, then puts v there. Writing AA at byte 1 of 0x11223344 gives
    // 0x1122AA44.
    w = (w & ~(uint32_t(0xFF) << shift)) | (uint32_t(v) << shift);
    words_[offset / 4] = int32_t(w);
}

std::string CGameFlagBase::GetText(int first, int nwords) const {
    // Written as a subtraction because first + nwords could overflow. Without an array count_ is
    // 0, so this test refuses that case too.
    if (first < 0 || nwords <= 0 || first > count_ - nwords) return std::string();
    std::string raw(size_t(nwords) * 4, '\0');
    for (size_t b = 0; b < raw.size(); ++b) raw[b] = char(GetByte(size_t(first) * 4 + b));
    // The last byte is reserved for the NUL, so a field filled to its end without one loses at
    // least that byte.
    return BoundSjisText(raw.data(), raw.size(), raw.size() - 1);
}

void CGameFlagBase::SetText(int first, int nwords, const std::string& text) {
    if (first < 0 || nwords <= 0 || first > count_ - nwords) return;
    const size_t room = size_t(nwords) * 4;
    const std::string t = BoundSjisText(text, room - 1);
    // Writes the whole field, so nothing of a longer old text survives. As t has at most room - 1
    // bytes, a NUL always follows it: 2 words hold up to 7 bytes of text.
    for (size_t b = 0; b < room; ++b) SetByte(size_t(first) * 4 + b, b < t.size() ? uint8_t(t[b]) : 0);
}

bool CGameFlagBase::ExistsLoose(const std::string& name) {
    std::error_code ec;
    // The place the writer would replace: the name resolved as the file layer resolves it.
    const auto st = std::filesystem::symlink_status(platform::ResolvePath(CFile::MakeFullName(name)), ec);
    return !ec && st.type() != std::filesystem::file_type::not_found &&
           st.type() != std::filesystem::file_type::none;
}

// Judges a file much as Load does, but without touching any words. An absent file is not damaged,
// and neither is one larger than asked.
bool CGameFlagBase::IsDamagedFile(const std::string& name, size_t bytes) {
    CFile file;
    const int r = file.Read(name);
    if (r == CFile::kReadOk) return file.GetSize() < bytes;
    return r != CFile::kReadNotFound || ExistsLoose(name);
}

namespace {

std::mutex g_report_mutex;
// The set is built on first use. Hold g_report_mutex for as long as the returned reference is
// used.
std::set<std::string>& Reported() {
    static std::set<std::string> s;
    return s;
}

// Shift-JIS texts of the error box, before and after the file's name.
const char kCaption[] = "error";
// Literals are split where a plain letter that is also a hex digit follows an escape: written
// together, \x83 and e would be read as one longer escape.
const char kSystemBefore[] = "\x83V\x83X\x83" "e\x83\x80\x83" "f\x81[\x83^\x81u";
const char kSystemAfter[] =
    "\x81v\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81"
    "B\x0A\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x8E" "c\x82\xB5\x81"
    "A\x8D\xA1\x89\xF1\x82\xCC\x90\xDD\x92\xE8\x82\xC6\x90i\x82\xDD\x8B\xEF\x8D\x87\x82\xCD\x95\xDB"
    "\x91\xB6\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81" "B";
const char kSaveBefore[] = "\x83Z\x81[\x83u\x83" "f\x81[\x83^\x81u";
const char kSaveAfter[] =
    "\x81v\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81"
    "B\x0A\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x8E" "c\x82\xB5\x81"
    "A\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81" "B";
const char kSaveRefusedAfter[] =
    "\x81v\x82\xCD\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xC8\x82\xA2\x83t\x83@\x83" "C\x83\x8B\x82\xC8\x82\xCC"
    "\x82\xC5\x81" "A\x8F\xE3\x8F\x91\x82\xAB\x82\xB9\x82\xB8\x82\xC9\x8E" "c\x82\xB5\x82\xDC\x82\xB7\x81"
    "B\x0A\x95\xCA\x82\xCC\x83X\x83\x8D\x83" "b\x83g\x82\xC9\x95\xDB\x91\xB6\x82\xB5\x82\xC4\x82\xAD\x82\xBE"
    "\x82\xB3\x82\xA2\x81" "B";
const char kTourBefore[] = "\x83t\x83\x8A\x81[\x83v\x83\x8C\x83" "C\x82\xCC\x83" "f\x81[\x83^\x81u";
const char kStatusBefore[] = "\x88\xE7\x90\xAC\x83" "f\x81[\x83^\x81u";
const char kTourAfter[] =
    "\x81v\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81"
    "B\x0A\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x8E" "c\x82\xB5\x81"
    "A\x8D\xA1\x89\xF1\x82\xCC\x95\xCF\x8DX\x82\xCD\x95\xDB\x91\xB6\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81" "B";

}  // namespace

void CGameFlagBase::ReportKeptFile(const std::string& name, FileKind kind) {
    {
        // The lock covers only the set and is released before the box opens, so a waiting box does
        // not hold up other threads.
        std::lock_guard<std::mutex> lock(g_report_mutex);
        // A refused save is explained apart from the failed read of the same file.
        const std::string key = (kind == FileKind::kSaveRefused ? "save:" : "") + name;
        // Apart from refused saves the key holds no kind, so a name already reported as kSave
        // stays silent when it comes again as kTour.
        if (!Reported().insert(key).second) return;
    }
    std::string text;
    switch (kind) {
        case FileKind::kSystem: text = kSystemBefore + name + kSystemAfter; break;
        case FileKind::kSave: text = kSaveBefore + name + kSaveAfter; break;
        case FileKind::kSaveRefused: text = kSaveBefore + name + kSaveRefusedAfter; break;
        case FileKind::kTour: text = kTourBefore + name + kTourAfter; break;
        case FileKind::kStatus: text = kStatusBefore + name + kTourAfter; break;
    }
    ShowMessageBox(kCaption, text.c_str());
}

void CGameFlagBase::ForgetReportedFiles() {
    std::lock_guard<std::mutex> lock(g_report_mutex);
    Reported().clear();
}
