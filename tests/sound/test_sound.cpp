// Whole-file sounds: loading and its result codes, sharing, pause nesting, positions,
// frequency limits, and MP3 files through the decoder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/audio.h"
#include "sound/sound.h"
#include "sound_fixture.h"

namespace {

using namespace sound_test;

class SoundTest : public SoundTree {};

TEST_F(SoundTest, LoadsPcmAndPlaysItExactly) {
    std::string pcm = Ramp(2205);
    Put("se/a.wav", WaveFile(2, 16, 22050, pcm));
    CSound s;
    ASSERT_EQ(s.Load("se/a.wav"), 0);
    EXPECT_EQ(s.GetLength(), 100);
    EXPECT_EQ(s.GetByteRate(), 88200);
    EXPECT_FALSE(s.IsLoop());
    EXPECT_EQ(s.Play(), 0);
    EXPECT_TRUE(s.IsPlaying());
    std::string out = Render(pcm.size() + 400);
    EXPECT_EQ(out.substr(0, pcm.size()), pcm);
    EXPECT_EQ(out.substr(pcm.size()), std::string(400, '\0'));
    EXPECT_FALSE(s.IsPlaying());
}

struct LoadCase {
    const char* name;
    std::string file;  // written as "x.bin" unless empty
    int result;
};

// Short, so that CTest lists the case by it.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << "result " << c.result; }

class LoadResults : public SoundTree, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadResults, GiveTheFailingStep) {
    if (!GetParam().file.empty()) Put("x.bin", GetParam().file);
    CSound s;
    EXPECT_EQ(s.Load("x.bin"), GetParam().result);
    EXPECT_EQ(s.GetVoice(), nullptr);
    EXPECT_EQ(s.GetFileName(), "");
}

