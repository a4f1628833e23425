/*
 * Supplies fixed lookup tables and settings-backed values to the rest of the framework. The path
 * tables are built on first use and then handed out by reference, so callers share one unchanging
 * map. Service addresses are read from the settings at each call, whereas the ad keys are copied
 * once, when an AdsConfig is constructed.
 */
#include "framework/config/PrefabConfig.h"

#include "framework/config/Settings.h"

namespace BeatFramework {

const std::map<PrefabName, std::string>& PrefabConfig::PrefabPath() {
    // A new enumeration member needs a row here too: PrefabsMgr fills its cache from this table
    // and asserts on a key it lacks.
    static const std::map<PrefabName, std::string> paths = {
        {PrefabName::BaseCube, "Other/BaseCube"},
        {PrefabName::PointStartDraw, "Gameplay/PointStart"},
        {PrefabName::PointEndDraw, "Gameplay/PointEnd"},
        {PrefabName::DotLine, "Gameplay/DotLine"},
        {PrefabName::HeadSnake, "MiniGameSnake/Snake/snakeHead"},
        {PrefabName::BodySnake, "MiniGameSnake/Snake/snakeBody"},
        {PrefabName::FoodSnake, "MiniGameSnake/foodSnake"},
        {PrefabName::EffectClickBeat, "Efffect/EffectClickBeat"},
        {PrefabName::EffectMagicTransform, "Efffect/EffectMagicTransform"},
    };
    return paths;
}

const std::map<MaterialName, std::string>& MaterialConfig::MaterialPaths() {
    static const std::map<MaterialName, std::string> paths = {
        {MaterialName::GrayScale, "Grayscale"},
        {MaterialName::DeactiveOrbit, "mat_deactive_orbit"},
        {MaterialName::ActiveOrbit, "mat_active_orbit"},
        {MaterialName::DeactivePointStart, "mat_deactive_pointstart"},
        {MaterialName::ActivePointStart, "mat_active_pointstart"},
    };
    return paths;
}

int LayermaskConfig::NameToLayer(const std::string& name) {
    if (name == Layer_Default) return 0;
    if (name == Layer_UI) return 5;
    if (name == Layer_Art) return 8;
    // An unknown name gives -1, which must not be used as a shift count; the mask functions below
    // pass only names handled above.
    return -1;
}
int LayermaskConfig::maskDefault() {
    return 1 << NameToLayer(Layer_Default);
}
int LayermaskConfig::maskUI() {
    return 1 << NameToLayer(Layer_UI);
}
// Default is bit 0 and UI is bit 5, so the result is 1 | 32 = 33.
int LayermaskConfig::maskDefaultAndUI() {
    return maskDefault() | maskUI();
}
// This is the layer's index, 8, not a mask; the matching mask would be 1 << 8 = 256.
int LayermaskConfig::layerArtDraw() {
    return NameToLayer(Layer_Art);
}

std::string ServerConfig::URL_ASSET_BUNDLE() {
    return Settings::Get("BEATMIX_URL_ASSET_BUNDLE");
}
std::string ServerConfig::URL_CONFIG_IOS() {
    return Settings::Get("BEATMIX_URL_CONFIG_IOS");
}
std::string ServerConfig::URL_CONFIG_ANDROID() {
    return Settings::Get("BEATMIX_URL_CONFIG_ANDROID");
}

// A setting changed later does not reach an AdsConfig that already exists.
AdsConfig::AdsConfig()
    : Applovin_MaxSdkKey(Settings::Get("BEATMIX_APPLOVIN_SDK_KEY")),
      Admob_Android_AppID(Settings::Get("BEATMIX_ADMOB_ANDROID_APP_ID")),
      Admob_IOS_AppID(Settings::Get("BEATMIX_ADMOB_IOS_APP_ID")),
      Adjustkey(Settings::Get("BEATMIX_ADJUST_TOKEN")),
      Tovrin_App_Key(Settings::Get("BEATMIX_TOVRIN_APP_KEY")),
      Tovrin_Banner(Settings::Get("BEATMIX_TOVRIN_BANNER")),
      Tovrin_Interstial(Settings::Get("BEATMIX_TOVRIN_INTERSTITIAL")),
      Tovrin_Reward(Settings::Get("BEATMIX_TOVRIN_REWARD")) {}

}  // namespace BeatFramework
