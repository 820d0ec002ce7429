/*
 * Synthesises short effects and pieces of music and stores them as WAVE files, with one more piece
 * turned into an MP3 by an external encoder. Each builder makes a silent Signal and mixes Tone or
 * Clack calls into it; Wave then turns the result into the bytes of a complete file, and
 * WriteIfChanged puts them on disk. Levels may exceed 1 while sounds are being summed, as limiting
 * happens only in Wave. Noise starts from the same seed in each effect that uses it, so repeated
 * runs make the same bytes and leave existing files alone.
 */
#include "sample_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A stereo signal in floating point, -1..1.
struct Signal {
    // The constructor sizes r from l, which works because members are initialised in the order
    // they are declared. Keep l before r.
    std::vector<double> l, r;
    explicit Signal(double seconds) : l(size_t(seconds * kRate), 0.0), r(l.size(), 0.0) {}
    size_t size() const { return l.size(); }
};

// Deterministic noise.
struct Noise {
    uint32_t s = 0x12345678;
    double Next() {
        // The unsigned product wraps modulo 2^32, which the generator relies on. The low 8 bits
        // are dropped because they repeat soonest, and the other 24 are scaled to -1 up to just
        // below 1.
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

// Equal temperament with note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880 Hz and
// 57 gives 220 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A decaying tone with a few partials (bell-like when `bell`, soft otherwise), placed at `pan`.
void Tone(Signal& s, double at, double freq, double length, double amp, double decay, bool bell, double pan = 0.0) {
    const size_t start = size_t(at * kRate);
    const size_t n = size_t(length * kRate);
    // Pairs of frequency ratio and level. The last ratio is not a whole number, which gives the
    // bell its metallic ring, so it is loud there and faint in the soft tone.
    const double partials[4][2] = {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.15}, {4.2, bell ? 0.25 : 0.05}};
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // A rise over 4 ms and a fall over the last 20 ms keep the tone from starting or stopping
        // with a jump, which would be heard as a click. In a tone of 0.04 s the fall begins at
        // 0.02 s.
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (length - t) / 0.02);
        const double env = attack * release * std::exp(-t * decay);
        double v = 0;
        for (const auto& p : partials) v += p[1] * std::sin(2 * kPi * freq * p[0] * t);
        // The partial levels add up to 1.55 for a soft tone and 1.75 for a bell, so dividing by
        // 1.6 keeps the peak near amp.
        v *= amp * env / 1.6;
        // Pan runs from -1 (left only) to 1 (right only). At 0.3 the factors are 0.63 left and
        // 1.17 right, so a panned tone is louder on one side than a centred one.
        s.l[start + i] += v * (1.0 - pan) * 0.9;
        s.r[start + i] += v * (1.0 + pan) * 0.9;
    }
}

// A wooden knock: damped resonances and a short noise transient.
void Clack(Signal& s, double at, double amp, double pitch, Noise& noise, double pan = 0.0) {
    const size_t start = size_t(at * kRate);
    // Each row is a ratio to pitch, a level and a decay rate per second. Higher modes die sooner,
    // so the knock gets duller as it fades.
    const double modes[3][3] = {{1.0, 1.0, 90}, {1.63, 0.6, 120}, {2.41, 0.4, 160}};
    // There is no fade at the end: after 80 ms the slowest mode is down to exp(-7.2), less than a
    // thousandth.
    for (size_t i = 0; i < size_t(0.08 * kRate) && start + i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const auto& m : modes) v += m[1] * std::sin(2 * kPi * pitch * m[0] * t) * std::exp(-t * m[2]);
        // The noise is nearly gone after 5 ms (exp(-4.5) is about 0.01). One value is drawn per
        // sample from the caller's generator, so a second knock with the same generator gets
        // different noise.
        v += noise.Next() * 0.8 * std::exp(-t * 900);
        v *= amp * 0.5;
        s.l[start + i] += v * (1.0 - pan);
        s.r[start + i] += v * (1.0 + pan);
    }
}

