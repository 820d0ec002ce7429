// snd: checks the sounds of a data tree the way the game plays them. Names are relative to the
// current folder (the data tree), loose or in their folder's archive.
//
//   snd info FILE...                       format, length and load result of each sound
//   snd play FILE                          plays a sound whole on the sound output, to its end
//   snd render DEFINE N SECONDS OUT.raw    streams music N of a music define file, looping, on
//                                          the headless output and writes SECONDS of it (22,050 Hz
//                                          16-bit stereo, raw)
//   snd sounds OUTDIR                      writes the sample tree's sounds
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/file.h"
#include "platform/audio.h"
#include "gallery_music.h"
#include "sample_sounds.h"
#include "sound/bgm_loader.h"
#include "sound/direct_sound.h"
#include "sound/riff.h"
#include "sound/sound.h"
#include "sound/sound_log.h"

namespace {

// Returns 2 so that a caller can tell a wrong command line from a run that failed, which gives 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: snd info FILE...\n"
                 "       snd play FILE\n"
                 "       snd render DEFINE N SECONDS OUT.raw\n"
                 "       snd sounds OUTDIR\n");
    return 2;
}

// The application's device: one use for the run, mode 23.
struct Device {
    // The constructor registers the run as a user of the shared sound holder before it picks the
    // mode, and the destructor gives that use back. Declare a Device before any CSound or
    // CBGMLoader in a function: locals are destroyed in reverse order, so the sounds go first and
    // the device last.
    Device() {
        CFile::SetStartupDirectory();
        CDirectSoundHolder::AddUser();
        CDirectSoundHolder::Get()->SetMode(23);
    }
    ~Device() { CDirectSoundHolder::RemoveUser(); }
};

// Reads and classifies the file by its own bytes, apart from CSound::Load, so Info can also
// describe a file whose load failed. RIFF is tried first, and the MP3 header is looked for only
// when the walk says the data is not a WAVE at all.
std::string Kind(const std::string& name) {
    CFile f;
    if (f.Read(name) != CFile::kReadOk) return "unreadable";
    const auto* b = static_cast<const uint8_t*>(f.GetMemory());
    SRiffWave w;
    int r = WalkRiffWave(b, f.GetSize(), w);
    if (r == kRiffOk) {
        if (w.format.tag == kWaveFormatPcm) return "RIFF WAVE PCM";
        if (w.format.tag == kWaveFormatMpegLayer3) return "RIFF WAVE with MP3 data";
        return "RIFF WAVE, format tag " + std::to_string(w.format.tag);
    }
    // A WAVE that lacks a chunk stops here and is not tried as MP3. kRiffNoFmt names the "fmt "
    // chunk, and the remaining results are reported as a missing "data" chunk.
    if (r != kRiffNotWave) return "RIFF WAVE without its " + std::string(r == kRiffNoFmt ? "\"fmt \"" : "\"data\"") + " chunk";
    SMp3Header h;
    if (ParseMp3Header(b, f.GetSize(), h) == 0) {
        return std::string("MP3, MPEG-") + (h.format.mpeg1 ? "1" : "2") + " Layer " + std::to_string(h.format.layer) +
               ", " + std::to_string(h.format.kbps) + " kbit/s";
    }
    return "neither RIFF WAVE nor MP3";
}

int Info(const std::vector<std::string>& files) {
    // Set before the Device exists, so the choice is in place when the audio starts. The last
    // argument overwrites a value the user already has.
    setenv("NUPIRA_HEADLESS", "1", 1);
    Device device;
    int failures = 0;
    for (const std::string& f : files) {
        CSound s;
        // The error text is shared between loads. Clearing it keeps a message from an earlier file
        // out of this file's report.
        ClearSoundError();
        const int r = s.Load(f);
        if (r != 0) {
            std::fprintf(stderr, "snd: %s: %s, load result %d (%s)\n", f.c_str(), Kind(f).c_str(), r,
                         LastSoundError().c_str());
            // A bad file is counted and the loop goes on, so each name gets its line and the exit
            // status is 1 if at least one failed.
            ++failures;
            continue;
        }
        const platform::AudioFormat fmt = s.GetVoice()->Format();
        std::printf("%s: %s; plays as %d ch %d bit %d Hz, %d ms, %d bytes/s; load result 0\n", f.c_str(),
                    Kind(f).c_str(), fmt.channels, fmt.bits, fmt.rate, s.GetLength(), s.GetByteRate());
    }
    return failures ? 1 : 0;
}

