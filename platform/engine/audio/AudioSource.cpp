/*
 * Starts and stops a source's player as its component is enabled and disabled, and registers the
 * audio types with the engine. RegisterAudioTypes connects the clip and mixer loaders, the
 * source's named properties, and a release step that frees the samples of clips not in use.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/MixerAsset.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace engine {

void AudioSource::OnEnable() {
    // A source without a clip is skipped. Because OnDisable stops the player, enabling again plays
    // from the top unless a start position was set meanwhile.
    if (playOnAwake && player_.clip()) player_.Play();
}

void AudioSource::OnDisable() {
    player_.Stop();
}

void RegisterAudioTypes() {
    // At a release, clips no voice plays let go of their samples (a voice that stopped since
    // holds them until the mixer is past its stop).
    Resources::AddReleaseStep("clip samples", [] {
        // Taken once per release and sorted, since the binary search below needs ordered pointers.
        std::vector<const ClipSamples*> playing = AudioEngine::SamplesInUse();
        std::sort(playing.begin(), playing.end());
        Resources::ForEachLoaded<AudioClip>([&](const std::string& path, AudioClip& clip) {
            // Passes over clips that hold no samples and those marked to stay loaded.
            if (!clip.heldSamples() || Resources::IsKeptLoaded(path)) return;
            if (std::binary_search(playing.begin(), playing.end(), clip.heldSamples())) return;
            clip.ReleaseSamples();
        });
    });
    Resources::RegisterLoader<AudioClip>(
        {".wav"},
        [](const std::filesystem::path& f, const std::string& p) { return LoadAudioClip(f, p); });
    Resources::RegisterLoader<MixerAsset>(
        {".mixer"},
        [](const std::filesystem::path& f, const std::string& p) { return LoadMixerAsset(f, p); });
    TypeRegistry::Register<AudioSource>("AudioSource")
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property<std::shared_ptr<AudioClip>>("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property<bool>("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property<float>("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property<bool>("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property<std::string>("outputGroup", &AudioSource::outputGroup,
                               &AudioSource::SetOutputGroup);
}

}  // namespace engine