std::string NoData() {
    std::string f = WaveFile(2, 16, 22050, "");
    return f.substr(0, f.size() - 8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadResults,
    ::testing::Values(LoadCase{"Missing", "", 1}, LoadCase{"SmallNotWave", std::string(100, 'x'), 3},
                      LoadCase{"NotMp3", std::string(1000, 'x'), 3},
                      LoadCase{"NoFmt", std::string("RIFF\x04\0\0\0WAVE", 12), 4}, LoadCase{"NoData", NoData(), 5},
                      LoadCase{"Adpcm", WaveFile(2, 4, 22050, std::string(100, '\0'), "", 2), 6},
                      LoadCase{"ThreeChannels", WaveFile(3, 16, 22050, std::string(600, '\0')), 7},
                      LoadCase{"EmptyData", WaveFile(2, 16, 22050, ""), 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, EmptyNameReleasesAndSucceeds) {
    Put("a.wav", WaveFile(2, 16, 22050, Ramp(10)));
    CSound s;
    ASSERT_EQ(s.Load("a.wav"), 0);
    EXPECT_EQ(s.Load(""), 0);
    EXPECT_EQ(s.GetVoice(), nullptr);
    EXPECT_EQ(s.Play(), 1);
}

TEST_F(SoundTest, NoDeviceGivesOne) {
    Put("a.wav", WaveFile(2, 16, 22050, Ramp(10)));
    CDirectSoundHolder::Get()->SetFailStep(2);
    EXPECT_EQ(CDirectSoundHolder::Get()->SetMode(1), 2);
    CSound s;
    EXPECT_EQ(s.Load("a.wav"), 1);
    CDirectSoundHolder::Get()->SetFailStep(0);
    EXPECT_EQ(CDirectSoundHolder::Get()->SetMode(23), 0);
    EXPECT_EQ(s.Load("a.wav"), 0);
}

TEST_F(SoundTest, IdenticalNamesShareOneRead) {
    std::string pcm = Ramp(500);
    Put("a.wav", WaveFile(2, 16, 22050, pcm));
    CSound first, second, other_case;
    ASSERT_EQ(first.Load("a.wav"), 0);
    // The second load does not read the file: it is gone.
    std::filesystem::remove(root_ + "a.wav");
    ASSERT_EQ(second.Load("a.wav"), 0);
    EXPECT_EQ(second.GetLength(), first.GetLength());
    EXPECT_EQ(second.GetByteRate(), first.GetByteRate());
    // Names are compared byte for byte.
    EXPECT_EQ(other_case.Load("A.wav"), 1);
    first.Play();
    second.Play();
    std::string out = Render(pcm.size());
    for (size_t i = 0; i < pcm.size(); i += 2) {
        int16_t a = int16_t(uint8_t(pcm[i]) | uint8_t(pcm[i + 1]) << 8);
        int16_t o = int16_t(uint8_t(out[i]) | uint8_t(out[i + 1]) << 8);
        ASSERT_EQ(o, 2 * a) << i;
    }
}

TEST_F(SoundTest, PauseNests) {
    Put("a.wav", WaveFile(2, 16, 22050, Ramp(22050)));
    CSound s;
    ASSERT_EQ(s.Load("a.wav"), 0);
    // Pause of a stopped sound leaves the count at 0; Resume then does nothing.
    EXPECT_EQ(s.Pause(), 0);
    EXPECT_EQ(s.GetPauseCount(), 0);
    EXPECT_EQ(s.Resume(), 0);
    EXPECT_FALSE(s.IsPlaying());

    s.Play();
    Render(400);  // 100 frames
    struct Step {
        int (CSound::*op)();
        int count;
        bool playing;
    } steps[] = {{&CSound::Pause, 1, false},
                 {&CSound::Pause, 2, false},
                 {&CSound::Resume, 1, false},
                 {&CSound::Resume, 0, true}};
    for (const Step& st : steps) {
        (s.*st.op)();
        EXPECT_EQ(s.GetPauseCount(), st.count);
        EXPECT_EQ(s.IsPlaying(), st.playing);
    }
    // It plays on from where it stopped.
    EXPECT_EQ(s.GetVoice()->GetPlayCursor(), 400u);
    s.Pause();
    s.Play();
    EXPECT_EQ(s.GetPauseCount(), 0);
    EXPECT_EQ(s.GetVoice()->GetPlayCursor(), 0u);
}

TEST_F(SoundTest, PositionsInMillisecondsAreWholeFrames) {
    // 60 s at 44,100 Hz 16-bit stereo and a little more.
    std::string pcm(176400 * 61, '\0');
    Put("long.wav", WaveFile(2, 16, 44100, pcm));
    CSound s;
    ASSERT_EQ(s.Load("long.wav"), 0);
    EXPECT_EQ(s.GetLength(), 61000);
    EXPECT_EQ(s.SetPos(60000), 0);
    EXPECT_EQ(s.GetVoice()->GetPlayCursor(), 10584000u);
    EXPECT_EQ(s.GetPos(), 60000);
    // 3 ms is byte 529, in the middle of a frame: rounded down.
    EXPECT_EQ(s.SetPos(3), 0);
    EXPECT_EQ(s.GetVoice()->GetPlayCursor(), 528u);
    EXPECT_EQ(s.SetPos(-1), 2);
    EXPECT_EQ(s.SetPos(62000), 2);
    CSound empty;
    EXPECT_EQ(empty.GetPos(), -1);
    EXPECT_EQ(empty.SetPos(0), -1);
}

TEST_F(SoundTest, FrequencyAndVolumeLimits) {
    Put("a.wav", WaveFile(1, 8, 11025, std::string(100, '\x80')));
    CSound s;
    EXPECT_EQ(s.SetFrequency(1000), 1);
    EXPECT_EQ(s.GetFrequency(), -1);
    EXPECT_EQ(s.SetVolume(0), 1);
    EXPECT_EQ(s.GetVolume(), 1);
    ASSERT_EQ(s.Load("a.wav"), 0);
    for (int hz : {99, 100001}) EXPECT_EQ(s.SetFrequency(hz), 2) << hz;
    for (int hz : {100, 100000, 0}) EXPECT_EQ(s.SetFrequency(hz), 0) << hz;
    EXPECT_EQ(s.GetFrequency(), 11025);
    EXPECT_EQ(s.SetVolume(-1234), 0);
    EXPECT_EQ(s.GetVolume(), -1234);
    EXPECT_EQ(s.SetVolume(100), 2);
}

TEST_F(SoundTest, LoopFlagTakesEffectAtTheNextStart) {
    std::string pcm = Ramp(300);
    Put("a.wav", WaveFile(2, 16, 22050, pcm));
    CSound s;
    ASSERT_EQ(s.Load("a.wav"), 0);
    s.SetLoop(true);
    s.Play();
    std::string out = Render(pcm.size() * 3);
    EXPECT_EQ(out, pcm + pcm + pcm);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Stop(), 0);
    EXPECT_EQ(s.GetVoice()->GetPlayCursor(), 0u);
    // Loading clears the flag.
    ASSERT_EQ(s.Load("a.wav"), 0);
    EXPECT_FALSE(s.IsLoop());
}

// MP3 files made by the lame encoder when it is installed.
class Mp3SoundTest : public SoundTree {
protected:
    bool Encode(const std::string& wav_rel, const std::string& mp3_rel, const std::string& flags) {
        if (!HaveCommand("lame")) return false;
        std::string cmd = "lame --quiet " + flags + " '" + root_ + wav_rel + "' '" + root_ + mp3_rel + "'";
        return std::system(cmd.c_str()) == 0;
    }
};

// `frames` silent MPEG-1 Layer III frames, 32 kbit/s at 48 kHz stereo: 96 bytes each that decode
// to 1,152 sample frames (4,608 bytes), so 16 MiB of them would be some 800 MB of PCM.
std::string SilentMp3(size_t frames) {
    std::string frame(96, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x14';
    std::string out;
    out.reserve(frame.size() * frames);
    for (size_t i = 0; i < frames; ++i) out += frame;
    return out;
}

// The peak resident memory of the process so far, in kB (0 when unknown).
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

TEST_F(SoundTest, WholeFileMp3IsBoundedByItsDecodedLength) {
    // A short one loads, in either container.
    Put("short.mp3", SilentMp3(100));
    Put("short55.wav", WaveFile(2, 16, 48000, SilentMp3(100), "", 0x55));
    for (const char* name : {"short.mp3", "short55.wav"}) {
        CSound s;
        ASSERT_EQ(s.Load(name), 0) << name;
        EXPECT_EQ(s.GetByteRate(), 192000) << name;
        EXPECT_NEAR(s.GetLength(), 2400, 30) << name;
    }
    // 16 MiB is refused with the load's codes, without decoding it.
    const size_t frames = (size_t(16) << 20) / 96;
    Put("long.mp3", SilentMp3(frames));
    Put("long55.wav", WaveFile(2, 16, 48000, SilentMp3(frames), "", 0x55));
    const long before = PeakResidentKb();
    const struct { const char* name; int result; } refused[] = {{"long.mp3", 3}, {"long55.wav", 6}};
    for (const auto& r : refused) {
        CSound s;
        EXPECT_EQ(s.Load(r.name), r.result) << r.name;
        EXPECT_EQ(s.GetVoice(), nullptr);
    }
    // The file is read whole (16 MiB); its PCM would be 50 times more.
    if (before > 0) {
        EXPECT_LT(PeakResidentKb() - before, 96 * 1024);
    }
}

TEST_F(Mp3SoundTest, LoadsMp3AndMp3InWave) {
    Put("tone.wav", WaveFile(1, 16, 44100, Ramp(22050)));
    if (!Encode("tone.wav", "tone.mp3", "-m m -b 128")) GTEST_SKIP() << "lame is not installed";
    CSound s;
    ASSERT_EQ(s.Load("tone.mp3"), 0);
    EXPECT_EQ(s.GetByteRate(), 88200);
    EXPECT_NEAR(s.GetLength(), 1000, 60);
    // The same data in a RIFF file with format tag 0x55.
    std::string mp3 = ReadAll(root_ + "tone.mp3");
    Put("tone55.wav", WaveFile(1, 16, 44100, mp3, "", 0x55));
    CSound w;
    ASSERT_EQ(w.Load("tone55.wav"), 0);
    EXPECT_EQ(w.GetLength(), s.GetLength());
    // An ID3v2 tag in front and an ID3v1 block behind: the decoder is given only the audio
    // between them, which decodes to the same length.
    if (!Encode("tone.wav", "tagged.mp3", "-m m -b 128 --tt Title --ta Artist --add-id3v2")) GTEST_SKIP();
    std::string tagged = ReadAll(root_ + "tagged.mp3");
    ASSERT_EQ(tagged.substr(0, 3), "ID3");
    ASSERT_EQ(tagged.substr(tagged.size() - 128, 3), "TAG");
    CSound t;
    ASSERT_EQ(t.Load("tagged.mp3"), 0);
    EXPECT_EQ(t.GetLength(), s.GetLength());
}

}  // namespace