int Play(const std::string& file) {
    Device device;
    CSound s;
    const int r = s.Load(file);
    if (r != 0) {
        std::fprintf(stderr, "snd: %s: cannot be played, load result %d (%s)\n", file.c_str(), r,
                     LastSoundError().c_str());
        return 1;
    }
    const platform::AudioFormat out = platform::AudioOutputFormat();
    std::printf("playing %s (%d ms) on %s at %d Hz %d bit %d ch\n", file.c_str(), s.GetLength(),
                platform::AudioDriverName().c_str(), out.rate, out.bits, out.channels);
    // The call blocks for the length of the sound, so the line is pushed out now, even when stdout
    // is a pipe.
    std::fflush(stdout);
    s.Play();
    // A limit in case IsPlaying never turns false: a sound of 3000 ms is given up after 5000 ms.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.GetLength() + 2000);
    // One fiftieth of a second of output, to match the 20 ms sleep in the loop. At 22,050 Hz
    // 16-bit stereo that is 88,200 / 50 = 1764 bytes, or 441 whole frames.
    std::vector<uint8_t> sink(size_t(out.BytesPerSecond()) / 50);
    while (s.IsPlaying() && std::chrono::steady_clock::now() < until) {
        // Without an output device the headless sink is drained at the real pace.
        if (platform::IsAudioHeadless()) platform::RenderAudio(sink.data(), sink.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The last buffered part of the output.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return 0;
}

// Returns 2 for an unusable number or length and 1 for a failure later on. The whole recording is
// collected in memory and the output is opened last, so an earlier failure leaves an existing
// OUT.raw as it was.
int Render(const std::string& define, const std::string& number, const std::string& seconds, const std::string& out) {
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    // strtol leaves end at the first character it did not use, so "3x" is refused. An empty string
    // leaves end at the terminator and needs its own test.
    if (number.empty() || *end) {
        std::fprintf(stderr, "snd: %s is not a music number\n", number.c_str());
        return 2;
    }
    const double secs = std::strtod(seconds.c_str(), &end);
    if (seconds.empty() || *end || secs <= 0 || secs > 3600) {
        std::fprintf(stderr, "snd: %s is not a length in seconds (0 to 3600)\n", seconds.c_str());
        return 2;
    }
    setenv("NUPIRA_HEADLESS", "1", 1);
    Device device;
    CBGMLoader bgm;
    bgm.SetStreaming(true);
    bgm.EnableReset(false);
    if (bgm.Set(define) != 0 || bgm.GetCount() == 0) {
        std::fprintf(stderr, "snd: %s cannot be read as a music define file\n", define.c_str());
        return 1;
    }
    // Checked while n is still a long, so the int casts below cannot cut off a large number.
    if (n < 0 || n >= bgm.GetCount()) {
        std::fprintf(stderr, "snd: %s has no music %ld (it has 0 to %d)\n", define.c_str(), n, bgm.GetCount() - 1);
        return 1;
    }
    bgm.PlayLoop(int(n));
    // Stays null when the entry is not a CStreamSound or its player is of another type. The render
    // loop then runs without waiting for a worker.
    peluLib::zkLongSound* player = nullptr;
    if (auto* stream = dynamic_cast<CStreamSound*>(bgm.GetSound(int(n)))) {
        player = dynamic_cast<peluLib::zkLongSound*>(stream->GetPlayer());
    }
    // MIDI is only reported and rendering goes on, so the file still gets its full length. Another
    // entry that is not playing ends the run.
    if (bgm.IsMidi(int(n))) {
        std::fprintf(stderr, "snd: music %ld (%s) is MIDI, which plays silently\n", n, bgm.GetName(int(n)));
    } else if (!bgm.IsPlaying(int(n))) {
        std::fprintf(stderr, "snd: music %ld (%s) does not play: missing or not a sound file\n", n, bgm.GetName(int(n)));
        return 1;
    }
    const platform::AudioFormat fmt = platform::AudioOutputFormat();
    // Seconds are cut to whole frames before the multiplication, so the size is a multiple of the
    // block. At 22,050 Hz stereo 16-bit, 0.25 s is 5512 frames or 22,048 bytes.
    const size_t total = size_t(secs * fmt.rate) * size_t(fmt.BlockAlign());
    const size_t chunk = size_t(fmt.rate / 10) * size_t(fmt.BlockAlign());
    std::string pcm;
    pcm.reserve(total);
    std::vector<char> buf(chunk);
    while (pcm.size() < total) {
        // The worker writes what was played before the next part is rendered.
        if (player && !player->WaitIdle(60000)) {
            std::fprintf(stderr, "snd: the music's worker does not keep up; nothing written\n");
            return 1;
        }
        // The last part may be short: 22,048 bytes are rendered as 8820, 8820 and 4408, so exactly
        // the wanted length comes out.
        const size_t k = std::min(chunk, total - pcm.size());
        platform::RenderAudio(buf.data(), k);
        pcm.append(buf.data(), k);
    }
    std::ofstream f(out, std::ios::binary | std::ios::trunc);
    f.write(pcm.data(), std::streamsize(pcm.size()));
    // Closing flushes the stream, so the test below also catches an error that shows only when the
    // last bytes go out.
    f.close();
    if (!f) {
        std::fprintf(stderr, "snd: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu bytes, %.3f s of music %ld (%s) at %d Hz %d bit %d ch\n", out.c_str(), pcm.size(),
                double(pcm.size()) / fmt.BytesPerSecond(), n, bgm.GetName(int(n)), fmt.rate, fmt.bits, fmt.channels);
    return 0;
}

}  // namespace

// The argument count is part of each match, so a known command with too few or too many arguments
// falls through to the usage text.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string cmd = args[0];
    args.erase(args.begin());
    if (cmd == "info" && !args.empty()) return Info(args);
    if (cmd == "play" && args.size() == 1) return Play(args[0]);
    if (cmd == "render" && args.size() == 4) return Render(args[0], args[1], args[2], args[3]);
    // The gallery is written only after the sample sounds succeed, because || stops at the first
    // failure. The ?: applies to the whole condition.
    if (cmd == "sounds" && args.size() == 1) return WriteSampleSounds(args[0]) != 0 || WriteGalleryMusic(args[0]) != 0 ? 1 : 0;
    return Usage();
}
