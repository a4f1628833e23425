/*
 * Runs the revive offer from its countdown to one of two ends: a reward revives the run, or the
 * expiry opens the failure popup. Each show restarts the countdown and the ring on real time and
 * pauses the game; each hide resumes it. The show number ties a late ad callback to the offer it
 * was asked from. Two flags, one for a requested video and one for a held countdown, decide
 * whether a change of app focus freezes or restarts both tweens.
 */
#include "minigames/audition/PopupAuditionRevive.h"

#include <string>

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/ui/PopupMgr.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"
#include "minigames/audition/AuditionPopups.h"
#include "minigames/audition/UIGameplayAudition.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

// The stored level is a 0-based row, so row 0 is logged as level "1".
std::string LevelNumber() {
    return std::to_string(GeneralVariables::levelAuditionSelected + 1);
}

}  // namespace

void PopupAuditionRevive::GetAllComponents() {
    BaseUI::GetAllComponents();
    if (engine::GameObject* g = FindPart(transform(), "txt_cooldown"))
        txt_cooldown = g->GetComponent<engine::Text>();
    if (engine::GameObject* g = FindPart(transform(), "circleFill"))
        imgCircleFill = g->GetComponent<engine::Image>();
    if (!txt_cooldown || !imgCircleFill)
        engine::Log::Error("the revive popup lacks txt_cooldown or circleFill");
}

void PopupAuditionRevive::SetUIEvents() {
    OnClick(transform(), "bt_revive", [this] {
        GameMgr* root = GameMgr::instance;
        if (!root || !root->adsMgr) return;
        // Copied at the tap, so the reward can be matched with the show it belongs to even if the
        // popup has been hidden and shown again meanwhile.
        const uint64_t showing = showing_;
        engine::Ref<PopupAuditionRevive> self(this);
        // Set first: a video that opens may take the app's focus before ShowAds returns.
        videoAsked_ = root->adsMgr->IsAdsCanShow(AdsNetwork::Applovin, AdsType::RewardVideo,
                                                 AdditionAdsType::General);
        root->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General,
                              [self, showing] {
                                  if (self) self->OnRewardEarned(showing);
                              });
    });
}

void PopupAuditionRevive::OnRewardEarned(uint64_t showing) {
    // A reward that arrives after the offer ran out (the failure popup is up) revives nothing.
    if (showing != showing_ || !gameObject()->activeSelf()) {
        engine::Log::Warning(
            "an Audition revive reward arrived after its offer closed; the run stays lost");
        return;
    }
    // Logged when a reward is accepted, not at the tap, so an abandoned video leaves no event.
    AnalyticsLogMgr::FireBaseLogEvent("ClickReviveAudition", {{"Level", LevelNumber()}});
    if (UIGameplayAudition* screen = AuditionScreen()) screen->Revive();
    ClosePopup(this);
}

void PopupAuditionRevive::OnEnable() {
    // Outdates callbacks from earlier shows: a reward asked for in show 1 carries 1 and is refused
    // once show 2 has begun.
    ++showing_;
    videoAsked_ = false;
    held_ = false;
    counter_ = BeatFramework::GameConfig::TimeRevive;
    tweenCooldown.Kill();
    if (txt_cooldown) txt_cooldown->text = std::to_string(counter_);
    // Real time is needed because the game is paused below. With a TimeRevive of 5 the text would
    // start at 5 and reach 0 on the fifth tick, when the countdown completes and Expire runs.
    tweenCooldown =
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Real, .periodSeconds = 1.0, .label = "reviveCooldown"},
            [this] {
                counter_ -= 1;
                if (txt_cooldown) txt_cooldown->text = std::to_string(counter_);
            })
            .SetLoops(BeatFramework::GameConfig::TimeRevive)
            .OnComplete([this] { Expire(); })
            .SetLink(this);
    ringFill_.Kill();
    if (imgCircleFill) {
        imgCircleFill->fillAmount = 1.f;
        engine::Ref<engine::Image> ring(imgCircleFill);
        // One loop lasts one second and there are as many loops as countdown ticks, so the ring
        // empties once for each number shown.
        ringFill_ =
            engine::Tweens::Float(
                {.clock = engine::Clock::Real, .durationSeconds = 1.0, .label = "reviveRing"}, 1.f,
                0.f,
                [ring](float v) {
                    if (ring) ring->fillAmount = v;
                })
                .SetEase(engine::Ease::Linear)
                .SetLoops(BeatFramework::GameConfig::TimeRevive)
                .SetLink(this);
    }
    PauseGameplay();
}

void PopupAuditionRevive::OnDisable() {
    // A hidden offer must not expire, or the failure popup would open over a revived run.
    tweenCooldown.Kill();
    // Without this, regaining the focus after the hide would try to restart the stopped tweens.
    held_ = false;
    ResumeGameplay();
}

void PopupAuditionRevive::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        // The rewarded video asked for from this offer is on screen: the seconds it plays are
        // not the player's to lose. Losing the focus for another reason changes nothing.
        if (!videoAsked_ || held_ || !tweenCooldown.IsActive()) return;
        held_ = true;
        tweenCooldown.Pause();
        ringFill_.Pause();
        return;
    }
    if (!held_) return;
    // The video is closed: the countdown goes on where it stood. A reward it earned arrives
    // from the network in the next frames and revives.
    held_ = false;
    // One request covers one hold: after the video, losing the focus again leaves the countdown
    // running until "bt_revive" asks for another video.
    videoAsked_ = false;
    tweenCooldown.Play();
    ringFill_.Play();
}

void PopupAuditionRevive::Expire() {
    ClosePopup(this);
    if (GameMgr* root = GameMgr::instance; root && root->popupMgr)
        root->popupMgr->ShowPopup(UIName::PopupAuditionFailed, CanvasType::CanvasPopupGameplay);
    // FailStep logs no loss when it makes the offer, since the run may still be revived; the loss
    // is logged here once the offer has lapsed.
    AnalyticsLogMgr::FireBaseLogEvent("PlayMiniGame",
                                      {{"GameType", "Audition"}, {"FailedLevel", LevelNumber()}});
}
