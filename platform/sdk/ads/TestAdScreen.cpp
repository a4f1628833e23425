/*
 * Keeps the one full-screen test ad that can be up and turns taps into its callbacks. Show stores
 * the definition and takes the app's focus if the settings say so; Close undoes both and then
 * reports it. Drawing and tap testing use the same rectangles, worked out from the current screen
 * size, so what is seen is what can be pressed.
 */
#include "platform/sdk/ads/TestAdScreen.h"

#include <algorithm>

#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Screen.h"
#include "platform/sdk/ads/TestAdPainter.h"

namespace sdk {
namespace {

struct ScreenState {
    bool showing = false;
    FullScreenAdDef def;
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

void Close() {
    ScreenState& s = S();
    if (!s.showing) return;
    // The definition is moved out and the state cleared before the callback runs, so onClosed can
    // show the next ad at once. Focus is back by then too.
    FullScreenAdDef def = std::move(s.def);
    s.showing = false;
    s.def = {};
    engine::Log::Debug("test ad: {0} {1} closed", def.network, def.unitId);
    if (AdSimulator::settings().fullScreenTakesFocus) engine::Application::SetFocus(true);
    if (def.onClosed) def.onClosed();
}

void Click() {
    ScreenState& s = S();
    if (!s.showing) return;
    engine::Log::Debug("test ad: {0} {1} clicked", s.def.network, s.def.unitId);
    // Runs a copy, because the handler may close the ad and so clear the stored one while it is
    // running.
    if (auto fn = s.def.onClicked) fn();
}

}  // namespace

bool TestAdScreen::Show(FullScreenAdDef def) {
    ScreenState& s = S();
    // A refused definition is dropped and none of its callbacks run.
    if (s.showing) return false;
    AdSimulator::EnsureInstalled();
    s.showing = true;
    s.def = std::move(def);
    engine::Log::Debug("test ad: {0} {1} {2} shown", s.def.network, AdFormatName(s.def.format),
                       s.def.unitId);
    if (AdSimulator::settings().fullScreenTakesFocus) engine::Application::SetFocus(false);
    return true;
}

bool TestAdScreen::IsShowing() {
    return S().showing;
}
const std::string& TestAdScreen::ShowingUnit() {
    return S().def.unitId;
}
AdFormat TestAdScreen::ShowingFormat() {
    return S().def.format;
}

engine::Rect TestAdScreen::CloseButtonRect() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A tenth of the width, but at least 48 pixels: 108 on a screen 1080 wide, 48 on one 320 wide.
    const float side = std::max(48.f, w * 0.1f);
    const float margin = side * 0.4f;
    return {w - margin - side, h - margin - side, side, side};
}

engine::Vec2 TestAdScreen::CloseButtonPoint() {
    return CloseButtonRect().center();
}

engine::Rect TestAdScreen::CreativeRect() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return {w * 0.08f, h * 0.2f, w * 0.84f, h * 0.6f};
}

bool TestAdScreen::PressClose() {
    if (!S().showing) return false;
    Close();
    return true;
}

bool TestAdScreen::PressCreative() {
    if (!S().showing) return false;
    Click();
    return true;
}

bool TestAdScreen::HandleTap(engine::Vec2 screen) {
    if (!S().showing) return false;
    if (CloseButtonRect().Contains(screen))
        Close();
    else if (CreativeRect().Contains(screen))
        Click();
    // Taps on the backdrop are taken as well, so they do not reach the game beneath.
    return true;
}

void TestAdScreen::Draw(engine::DrawList& list) {
    const ScreenState& s = S();
    if (!s.showing) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    TestAdPainter::FullScreen(list, {0, 0, w, h}, CreativeRect(), CloseButtonRect(),
                              TestAdCopyOf(s.def.network, s.def.format));
}

// Forgets the ad without running onClosed or touching the focus.
void TestAdScreen::Reset() {
    S() = ScreenState{};
}

}  // namespace sdk
