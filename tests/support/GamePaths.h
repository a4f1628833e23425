#pragma once
// The paths of the home screen, the play screen and the stage, and what a player sees of them
// (shown, takes a tap, the switch curtain, where a character stands), read through the
// harness. Free of the test framework, so that benchmarks drive the game the same way.

#include <string>

#include "framework/core/GameMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"

namespace session {

inline const std::string kHome = "CanvasHome/UIHome (1)";
inline const std::string kPlay = "CanvasGameplay/UIGameplay (1)";

/// The card of a theme on the home screen.
inline std::string ThemeCard(const std::string& theme) {
    return kHome + "/modeList/viewport/containMode/" + theme;
}
/// The bar button of a beat (named after the beat it carries).
inline std::string BeatButton(const std::string& id) {
    return kPlay + "/bar/ContentBeat/" + id;
}
/// A button of the slot menu: "bt_pausecurrent", "bt_pauseother" or "bt_closemenu".
inline std::string MenuButton(const std::string& name) {
    return kPlay + "/menuOption/panel/" + name;
}
/// A button at the top of the play screen ("bt_home", "bt_restart", "bt_changebg", "bt_auto").
inline std::string PlayButton(const std::string& name) {
    return kPlay + "/top/" + name;
}
/// The stage point of slot `k` (0-based) in row `row`.
inline std::string SlotPoint(int row, int k) {
    return "GameplayMgr/containSlots/row_" + std::to_string(row) + "/p" + std::to_string(k);
}

inline BeatFramework::GameMgr& Root() {
    return *BeatFramework::GameMgr::instance;
}
inline GameplayMgr& Stage() {
    return *Root().gameplayMgr;
}

/// The basic slot made on the point `SlotPoint(row, k)` (slots are made row by row).
inline SlotBeatController* SlotAt(int row, int k) {
    engine::Transform* rows = Stage().trContainSlots.get();
    int index = 0;
    for (int r = 0; r < row; ++r) index += rows->GetChild(r)->childCount();
    engine::Transform* t = Stage().trContainBeatsBasicMode->GetChild(index + k);
    return t ? t->gameObject()->GetComponent<SlotBeatController>() : nullptr;
}

inline bool Shown(const std::string& path) {
    engine::GameObject* go = engine::Harness::Find(path);
    return go && go->activeInHierarchy();
}

/// Whether a tap at the centre of the UI object at `path` reaches it.
inline bool Tappable(const std::string& path) {
    engine::GameObject* go = engine::Harness::Find(path);
    if (!go || !go->activeInHierarchy()) return false;
    engine::GameObject* hit = engine::Harness::Raycast(engine::Harness::ScreenPoint(go));
    return hit && hit->transform()->IsChildOf(go->transform());
}

/// Whether the switch curtain (the loading overlay) is up.
inline bool Curtain() {
    auto* popups = BeatFramework::GameMgr::instance
                       ? BeatFramework::GameMgr::instance->popupMgr.get()
                       : nullptr;
    return popups && popups->loadingOverlay && popups->loadingOverlay->activeInHierarchy();
}

/// The screen point a finger touches to take the character on a slot point: half way up its
/// body, not at its feet. {0, 0} when there is no such point or no camera.
inline engine::Vec2 CharacterPoint(const std::string& slotPoint) {
    engine::GameObject* go = engine::Harness::Find(slotPoint);
    engine::Camera* cam = engine::Camera::main();
    if (!go || !cam) return {};
    engine::Vec3 s =
        cam->WorldToScreenPoint(go->transform()->position() + engine::Vec3{0, 0.5f, 0});
    return {s.x, s.y};
}

}  // namespace session
