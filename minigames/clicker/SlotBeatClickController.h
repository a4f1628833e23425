#pragma once
// SlotBeatClickController: one tap slot of the Clicker game. It shows a variant of its
// collection as a beat character that sings its clips on the slot's own timer (one clip per
// step of the variant's theme), fills its progress bar when tapped, turns the character into
// another variant of the collection when the bar is full, and lets the bar run down when the
// player stops tapping.
//
// Two clocks: the clip timer, the one-second wait and the drain run on game time; the decay
// of the bar runs once per rendered frame whatever the time scale (so its speed per second
// follows the frame rate).

#include <string>
#include <vector>

#include "framework/data/DataEnums.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class AudioSource;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

class SlotConfig;

class SlotBeatClickController : public engine::Component {
public:
    /// The skeletal animation of the character on the slot; null while the slot is empty.
    engine::Ref<engine::SkeletonAnimation> beatAnimator;
    /// Theme of the current variant; its step length is the slot's clip period.
    BeatMode currentMode = BeatMode::Gym;
    /// The SlotConfig of the current character.
    engine::Ref<SlotConfig> beatConfig;
    /// The repeating clip timer.
    engine::TweenHandle tweenPlay;
    /// Index of the clip playing.
    int indexSound = 0;
    /// The slot's own audio source (the character's is not used).
    engine::Ref<engine::AudioSource> audioSource;
    /// The "fillbar" sprite under "progress", drawn at an explicit size.
    engine::Ref<engine::SpriteRenderer> spriteFillBar;
    /// The "progress" object (the bar).
    engine::Ref<engine::GameObject> goProgressBar;
    /// Id of the slot's collection (a key of GameDataMgr.dataMiniGameClick).
    int keyCollection = 0;
    /// Beat id of the current variant.
    std::string currentIdBeat;
    /// Width of the fill at full progress, in the fill sprite's size units.
    static constexpr float MAX_FILL_BAR = 9.f;
    /// Progress from 0 to 1 (the last decay step may leave it a little below 0).
    float currentProgress = 0.f;
    /// Height of the fill sprite when the slot was created; kept on every resize.
    float defHeightFillBar = 0.f;
    /// The bar timer: the one-second wait after a tap, then the drain.
    engine::TweenHandle tweenAutoHideFillBar;
    /// The per-frame decay is paused (while the drain runs).
    bool isOffUpdateProgress = false;

    /// Progress added by one tap.
    static constexpr float kProgressPerTap = 0.068f;
    /// Progress lost every rendered frame.
    static constexpr float kDecayPerFrame = 0.00055f;
    /// Seconds of game time from the last tap to the drain, and the drain's length.
    static constexpr double kWaitBeforeDrain = 1.0;
    static constexpr double kDrainSeconds = 0.3;

    /// Makes `_keyCollection` the slot's collection, with no progress and the bar hidden. The
    /// variants drawn from then on are the collection's playable ones (a variant without a
    /// usable beat row or template is left out, logged).
    void SetKeyCollectionBeat(int _keyCollection);
    /// Puts the variant `idBeat` on the slot: its theme, a character from the pool in place
    /// of the one before, and a fresh clip cycle. An id without a beat row or whose template
    /// lacks its parts is logged and changes nothing.
    void ApplyBeat(const std::string& idBeat);
    /// Starts the clip cycle afresh: clip 0 and the "Play" animation now, then one clip per
    /// step of the current theme on a repeating game-time timer.
    void PlayBeat();
    /// Replaces the variant by another one of the collection drawn at random. A collection
    /// with no other playable variant puts the same one on again (its cycle restarts).
    void EvoluateBeat();
    /// Stops the bar and clip timers and gives the character back to the pool.
    void ClearBeat();
    /// The variants the slot draws from: the collection's playable variants in column order.
    const std::vector<std::string>& Variants() const { return variants_; }
    /// Whether the bar is shown.
    bool IsBarShown() const;

    void Awake() override;
    /// A tap (press and release on the slot's collider).
    void OnMouseUpAsButton() override;
    /// The per-frame decay of the bar.
    void Update() override;

private:
    void SetFillWidth(float width);
    void ShowBar(bool on);
    void StartDrain();
    void DetachCharacter();
    /// Plays clip indexSound as the step that began at game time `start` (`step` seconds).
    void PlayStep(double start, double step);
    std::vector<std::string> variants_;
};
