#pragma once
// The sound card's side of the audio system: opens SDL's audio and the mixer
// for the application's lifetime and attaches its AudioSystem. Opening never
// fails loudly: without a usable device the game runs silent after one
// warning line, and the sound library's own complaints on stderr are kept
// out of the console.
namespace engine {

class Application;

// Must not outlive the application it was made for.
class SoundDevice {
public:
    static constexpr int kBufferSamples = 1024;

    explicit SoundDevice(Application& app);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool open() const { return open_; }

private:
    Application& app_;
    bool open_ = false;
};

}  // namespace engine
