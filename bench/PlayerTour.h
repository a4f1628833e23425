#pragma once
// A player's tour of the whole game for the memory benchmarks: every theme's stage (four beats
// dragged onto it, one drawn frame, home again) and the four minigames (entered from the home
// screen, played a little, drawn, home again). Every input is a tap or a drag through the
// harness, as a player makes it; interruptions a player meets on the way (the first-time
// tutorials, full-screen test ads, the ad popups, the expanded collapsible banner) are closed
// as a player closes them. Also the process's memory as the kernel counts it.

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/EnumNames.h"
#include "framework/data/GameDataMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/util/TransformExtension.h"
#include "minigames/clicker/PopupChooseBeats.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "platform/sdk/ads/TestAdViews.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "tests/support/AdViews.h"
#include "tests/support/GamePaths.h"

namespace tour {

using session::CharacterPoint;
using session::Curtain;
using session::kHome;
using session::kPlay;
using session::Root;
using session::Shown;
using session::Tappable;

/// The process's resident memory as the kernel counts it, in MiB.
struct Memory {
    /// Resident set now (VmRSS).
    static double ResidentMiB() { return StatusKiB("VmRSS:") / 1024.0; }
    /// Highest resident set since the last ResetPeak (VmHWM).
    static double PeakMiB() { return StatusKiB("VmHWM:") / 1024.0; }
    /// Starts a new peak at the current resident set.
    static void ResetPeak() {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }

private:
    static double StatusKiB(const std::string& key) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size()));
        return 0;
    }
};

/// What the resource store holds now, in MiB: pictures on the device (4 bytes a texel of the
/// copy, which a small output makes at half size) and in memory (4 bytes a pixel), and
/// decoded clip samples.
struct HeldResources {
    double devicePictures = 0;
    double memoryPictures = 0;
    double samples = 0;

    static HeldResources Now() {
        HeldResources h;
        std::vector<const engine::Texture*> seen;
        auto count = [&](const engine::Texture* t) {
            if (!t || std::find(seen.begin(), seen.end(), t) != seen.end()) return;
            seen.push_back(t);
            const double mib = 4.0 * t->width() * t->height() / (1024.0 * 1024.0);
            const int k = t->deviceDivisor();
            const double deviceMib =
                4.0 * ((t->width() + k - 1) / k) * ((t->height() + k - 1) / k) / (1024.0 * 1024.0);
            if (t->uploaded()) h.devicePictures += deviceMib;
            if (t->holdsPixels()) h.memoryPictures += mib;
        };
        engine::Resources::ForEachLoaded<engine::Sprite>(
            [&](const std::string&, engine::Sprite& s) { count(s.texture.get()); });
        engine::Resources::ForEachLoaded<engine::SpriteSheet>(
            [&](const std::string&, engine::SpriteSheet& s) { count(s.texture.get()); });
        engine::Resources::ForEachLoaded<engine::AudioClip>(
            [&](const std::string&, engine::AudioClip& c) {
                if (c.heldSamples())
                    h.samples += static_cast<double>(c.heldSamples()->bytes()) / (1024.0 * 1024.0);
            });
        return h;
    }
};

class PlayerTour {
public:
    explicit PlayerTour(engine::Harness& h) : h_(h) {}

    /// What went wrong in the last failed step ("" while every step worked).
    const std::string& error() const { return error_; }

    /// The themes in the table's order.
    static std::vector<std::string> Themes() {
        std::vector<std::string> out;
        for (const auto& [mode, row] : Root().gameDataMgr->dictDataMode)
            out.push_back(EnumName(mode));
        return out;
    }

    /// Harness set-up of a tour: online, and every theme on the home screen (the remote
    /// settings switch one off by default; the tour's served settings switch none off).
    static void BeforeFirstFrame() {
        engine::Application::OverrideReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        const std::filesystem::path served =
            engine::Application::persistentDataPath() / "tour-remote.json";
        std::ofstream(served) << R"({"OffModeForever": ""})";
        sdk::RemoteConfig::SetServedValuesFile(served);
    }

    /// Runs until the home screen takes taps.
    bool BootToHome() {
        if (!h_.RunUntil(
                [] { return BeatFramework::GameMgr::instance && Shown(kHome) && !Curtain(); }, 8.0))
            return Fail("the home screen did not open");
        Settle();
        return true;
    }

    /// One frame drawn as the window draws it.
    void Draw() {
        engine::Canvas::RefreshAll();
        engine::Graphics::RenderFrame();
    }

