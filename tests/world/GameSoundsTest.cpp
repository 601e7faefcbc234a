/*
 * Checks the synthesised sound clips as raw samples, and then which of them the game plays on
 * which event. The clip tests need no audio device. The event tests run the test scene with a
 * device on SDL's dummy driver, where the mixer keeps real channels, so a test can ask whether a
 * given sound is playing. An event case prepares the scene, lets it run, cuts the effects left
 * over and then acts, so that what plays afterwards belongs to the act.
 */
#include "world/GameSounds.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "TestGame.hpp"
#include "engine/audio/SoundDevice.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/InputField.hpp"

namespace {

using engine::AudioSystem;
using test_game::Kind;

// The largest signed 16-bit sample. The limits below are integer fractions of it: a twentieth is
// 1638, three tenths are 9830 and a hundredth is 327.
constexpr int kFullScale = 32767;

struct ClipCase {
    std::string name;
    // A function rather than the samples, so that a clip is fetched when its test runs and not
    // when the cases are listed.
    std::function<const std::vector<std::int16_t>&()> clip;
    float longestSeconds;
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the
    // object's bytes.
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

ClipCase Effect(const char* name, GameSound sound, float longestSeconds) {
    // The explicit return type keeps the result a reference. A plain lambda would return a copy,
    // and the reference handed on by std::function would dangle.
    return {name, [sound]() -> const auto& { return GameSounds::Clip(sound); }, longestSeconds};
}

class GameSoundClipTest : public ::testing::TestWithParam<ClipCase> {};

// Quiet enough to overlap during a night, short enough not to pile up, and
// silent at both ends (the music loop's ends are its seam).
TEST_P(GameSoundClipTest, IsQuietShortAndStartsAndEndsAtSilence) {
    const std::vector<std::int16_t>& clip = GetParam().clip();
    ASSERT_FALSE(clip.empty());
    int loudest = 0;
    // Widened to int before abs, because the lowest sample, -32768, has no positive counterpart in
    // 16 bits.
    for (std::int16_t s : clip) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_GT(loudest, kFullScale / 20);
    EXPECT_LE(loudest, kFullScale * 3 / 10);
    // Samples divided by the rate give seconds: a clip of half kSampleRate entries lasts 0.5 s.
    EXPECT_LE(static_cast<float>(clip.size()) / engine::Synth::kSampleRate, GetParam().longestSeconds);
    EXPECT_LE(std::abs(clip.front()), kFullScale / 100);
    EXPECT_LE(std::abs(clip.back()), kFullScale / 100);
}

// The case name becomes part of the test name, so it may hold no spaces or punctuation. Music has
// its own accessor and is therefore written out instead of going through Effect.
INSTANTIATE_TEST_SUITE_P(
    Bank, GameSoundClipTest,
    ::testing::Values(Effect("Place", GameSound::Place, 0.5f), Effect("Refusal", GameSound::Refusal, 0.5f),
                      Effect("BallistaShot", GameSound::BallistaShot, 0.3f),
                      Effect("CannonShot", GameSound::CannonShot, 0.5f),
                      Effect("WizardBeam", GameSound::WizardBeam, 0.5f), Effect("GunShot", GameSound::GunShot, 0.15f),
                      Effect("Hit", GameSound::Hit, 0.15f),
                      Effect("EnemyDeath", GameSound::EnemyDeath, 0.5f), Effect("Dusk", GameSound::Dusk, 2.5f),
                      Effect("Dawn", GameSound::Dawn, 2.5f), Effect("NightWon", GameSound::NightWon, 2.5f),
                      Effect("GameOver", GameSound::GameOver, 2.5f),
                      ClipCase{"Music", []() -> const auto& { return GameSounds::Music(); }, 8.0f}),
    [](const ::testing::TestParamInfo<ClipCase>& p) { return p.param.name; });

TEST(GameSoundBankTest, EveryEffectIsItsOwnAndTheBankKeepsWhatItMade) {
    for (int i = 0; i < GameSounds::kSoundCount; ++i) {
        auto sound = static_cast<GameSound>(i);
        // A fresh synthesis must equal the kept clip sample for sample, so synthesis has to be
        // repeatable, with no noise that differs from call to call.
        EXPECT_EQ(GameSounds::Clip(sound), GameSounds::Synthesise(sound)) << i;
        // Comparing with lower indices covers each pair once. The casts need the enumerators to
        // run from 0 to kSoundCount - 1 without gaps.
        for (int j = 0; j < i; ++j) EXPECT_NE(GameSounds::Clip(sound), GameSounds::Clip(static_cast<GameSound>(j)));
    }
}

// The test game with its sounds on SDL's dummy driver, the mixer running.
class SoundGame : public test_game::TestGame {
protected:
    // The order counts: SDL chooses its driver from the environment when audio is opened, so the
    // variable is set before the device is built, and the sounds object exists before Begin starts
    // the scene.
    SoundGame() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetQuiet(true);
        device.emplace(app);
        sounds = engine::GameObject::Create("sounds").AddComponent<GameSounds>();
        Begin();
    }
    ~SoundGame() override {
        // Closed while the log is still quiet and the driver variable still set, and before the
        // base class takes down the app the device was given.
        device.reset();
        engine::Log::SetQuiet(false);
        unsetenv("SDL_AUDIODRIVER");
    }

