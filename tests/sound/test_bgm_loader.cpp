// Music by number: the state of current and paused numbers over a recording fake sound, the
// kinds of entries, and streamed music.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "sound/bgm_loader.h"
#include "sound/sound.h"
#include "sound_fixture.h"

namespace {

using namespace sound_test;

// Records the calls it gets; "plays" from Play/Resume until Stop/Pause, or until ended.
class FakeSound : public CSoundBase {
public:
    // Shared by all fakes, so it shows the order of calls across numbers and still holds the
    // destructor's entry after a fake is gone.
    static inline std::string log;
    explicit FakeSound(int n) : n_(n) {}
    ~FakeSound() override { Note("~"); }
    int Load(const char*) override { return 0; }
    int Release() override { return 0; }
    int Play() override {
        Note("play");
        playing = true;
        return 0;
    }
    int Resume() override {
        Note("resume");
        playing = true;
        return 0;
    }
    int Stop() override {
        Note("stop");
        playing = false;
        return 0;
    }
    int Pause() override {
        Note("pause");
        playing = false;
        return 0;
    }
    bool IsPlaying() override { return playing; }
    bool IsLoop() override { return loop; }
    // Not logged, so tests of looping read the flag itself.
    int SetLoop(bool l) override {
        loop = l;
        return 0;
    }
    int GetPos() override { return 0; }
    int SetPos(int) override { return 0; }
    int GetLength() override { return 0; }
    int SetVolume(int) override { return 0; }
    int GetVolume() override { return 0; }
    bool playing = false;
    bool loop = false;

private:
    // Adds the call, the number and a space, as in "play2 ", which is why the expected logs end in
    // a space.
    void Note(const char* what) { log += std::string(what) + std::to_string(n_) + " "; }
    int n_;
};

// MIDI entries get the real silent output, so they leave no trace in the log. The cast gives both
// branches of the conditional one type.
CSoundBase* MakeFake(int i, bool midi, bool) { return midi ? static_cast<CSoundBase*>(new CMIDIOutput) : new FakeSound(i); }

class BGMTest : public SoundTree {
protected:
    void SetUp() override {
        SoundTree::SetUp();
        FakeSound::log.clear();
        // Set before the table is loaded, so that no entry is built as a real sound.
        bgm_.SetFactory(&MakeFake);
        ASSERT_EQ(bgm_.Set(table_), 0);
    }
    // Null for entry 3, which is a CMIDIOutput and not a fake.
    FakeSound* Fake(int n) { return dynamic_cast<FakeSound*>(bgm_.GetSound(n)); }
    // The null path ends the table, which leaves the numbers 0 to 3. Entry 3 is MIDI by its
    // extension, in capitals.
    SLOAD_CACHE table_[5] = {{"bgm/a.wav", 0}, {"bgm/b.wav", 0}, {"bgm/c.wav", 0}, {"bgm/d.MID", 0}, {nullptr, 0}};
    CBGMLoader bgm_;
};

struct StateCase {
    const char* name;
    const char* script;  // L2 loop 2, O2 once 2, S stop, P pause, R resume, E2 music 2 ends
    const char* log;
    // The numbers expected at the end of the script, -1 meaning none.
    int current, paused;
};

// Short, so that CTest lists the case by it.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.script; }

class BGMStates : public BGMTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(BGMStates, Script) {
    const char* s = GetParam().script;
    while (*s) {
        char op = *s++;
        // Takes one digit when there is one and otherwise leaves n at -1, so "L2PR" reads as loop
        // 2, pause, resume.
        int n = (*s >= '0' && *s <= '9') ? *s++ - '0' : -1;
        switch (op) {
        case 'L': bgm_.PlayLoop(n); break;
        case 'O': bgm_.PlayOnce(n); break;
        case 'S': bgm_.Stop(); break;
        case 'P': bgm_.Pause(); break;
        case 'R': bgm_.Resume(); break;
        // Ends the music behind the loader's back: no call is logged and the loader still has the
        // number as current.
        case 'E': Fake(n)->playing = false; break;
        }
    }
    EXPECT_EQ(FakeSound::log, GetParam().log);
    EXPECT_EQ(bgm_.GetPlayingNo(), GetParam().current);
    EXPECT_EQ(bgm_.GetPausedNo(), GetParam().paused);
}

// Asking for the current number again does not restart it, even after it has ended; only Stop
// forgets it, so that "O2E2SO2" plays twice. A switch stops the old music before playing the new.
// Pausing moves the number from current to paused, where a second pause changes nothing and a stop
// drops it without another call to the sound. Numbers 7 and 9 are beyond the table and are
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, BGMStates,
    ::testing::Values(StateCase{"LoopTwice", "L2L2", "play2 ", 2, -1},
                      StateCase{"OnceAfterEnd", "O2E2O2", "play2 ", 2, -1},
                      StateCase{"StopThenOnce", "O2E2SO2", "play2 stop2 play2 ", 2, -1},
                      StateCase{"Switch", "L1L2", "play1 stop1 play2 ", 2, -1},
                      StateCase{"PauseResume", "L2PR", "play2 pause2 resume2 ", 2, -1},
                      StateCase{"StopResume", "L2SR", "play2 stop2 ", -1, -1},
                      StateCase{"PauseStop", "L2PS", "play2 pause2 ", -1, -1},
                      StateCase{"PausePause", "L2PP", "play2 pause2 ", -1, 2},
                      StateCase{"OutOfRange", "L9L7", "", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BGMTest, LoopFlagIsSetEvenWhenCurrent) {
    bgm_.PlayLoop(1);
    // Number 1 is already playing, so it is not started again, but its loop flag still changes to
    // false.
    bgm_.PlayOnce(1);
    EXPECT_FALSE(Fake(1)->loop);
    EXPECT_EQ(FakeSound::log, "play1 ");
}

TEST_F(BGMTest, MidiEntriesAreSilentButCurrent) {
    EXPECT_TRUE(bgm_.IsMidi(3));
    EXPECT_FALSE(bgm_.IsMidi(0));
    bgm_.PlayLoop(3);
    EXPECT_EQ(bgm_.GetPlayingNo(), 3);
    // The number is current, yet no sound is reported as playing.
    EXPECT_FALSE(bgm_.IsPlaying(3));
    CSoundBase* m = bgm_.GetSound(3);
    // The silent output answers with fixed values: the lowest DirectSound volume, and -1 for the
    // length and for a position change.
    EXPECT_EQ(m->GetVolume(), -10000);
    EXPECT_EQ(m->GetLength(), -1);
    EXPECT_EQ(m->SetPos(5), -1);
    EXPECT_TRUE(m->IsLoop());
}

TEST_F(BGMTest, DisabledIgnoresControlButAnswers) {
    bgm_.PlayLoop(1);
    bgm_.SetDisabled(true);
    // While disabled, the loader neither switches nor stops nor pauses, so number 1 goes on and
    // the queries still report it.
    bgm_.PlayLoop(2);
    bgm_.Stop();
    bgm_.Pause();
    EXPECT_EQ(bgm_.GetPlayingNo(), 1);
    EXPECT_TRUE(bgm_.IsPlaying(1));
    EXPECT_EQ(FakeSound::log, "play1 ");
}

TEST_F(BGMTest, ReleasingTheCurrentEntryForgetsIt) {
    bgm_.PlayLoop(1);
    bgm_.AgeAll();
    // Ageing passes over the music that is playing and adds 1 to the idle entry 0.
    EXPECT_EQ(bgm_.GetAge(1), 0);
    EXPECT_EQ(bgm_.GetAge(0), 1);
    bgm_.ReleaseAll(0x7FFFFFFF);
    EXPECT_EQ(bgm_.GetPlayingNo(), -1);
    // Only number 1 is destroyed, because the other entries were never used and so had no sound
    // built.
    EXPECT_EQ(FakeSound::log, "play1 ~1 ");
}

TEST_F(BGMTest, EmptyTableAnswersOne) {
    CBGMLoader b;
    SLOAD_CACHE empty[1] = {{nullptr, 0}};
    // An empty table answers 1 where a filled one answers 0. The fader exists all the same, and
    // playing number 0 is out of range.
    EXPECT_EQ(b.Set(empty), 1);
    EXPECT_FALSE(b.GetVolumeFader().IsNull());
    b.PlayLoop(0);
    EXPECT_EQ(b.GetPlayingNo(), -1);
}

TEST_F(BGMTest, StopHaltsTheFades) {
    // Shares the loader's own fader, so a fade started here is one that the loader's Stop must
    // end.
    smart_ptr<CVolumeFader> fader = bgm_.GetVolumeFader();
    bgm_.PlayLoop(0);
    fader->FadeOut(1, 1000);
    EXPECT_TRUE(fader->IsTimerRunning());
    bgm_.Stop();
    EXPECT_FALSE(fader->IsTimerRunning());
    EXPECT_FALSE(fader->IsFading(1));
}

TEST_F(BGMTest, WholeSoundsMayComeFromArchivesWhenNotStreaming) {
    CBGMLoader b;
    Put("bgm/a.wav", WaveFile(2, 16, 22050, Ramp(100)));
    SLOAD_CACHE t[2] = {{"bgm/a.wav", 0}, {nullptr, 0}};
    b.Set(t);
    // Without a factory and without streaming, the entry is built as a CSound.
    EXPECT_NE(dynamic_cast<CSound*>(b.GetSound(0)), nullptr);
    b.PlayOnce(0);
    EXPECT_TRUE(b.IsPlaying(0));
}

TEST_F(BGMTest, StreamedMusicPausesAndResumes) {
    // 44,100 frames at 22,050 Hz last two seconds, hence the length of 2000 ms checked below.
    std::string pcm = Ramp(44100);
    Put("bgm/s.wav", WaveFile(2, 16, 22050, pcm));
    CBGMLoader b;
    b.SetStreaming(true);
    SLOAD_CACHE t[3] = {{"bgm/s.wav", 0}, {"bgm/missing.wav", 0}, {nullptr, 0}};
    b.Set(t);
    b.PlayLoop(0);
    auto* s = dynamic_cast<CStreamSound*>(b.GetSound(0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPath(), root_ + "bgm/s.wav");
    auto* player = dynamic_cast<peluLib::zkLongSound*>(s->GetPlayer());
    // Waits for the player to finish its pending work, so that the rendering below finds its data
    // ready.
    ASSERT_TRUE(player->WaitIdle());
    // 8820 bytes are 2205 frames of four bytes, a tenth of a second.
    std::string out = Render(8820);
    EXPECT_TRUE(b.IsPlaying(0));
    b.Pause();
    EXPECT_FALSE(b.IsPlaying(0));
    b.Resume();
    ASSERT_TRUE(player->WaitIdle());
    out += Render(8820);
    // The parts before and after the pause must join into the start of the ramp, so no sample is
    // lost or repeated. As the ramp counts up, any slip would show.
    EXPECT_TRUE(out == pcm.substr(0, out.size()));
    EXPECT_EQ(b.GetSound(0)->GetLength(), 2000);
    // A missing streamed file plays nothing but is current.
    b.PlayLoop(1);
    EXPECT_EQ(b.GetPlayingNo(), 1);
    EXPECT_FALSE(b.IsPlaying(1));
}

TEST_F(BGMTest, DefineFileWithMidiInCapitals) {
    // The comment line is skipped and takes no number, so b.MID becomes number 1. The 3 after its
    // path is its priority.
    Put("kelo/cfg/bgm_define.txt", "bgm/a.wav\r\n// comment\r\nbgm/b.MID 3\r\n");
    CBGMLoader b;
    ASSERT_EQ(b.Set("kelo/cfg/bgm_define.txt"), 0);
    EXPECT_EQ(b.GetCount(), 2);
    EXPECT_TRUE(b.IsMidi(1));
    EXPECT_EQ(b.GetPriority(1), 3);
}

}  // namespace