    /// Home -> the theme's stage -> `beats` beats dragged onto the first slots -> `seconds` of
    /// music -> one drawn frame -> home, drawn.
    bool PlayTheme(const std::string& theme, int beats = 4, double seconds = 3.0) {
        const std::string card = session::ThemeCard(theme);
        // The list is dragged toward the card until the card takes the tap.
        for (int i = 0; i < 12 && !Tappable(card); ++i) {
            Settle();
            engine::GameObject* go = engine::Harness::Find(card);
            engine::GameObject* list = engine::Harness::Find(kHome + "/modeList");
            if (!go || !list) break;
            const float below =
                engine::Harness::ScreenPoint(list).y - engine::Harness::ScreenPoint(go).y;
            h_.Scroll(kHome + "/modeList", {0, below > 0 ? 400.f : -400.f}, 0.3);
            h_.Advance(1.0);
        }
        if (!Tap(card)) return Fail("the card of " + theme + " cannot be tapped");
        AwaitCurtain();
        Close("CanvasPopupGameplay/PopupTutorial (1)/panel/bt_close");
        if (!Shown(kPlay)) return Fail("the stage of " + theme + " did not open");
        const auto* ids = Root().gameDataMgr->dictModePlayBeats.Find(
            BeatFramework::GeneralVariables::beatModeSelected);
        if (!ids) return Fail("no beats for " + theme);
        int placed = 0;
        for (const std::string& id : *ids) {
            if (placed == beats) break;
            engine::GameObject* button = engine::Harness::Find(kPlay + "/bar/ContentBeat/" + id);
            if (!button || !button->activeInHierarchy()) continue;
            const std::string slot = session::SlotPoint(placed / 3, placed % 3);
            if (!engine::Harness::Find(slot)) break;
            h_.Drag(engine::Harness::ScreenPoint(button), CharacterPoint(slot), 0.3, 12);
            h_.Step();
            ++placed;
            Settle();
        }
        h_.Advance(seconds);
        Draw();
        return Home(kPlay + "/top/bt_home");
    }

    /// Snake: the first map, started, a few seconds of play, drawn, home.
    bool PlaySnake(double seconds = 2.0) {
        if (!Tap(kHome + "/footer/row/bt_snakegame")) return Fail("no Snake button");
        h_.Advance(0.5);
        engine::GameObject* cards =
            engine::Harness::Find("CanvasPopupHome/PopupChooseLevelSnake (1)/panel/containLevels");
        if (!cards || cards->transform()->childCount() == 0) return Fail("no Snake map to choose");
        h_.ClickAt(engine::Harness::ScreenPoint(cards->transform()->GetChild(0)->gameObject()));
        AwaitCurtain();
        const std::string play = "CanvasGameplay/UIGameplaySnake (1)";
        if (!Tap(play + "/bt_TapToStart")) return Fail("the Snake game did not open");
        return PlayOnAndGoHome(play, seconds, {"CanvasPopupGameplay/PopupSnakeGameFailed (1)"});
    }

    /// Clicker: three collections picked, the tutorial closed, a character tapped, drawn, home.
    bool PlayClicker(double seconds = 2.0) {
        if (!Tap(kHome + "/footer/row/bt_gameclicker")) return Fail("no Clicker button");
        h_.Advance(0.3);
        engine::GameObject* popup = engine::Harness::Find("CanvasPopupHome/PopupChooseBeats (1)");
        auto* chooser = popup ? popup->GetComponent<PopupChooseBeats>() : nullptr;
        if (!chooser || !popup->activeInHierarchy())
            return Fail("the Clicker chooser did not open");
        int picked = 0;
        for (const auto& [id, button] : chooser->dictButtonBeats) {
            if (picked == 3) break;
            engine::Transform* ads = button ? button->transform()->Find("ads") : nullptr;
            if (!button || (ads && ads->gameObject()->activeInHierarchy())) continue;
            h_.ClickAt(engine::Harness::ScreenPoint(button->gameObject()));
            ++picked;
        }
        if (!chooser->bt_confirm || !Tap(chooser->bt_confirm->transform()->Path()))
            return Fail("the Clicker chooser cannot be confirmed");
        h_.Advance(0.5);
        Close("CanvasPopupGameplay/PopupTutorialGameClicker (1)/panel/bt_close");
        const std::string play = "CanvasGameplay/UIGameplayClicker (1)";
        if (!Shown(play)) return Fail("the Clicker game did not open");
        for (int i = 0; i < 10; ++i) h_.ClickAt(Center() + engine::Vec2{0, 150});
        return PlayOnAndGoHome(play, seconds, {});
    }

    /// Looper: level 1 from its chooser, one ball launched, drawn, home.
    bool PlayLooper(double seconds = 2.0) {
        if (!Tap(kHome + "/footer/row/bt_looper")) return Fail("no Looper button");
        h_.Advance(0.5);
        if (!Tap("CanvasPopupHome/PopupChooseLevelLoop (1)/panel/bt_play"))
            return Fail("no Looper level to play");
        AwaitCurtain();
        const std::string play = "CanvasGameplay/UIGameplayLooper (1)";
        if (!Shown(play)) return Fail("the Looper game did not open");
        h_.ClickAt(Center());
        return PlayOnAndGoHome(
            play, seconds,
            {"CanvasPopupGameplay/UILooperFailed (1)", "CanvasPopupGameplay/UILooperVictory (1)"});
    }

