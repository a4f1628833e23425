/*
 * Builds the store page address from a fixed prefix and the application id setting, with a default
 * id, and opens it.
 */
#include "framework/config/GameConfig.h"

#include "framework/config/Settings.h"
#include "platform/engine/app/Application.h"

namespace BeatFramework {

std::string GameConfig::StorePageUrl() {
    return "https://play.google.com/store/apps/details?id=" +
           Settings::Get("BEATMIX_APP_ID", "com.beatmix.game");
}

void GameConfig::OpenRateGame() {
    engine::Application::OpenURL(StorePageUrl());
}

}  // namespace BeatFramework
