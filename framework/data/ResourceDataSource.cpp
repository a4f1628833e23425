/*
 * Forwards table texts and beat templates to the resource store, but answers an empty template
 * path with null itself, without asking the store.
 */
#include "framework/data/ResourceDataSource.h"

#include "framework/util/UltilsFuntion.h"
#include "platform/engine/resources/Resources.h"

namespace BeatFramework {

std::string ResourceDataSource::LoadTextFile(std::string_view path) {
    return UltilsFuntion::LoadTextFile(path);
}

engine::GameObject* ResourceDataSource::LoadTemplate(std::string_view path) {
    if (path.empty()) return nullptr;
    return engine::Resources::LoadPrefab(path);
}

}  // namespace BeatFramework
