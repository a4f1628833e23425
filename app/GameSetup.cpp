/*
 * Lists the content folders, registers the component types layer by layer, and packs both into
 * harness options with the first scene.
 */
#include "app/GameSetup.h"

#include "framework/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "minigames/audition/AuditionTypes.h"
#include "minigames/clicker/ClickerTypes.h"
#include "minigames/looper/LooperSetup.h"
#include "minigames/snake/SnakeSetup.h"
#include "services/ServicesSetup.h"

namespace beatmix {

std::vector<std::filesystem::path> DefaultContentRoots() {
    // Both macros have to be defined by the build as paths.
    return {BEATMIX_SOURCE_CONTENT, BEATMIX_GENERATED_CONTENT};
}

void RegisterGameTypes() {
    BeatFramework::RegisterFrameworkTypes();
    RegisterServices();
    RegisterGameLayer();
    RegisterMinigameSnake();
    RegisterMinigameClicker();
    RegisterMinigameAudition();
    RegisterMinigameLooper();
}

engine::HarnessOptions GameHarnessOptions() {
    engine::HarnessOptions o;
    o.contentRoots = DefaultContentRoots();
    // Passed as a function, not called here. RunBeatmix sets the same function and scene name
    // separately.
    o.registerTypes = RegisterGameTypes;
    o.firstScene = "Loading";
    return o;
}

}  // namespace beatmix
