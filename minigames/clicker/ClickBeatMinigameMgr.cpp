/*
 * Keeps one pool of tap slots and, for each game, switches on as many as there are chosen
 * collections, giving each a randomly drawn variant. Construction subscribes to the leave event
 * and fills the pool; after that slots are only shown, cleared and hidden. beatsSelected must be
 * filled before EnterGame, which reads it without changing it. QuitGameHandle serves both as the
 * leave handler and as the reset at the start of a game. The static lookups use no slot, only the
 * data tables reached through the root.
 */
#include "minigames/clicker/ClickBeatMinigameMgr.h"

#include <algorithm>

#include "framework/config/GameConfig.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/data/GameDataMgr.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotConfig.h"
#include "minigames/clicker/SlotBeatClickController.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Random.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

constexpr const char* kSlotTemplate = "MinigameClicker/slotBeatClickerPrefab";

// Read afresh at each call and may be null, so callers test the result before using it.
GameMgr* Root() {
    return GameMgr::instance;
}

}  // namespace

ClickBeatMinigameMgr::ClickBeatMinigameMgr() {
    // Without a root or an event hub, events_ stays null and the destructor has nothing to remove.
    // The listener captures this, so it must not outlive the manager.
    if (Root() && Root()->gameEvents) {
        events_ = Root()->gameEvents.get();
        leaveToken_ = events_->onLeaveGame.AddListener([this] { QuitGameHandle(); });
    }
    engine::GameObject* contain = engine::GameObject::Create("containBeatsClick");
    // The slots are made only once, so their container has to survive scene loads; otherwise later
    // games would find no slots.
    engine::GameObject::DontDestroyOnLoad(contain);
    trContainBeats = contain->transform();
    slotBeatClickPrefab = engine::Resources::LoadPrefab(kSlotTemplate);
    if (!slotBeatClickPrefab)
        engine::Log::Error("the Clicker slot template '{}' is missing", kSlotTemplate);
    // Comes last because LoadBeats returns at once unless both the container and the template are
    // set.
    LoadBeats();
}

ClickBeatMinigameMgr::~ClickBeatMinigameMgr() {
    // The event hub outlives this manager (the root frees it later).
    if (events_) events_->onLeaveGame.RemoveListener(leaveToken_);
}

// Adds to the container without checking for existing slots: a second call would double the pool.
void ClickBeatMinigameMgr::LoadBeats() {
    if (!slotBeatClickPrefab || !trContainBeats) return;
    for (int i = 0; i < GameConfig::MaxBeatMiniGameClick; ++i)
        engine::GameObject::Instantiate(slotBeatClickPrefab, trContainBeats.get());
}

// The bound is the actual child count, so an empty pool gives null for every index.
SlotBeatClickController* ClickBeatMinigameMgr::Slot(int i) const {
    if (!trContainBeats || i < 0 || i >= trContainBeats->childCount()) return nullptr;
    return trContainBeats->GetChild(i)->gameObject()->GetComponent<SlotBeatClickController>();
}

// --- the collections ---

engine::GameObject* ClickBeatMinigameMgr::BeatTemplate(const std::string& idBeat,
                                                       std::string* why) {
    // Lets each check below reject with one return; the reason is dropped when the caller passed
    // no string.
    auto fail = [why](std::string text) -> engine::GameObject* {
        if (why) *why = std::move(text);
        return nullptr;
    };
    const DataBeat* beat =
        Root() && Root()->gameDataMgr ? Root()->gameDataMgr->dictDataBeat.Find(idBeat) : nullptr;
    if (!beat) return fail("it is not in dataBeats");
    engine::GameObject* tmpl = beat->guyPrefab;
    if (!tmpl) return fail("its character template '" + beat->prefabPath + "' is missing");
    auto* config = tmpl->GetComponent<SlotConfig>();
    // The empty test is needed because all_of is true for an empty list. One null clip among
    // several rejects the whole template.
    bool clips = config && !config->frequenceSounds.empty() &&
                 std::all_of(config->frequenceSounds.begin(), config->frequenceSounds.end(),
                             [](const auto& clip) { return clip != nullptr; });
    if (!clips) return fail("its template '" + beat->prefabPath + "' has no SlotConfig with clips");
    if (!tmpl->GetComponent<engine::SkeletonAnimation>())
        return fail("its template '" + beat->prefabPath + "' has no skeletal animation");
    return tmpl;
}