    /// Audition: level 1, the tutorial closed, the run started, drawn, home.
    bool PlayAudition(double seconds = 2.0) {
        if (!Tap(kHome + "/footer/row/bt_audition")) return Fail("no Audition button");
        h_.Advance(0.5);
        if (!Tap("CanvasPopupHome/PopupChooseLevelAu "
                 "(1)/panel/levelList/viewport/containLevels/level_01/bt_play"))
            return Fail("no Audition level to play");
        AwaitCurtain();
        h_.Advance(1.0);
        Close("CanvasPopupGameplay/PopupTutorialAudition (1)/panel/bt_close");
        const std::string play = "CanvasGameplay/UIGameplayAudition (1)";
        if (!Shown(play)) return Fail("the Audition game did not open");
        Tap(play + "/containPreStart/bt_TapToStart");
        return PlayOnAndGoHome(play, seconds,
                               {"CanvasPopupGameplay/PopupAuditionFailed (1)",
                                "CanvasPopupGameplay/PopupAuditionEndlessFailed (1)"});
    }

    /// Every theme, then the four minigames; `after` runs after each visit (home drawn).
    bool Tour(const std::function<void(const std::string&)>& after = {}) {
        for (const std::string& theme : Themes()) {
            if (!PlayTheme(theme)) return false;
            if (after) after(theme);
        }
        const std::pair<const char*, bool (PlayerTour::*)(double)> minigames[] = {
            {"Snake", &PlayerTour::PlaySnake},
            {"Clicker", &PlayerTour::PlayClicker},
            {"Looper", &PlayerTour::PlayLooper},
            {"Audition", &PlayerTour::PlayAudition}};
        for (const auto& [name, play] : minigames) {
            if (!(this->*play)(2.0)) return false;
            if (after) after(name);
        }
        return true;
    }

    /// Closes what stands between the player and the game: a full-screen ad, the ad popups,
    /// the expanded collapsible banner.
    void Settle() {
        for (int round = 0; round < 40; ++round) {
            bool blocked = false;
            if (sdk::TestAdScreen::IsShowing()) {
                h_.ClickAt(sdk::TestAdScreen::CloseButtonPoint());
                blocked = true;
            }
            for (const char* popup : {"CanvasPopupGeneral/PopupAdsMedium (1)",
                                      "CanvasPopupGeneral/PopupNativeFakeInter (1)"}) {
                engine::GameObject* go = engine::Harness::Find(popup);
                if (!go || !go->activeInHierarchy()) continue;
                blocked = true;
                // Its close control may come after a countdown, or only once the ad was
                // opened (the player then taps it and comes back).
                engine::Transform* close =
                    BeatFramework::TransformExtension::FindTransformRecursive(go->transform(),
                                                                              "bt_close");
                engine::Transform* open = BeatFramework::TransformExtension::FindTransformRecursive(
                    go->transform(), "bt_open_store");
                if (close && Close(close->Path())) continue;
                auto ad = sdk::TestAdViews::ShownRectOf(testsupport::kNativeFakeInter);
                if (open && open->gameObject()->activeInHierarchy() && ad) {
                    h_.ClickAt(ad->center());  // a tap on the ad: the player is sent away, and back
                    h_.LeaveAndReturn(0.5);
                    continue;
                }
                h_.Advance(0.5);
            }
            if (auto control =
                    sdk::TestAdViews::ShownCloseRectOf(testsupport::kCollapsibleBanner)) {
                h_.ClickAt(control->center());
                blocked = true;
            }
            if (!blocked) return;
            h_.Step(2);
        }
    }

private:
    static engine::Vec2 Center() {
        return {static_cast<float>(engine::Screen::width()) / 2,
                static_cast<float>(engine::Screen::height()) / 2};
    }

    bool Tap(const std::string& path) {
        Settle();
        if (!h_.Click(path)) return false;
        h_.Step(2);
        return true;
    }
    // Taps a close button when it is shown; true when it was.
    bool Close(const std::string& path) {
        if (!Tappable(path)) return false;
        h_.Click(path);
        h_.Step(2);
        return true;
    }
    void AwaitCurtain() {
        h_.RunUntil([] { return !Curtain(); }, 3.0);
        Settle();
    }
    // Plays on for `seconds`, draws, and goes home: through the first of `endPopups` shown (a
    // game may end meanwhile; a revive offer first counts down to its end), else through the
    // play screen's own home button.
    bool PlayOnAndGoHome(const std::string& play, double seconds,
                         std::initializer_list<const char*> endPopups) {
        h_.Advance(seconds);
        Draw();
        h_.RunUntil([] { return !Shown("CanvasPopupGameplay/PopupAuditionRevive (1)"); }, 15.0);
        for (const char* popup : endPopups)
            if (Shown(popup)) return Home(std::string(popup) + "/panel/bt_home");
        return Home(play + "/top/bt_home");
    }
    bool Home(const std::string& button) {
        if (!Tap(button)) return Fail("'" + button + "' cannot be tapped");
        AwaitCurtain();
        h_.Advance(1.5);  // the follow-ups of the return (a review request, an ad) come after 1 s
        Settle();
        if (!Shown(kHome)) return Fail("home did not open from '" + button + "'");
        Draw();
        return true;
    }
    bool Fail(std::string what) {
        error_ = std::move(what);
        return false;
    }

    engine::Harness& h_;
    std::string error_;
};

}  // namespace tour
