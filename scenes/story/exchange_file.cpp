/*
 * Checks, lists and prepares the two kinds of exchange file, raised players and replays.
 * ReadDownload brings a file into memory, and CheckCharaFile or CheckReplayFile judges the bytes;
 * the list functions keep the files that pass, and the recheck functions run the same path again
 * for a single file and hand its bytes out. The export functions write the checksum into an image
 * and then put it through the same check that a download has to pass. In both kinds the sum covers
 * the data behind the head, not the head itself.
 */
#include "scenes/story/exchange_file.h"

#include <algorithm>
#include <cstring>

#include "frame/dir.h"
#include "frame/file.h"
#include "game/replay_data.h"
#include "platform/charset.h"
#include "platform/fs.h"
#include "platform/little_endian.h"

namespace exchange {

namespace {

// Compared with byte 7 of the file, which tells the two kinds apart.
constexpr uint8_t kKindCharaExport = 0x11;
constexpr uint8_t kKindReplay = 0x20;
constexpr size_t kChecksumOffset = 8;
constexpr size_t kLengthOffset = 16;
// A replay stores two lengths near the end of a larger head, where a raised player has one at
// offset 16.
constexpr size_t kReplayLength1Offset = 256;
constexpr size_t kReplayLength2Offset = 260;

uint32_t U32(const uint8_t* p) { return platform::LoadLe32(p); }

// The payload range of a raised player: its length checked against the bytes held.
Check CharaRange(const uint8_t* data, size_t size, uint64_t& length) {
    // Has to come first: the magic and the length are read from the head without further tests.
    if (!data || size < kHeaderBytes) return Check::kShortHeader;
    if (std::memcmp(data, "QOTAR", 5) != 0) return Check::kBadMagic;
    length = U32(data + kLengthOffset);
    // The record has one fixed size, so a shorter or longer payload is refused even if the file
    // holds that many bytes.
    if (length != kPayloadBytes) return Check::kBadPayloadLength;
    if (kHeaderBytes + length > size) return Check::kLengthPastEnd;
    return Check::kOk;
}

// The stream range of a replay: each length checked on its own, in 64 bits.
Check ReplayRange(const uint8_t* data, size_t size, uint64_t& length) {
    if (!data || size < kReplayHeaderBytes) return Check::kShortHeader;
    // Held in 64 bits so that the sums below cannot wrap. In 32 bits, lengths of 0xFFFFFFFF and 2
    // would add up to 1 and seem to fit.
    const uint64_t len1 = U32(data + kReplayLength1Offset);
    const uint64_t len2 = U32(data + kReplayLength2Offset);
    if (kReplayHeaderBytes + len1 > size || kReplayHeaderBytes + len1 + len2 > size) return Check::kLengthPastEnd;
    length = len1 + len2;
    return Check::kOk;
}

// The name of a listed file as the game shows it.
std::string ShownName(const std::string& path) {
    return platform::Utf8ToSjis(CFile::GetPureFileName(path));
}

// The paths of the download folder's files that match `pattern`, in name order.
std::vector<std::string> ListDownloads(const char* pattern) {
    CDir dir;
    // Only the download folder itself is searched, not its subfolders or the contents of archives.
    dir.SetRecursion(false);
    dir.SetArchiveListing(false);
    dir.SetFolder(CFile::MakeFullName(kDownloadFolder));
    dir.SetPattern(pattern);
    std::vector<std::string> paths;
    std::string path;
    while (dir.NextEntry(path) == 0) paths.push_back(path);
    return paths;
}

}  // namespace

// Gives the name of the check, not of the fault, so a failure reads as the condition that was not
// met: kUnreadable is "readable", kTooLarge is "size-limit".
const char* CheckName(Check c) {
    switch (c) {
        case Check::kOk: return "ok";
        case Check::kNotPlainFile: return "plain-file";
        case Check::kUnreadable: return "readable";
        case Check::kTooLarge: return "size-limit";
        case Check::kShortHeader: return "header-size";
        case Check::kBadMagic: return "magic";
        case Check::kBadVersion: return "version";
        case Check::kBadKind: return "kind";
        case Check::kBadPayloadLength: return "payload-length";
        case Check::kLengthPastEnd: return "length-in-file";
        case Check::kBadChecksum: return "checksum";
        case Check::kBadChara: return "character";
        case Check::kBadSeat: return "seats";
    }
    return "unknown";
}

// The texts spell out offsets, kind bytes and limits as plain numbers, so they must be changed
// together with the constants and tests they describe.
const char* CheckText(Check c) {
    switch (c) {
        case Check::kOk: return "passes every check";
        case Check::kNotPlainFile: return "not a regular file (a folder, a link or a device)";
        case Check::kUnreadable: return "cannot be read";
        case Check::kTooLarge: return "larger than any exchange file";
        case Check::kShortHeader: return "shorter than its file head";
        case Check::kBadMagic: return "no \"QOTAR\" magic";
        case Check::kBadVersion: return "replay of another version (not \"01\")";
        case Check::kBadKind: return "kind byte is not that of an exported raised player (0x11) or a replay (0x20)";
        case Check::kBadPayloadLength: return "payload length at offset 16 is not 4844";
        case Check::kLengthPastEnd: return "a stored length reaches past the end of the file";
        case Check::kBadChecksum: return "byte sum differs from the checksum at offset 8";
        case Check::kBadChara: return "character number of the record is not 0-99";
        case Check::kBadSeat: return "a seat's character, variant or partner is out of range";
    }
    return "unknown";
}

// Unsigned, so a very large sum wraps modulo 2^32 in the same way when written and when checked.
// The bytes 1, 2 and 255 give 258.
uint32_t ByteSum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    return sum;
}