    AudioSystem& audio() { return app.GetSystem<AudioSystem>(); }
    void Night() {
        // Moves the clock just past nightfall; the frame that follows lets the scene notice it.
        clock->time = DayNightManager::kNightStart + 0.5f;
        app.Step(test_game::kFrame);
    }
    void Tap(engine::Key key) {
        engine::Input::PressKey(key);
        app.Step(test_game::kFrame);
        engine::Input::ReleaseKey(key);
        app.Step(test_game::kFrame);
    }

    // Optional, because the device may be built only after the constructor body has set the
    // environment.
    std::optional<engine::SoundDevice> device;
    engine::Ref<GameSounds> sounds;
};

TEST_F(SoundGame, TheMusicLoopsFromTheStartAndEffectsPlayOverIt) {
    ASSERT_TRUE(device->open());
    // The music takes one channel, so the effect below brings the count to two.
    EXPECT_EQ(audio().playingCount(), 1);
    GameSounds::Play(GameSound::CannonShot);
    EXPECT_TRUE(GameSounds::IsPlaying(GameSound::CannonShot));
    EXPECT_EQ(audio().playingCount(), 2);
}

// EventCase holds pointers to members of this class, while the class takes EventCase as its
// parameter; the forward declaration breaks the circle.
class SoundEventTest;

struct EventCase {
    std::string name;
    void (SoundEventTest::*prepare)();  // may itself make sounds; they are cut before the event
    void (SoundEventTest::*act)();
    GameSound expected;
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

// SoundGame is already a GoogleTest fixture, so only the parameter interface is added. The steps
// are public because the case table outside the class takes their addresses.
class SoundEventTest : public SoundGame, public ::testing::WithParamInterface<EventCase> {
public:
    void Nothing() {}
    void Placing() {
        Rich();
        Drop(Kind::CASTLE, 2, 2);
    }
    // Needs Placing to have run first, which put the castle on this same tile.
    void PlacingOnATakenTile() { Drop(Kind::LUMBER, 2, 2); }
    void Dusk() { Night(); }
    void BuildingAtNight() { ButtonOf(Kind::LUMBER).OnClick(); }
    void Dawn() {
        // Set 0.01 short of the end of the day, so that the next frame carries the clock over it.
        // Dusk has to come first, as in the case table.
        clock->time = DayNightManager::kDayLength - 0.01f;
        app.Step(test_game::kFrame);
    }
    void GameOver() { game->GameOver(); }