std::string Wave(const Signal& s) {
    std::string pcm;
    pcm.reserve(s.size() * 4);
    // Writes the low byte first, as WAVE requires, whatever the byte order of the machine.
    auto put16 = [&pcm](int v) {
        pcm.push_back(char(v & 0xFF));
        pcm.push_back(char((v >> 8) & 0xFF));
    };
    for (size_t i = 0; i < s.size(); ++i) {
        // Clamped before scaling, so a loud sum flattens at 30000 instead of wrapping round in 16
        // bits. A level of 0.5 becomes 15000.
        put16(int(std::lround(std::clamp(s.l[i], -1.0, 1.0) * 30000)));
        put16(int(std::lround(std::clamp(s.r[i], -1.0, 1.0) * 30000)));
    }
    std::string f = "RIFF";
    auto put32 = [&f](uint32_t v) {
        for (int k = 0; k < 4; ++k) f.push_back(char((v >> (8 * k)) & 0xFF));
    };
    // The RIFF size leaves out its own 8 bytes, so it is the 44-byte header less 8, plus the
    // samples. A sound of 0.05 s has 1102 frames or 4408 bytes, and the field holds 4444.
    put32(uint32_t(36 + pcm.size()));
    f += "WAVEfmt ";
    put32(16);
    // Two 16-bit fields go out as one 32-bit value; the low half comes first in the file.
    put32(1 | (2u << 16));  // PCM, 2 channels
    put32(kRate);
    put32(kRate * 4);
    put32(4 | (16u << 16));  // block 4, 16 bits
    f += "data";
    put32(uint32_t(pcm.size()));
    return f + pcm;
}

// Returns true when the file already holds the content, without touching it, so its time stamp
// stays. Otherwise the bytes go to a temporary file in the same folder, which then takes the place
// of the old one in one step.
bool WriteIfChanged(const fs::path& p, const std::string& content) {
    std::ifstream in(p, std::ios::binary);
    if (in) {
        std::string old((std::istreambuf_iterator<char>(in)), {});
        if (old == content) return true;
    }
    std::error_code ec;
    // An error here is not looked at: if the folder is missing, opening the temporary file fails
    // and is reported there.
    fs::create_directories(p.parent_path(), ec);
    const fs::path temp = p.string() + ".snd-tmp";
    {
        // The inner block closes the stream before the rename, so its buffered bytes are written
        // before the file gets its final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), std::streamsize(content.size()));
        if (!out) {
            std::fprintf(stderr, "snd: cannot write %s\n", p.c_str());
            return false;
        }
    }
    fs::rename(temp, p, ec);
    if (ec) std::fprintf(stderr, "snd: cannot write %s: %s\n", p.c_str(), ec.message().c_str());
    return !ec;
}

// ---- effects ----

Signal Click() {
    Signal s(0.05);
    Tone(s, 0, 2400, 0.04, 0.5, 120, false);
    return s;
}

Signal Select() {
    Signal s(0.09);
    Tone(s, 0, Midi(84), 0.08, 0.45, 50, false);
    return s;
}

Signal Decide() {
    Signal s(0.5);
    Tone(s, 0.00, Midi(79), 0.45, 0.5, 9, true);
    Tone(s, 0.07, Midi(86), 0.40, 0.45, 9, true);
    return s;
}

Signal Cancel() {
    Signal s(0.3);
    Tone(s, 0.00, Midi(76), 0.14, 0.45, 18, false);
    Tone(s, 0.10, Midi(69), 0.18, 0.45, 18, false);
    return s;
}

Signal Chime() {
    Signal s(1.2);
    // The notes are 81, 85 and 88, a major triad; the correction at k == 2 lowers 89 to 88. Later
    // notes are shorter by their delay, so all three end together at 1.0 s.
    for (int k = 0; k < 3; ++k) Tone(s, 0.09 * k, Midi(81 + 4 * k - (k == 2 ? 1 : 0)), 1.0 - 0.09 * k, 0.4, 4, true, 0.3 * (k - 1));
    return s;
}

Signal TileClack() {
    Noise n;
    Signal s(0.12);
    Clack(s, 0, 0.9, 1900, n);
    return s;
}

Signal Discard() {
    Noise n;
    Signal s(0.2);
    Clack(s, 0, 0.9, 1700, n, -0.1);
    Clack(s, 0.045, 0.5, 2100, n, 0.1);
    return s;
}

