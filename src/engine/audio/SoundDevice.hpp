#pragma once
// The sound card's side of the audio system: opens the mixer library, SDL's
// audio and the mixer for the application's lifetime and attaches its
// AudioSystem. Opening never fails loudly: without the library or a usable
// device the game runs silent after one warning line, and the sound
// library's own complaints on stderr are kept out of the console.
#include <string>

namespace engine {

class Application;
struct MixerApi;

// Must not outlive the application it was made for.
class SoundDevice {
public:
    static constexpr int kBufferSamples = 1024;

    explicit SoundDevice(Application& app);
    // With the mixer library of that file name instead of the one built against.
    SoundDevice(Application& app, const std::string& mixerLibrary);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool open() const { return open_; }

private:
    Application& app_;
    const MixerApi* mixer_ = nullptr;  // set while open
    bool open_ = false;
};

}  // namespace engine
