#include "engine/audio/AudioSystem.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/SoundDevice.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::int16_t> Beep(float hz, float seconds = 0.5f) {
    Tone tone;
    tone.startHz = tone.endHz = hz;
    tone.length = seconds;
    return Synth::Render({&tone, 1}, 0.3f);
}

// The sound card is SDL's dummy driver: the mixer really runs, nothing is heard.
class DummyDriver {
public:
    DummyDriver() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetQuiet(true);
    }
    ~DummyDriver() {
        Log::SetQuiet(false);
        Prefs::Close();
        unsetenv("SDL_AUDIODRIVER");
    }
};

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() { Prefs::OpenInMemory(); }

    DummyDriver driver;
    Application app;
    AudioSystem& audio = app.GetSystem<AudioSystem>();
};

TEST_F(AudioSystemTest, EffectsSoundOnlyWhileADeviceIsAttachedAndNotMuted) {
    SoundId beep = audio.Add(Beep(440));
    EXPECT_FALSE(audio.Play(beep));  // no device yet: nothing, and no complaint
    {
        SoundDevice device(app);
        ASSERT_TRUE(device.open());
        EXPECT_TRUE(audio.Play(beep));
        EXPECT_EQ(audio.playingCount(), 1);
        EXPECT_TRUE(audio.IsPlaying(beep));

        audio.SetMuted(true);
        app.RunFor(0.1f);
        EXPECT_FALSE(audio.Play(beep));
        EXPECT_EQ(audio.playingCount(), 1);
        EXPECT_FALSE(audio.Play(SoundId{99}));
    }
    EXPECT_FALSE(audio.deviceAttached());
    EXPECT_EQ(audio.playingCount(), 0);
}

// Clips added before the device opens are loaded when it does, the music
// included, and an effect started again at once is one sound, not two.
TEST_F(AudioSystemTest, RepeatsWithinAMomentAreDroppedAndTheMusicWaitsForTheDevice) {
    SoundId beep = audio.Add(Beep(440));
    SoundId music = audio.Add(Beep(220, 2));
    audio.PlayLoop(music);
    SoundDevice device(app);
    ASSERT_TRUE(device.open());
    EXPECT_EQ(Mix_Playing(AudioSystem::kLoopChannel), 1);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(beep));

    EXPECT_TRUE(audio.Play(beep));
    EXPECT_FALSE(audio.Play(beep));
    app.RunFor(static_cast<float>(AudioSystem::kRetriggerSeconds) + 0.02f);
    EXPECT_TRUE(audio.Play(beep));
    EXPECT_EQ(audio.playingCount(), 3);

    audio.StopLoop();
    EXPECT_EQ(Mix_Playing(AudioSystem::kLoopChannel), 0);
}

// A clip given as its maker is made once, when a device attaches, and only
// then: a run that never opens one never pays for synthesis.
TEST_F(AudioSystemTest, AClipMakerRunsOnceWhenADeviceAttaches) {
    int made = 0;
    SoundId beep = audio.Add([&made] {
        ++made;
        return Beep(440);
    });
    app.RunFrames(3);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(audio.Play(beep));
    {
        SoundDevice device(app);
        ASSERT_TRUE(device.open());
        EXPECT_EQ(made, 1);
        EXPECT_TRUE(audio.Play(beep));
        SoundId late = audio.Add([&made] {
            ++made;
            return Beep(660);
        });
        EXPECT_EQ(made, 2);
        EXPECT_TRUE(audio.Play(late));
    }
    SoundDevice again(app);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(made, 2);
    app.RunFor(static_cast<float>(AudioSystem::kRetriggerSeconds) + 0.02f);
    EXPECT_TRUE(audio.Play(beep));
}

// A burst of effects fills the free channels and never takes the music's.
TEST_F(AudioSystemTest, ABurstOfEffectsNeverCutsTheMusic) {
    SoundDevice device(app);
    ASSERT_TRUE(device.open());
    SoundId music = audio.Add(Beep(110, 2));
    audio.PlayLoop(music);
    Mix_Chunk* loop = Mix_GetChunk(AudioSystem::kLoopChannel);
    ASSERT_NE(loop, nullptr);
    int started = 0;
    for (int i = 0; i < AudioSystem::kChannels + 4; ++i) started += audio.Play(audio.Add(Beep(300.0f + 20.0f * i)));
    EXPECT_EQ(started, AudioSystem::kChannels - 1);
    EXPECT_EQ(Mix_GetChunk(AudioSystem::kLoopChannel), loop);
    EXPECT_EQ(Mix_Playing(AudioSystem::kLoopChannel), 1);
}

