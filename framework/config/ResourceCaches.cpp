/*
 * Loads templates, materials and sprites on first request and keeps them by key. Template entries
 * are all made up front with only a path, and each loads when asked for. Material and sprite
 * entries appear on their first request, and a failed load is stored as null.
 */
#include "framework/config/ResourceCaches.h"

#include "framework/config/SpriteConfig.h"
#include "framework/util/UltilsFuntion.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/Resources.h"

namespace BeatFramework {

engine::GameObject* PrefabInfo::ObjectPrefab() {
    // A failed load leaves the pointer empty, so the next request tries again.
    if (!_prefab) _prefab = engine::Resources::LoadPrefab(resoucePath);
    return _prefab.get();
}

PrefabsMgr::PrefabsMgr(GameMgr* root) : gameMgr(root) {
    Init();
}

void PrefabsMgr::Init() {
    for (const auto& [key, path] : PrefabConfig::PrefabPath())
        dictPrefabs[key] = PrefabInfo{{}, path};
}

engine::GameObject* PrefabsMgr::GetPrefab(PrefabName key) {
    auto it = dictPrefabs.find(key);
    ENGINE_ASSERT(it != dictPrefabs.end(), "a template key outside the table");
    return it->second.ObjectPrefab();
}

std::shared_ptr<engine::Material> MaterialMgr::GetMaterial(MaterialName matname) {
    if (auto it = dictMaterials.find(matname); it != dictMaterials.end()) return it->second;
    const auto& paths = MaterialConfig::MaterialPaths();
    auto p = paths.find(matname);
    ENGINE_ASSERT(p != paths.end(), "a material key outside the table");
    auto mat = engine::Resources::Load<engine::Material>(p->second);
    if (!mat) engine::Log::Warning("material '{}' was not found", p->second);
    // A null is cached too, so a missing material is searched for and warned about once, and later
    // calls return null directly.
    dictMaterials[matname] = mat;
    return mat;
}

std::shared_ptr<engine::Sprite> SpriteMgr::GetSprite(const EnumKey& key) {
    if (auto it = dictSprites.find(key); it != dictSprites.end()) return it->second;
    const auto& paths = SpriteConfig::SpritePaths();
    auto p = paths.find(key);
    ENGINE_ASSERT(p != paths.end(), "a sprite key outside the table");
    std::shared_ptr<engine::Sprite> s;
    // The pair holds a path and a sub-sprite name. Without a name the path is loaded as a whole
    // sprite; with both empty the result is null.
    if (p->second.second.empty())
        s = p->second.first.empty() ? nullptr : engine::Sprite::Load(p->second.first);
    else
        s = UltilsFuntion::LoadSubSprite(p->second.first, p->second.second);
    dictSprites[key] = s;
    return s;
}

}  // namespace BeatFramework
