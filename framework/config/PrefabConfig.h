#pragma once
// Template objects loaded by key, and their resource paths.

#include <map>
#include <string>

namespace BeatFramework {

enum class PrefabName : int32_t {
    BaseCube = 0,
    PointStartDraw = 1,
    PointEndDraw = 2,
    DotLine = 3,
    HeadSnake = 4,
    BodySnake = 5,
    FoodSnake = 6,
    EffectClickBeat = 7,
    EffectMagicTransform = 8,
};

class PrefabConfig {
public:
    static const std::map<PrefabName, std::string>& PrefabPath();
};

enum class MaterialName : int32_t {
    GrayScale = 0,
    DeactiveOrbit = 1,
    ActiveOrbit = 2,
    DeactivePointStart = 3,
    ActivePointStart = 4,
};

class MaterialConfig {
public:
    static const std::map<MaterialName, std::string>& MaterialPaths();
};

/// Scene-object tags read by the Looper.
class TagConfig {
public:
    static inline const std::string Restart = "LoopRestart";
    static inline const std::string Yoyo = "LoopYoyo";
};

/// Layer names and masks (kept for the layouts; the game reads none of them).
class LayermaskConfig {
public:
    static int NameToLayer(const std::string& name);
    static int maskDefault();
    static int maskUI();
    static int maskDefaultAndUI();
    static int layerArtDraw();

private:
    static inline const std::string Layer_Default = "Default";
    static inline const std::string Layer_UI = "UI";
    static inline const std::string Layer_Art = "ArtDraw";
};

class ShadeConfig {
public:
    static inline const std::string shader_legacy_diffuse = "Legacy Shaders/Diffuse";
    static inline const std::string shader_legacy_transparent_diffuse =
        "Legacy Shaders/Transparent/Diffuse";
    static inline const std::string shader_meshUI = "Custom/NewSurfaceShader";
    static inline const std::string shader_portal = "Custom/Portal";
    static inline const std::string shader_back = "Custom/BackObject";
};

/// Web addresses of the makers' services; settings (empty unless set), never compiled in.
class ServerConfig {
public:
    static std::string URL_ASSET_BUNDLE();
    static std::string URL_CONFIG_IOS();
    static std::string URL_CONFIG_ANDROID();
};

/// Keys of the ad and attribution accounts. They are settings of the build (environment
/// variables), never compiled in; every value is empty unless set.
class AdsConfig {
public:
    AdsConfig();
    std::string Applovin_MaxSdkKey;
    std::string Admob_Android_AppID;
    std::string Admob_IOS_AppID;
    std::string Adjustkey;
    std::string Tovrin_App_Key;
    std::string Tovrin_Banner;
    std::string Tovrin_Interstial;
    std::string Tovrin_Reward;
    static constexpr float Interstitial_Delay = 60.f;
    static constexpr float RewardVideo_Delay = 0.f;
    static constexpr float OpenAd_Delay = 60.f;
};

}  // namespace BeatFramework
