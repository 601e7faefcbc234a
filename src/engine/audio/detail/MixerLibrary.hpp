#pragma once
// SDL2_mixer, opened when the sound device opens rather than linked: the
// mixer pulls in a dozen decoders and synthesisers (and what those pull in)
// that a screenshot run, a headless run or a machine without the library
// never needs. Only the sound device opens it; the audio system calls it
// through the table it is attached with.
#include <string>

#include <SDL_mixer.h>

namespace engine {

struct MixerApi {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_ReserveChannels) ReserveChannels;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_GetChunk) GetChunk;
    decltype(&Mix_MasterVolume) MasterVolume;
};

class MixerLibrary {
public:
    // The soname the game was built against.
    static const std::string& DefaultName();
    // The mixer's functions, the library opened on the first call for each
    // name; null (error says why) when it cannot be opened or lacks one.
    static const MixerApi* Open(const std::string& name, std::string& error);
};

}  // namespace engine
