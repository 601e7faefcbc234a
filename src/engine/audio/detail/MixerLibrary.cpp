/*
 * Fills a table of mixer functions from a library opened by name at run time, so a caller gets
 * either the table or null with a reason.
 */
#include "engine/audio/detail/MixerLibrary.hpp"

#include "engine/core/SharedLibrary.hpp"

namespace engine {
namespace {

bool BindAll(SharedLibrary& library, MixerApi& api) {
    // The chain stops at the first function that cannot be bound, so true means every pointer in
    // the table is set.
    return library.Bind(api.OpenAudioDevice, "Mix_OpenAudioDevice") && library.Bind(api.CloseAudio, "Mix_CloseAudio") &&
           library.Bind(api.AllocateChannels, "Mix_AllocateChannels") &&
           library.Bind(api.ReserveChannels, "Mix_ReserveChannels") &&
           library.Bind(api.QuickLoad_RAW, "Mix_QuickLoad_RAW") && library.Bind(api.FreeChunk, "Mix_FreeChunk") &&
           library.Bind(api.PlayChannel, "Mix_PlayChannel") && library.Bind(api.HaltChannel, "Mix_HaltChannel") &&
           library.Bind(api.Playing, "Mix_Playing") && library.Bind(api.GetChunk, "Mix_GetChunk") &&
           library.Bind(api.MasterVolume, "Mix_MasterVolume");
}

}  // namespace

const std::string& MixerLibrary::DefaultName() {
    static const std::string name = NK_MIXER_SONAME;
    return name;
}

const MixerApi* MixerLibrary::Open(const std::string& name, std::string& error) {
    const MixerApi* api = SharedLibrary::Table<MixerApi>(name, BindAll, error);
    // The reason already in error is kept behind the prefix.
    if (!api) error = "the sound library cannot be used: " + error;
    return api;
}

}  // namespace engine
