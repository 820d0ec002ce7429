#pragma once
// The exchange files: raised players and replays written for upload into "passwd/", and the
// files downloaded into "download/" that the import takes. Everything that reads a downloaded
// file goes through the checks here; every length is taken in 64 bits and tested against the
// bytes actually read before any byte behind it is touched.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace exchange {

inline constexpr char kCharaExportFile[] = "passwd/ikuseipasswd.dat";
inline constexpr char kReplayExportFile[] = "passwd/replaydata.dat";
inline constexpr char kDownloadFolder[] = "download";
inline constexpr char kCharaPattern[] = "ic*.dat";
inline constexpr char kReplayPattern[] = "ir*.dat";

inline constexpr size_t kHeaderBytes = 32;         // the raised player's file head
inline constexpr uint32_t kPayloadBytes = 4844;    // one status record
inline constexpr size_t kReplayHeaderBytes = 264;  // the replay's header with its two lengths
// A downloaded file larger than this is refused unread.
inline constexpr uint64_t kMaxDownloadBytes = 64u << 20;

// The outcome of a check: the first test a file fails.
enum class Check : int {
    kOk = 0,
    kNotPlainFile,    // a folder, a symbolic link or anything but a regular file
    kUnreadable,      // missing, or reading failed
    kTooLarge,        // above kMaxDownloadBytes
    kShortHeader,     // shorter than its file head (32 or 264 bytes)
    kBadMagic,        // no "QOTAR"
    kBadVersion,      // a replay whose version is not "01"
    kBadKind,         // kind byte not 0x11 (raised player) or 0x20 (replay)
    kBadPayloadLength,  // the length at 16 is not 4,844
    kLengthPastEnd,   // a stored length reaches past the bytes read
    kBadChecksum,     // the byte sum differs from the u32 at 8
    kBadChara,        // the payload's character number is not 0-99
    kBadSeat,         // a replay seat's character, variant or partner is out of range
};

// A short name of the check ("checksum"), and one line saying what failed.
const char* CheckName(Check c);
const char* CheckText(Check c);

// The bytes of the range added up as unsigned 8-bit values, modulo 2^32.
uint32_t ByteSum(const uint8_t* data, size_t size);

// The import's test of a raised player: "QOTAR", kind 0x11, a payload length of 4,844 that the
// file holds, the byte sum of the payload, and a character number 0-99 (into `chara`).
Check CheckCharaFile(const uint8_t* data, size_t size, int* chara);
// The import's test of a replay: "QOTAR01", kind 0x20, both stream lengths within the file, the
// byte sum of the streams, and seats that the game can load.
Check CheckReplayFile(const uint8_t* data, size_t size);

// Turns the bytes of a status file into the export file in place (kind 0x11, the checksum) and
// checks the result as the import will: anything but kOk leaves `image` unusable.
Check MakeCharaExport(std::vector<uint8_t>& image);
// Puts the checksum into the bytes of a replay slot file and checks the result as the import
// will.
Check MakeReplayExport(std::vector<uint8_t>& image);

// Reads a file of the download folder: a loose regular file (never a link, never an archive
// member) of at most kMaxDownloadBytes.
Check ReadDownload(const std::string& path, std::vector<uint8_t>& out);

// A downloaded file that passed its check: where it is, the name shown (Shift-JIS) and, for a
// raised player, its character.
struct DownloadFile {
    std::string path;
    std::string name;
    int chara = -1;
};

// The raised-player files of the download folder ("ic*.dat", in name order) that pass the check
// and carry `chara` (any character for a negative value).
std::vector<DownloadFile> ListCharaFiles(int chara);
// The replay files of the download folder ("ir*.dat") that pass the check, by the bytes of
// their paths.
std::vector<DownloadFile> ListReplayFiles();

// Reads a chosen file again and checks it just before it is written anywhere: kOk with its
// bytes in `out` only when it still passes and (raised players) still carries `chara`.
Check RecheckCharaFile(const std::string& path, int chara, std::vector<uint8_t>& out);
Check RecheckReplayFile(const std::string& path, std::vector<uint8_t>& out);

}  // namespace exchange
