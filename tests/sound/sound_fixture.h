#pragma once
// A scratch data tree as the startup directory, the sound device held open at mode 23
// (22,050 Hz 16-bit stereo) on the headless output, and helpers that write WAVE files and
// render the mixer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "frame/file.h"
#include "platform/audio.h"
#include "sound/direct_sound.h"

namespace sound_test {

inline void Put16(std::string& s, uint32_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A RIFF WAVE file: "fmt " (16 bytes, or 18 with an extra-byte count), "data", then `tail`
// chunks written after the data.
inline std::string WaveFile(int channels, int bits, int rate, const std::string& pcm,
                            const std::string& tail = std::string(), uint16_t tag = 1) {
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, 16);
    Put16(body, tag);
    Put16(body, uint32_t(channels));
    Put32(body, uint32_t(rate));
    Put32(body, uint32_t(rate * channels * bits / 8));
    Put16(body, uint32_t(channels * bits / 8));
    Put16(body, uint32_t(bits));
    body += "data";
    Put32(body, uint32_t(pcm.size()));
    body += pcm;
    if (pcm.size() & 1) body.push_back('\0');
    body += tail;
    std::string f = "RIFF";
    Put32(f, uint32_t(body.size()));
    return f + body;
}

// 16-bit stereo samples counting up from `start` (left even, right odd), `frames` frames.
inline std::string Ramp(size_t frames, int start = 1) {
    std::string s;
    s.reserve(frames * 4);
    int v = start;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < 2; ++c) {
            Put16(s, uint32_t(uint16_t(int16_t(v))));
            v = v >= 30000 ? -30000 : v + 1;
        }
    }
    return s;
}

inline std::string Render(size_t bytes) {
    std::string out(bytes, '\x55');
    platform::RenderAudio(out.data(), out.size());
    return out;
}

class SoundTree : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CFile::GetStartupDirectory();
        std::random_device rd;
        root_ = std::string(NUPIRA_BINARY_DIR) + "/sound_test_" + std::to_string(rd()) + std::to_string(rd()) + "/";
        std::filesystem::create_directories(root_);
        CFile::SetStartupDirectory(root_);
        platform::ResetLineGains();
        CDirectSoundHolder::AddUser();
        CDirectSoundHolder::Get()->SetMode(23);
    }
    void TearDown() override {
        CDirectSoundHolder::RemoveUser();
        CFile::SetStartupDirectory(saved_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Put(const std::string& rel, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(root_ + rel).parent_path());
        std::ofstream(root_ + rel, std::ios::binary) << content;
    }
    std::string saved_, root_;
};

// Whether a command can be run (for the external encoders and decoders).
inline bool HaveCommand(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace sound_test