Check CheckCharaFile(const uint8_t* data, size_t size, int* chara) {
    // Set before any check, so the caller gets -1 with every result but kOk.
    if (chara) *chara = -1;
    uint64_t length = 0;
    // The range comes before kind and sum because it proves that the head and the whole payload
    // are there to be read.
    const Check range = CharaRange(data, size, length);
    if (range != Check::kOk) return range;
    if (data[7] != kKindCharaExport) return Check::kBadKind;
    if (ByteSum(data + kHeaderBytes, size_t(length)) != U32(data + kChecksumOffset)) return Check::kBadChecksum;
    // The payload begins with the character number. It is read as signed, so 0xFFFFFFFF becomes -1
    // and fails the lower bound.
    const int32_t c = int32_t(U32(data + kHeaderBytes));
    if (c < 0 || c > 99) return Check::kBadChara;
    if (chara) *chara = c;
    return Check::kOk;
}

Check CheckReplayFile(const uint8_t* data, size_t size) {
    // ReplayRange tests this as well, but the comparisons in between already read the head.
    if (!data || size < kReplayHeaderBytes) return Check::kShortHeader;
    if (std::memcmp(data, "QOTAR", 5) != 0) return Check::kBadMagic;
    if (std::memcmp(data + 5, "01", 2) != 0) return Check::kBadVersion;
    if (data[7] != kKindReplay) return Check::kBadKind;
    uint64_t length = 0;
    const Check range = ReplayRange(data, size, length);
    if (range != Check::kOk) return range;
    if (ByteSum(data + kReplayHeaderBytes, size_t(length)) != U32(data + kChecksumOffset)) return Check::kBadChecksum;
    // The game must be able to take it as it is listed.
    CReplayData replay;
    // A trial load whose result is thrown away. Any load error other than a bad seat is reported
    // as a length fault.
    if (replay.LoadImage(data, size) != 0)
        return replay.GetLoadError() == CReplayData::LoadError::kBadSeat ? Check::kBadSeat : Check::kLengthPastEnd;
    return Check::kOk;
}

// Works on the image in place and sets only the kind and the checksum; magic and payload length
// must already be there. An empty image stops at kShortHeader. If the final check fails, for
// example on the character number, the image keeps the new values.
Check MakeCharaExport(std::vector<uint8_t>& image) {
    uint64_t length = 0;
    const Check range = CharaRange(image.data(), image.size(), length);
    if (range != Check::kOk) return range;
    image[7] = kKindCharaExport;
    platform::StoreLe32(image.data() + kChecksumOffset, ByteSum(image.data() + kHeaderBytes, size_t(length)));
    return CheckCharaFile(image.data(), image.size(), nullptr);
}

