#pragma once
// Every remote setting, one member per key, in the order of the remote table
// (RemoteConfigMgr::dictKeysFirebaseConfig gives each its key text and compiled-in default).

namespace BeatFramework {

enum class FirebaseRemoteKey {
    InterDelay,
    TurnOffFomatCollapsible,
    CollapsibleDelay,
    TurnOffBannerAdmob,
    IsUnlockAllItem,
    VersionGameUnlockAllItem,
    IsOffAds,
    VersionGameOffAds,
    IsShowInterDragItem,
    DelayShowInterDragItem,
    OffMode,
    DelayShowCollapGameplay,
    TimeRefreshNativeAds,
    DelayShowAdsBreak,
    IsOffNativeAds,
    VersionOffMode,
    SortMode,
    OffBannerMax,
    IsShuffleBeatAudition,
    OffTutorialBasicMode,
    IsSetSpecialArtHomeIOS,
    IsUseSnakeMoveTypeSnap,
    IsOffShowRateBackHome,
    IsFixSizePanelMrec,
    SizePanelMrec,
    IsAlignMrecGameClickerBottom,
    OffsetFooterMinigame,
    IsShowInterBackToHome,
    ScaleTimeLoopOrbit,
    SizeColliderBallLoop,
    UseWaterfallInter,
    UseWaterfallReward,
    OffModeForever,
    TurnonFakeAds,
    DurationFakeInter,
    EnablePlaygap,
    UseTovrin,
    OffShowMrec,
    TimeRefreshNativeAdsFakeInter,
    TimeCountdownNativeFakeInter,
    TurnonNativeFakeInter,
    PercentShowCloseNativeFakeInter,
    TimeCountdownShowCloseNative,
};

}  // namespace BeatFramework