Signal Dice() {
    Noise n;
    Signal s(1.1);
    double t = 0;
    double gap = 0.05;
    // The last knock starts before 0.95 s and lasts 0.08 s, so it fits in the 1.1 s signal. Each
    // gap varies by up to 30 percent around a value that grows 6 percent per knock, so the rattle
    // slows down.
    for (int k = 0; t < 0.95; ++k) {
        Clack(s, t, 0.35 + 0.3 * std::fabs(n.Next()), 2600 + 500 * n.Next(), n, 0.5 * n.Next());
        t += gap * (0.7 + 0.6 * std::fabs(n.Next()));
        gap *= 1.06;
    }
    return s;
}

Signal DiceStop() {
    Noise n;
    Signal s(0.25);
    Clack(s, 0, 0.7, 2700, n, -0.3);
    Clack(s, 0.06, 0.6, 2500, n, 0.3);
    return s;
}

Signal Sticks() {
    Noise n;
    Signal s(0.15);
    Clack(s, 0, 0.5, 3400, n);
    Clack(s, 0.03, 0.3, 3900, n);
    return s;
}

Signal Fanfare() {
    Signal s(1.6);
    const int notes[] = {72, 76, 79, 84};
    // Each note starts 0.1 s after the one before and is that much shorter, so the chord builds up
    // from left to right and ends as a whole at 1.5 s. The bass below ends there too.
    for (int k = 0; k < 4; ++k) Tone(s, 0.1 * k, Midi(notes[k]), 1.5 - 0.1 * k, 0.32, 2.5, true, 0.2 * (k - 1.5));
    Tone(s, 0.4, Midi(60), 1.1, 0.3, 2, false);
    return s;
}

Signal Ryukyoku() {
    Signal s(1.0);
    Tone(s, 0.0, Midi(74), 0.5, 0.35, 5, false);
    Tone(s, 0.2, Midi(70), 0.5, 0.35, 5, false);
    Tone(s, 0.4, Midi(67), 0.6, 0.35, 5, false);
    return s;
}

Signal Gong() {
    Signal s(1.5);
    Tone(s, 0, 196, 1.5, 0.5, 2.2, true);
    Tone(s, 0, 293.7, 1.4, 0.25, 3, true);
    return s;
}

Signal Shimmer() {
    Signal s(0.9);
    // Six notes rise in whole tones from 88 to 98, alternating between left and right.
    for (int k = 0; k < 6; ++k) Tone(s, 0.06 * k, Midi(88 + 2 * k), 0.5, 0.18, 8, true, (k % 2) ? 0.4 : -0.4);
    return s;
}

Signal Tick() {
    Signal s(0.06);
    Tone(s, 0, Midi(96), 0.03, 0.3, 90, false);
    return s;
}

// ---- music ----

// A melody over a chord progression; the last bar leads back to the first, so it loops.
Signal Piece(double seconds, double bpm, const std::vector<int>& melody, const std::vector<int>& roots, int offset) {
    Signal s(seconds);
    // Beats and bars are placed by multiplying rather than by adding up, so rounding does not
    // build up. The small margin in the bar loop stops an extra bar from starting exactly at the
    // end: at 120 bpm a bar is 2 s, and 10 s holds five.
    const double beat = 60.0 / bpm;
    // Chords: one per bar of four beats, root and fifth in the bass, a soft triad above.
    for (size_t bar = 0; bar * 4 * beat < seconds - 1e-9; ++bar) {
        const int root = roots[bar % roots.size()] + offset;
        // Major or minor follows the place in roots, not the note: the second and fourth entries
        // get the minor third. Reordering a progression therefore changes its chords.
        const bool minor = (bar % roots.size()) % 2 == 1;
        for (int b = 0; b < 4; ++b) {
            double at = (bar * 4 + b) * beat;
            // A piece may end inside a bar: 3 s at 120 bpm leaves the second bar two beats.
            if (at >= seconds) break;
            // Root and fifth alternate an octave below the chord root, so root 60 gives 48, 55,
            // 48, 55.
            Tone(s, at, Midi(root - 12 + (b % 2 ? 7 : 0)), beat * 0.95, 0.32, 3, false, -0.2);
        }
        for (int k : {0, minor ? 3 : 4, 7}) {
            double at = bar * 4 * beat;
            Tone(s, at, Midi(root + 12 + k), std::min(4 * beat, seconds - at) * 0.98, 0.07, 0.6, false, 0.3);
        }
    }
    // The melody in eighth notes (0 = rest).
    for (size_t i = 0; i < melody.size(); ++i) {
        double at = i * beat / 2;
        if (at >= seconds) break;
        // A rest still uses its slot, because the start time comes from the index.
        if (melody[i] == 0) continue;
        // A note lasts 0.9 of a beat, longer than its half-beat slot, so neighbours ring into each
        // other. Near the end it is shortened so that its fade finishes before the loop point.
        double len = std::min(beat * 0.9, seconds - at);
        Tone(s, at, Midi(melody[i] + offset), len, 0.22, 3.5, true, 0.1);
    }
    return s;
}

