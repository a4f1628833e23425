#pragma once
// The caches over the path tables: template objects, materials and sprites, each loaded on
// its first request and kept for the life of the process. They keep handles: the pictures a
// cached sprite or template draws are let go at a scene change when nothing on screen draws
// them, and are read again on their next draw (see engine::Resources).

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/config/EnumKey.h"
#include "framework/config/PrefabConfig.h"
#include "platform/engine/core/GameObject.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace BeatFramework {

class GameMgr;

struct PrefabInfo {
    engine::Ref<engine::GameObject> _prefab;
    std::string resoucePath;
    /// The template: loaded again when never loaded or destroyed since; nullptr when missing.
    engine::GameObject* ObjectPrefab();
};

class PrefabsMgr {
public:
    explicit PrefabsMgr(GameMgr* root);
    GameMgr* gameMgr;
    bool isPreLoaded = false;
    std::map<PrefabName, PrefabInfo> dictPrefabs;

    void Init();
    /// The template of `key`; a key outside the table is a caller error (asserted).
    engine::GameObject* GetPrefab(PrefabName key);
};

class MaterialMgr {
public:
    explicit MaterialMgr(GameMgr* root) : gameMgr(root) {}
    GameMgr* gameMgr;
    std::map<MaterialName, std::shared_ptr<engine::Material>> dictMaterials;

    /// The material of `matname`; a missing one is cached as empty and never loaded again.
    std::shared_ptr<engine::Material> GetMaterial(MaterialName matname);
};

class SpriteMgr {
public:
    explicit SpriteMgr(GameMgr* root) : gameMgr(root) {}
    GameMgr* gameMgr;
    std::unordered_map<EnumKey, std::shared_ptr<engine::Sprite>, EnumKeyHash> dictSprites;

    /// The sprite of an enumeration key of the sprite table; cached even when empty.
    template <class E>
    std::shared_ptr<engine::Sprite> GetSprite(E key) {
        return GetSprite(EnumKey::Of(key));
    }
    std::shared_ptr<engine::Sprite> GetSprite(const EnumKey& key);
};

}  // namespace BeatFramework
