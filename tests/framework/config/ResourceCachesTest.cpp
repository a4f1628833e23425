// The caches over the path tables: a template, a material and a sprite are loaded on their
// first request and kept; a missing material or sprite is kept as empty, a missing template
// is looked for again; enum keys of two types with the same number stay two keys. The content
// is a small folder of the test's own.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/config/ResourceCaches.h"
#include "framework/config/SpriteConfig.h"
#include "framework/data/DataEnums.h"
#include "framework/settings/CurrencyType.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"

using namespace BeatFramework;

namespace {

const char* kTemplate = "{ \"name\": \"foodSnake\" }";

class ResourceCachesTest : public EngineTest {
protected:
    ResourceCachesTest() {
        content.WriteText("MiniGameSnake/foodSnake.prefab", kTemplate);
        content.WriteText("mat_active_orbit.mat", "{ \"color\": \"#00ff00\" }");
        content.WritePng("DifficultlyIcon/easy.png", 2, 2,
                         [](int, int) { return engine::Color::White(); });
    }
    std::vector<std::filesystem::path> contentRoots() const override { return {content.root()}; }

    TempContent content;
};

}  // namespace

TEST_F(ResourceCachesTest, ATemplateIsLoadedOnceAndAMissingOneIsLookedForAgain) {
    PrefabsMgr prefabs(nullptr);
    engine::GameObject* food = prefabs.GetPrefab(PrefabName::FoodSnake);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(prefabs.GetPrefab(PrefabName::FoodSnake), food);
    // Kept, not loaded again: with its path gone the template is still there.
    prefabs.dictPrefabs[PrefabName::FoodSnake].resoucePath = "MiniGameSnake/gone";
    EXPECT_EQ(prefabs.GetPrefab(PrefabName::FoodSnake), food);

    // The head's file is missing: nothing, and the next request looks again.
    EXPECT_EQ(prefabs.GetPrefab(PrefabName::HeadSnake), nullptr);
    TempContent later;
    later.WriteText("MiniGameSnake/Snake/snakeHead.prefab", "{ \"name\": \"snakeHead\" }");
    later.Index();
    engine::GameObject* head = prefabs.GetPrefab(PrefabName::HeadSnake);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->name(), "snakeHead");
}

TEST_F(ResourceCachesTest, AMaterialIsLoadedOnceAndAMissingOneStaysEmpty) {
    // Count the loads of materials. Registering the loader again makes the store forget the
    // copies it keeps itself, so a second request that reached the store would load again.
    std::map<std::string, int> loads;
    auto countLoads = [&loads] {
        engine::Resources::RegisterLoader<engine::Material>(
            {".mat"}, [&loads](const std::filesystem::path&, const std::string& path) {
                ++loads[path];
                auto m = std::make_shared<engine::Material>();
                m->name = path;
                return m;
            });
    };
    countLoads();
    MaterialMgr materials(nullptr);
    auto on = materials.GetMaterial(MaterialName::ActiveOrbit);
    ASSERT_NE(on, nullptr);
    countLoads();
    EXPECT_EQ(materials.GetMaterial(MaterialName::ActiveOrbit), on);
    EXPECT_EQ(loads["mat_active_orbit"], 1);

    // "Grayscale" is not in the folder: empty now and later, looked for once.
    engine::Log::Clear();
    EXPECT_EQ(materials.GetMaterial(MaterialName::GrayScale), nullptr);
    EXPECT_EQ(materials.GetMaterial(MaterialName::GrayScale), nullptr);
    EXPECT_EQ(engine::Log::Count("material 'Grayscale' was not found"), 1u);
    ASSERT_TRUE(materials.dictMaterials.contains(MaterialName::GrayScale));
}

TEST_F(ResourceCachesTest, TwoEnumMembersWithTheSameNumberAreTwoSpriteKeys) {
    ASSERT_EQ(static_cast<int>(CurrencyType::Gold), static_cast<int>(Difficultly::Easy));
    EXPECT_EQ(SpriteConfig::SpritePaths().size(), 4u);
    EXPECT_TRUE(SpriteConfig::SpritePaths().contains(EnumKey::Of(CurrencyType::Gold)));
    EXPECT_TRUE(SpriteConfig::SpritePaths().contains(EnumKey::Of(Difficultly::Easy)));
    SpriteMgr sprites(nullptr);
    // Gold has no sprite: its empty entry must not answer for Easy.
    EXPECT_EQ(sprites.GetSprite(CurrencyType::Gold), nullptr);
    auto easy = sprites.GetSprite(Difficultly::Easy);
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(sprites.GetSprite(Difficultly::Easy), easy);
    EXPECT_EQ(sprites.GetSprite(CurrencyType::Gold), nullptr);
    EXPECT_EQ(sprites.dictSprites.size(), 2u);
}
