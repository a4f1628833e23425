/*
 * Makes the Snake minigame known by name. Its component types go to the type registry, two of them
 * with a bound field, while its manager goes to the root as a builder, so this call creates no
 * manager itself.
 */
#include "minigames/snake/SnakeSetup.h"

#include "framework/core/GameMgr.h"
#include "minigames/snake/PopupChooseLevelSnake.h"
#include "minigames/snake/PopupSnakeGameFailed.h"
#include "minigames/snake/SnakeGameMgr.h"
#include "minigames/snake/SnakeHeadController.h"
#include "minigames/snake/UIGameplaySnake.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/TypeRegistry.h"

void RegisterMinigameSnake() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SnakeBodyPartController>("SnakeBodyPartController")
        .Field("spritesDirection", &SnakeBodyPartController::spritesDirection);
    TypeRegistry::Register<SnakeHeadController>("SnakeHeadController")
        .Field("spritesDirection", &SnakeHeadController::spritesDirection);
    TypeRegistry::Register<UIGameplaySnake>("UIGameplaySnake");
    TypeRegistry::Register<PopupChooseLevelSnake>("PopupChooseLevelSnake");
    TypeRegistry::Register<PopupSnakeGameFailed>("PopupSnakeGameFailed");

    // The builder stores the manager in the root's snakeGameMgr, the pointer that the head and the
    // play screen read and test for null.
    BeatFramework::GameMgr::SetManagerBuilder("SnakeGameMgr", [](BeatFramework::GameMgr& g) {
        g.snakeGameMgr = BeatFramework::MakeOwned<SnakeGameMgr>(&g);
    });
}
