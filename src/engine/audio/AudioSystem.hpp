#pragma once
// Sound effects and one music loop. Clips are added as samples, or as the
// means to make them, at any time; they sound only while a SoundDevice is
// attached, so a headless run, a test or a machine without a sound card
// plays nothing and pays nothing. Volume
// and mute live in the preference store and survive the session.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/System.hpp"

struct Mix_Chunk;

namespace engine {
struct MixerApi;
}

namespace engine {

using SoundId = int;
using ClipMaker = std::function<std::vector<std::int16_t>()>;

class AudioSystem : public System {
public:
    static constexpr const char* kVolumeKey = "SOUND_VOLUME";
    static constexpr const char* kMutedKey = "SOUND_MUTED";
    static constexpr float kDefaultVolume = 0.7f;
    // The same clip started again sooner than this is dropped: ten towers
    // firing in one frame sound like one volley, not ten times as loud.
    static constexpr double kRetriggerSeconds = 0.05;
    static constexpr int kChannels = 16;
    static constexpr int kLoopChannel = 0;  // kept out of the effects' reach

    AudioSystem();
    ~AudioSystem() override;

    // Mono 16-bit samples at Synth::kSampleRate.
    SoundId Add(std::vector<std::int16_t> samples);
    // A clip made when a device attaches (at once while one is): samples
    // nobody can hear are never made.
    SoundId Add(ClipMaker make);
    // Starts an effect once; false when it does not sound (no device, muted,
    // started a moment ago, every channel busy, unknown id).
    bool Play(SoundId id);
    // The music: loops on a channel of its own until replaced or stopped.
    // Muting silences it without losing its place.
    void PlayLoop(SoundId id);
    void StopLoop();

    float volume() const { return volume_; }
    // Clamped to 0..1 and stored.
    void SetVolume(float volume);
    bool muted() const { return muted_; }
    void SetMuted(bool muted);

    bool deviceAttached() const { return attached_; }
    // Channels sounding now, the loop included.
    int playingCount() const;
    bool IsPlaying(SoundId id) const;

    // Called by SoundDevice once the mixer is open and before it closes;
    // the mixer is called only through `mixer` while attached.
    void Attach(const MixerApi& mixer);
    void Detach();

private:
    struct Clip;
    SoundId Keep(std::unique_ptr<Clip> clip);
    void Load(Clip& clip);
    void ApplyVolume() const;
    void StartLoop();

    std::vector<std::unique_ptr<Clip>> clips_;
    std::optional<SoundId> loop_;
    float volume_;
    bool muted_;
    const MixerApi* mixer_ = nullptr;  // set while attached
    bool attached_ = false;
};

}  // namespace engine