    // Stops every effect, not the music.
    static void CutEffects() {
        // Starts one above the loop channel, which leaves the music running.
        for (int channel = AudioSystem::kLoopChannel + 1; channel < AudioSystem::kChannels; ++channel)
            Mix_HaltChannel(channel);
    }
};

TEST_P(SoundEventTest, PlaysItsSound) {
    ASSERT_TRUE(device->open());
    (this->*GetParam().prepare)();
    // Gives the preparation time to play out whatever it set off; cutting earlier would let late
    // sounds through to the check.
    app.RunFor(1);
    CutEffects();
    (this->*GetParam().act)();
    // Going through the whole bank also shows that the act started no other effect.
    for (int i = 0; i < GameSounds::kSoundCount; ++i) {
        auto sound = static_cast<GameSound>(i);
        EXPECT_EQ(GameSounds::IsPlaying(sound), sound == GetParam().expected) << i;
    }
}

using T = SoundEventTest;
INSTANTIATE_TEST_SUITE_P(
    GameEvents, SoundEventTest,
    ::testing::Values(EventCase{"Placing", &T::Nothing, &T::Placing, GameSound::Place},
                      EventCase{"PlacingOnATakenTile", &T::Placing, &T::PlacingOnATakenTile, GameSound::Refusal},
                      EventCase{"Dusk", &T::Nothing, &T::Dusk, GameSound::Dusk},
                      EventCase{"BuildingAtNight", &T::Dusk, &T::BuildingAtNight, GameSound::Refusal},
                      EventCase{"Dawn", &T::Dusk, &T::Dawn, GameSound::Dawn},
                      EventCase{"GameOver", &T::Nothing, &T::GameOver, GameSound::GameOver}),
    [](const ::testing::TestParamInfo<EventCase>& p) { return p.param.name; });

TEST_F(SoundGame, MKeyTogglesMuteAndTheChoiceIsKept) {
    ASSERT_FALSE(audio().muted());
    Tap(engine::Key::M);
    EXPECT_TRUE(audio().muted());
    EXPECT_EQ(engine::Prefs::GetInt(AudioSystem::kMutedKey), 1);
    // While muted, an effect is not started at all, rather than played at volume zero.
    GameSounds::Play(GameSound::Hit);
    EXPECT_FALSE(GameSounds::IsPlaying(GameSound::Hit));
    Tap(engine::Key::M);
    EXPECT_FALSE(audio().muted());
}

// An M typed into a text field (a name on the card form) is a letter.
TEST_F(SoundGame, MTypedIntoATextFieldDoesNotMute) {
    auto& field = engine::GameObject::Create("field").AddComponent<engine::ui::InputField>();
    field.ActivateInputField();
    app.Step(test_game::kFrame);
    ASSERT_TRUE(field.isFocused());
    Tap(engine::Key::M);
    EXPECT_FALSE(audio().muted());
}

TEST_F(SoundGame, VolumeStepsStayWithinRangeOnWholeTens) {
    // From 0.73 one step up lands on 0.8, not 0.83. Five more would reach 1.3 and stop at 1.0, and
    // thirty down would reach -2 and stop at 0.
    audio().SetVolume(0.73f);
    GameSounds::StepVolume(1);
    EXPECT_FLOAT_EQ(audio().volume(), 0.8f);
    GameSounds::StepVolume(5);
    EXPECT_FLOAT_EQ(audio().volume(), 1.0f);
    GameSounds::StepVolume(-30);
    EXPECT_FLOAT_EQ(audio().volume(), 0.0f);
}

// A scene without the sounds object (most tests, a tool) plays nothing and
// does not fail.
TEST(GameSoundsAbsentTest, PlayingWithoutTheObjectDoesNothing) {
    engine::Application app;
    GameSounds::Play(GameSound::Dusk);
    EXPECT_FALSE(GameSounds::IsPlaying(GameSound::Dusk));
}

}  // namespace
