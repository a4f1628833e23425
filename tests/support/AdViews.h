#pragma once
// The test creatives the simulated networks draw over the game, as a player deals with them.

#include <string>

#include "platform/engine/app/Harness.h"
#include "platform/sdk/ads/TestAdViews.h"

namespace testsupport {

/// The unit of the AdMob collapsible banner in the content's ad-unit table.
inline const std::string kCollapsibleBanner = "test-admob-collapsible";
/// The unit of the native ad the fake-interstitial popup shows.
inline const std::string kNativeFakeInter = "test-admob-native-fakeinter";

/// Taps the collapse control of the collapsible banner when it is expanded (it opens expanded
/// over the lower part of the screen); false when it is not.
inline bool CollapseBanner(engine::Harness& h) {
    const auto control = sdk::TestAdViews::ShownCloseRectOf(kCollapsibleBanner);
    if (!control) return false;
    h.ClickAt(control->center());
    h.Step(2);
    return true;
}

}  // namespace testsupport