// Sets the checksum alone. Magic, version and kind have to be in the image already, and they are
// tested only by the closing check, after the sum has been stored.
Check MakeReplayExport(std::vector<uint8_t>& image) {
    uint64_t length = 0;
    const Check range = ReplayRange(image.data(), image.size(), length);
    if (range != Check::kOk) return range;
    platform::StoreLe32(image.data() + kChecksumOffset, ByteSum(image.data() + kReplayHeaderBytes, size_t(length)));
    return CheckReplayFile(image.data(), image.size());
}

Check ReadDownload(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    const std::string full = CFile::MakeFullName(path);
    const platform::PathType type = platform::GetPathType(full);
    // A missing file counts as unreadable; something that exists but is no plain file gets its own
    // result.
    if (type != platform::PathType::kPlainFile)
        return type == platform::PathType::kMissing ? Check::kUnreadable : Check::kNotPlainFile;
    platform::FileReader reader;
    uint64_t size = 0;
    if (!reader.Open(full) || !reader.Size(size)) return Check::kUnreadable;
    // Tested before the buffer is sized, so a huge file does not cause a huge allocation.
    if (size > kMaxDownloadBytes) return Check::kTooLarge;
    out.resize(size_t(size));
    // An empty file is no error here and returns kOk with no bytes; the format checks then answer
    // kShortHeader.
    if (size && !reader.ReadExact(out.data(), out.size())) {
        out.clear();
        return Check::kUnreadable;
    }
    reader.Close();
    return Check::kOk;
}

// A negative chara lists the files of every character. Files that cannot be read or fail a check
// are left out without a message.
std::vector<DownloadFile> ListCharaFiles(int chara) {
    std::vector<DownloadFile> files;
    std::vector<uint8_t> bytes;
    for (const std::string& path : ListDownloads(kCharaPattern)) {
        int c = -1;
        if (ReadDownload(path, bytes) != Check::kOk || CheckCharaFile(bytes.data(), bytes.size(), &c) != Check::kOk) continue;
        if (chara >= 0 && c != chara) continue;
        files.push_back({path, ShownName(path), c});
    }
    return files;
}

std::vector<DownloadFile> ListReplayFiles() {
    std::vector<DownloadFile> files;
    std::vector<uint8_t> bytes;
    for (const std::string& path : ListDownloads(kReplayPattern)) {
        if (ReadDownload(path, bytes) != Check::kOk || CheckReplayFile(bytes.data(), bytes.size()) != Check::kOk) continue;
        // A replay belongs to no single character, so that field is -1.
        files.push_back({path, ShownName(path), -1});
    }
    // Sorted by path here, while the raised players keep the order in which the folder search
    // returned them.
    std::sort(files.begin(), files.end(), [](const DownloadFile& a, const DownloadFile& b) { return a.path < b.path; });
    return files;
}

// Reads the file anew, since it may have changed after it was listed, and gives out the very bytes
// that were checked. Here chara must match exactly: a negative number matches no file, unlike in
// ListCharaFiles.
Check RecheckCharaFile(const std::string& path, int chara, std::vector<uint8_t>& out) {
    Check r = ReadDownload(path, out);
    int c = -1;
    if (r == Check::kOk) r = CheckCharaFile(out.data(), out.size(), &c);
    if (r == Check::kOk && c != chara) r = Check::kBadChara;
    if (r != Check::kOk) out.clear();
    return r;
}

Check RecheckReplayFile(const std::string& path, std::vector<uint8_t>& out) {
    Check r = ReadDownload(path, out);
    if (r == Check::kOk) r = CheckReplayFile(out.data(), out.size());
    // On failure the buffer is emptied, so bytes that did not pass cannot be used by mistake.
    if (r != Check::kOk) out.clear();
    return r;
}

}  // namespace exchange
