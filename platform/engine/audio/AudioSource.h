#pragma once
// AudioSource: the component that plays a clip on an object, through its own AudioPlayer.
// Every call takes effect at the sample frame of the event being handled (a timer's due time
// while it fires). Deactivating or destroying the object stops the sound; a source marked
// "playOnAwake" starts each time it becomes active.

#include <memory>
#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioPlayer.h"
#include "platform/engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    bool playOnAwake = false;

    const std::shared_ptr<AudioClip>& clip() const { return player_.clip(); }
    /// Sets the clip (stops playback, as any clip change does).
    void SetClip(std::shared_ptr<AudioClip> c) { player_.SetClip(std::move(c)); }
    void Play() { player_.Play(); }
    /// Plays the pass of a loop on its grid of game time (see AudioPlayer::PlayPass).
    void PlayPass(const PassDef& def) { player_.PlayPass(def); }
    void Pause() { player_.Pause(); }
    void UnPause() { player_.UnPause(); }
    void Stop() { player_.Stop(); }
    /// Position in seconds.
    double time() const { return player_.time(); }
    void SetTime(double seconds) { player_.SetTime(seconds); }
    bool isPlaying() const { return player_.isPlaying(); }
    bool loop() const { return player_.loop(); }
    void SetLoop(bool on) { player_.SetLoop(on); }
    float volume() const { return player_.volume(); }
    void SetVolume(float v) { player_.SetVolume(v); }
    bool mute() const { return player_.mute(); }
    void SetMute(bool on) { player_.SetMute(on); }
    const std::string& outputGroup() const { return player_.outputGroup(); }
    void SetOutputGroup(const std::string& g) { player_.SetOutputGroup(g); }
    AudioPlayer& player() { return player_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioPlayer player_;
};

/// Registers AudioSource, the ".wav" and ".mixer" loaders.
void RegisterAudioTypes();

}  // namespace engine
