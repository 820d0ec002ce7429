// The music gallery's tracks: each a few bars of a melody over a bass line and chords, made
// from the track's own scale, tempo and progression, and ending where it began so it loops.
#include "gallery_music.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSampleRate = 22050;
constexpr double kTau = 6.28318530717958647692;

// One track's character.
struct Mood {
    int tonic;       // MIDI note of the key's root
    bool minor;      // natural minor instead of major
    double bpm;      // quarter notes per minute
    int bars;        // bars of four beats
    int progression[4];  // scale degrees (0-6) of the chord of each bar, repeated
    double brightness;   // share of upper partials in the melody's voice
    uint32_t seed;       // melody choice
};

// Track 3 also plays once under the staff roll, so it runs 26 bars (65 s) to the roll's last card.
const Mood kMoods[27] = {
    {60, false, 112, 4, {0, 5, 3, 4}, 0.35, 11},  {62, false, 126, 4, {0, 3, 4, 0}, 0.40, 12},
    {57, true, 96, 26, {0, 5, 6, 4}, 0.25, 13},   {65, false, 104, 4, {0, 4, 5, 3}, 0.30, 14},
    {64, false, 132, 4, {0, 3, 0, 4}, 0.45, 15},  {55, true, 88, 3, {0, 3, 4, 0}, 0.20, 16},
    {67, false, 120, 4, {0, 5, 1, 4}, 0.40, 17},  {59, true, 140, 4, {0, 6, 5, 4}, 0.50, 18},
    {60, true, 76, 3, {0, 5, 3, 4}, 0.15, 19},    {62, true, 144, 4, {0, 6, 5, 6}, 0.55, 20},
    {63, false, 100, 4, {0, 3, 4, 4}, 0.30, 21},  {58, false, 116, 4, {0, 1, 4, 0}, 0.35, 22},
    {64, true, 84, 3, {0, 3, 6, 4}, 0.20, 23},    {66, false, 108, 4, {0, 5, 3, 4}, 0.40, 24},
    {57, false, 92, 3, {0, 3, 0, 4}, 0.25, 25},   {61, true, 128, 4, {0, 5, 6, 4}, 0.45, 26},
    {65, true, 72, 3, {0, 6, 5, 4}, 0.15, 27},    {60, false, 136, 4, {0, 4, 5, 3}, 0.50, 28},
    {62, false, 80, 3, {0, 3, 4, 0}, 0.20, 29},   {55, false, 124, 4, {0, 5, 3, 4}, 0.35, 30},
    {59, false, 98, 4, {0, 1, 3, 4}, 0.30, 31},   {64, true, 150, 4, {0, 6, 3, 4}, 0.55, 32},
    {67, true, 90, 3, {0, 5, 3, 4}, 0.25, 33},    {60, false, 68, 3, {0, 3, 4, 0}, 0.10, 34},
    {63, true, 118, 4, {0, 3, 5, 4}, 0.40, 35},   {58, false, 86, 3, {0, 5, 3, 4}, 0.20, 36},
    {62, false, 102, 4, {0, 4, 3, 0}, 0.30, 37},
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// The note of scale step k (any integer) above the tonic.
int ScaleNote(const Mood& m, int k) {
    const int* scale = m.minor ? kMinor : kMajor;
    const int octave = k >= 0 ? k / 7 : -((6 - k) / 7);
    return m.tonic + 12 * octave + scale[k - 7 * octave];
}

double Hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Adds a note: a soft attack, an exponential fall and a short release, partials 1-3.
void AddNote(std::vector<float>& out, double start_s, double length_s, int note, float level, double decay, double upper) {
    const size_t first = size_t(start_s * kSampleRate);
    const size_t count = size_t(length_s * kSampleRate);
    const double f = Hz(note);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double edge = std::min({1.0, t / 0.006, (length_s - t) / 0.03});
        const double v = std::sin(kTau * f * t) + upper * std::sin(kTau * 2 * f * t) + upper * 0.4 * std::sin(kTau * 3 * f * t);
        out[first + i] += float(level * edge * std::exp(-decay * t) * v / (1.0 + 1.4 * upper));
    }
}

std::vector<float> Compose(const Mood& m) {
    const double beat = 60.0 / m.bpm;
    const double length = m.bars * 4 * beat;
    std::vector<float> out(size_t(length * kSampleRate), 0.0f);
    uint32_t state = m.seed * 2654435761u;
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % uint32_t(n));
    };
    int step = 7;  // the melody starts on the tonic an octave up
    for (int bar = 0; bar < m.bars; ++bar) {
        const int degree = m.progression[bar % 4];
        const double at = bar * 4 * beat;
        // Bass on beats 1 and 3, the chord held through the bar.
        AddNote(out, at, 2 * beat * 0.95, ScaleNote(m, degree) - 12, 0.30f, 1.5, 0.1);
        AddNote(out, at + 2 * beat, 2 * beat * 0.95, ScaleNote(m, degree + 4) - 12, 0.24f, 1.5, 0.1);
        for (int k : {0, 2, 4}) AddNote(out, at, 4 * beat * 0.98, ScaleNote(m, degree + k), 0.06f, 0.5, 0.0);
        // Melody: eighths and quarters walking by steps, leaning on the chord's notes on the beat.
        double t = 0;
        while (t < 4 * beat - 1e-9) {
            const double len = next(3) == 0 ? beat : beat / 2;
            const bool last = bar == m.bars - 1 && t + len >= 4 * beat - 1e-9;
            if (last) {
                step = 7;
            } else if (std::fmod(t, beat) < 1e-9 && next(2) == 0) {
                const int chord[3] = {degree, degree + 2, degree + 4};
                step = chord[next(3)] + 7;
            } else {
                step += next(5) - 2;
                if (step < 4) step = 4;
                if (step > 13) step = 13;
            }
            if (next(7) != 0 || last) AddNote(out, at + t, len * 0.92, ScaleNote(m, step), 0.22f, 2.5, m.brightness);
            t += len;
        }
    }
    return out;
}

// A mono 16-bit WAVE image of the samples, scaled so that the loudest reaches 70 %.
std::string WaveFile(const std::vector<float>& samples) {
    float peak = 1e-6f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    const uint32_t bytes = uint32_t(samples.size() * 2);
    std::string w;
    auto put = [&w](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) w.push_back(char((v >> (8 * i)) & 0xFF));
    };
    w += "RIFF";
    put(36 + bytes, 4);
    w += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(kSampleRate, 4);
    put(kSampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    w += "data";
    put(bytes, 4);
    for (float v : samples) put(uint32_t(uint16_t(int16_t(std::lround(v / peak * 0.7 * 32767)))), 2);
    return w;
}

bool Store(const fs::path& p, const std::string& bytes) {
    std::ifstream in(p, std::ios::binary);
    if (in && std::string(std::istreambuf_iterator<char>(in), {}) == bytes) return true;
    in.close();
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) std::fprintf(stderr, "snd: cannot write %s\n", p.c_str());
    return bool(out);
}

}  // namespace

int WriteGalleryMusic(const std::string& root) {
    int failures = 0;
    for (int t = 0; t < 27; ++t) {
        char name[48];
        std::snprintf(name, sizeof name, "kelo/sound/bgm/track%02d.wav", t + 1);
        if (!Store(fs::path(root) / name, WaveFile(Compose(kMoods[t])))) ++failures;
    }
    return failures ? 1 : 0;
}