// The mixer library is opened with the device; a machine without it (or
// with one too old to have a function we call) runs silent after one line
// naming the reason, and a later device with the real library still opens.
TEST_F(AudioSystemTest, WithoutTheMixerLibraryTheGamePlaysSilentlyAfterOneLine) {
    SoundId beep = audio.Add(Beep(440));
    struct Case {
        const char* library;
        const char* reason;
    };
    for (const Case& c : {Case{"libnk-no-such-mixer.so.0", "libnk-no-such-mixer.so.0"},
                          Case{"libz.so.1", "has no Mix_OpenAudioDevice"}}) {
        LogCapture log;
        SoundDevice device(app, c.library);
        EXPECT_FALSE(device.open());
        EXPECT_FALSE(audio.deviceAttached());
        EXPECT_FALSE(audio.Play(beep));
        ASSERT_EQ(log.lines().size(), 1u) << c.library;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains("No sound device, playing silently: the sound library cannot be used"));
        EXPECT_TRUE(log.Contains(c.reason)) << log.lines()[0].text;
    }
    SoundDevice device(app);
    ASSERT_TRUE(device.open());
    EXPECT_TRUE(audio.Play(beep));
}

class AudioPrefsTest : public ::testing::Test {
protected:
    AudioPrefsTest() : dir_(fs::temp_directory_path() / ("nk_audio_" + std::to_string(getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Prefs::Open(dir_ / "prefs.db");
    }
    ~AudioPrefsTest() override {
        Prefs::Close();
        fs::remove_all(dir_);
    }
    void Reopen() {
        Prefs::Close();
        Prefs::Open(dir_ / "prefs.db");
    }

    fs::path dir_;
    DummyDriver driver;
};

TEST_F(AudioPrefsTest, VolumeAndMuteOutliveTheSessionAndReachTheMixer) {
    Application app;
    AudioSystem& audio = app.GetSystem<AudioSystem>();
    EXPECT_FLOAT_EQ(audio.volume(), AudioSystem::kDefaultVolume);
    EXPECT_FALSE(audio.muted());
    audio.SetVolume(0.3f);
    audio.SetMuted(true);
    Reopen();

    Application next;
    AudioSystem& restored = next.GetSystem<AudioSystem>();
    EXPECT_FLOAT_EQ(restored.volume(), 0.3f);
    EXPECT_TRUE(restored.muted());
    SoundDevice device(next);
    ASSERT_TRUE(device.open());
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    restored.SetMuted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), std::lround(0.3f * MIX_MAX_VOLUME));
    restored.SetVolume(1.7f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    restored.SetVolume(-0.5f);
    Reopen();
    EXPECT_FLOAT_EQ(Application().GetSystem<AudioSystem>().volume(), 0.0f);
}

// A stored value out of range (an older build, a hand edit) is clamped.
TEST_F(AudioPrefsTest, AStoredVolumeOutOfRangeIsClamped) {
    Prefs::SetFloat(AudioSystem::kVolumeKey, 4);
    EXPECT_FLOAT_EQ(Application().GetSystem<AudioSystem>().volume(), 1.0f);
}

// Without a device the game plays silently after one line, and the sound
// library's own complaints stay off the console. "alsa" on a machine
// without a sound card is the case that prints a dozen lines unchecked.
class NoDeviceTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        Prefs::OpenInMemory();
    }
    void TearDown() override {
        Prefs::Close();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_P(NoDeviceTest, PlaysSilentlyAfterOneLine) {
    Application app;
    AudioSystem& audio = app.GetSystem<AudioSystem>();
    SoundId beep = audio.Add(Beep(440));
    LogCapture log;
    ::testing::internal::CaptureStderr();
    bool opened = false;
    int played = 0;
    {
        SoundDevice device(app);
        opened = device.open();
        for (int i = 0; i < 10; ++i, app.RunFrames(10)) played += audio.Play(beep);
    }
    std::string console = ::testing::internal::GetCapturedStderr();
    if (opened) GTEST_SKIP() << "this machine has a working " << GetParam() << " device";
    EXPECT_EQ(played, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("No sound device, playing silently"));
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 1) << console;
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDeviceTest, ::testing::Values("nosuchdriver", "alsa"));

}  // namespace
}  // namespace engine
