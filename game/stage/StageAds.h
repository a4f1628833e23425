#pragma once
// The stage's ad rules: the remote switches and delays it reads, and what the two basic-mode
// ad timers and a drop ask of the ads facade.

class StageAds {
public:
    /// Seconds between medium-rectangle / banner checks (remote, default 30).
    static double DelayShowCollapGameplay();
    /// Seconds between ad breaks (remote, default 90).
    static double DelayShowAdsBreak();
    static bool IsShowInterDragItem();
    /// Seconds that must pass between drag interstitials (remote, default 39).
    static float DelayShowInterDragItem();
    /// The medium-rectangle timer: refresh the collapsible banner while the medium-rectangle
    /// popup is open, otherwise open it when a medium rectangle is loaded and allowed.
    static void OnCollapTimer();
    /// The ad-break timer: open the ad-break popup when ads are on and an interstitial is loaded.
    static void OnAdsBreakTimer();
    /// AppLovin interstitial, no callback.
    static void ShowInterstitial();
};