// An empty result means either an unknown collection or one with no usable variant; only the log
// tells them apart. An id listed twice is kept twice.
std::vector<std::string> ClickBeatMinigameMgr::PlayableVariants(int32_t collectionId) {
    std::vector<std::string> playable;
    const DataEvoluateBeat* collection =
        Root() && Root()->gameDataMgr ? Root()->gameDataMgr->dataMiniGameClick.Find(collectionId)
                                      : nullptr;
    if (!collection) {
        engine::Log::Error("Clicker collection {} is not in dataBeatEvoluate", collectionId);
        return playable;
    }
    for (const std::string& id : collection->idEvoluates) {
        std::string why;
        if (BeatTemplate(id, &why))
            playable.push_back(id);
        else
            engine::Log::Error("dataBeatEvoluate, collection {}: variant '{}' is left out: {}",
                               collectionId, id, why);
    }
    return playable;
}

// --- games ---

void ClickBeatMinigameMgr::EnterGame() {
    AnalyticsLogMgr::FireBaseLogEvent("PlayMiniGame", {{"GameType", "ClickBeat"}});
    // Runs before the exit for an empty choice, so entering with nothing selected still clears the
    // previous game.
    QuitGameHandle();  // every slot cleared and hidden
    int k = static_cast<int>(beatsSelected.size());
    if (k > GameConfig::MaxBeatMiniGameClick) {
        engine::Log::Error("{} Clicker collections were chosen; only the first {} are played", k,
                           GameConfig::MaxBeatMiniGameClick);
        k = GameConfig::MaxBeatMiniGameClick;
    }
    if (k == 0) return;
    // The stage's own slot rows play no part here; an Audition band left standing would show
    // through behind the tap slots.
    GameplayMgr* stage = Root() ? Root()->gameplayMgr.get() : nullptr;
    if (stage && stage->trContainBeatsBasicMode)
        stage->trContainBeatsBasicMode->gameObject()->SetActive(false);
    if (stage && stage->trContainBeatAudition)
        stage->trContainBeatAudition->gameObject()->SetActive(false);
    engine::Transform* layout = nullptr;
    // Child k - 1 is the layout for k slots: three collections use child 2.
    if (stage && stage->containPointGameClick && stage->containPointGameClick->childCount() >= k)
        layout = stage->containPointGameClick->GetChild(k - 1);
    if (!layout || layout->childCount() < k)
        engine::Log::Error(
            "the stage has no layout of {} Clicker points; the slots keep their places", k);
    if (!trContainBeats) return;
    // Switching a slot on and giving it a beat run its hooks: the slots are walked as a snapshot.
    trContainBeats->ForEachChild([&](engine::Transform* child, int i) {
        // Ends this callback only; the slots from k on stay hidden, as QuitGameHandle left them.
        if (i >= k) return;
        engine::GameObject* go = child->gameObject();
        auto* slot = go->GetComponent<SlotBeatClickController>();
        go->SetActive(true);
        if (!slot) return;
        // Tested per slot because a layout with too few points is logged but still used: with k =
        // 4 and three points, slots 0 to 2 move and slot 3 stays put.
        if (layout && i < layout->childCount())
            go->transform()->SetPosition(layout->GetChild(i)->position());
        slot->SetKeyCollectionBeat(beatsSelected[static_cast<size_t>(i)]);
        const std::vector<std::string>& variants = slot->Variants();
        // Must precede the reads below: variants[0] and the random index both need at least one
        // entry.
        if (variants.empty()) {
            engine::Log::Error("Clicker collection {} has no variant to play; its slot stays empty",
                               beatsSelected[static_cast<size_t>(i)]);
            go->SetActive(false);
            return;
        }
        // Compares values rather than the size, so a list of the same id twice also warns, while
        // two different ids do not. The slot is played either way.
        if (std::none_of(variants.begin(), variants.end(),
                         [&](const std::string& v) { return v != variants[0]; }))
            engine::Log::Warning(
                "Clicker collection {} has a single variant; a full bar puts it on again",
                beatsSelected[static_cast<size_t>(i)]);
        // The upper bound has to be exclusive: with three variants the index must be 0, 1 or 2.
        slot->ApplyBeat(variants[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(variants.size())))]);
    });
}

// Walks the whole pool rather than the current selection, since the previous game may have used
// more slots than the next one will.
void ClickBeatMinigameMgr::QuitGameHandle() {
    if (!trContainBeats) return;
    trContainBeats->ForEachChild([](engine::Transform* child) {
        if (auto* slot = child->gameObject()->GetComponent<SlotBeatClickController>())
            slot->ClearBeat();
        child->gameObject()->SetActive(false);
    });
}
