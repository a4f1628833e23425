#pragma once
// ClickBeatMinigameMgr: the Clicker game. The root builds it once at start-up; it owns the
// five tap slots (children of the scene object "containBeatsClick", made once and reused),
// the list of collections the chooser picked, and the entry into and exit from a game. A
// game has no score and no end: it runs until the player goes home.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "platform/engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class SlotBeatClickController;

namespace BeatFramework {
class GameEvents;
}

class ClickBeatMinigameMgr {
public:
    /// Subscribes to the leave event, makes "containBeatsClick" and its five slots from the
    /// template "MinigameClicker/slotBeatClickerPrefab" (a missing template is logged and the
    /// game has no slots).
    ClickBeatMinigameMgr();
    ~ClickBeatMinigameMgr();
    ClickBeatMinigameMgr(const ClickBeatMinigameMgr&) = delete;
    ClickBeatMinigameMgr& operator=(const ClickBeatMinigameMgr&) = delete;

    /// The slot template.
    engine::GameObject* slotBeatClickPrefab = nullptr;
    /// "containBeatsClick": slot i is child i.
    engine::Ref<engine::Transform> trContainBeats;
    /// The chosen collection ids, in the chooser's order; at most five are played.
    std::vector<int32_t> beatsSelected;

    /// Makes the five slots under "containBeatsClick", in the template's state.
    void LoadBeats();
    /// Starts a game with `beatsSelected`: every slot cleared and hidden, then one slot per
    /// collection shown on its layout point with a random variant. Collections past the fifth,
    /// unknown ids and collections without a playable variant are logged and get no slot.
    void EnterGame();
    /// Clears and hides every slot (the player went home, from any game mode).
    void QuitGameHandle();

    /// Slot `i` (0..4), or null.
    SlotBeatClickController* Slot(int i) const;
    /// The variants of collection `collectionId` whose beat can be put on a slot, in column
    /// order; each variant left out, and an unknown collection, is logged.
    static std::vector<std::string> PlayableVariants(int32_t collectionId);
    /// The character template of `idBeat` when it can stand on a tap slot (a beat row, a
    /// template with a SlotConfig of at least one clip and a skeletal animation); else null,
    /// with the reason in `why`.
    static engine::GameObject* BeatTemplate(const std::string& idBeat, std::string* why = nullptr);

private:
    BeatFramework::GameEvents* events_ = nullptr;
    BeatFramework::EventToken leaveToken_ = 0;
};
