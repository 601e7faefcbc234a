#include "engine/audio/SoundDevice.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <SDL.h>
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/detail/MixerLibrary.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// The ALSA library reports every device it probes straight to stderr: a
// dozen lines on a machine without a sound card, for a condition the game
// handles by playing silently. Our own line says what happened instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// SDL converts to whatever the card wants, so the clips are always mixed at
// the rate and layout they were made in.
bool OpenMixer(const MixerApi& mixer, std::string& reason) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    if (mixer.OpenAudioDevice(Synth::kSampleRate, AUDIO_S16SYS, 1, SoundDevice::kBufferSamples, nullptr, 0) != 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

SoundDevice::SoundDevice(Application& app) : SoundDevice(app, MixerLibrary::DefaultName()) {}

SoundDevice::SoundDevice(Application& app, const std::string& mixerLibrary) : app_(app) {
    std::string reason;
    const MixerApi* mixer = MixerLibrary::Open(mixerLibrary, reason);
    if (!mixer || !OpenMixer(*mixer, reason)) {
        Log::Warning("No sound device, playing silently: " + reason);
        return;
    }
    mixer_ = mixer;
    open_ = true;
    app_.GetSystem<AudioSystem>().Attach(*mixer_);
    Log::Info(std::string("Sound on ") + SDL_GetCurrentAudioDriver());
}

SoundDevice::~SoundDevice() {
    if (!open_) return;
    app_.GetSystem<AudioSystem>().Detach();
    mixer_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
