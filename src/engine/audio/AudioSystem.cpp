/*
 * Keeps clips, volume, mute and one loop request whether or not a mixer is attached, and makes
 * sound only while one is. Add files a clip under its index; Attach loads the stored clips, sets
 * the volume and then starts the requested loop. Detach gives the chunks back but keeps the
 * samples and the request, so a later Attach can pick up from them.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/detail/MixerLibrary.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Prefs.hpp"

namespace engine {

struct AudioSystem::Clip {
    std::vector<std::int16_t> samples;  // the mixer reads them in place
    ClipMaker make;                     // until the samples are made
    Mix_Chunk* chunk = nullptr;
    // Minus infinity lets the first Play pass the retrigger check whatever the clock reads.
    double startedAt = -std::numeric_limits<double>::infinity();
};

AudioSystem::AudioSystem()
    : volume_(std::clamp(Prefs::GetFloat(kVolumeKey, kDefaultVolume), 0.0f, 1.0f)),
      muted_(Prefs::GetInt(kMutedKey, 0) != 0) {}

AudioSystem::~AudioSystem() {
    if (attached_) Detach();
}

SoundId AudioSystem::Add(std::vector<std::int16_t> samples) {
    auto clip = std::make_unique<Clip>();
    clip->samples = std::move(samples);
    return Keep(std::move(clip));
}

SoundId AudioSystem::Add(ClipMaker make) {
    auto clip = std::make_unique<Clip>();
    clip->make = std::move(make);
    return Keep(std::move(clip));
}

// The id is the clip's index, and clips are never removed, so an id stays valid as long as the
// system.
SoundId AudioSystem::Keep(std::unique_ptr<Clip> clip) {
    if (attached_) Load(*clip);
    clips_.push_back(std::move(clip));
    return static_cast<SoundId>(clips_.size() - 1);
}

bool AudioSystem::Play(SoundId id) {
    if (!attached_ || muted_ || id < 0 || id >= static_cast<SoundId>(clips_.size())) return false;
    Clip& clip = *clips_[static_cast<std::size_t>(id)];
    double now = Time::realtimeSinceStartup();
    if (!clip.chunk || now - clip.startedAt < kRetriggerSeconds) return false;
    if (mixer_->PlayChannel(-1, clip.chunk, 0) < 0) return false;
    // Only a successful start moves the mark: after a start at 1.00 s, a call at 1.03 is dropped
    // and one at 1.06 plays.
    clip.startedAt = now;
    return true;
}

void AudioSystem::PlayLoop(SoundId id) {
    loop_ = id;
    if (attached_) StartLoop();
}

void AudioSystem::StopLoop() {
    loop_.reset();
    if (attached_) mixer_->HaltChannel(kLoopChannel);
}

void AudioSystem::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Prefs::SetFloat(kVolumeKey, volume_);
    if (attached_) ApplyVolume();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    Prefs::SetInt(kMutedKey, muted ? 1 : 0);
    if (attached_) ApplyVolume();
}

int AudioSystem::playingCount() const { return attached_ ? mixer_->Playing(-1) : 0; }

bool AudioSystem::IsPlaying(SoundId id) const {
    if (!attached_ || id < 0 || id >= static_cast<SoundId>(clips_.size())) return false;
    Mix_Chunk* chunk = clips_[static_cast<std::size_t>(id)]->chunk;
    for (int channel = 0; channel < kChannels; ++channel)
        if (chunk && mixer_->Playing(channel) && mixer_->GetChunk(channel) == chunk) return true;
    return false;
}

void AudioSystem::Attach(const MixerApi& mixer) {
    mixer_ = &mixer;
    mixer_->AllocateChannels(kChannels);
    mixer_->ReserveChannels(kLoopChannel + 1);
    attached_ = true;
    for (auto& clip : clips_) Load(*clip);
    ApplyVolume();
    if (loop_) StartLoop();
}

void AudioSystem::Detach() {
    // Playback stops before the chunks it reads are freed.
    mixer_->HaltChannel(-1);
    for (auto& clip : clips_) {
        mixer_->FreeChunk(clip->chunk);  // a quick-loaded chunk leaves the samples to us
        clip->chunk = nullptr;
    }
    attached_ = false;
}

void AudioSystem::Load(Clip& clip) {
    if (clip.make) {
        clip.samples = clip.make();
        // With the maker gone, the next Attach reuses these samples.
        clip.make = nullptr;
    }
    // An empty clip keeps a null chunk, which Play and StartLoop take as nothing to sound.
    if (clip.samples.empty()) return;
    clip.chunk = mixer_->QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
}

void AudioSystem::ApplyVolume() const {
    // The mixer's full volume is 128, so the default 0.7 gives 89.6, rounded to 90.
    mixer_->MasterVolume(muted_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void AudioSystem::StartLoop() {
    // Halting comes first, so an unknown or empty clip leaves silence instead of the previous
    // loop.
    mixer_->HaltChannel(kLoopChannel);
    if (*loop_ < 0 || *loop_ >= static_cast<SoundId>(clips_.size())) return;
    if (Mix_Chunk* chunk = clips_[static_cast<std::size_t>(*loop_)]->chunk) mixer_->PlayChannel(kLoopChannel, chunk, -1);
}

}  // namespace engine
