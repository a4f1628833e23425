#pragma once
// The whole game booted headless for scenario and screen tests, with the paths of the home
// screen, the play screen and the stage, and taps, drags and swipes at them as a player makes
// them. Every input goes through the harness.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "support/AdViews.h"
#include "support/GamePaths.h"

namespace session {
/// How a session boots: extra content folders (searched first), what runs before the first
/// frame (ad layers, remote values, preferences), the network, the screen and the data folder
/// (empty: a fresh temporary one).
struct SessionDef {
    std::vector<std::filesystem::path> extraContent;
    std::filesystem::path dataFolder;
    std::function<void()> beforeFirstFrame;
    bool online = true;
    int screenWidth = 1080;
    int screenHeight = 2520;
};

inline engine::HarnessOptions MakeOptions(SessionDef def) {
    engine::HarnessOptions o = beatmix::GameHarnessOptions();
    o.contentRoots.insert(o.contentRoots.begin(), def.extraContent.begin(), def.extraContent.end());
    o.screenWidth = def.screenWidth;
    o.screenHeight = def.screenHeight;
    o.dataFolder = def.dataFolder;
    o.beforeFirstFrame = [online = def.online, before = std::move(def.beforeFirstFrame)] {
        // The answer of the machine's interfaces would make a run depend on where it runs.
        engine::Application::OverrideReachability(
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable);
        if (before) before();
    };
    return o;
}

class GameSession {
public:
    explicit GameSession(SessionDef def = {})
        : h(std::make_unique<engine::Harness>(MakeOptions(std::move(def)))) {}

    engine::Harness& harness() { return *h; }

    /// Runs until the home screen takes taps: the first load is done, the curtain is gone and
    /// the collapsible banner, which opens expanded over the lower part of the screen, has been
    /// collapsed as a player does.
    bool BootToHome() {
        const bool home = h->RunUntil(
            [] { return BeatFramework::GameMgr::instance && Shown(kHome) && !Curtain(); }, 6.0);
        testsupport::CollapseBanner(*h);
        return home;
    }
    /// Waits for the switch curtain to fade away.
    void AwaitCurtain() {
        h->RunUntil([] { return !Curtain(); }, 2.0);
    }
    /// Taps the object at `path`, failing the test when it cannot be tapped.
    void Tap(const std::string& path) {
        EXPECT_TRUE(h->Click(path)) << path;
        h->Step(2);
    }
    /// Taps a theme card on the home screen, first scrolling the list up until the card can
    /// take the tap.
    void TapCard(const std::string& theme) {
        const std::string card = ThemeCard(theme);
        // A sixth of the screen a swipe: less than a card, as little as the list shows.
        const float swipe = static_cast<float>(engine::Screen::height()) / 6.f;
        for (int i = 0; i < 12 && !Tappable(card); ++i) {
            h->Scroll(kHome + "/modeList", {0, swipe}, 0.3);
            h->Advance(1.0);  // the list comes to rest
        }
        Tap(card);
    }
    /// Whether a tap at the centre of the UI object at `path` reaches it.
    static bool Tappable(const std::string& path) { return session::Tappable(path); }
    /// The screen point a finger touches to take the character on a slot point (the test
    /// fails when there is no such point).
    static engine::Vec2 OnCharacter(const std::string& slotPoint) {
        EXPECT_NE(engine::Harness::Find(slotPoint), nullptr) << slotPoint;
        return CharacterPoint(slotPoint);
    }
    /// Taps the character standing on a slot point.
    void TapSlot(const std::string& slotPoint) {
        h->ClickAt(OnCharacter(slotPoint));
        h->Step(2);
    }
    /// Drags a beat from its bar button onto a slot point.
    void DragBeat(const std::string& id, const std::string& slotPoint) {
        engine::GameObject* button = engine::Harness::Find(BeatButton(id));
        ASSERT_NE(button, nullptr) << id;
        h->Drag(engine::Harness::ScreenPoint(button), OnCharacter(slotPoint), 0.3, 12);
        h->Step();
    }
    /// A swipe down on the character of a slot point: `worldUnits` down (negative: up) in
    /// `seconds`.
    void SwipeDown(const std::string& slotPoint, float worldUnits, double seconds) {
        engine::Vec2 from = OnCharacter(slotPoint);
        engine::Camera* cam = engine::Camera::main();
        float pixelsPerUnit =
            cam ? cam->WorldToScreenPoint({0, 1, 0}).y - cam->WorldToScreenPoint({0, 0, 0}).y
                : 252.f;
        h->Drag(from, {from.x, from.y - worldUnits * pixelsPerUnit}, seconds, 8);
        h->Step();
    }

private:
    std::unique_ptr<engine::Harness> h;
};

}  // namespace session
