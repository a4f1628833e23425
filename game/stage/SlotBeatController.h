#pragma once
// SlotBeatController: one place on the stage where a beat can stand. An empty slot shows a
// placeholder character; a placed beat spawns its character, plays its clips in step with the
// stage's loop clock, and can be muted, soloed and cleared. In basic mode the slot also
// answers touches: a tap opens the slot menu, a quick swipe down removes the beat, and it
// lights up while a beat is dragged over it.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class AudioSource;
class SkeletonAnimation;
}  // namespace engine

class SlotBeatController : public engine::Component {
public:
    engine::Ref<engine::GameObject> defaultGuy;
    engine::Ref<engine::SkeletonAnimation> beatGuyAnimator;
    engine::Ref<engine::AudioSource> soundBeat;
    bool isEmpty = true;
    float defSpeedAnim = 1.f;
    std::string id;
    engine::TweenHandle tweenCheckRemove;
    engine::TweenHandle tweenPlayAnimDefGuy;
    std::vector<std::shared_ptr<engine::AudioClip>> frequenceSounds;
    int cycleLoop = 1;
    bool isReplayNextStep = false;
    int currentIndexSound = 0;

    bool IsPausing() const { return isPausing_; }
    void SetIsPausing(bool on) { isPausing_ = on; }
    bool IsPauseOthers() const { return isPauseOthers_; }
    void SetIsPauseOthers(bool on) { isPauseOthers_ = on; }
    bool IsSlotEmpty() const { return isEmpty; }

    /// Places the beat `idBeat` and joins the clock; `isShowAds` lets the drop ask for the
    /// drag interstitial. An unknown id or a template without its parts is logged and ignored.
    void ApplyBeat(const std::string& idBeat, bool isShowAds);
    /// Clears the slot with the remove animation and the remove event. A soloed slot first
    /// ends its solo, as its solo toggle does, so that the other beats sound again.
    void RemoveBeat();
    /// Clears the slot silently; a soloed slot first ends its solo, as RemoveBeat does.
    void ResetSlot();
    /// Starts the next clip from its beginning (a muted slot skips).
    void ReplayBeat();
    /// Joins the running clock at the clock time and step.
    void PlayMatchingOrchestra();
    void PauseBeat();
    void ResumeBeat();
    void PauseOnlySound();
    void ResumeOnlySound();
    /// Loads the selected theme's placeholder character.
    void LoadDefaulGuy();
    void PlayRandomAnimIdle();
    void HighLight(bool isOn);
    /// The order of the slot's sorting group.
    void SetSortingOrder(int order);

    void OnEnable() override;
    void OnMouseDown() override;
    void OnMouseUpAsButton() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;

private:
    void SetAnimationSpeed(float speed);
    void SetFillPhase(float phase);
    void StartPlayAnimation(float trackTime);
    void DetachCharacter();
    /// Raises onResumeOtherBeats for a soloed slot and clears its solo.
    void EndSolo();
    bool isPausing_ = false;
    bool isPauseOthers_ = false;
    engine::Vec3 pressWorldPoint_{};
};