Signal Theme() {
    // 10 s at 120 bpm: five bars.
    const std::vector<int> m = {72, 0, 74, 76, 79, 0, 76, 74, 72, 74, 76, 0, 69, 0, 67, 0,
                                69, 72, 74, 0, 76, 79, 81, 0, 79, 76, 74, 72, 74, 0, 0, 0,
                                76, 74, 72, 69, 72, 0, 74, 0};
    return Piece(10.0, 120, m, {60, 57, 65, 67, 60}, 0);
}

Signal Jingle() {
    const std::vector<int> m = {67, 72, 76, 79, 84, 0, 79, 84, 0, 0, 0, 0};
    return Piece(3.0, 120, m, {60, 65}, 0);
}

Signal Ending() {
    const std::vector<int> m = {76, 0, 74, 72, 69, 0, 72, 74, 76, 79, 76, 0, 74, 0, 72, 0,
                                69, 72, 74, 76, 74, 0, 72, 0};
    return Piece(6.0, 100, m, {57, 53, 60, 55}, 0);
}

}  // namespace

int WriteSampleSounds(const std::string& root_dir) {
    const fs::path root = root_dir;
    struct Item {
        const char* path;
        Signal (*make)();
    } items[] = {
        {"kelo/sound/se/click.wav", &Click},      {"kelo/sound/se/select.wav", &Select},
        {"kelo/sound/se/decide.wav", &Decide},    {"kelo/sound/se/cancel.wav", &Cancel},
        {"kelo/sound/se/chime.wav", &Chime},      {"kelo/sound/se/clack.wav", &TileClack},
        {"kelo/sound/se/discard.wav", &Discard},  {"kelo/sound/se/dice.wav", &Dice},
        {"kelo/sound/se/dice_stop.wav", &DiceStop}, {"kelo/sound/se/sticks.wav", &Sticks},
        {"kelo/sound/se/fanfare.wav", &Fanfare},  {"kelo/sound/se/ryukyoku.wav", &Ryukyoku},
        {"kelo/sound/se/gong.wav", &Gong},        {"kelo/sound/se/shimmer.wav", &Shimmer},
        {"kelo/sound/se/tick.wav", &Tick},        {"kelo/sound/bgm/theme.wav", &Theme},
        {"kelo/sound/bgm/jingle.wav", &Jingle},
    };
    int failures = 0;
    for (const Item& it : items) {
        // A failed file is counted and the rest are still written.
        if (!WriteIfChanged(root / it.path, Wave(it.make()))) ++failures;
    }
    // The MP3 is encoded from its WAVE by lame when it is there.
    const fs::path mp3 = root / "kelo/sound/bgm/ending.mp3";
    // The shell returns 0 only when it finds lame. Without it the MP3 is skipped with a message,
    // and that alone does not count as a failure.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "snd: lame is not installed; %s is not made\n", mp3.c_str());
        return failures ? 1 : 0;
    }
    std::error_code ec;
    // The process number keeps two runs at the same time from sharing their temporary files.
    const fs::path tmp = fs::temp_directory_path(ec) / ("snd-ending-" + std::to_string(::getpid()));
    const fs::path wav = tmp.string() + ".wav", enc = tmp.string() + ".mp3";
    if (!WriteIfChanged(wav, Wave(Ending()))) return 1;
    std::string cmd = "lame --quiet -b 128 '" + wav.string() + "' '" + enc.string() + "'";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "snd: lame failed on %s\n", wav.c_str());
        ++failures;
    } else {
        // The encoder writes to the temporary folder, and its result is copied only when it
        // succeeded and the bytes differ. A failed encoding leaves the MP3 in the tree as it was.
        std::ifstream in(enc, std::ios::binary);
        if (!WriteIfChanged(mp3, std::string((std::istreambuf_iterator<char>(in)), {}))) ++failures;
    }
    fs::remove(wav, ec);
    fs::remove(enc, ec);
    return failures ? 1 : 0;
}
