#pragma once
// Registers the loader of a resource kind that is read from a JSON file: the store parses the
// file and the kind builds itself with `T::FromValue(doc, path)`, which logs its own faults and
// gives nullptr for a broken file.

#include <memory>
#include <string>

#include "platform/engine/resources/Resources.h"

namespace engine {

template <class T>
void RegisterJsonResourceLoader(const std::string& ext) {
    Resources::RegisterLoader<T>({ext},
                                 [ext](const std::filesystem::path&, const std::string& path) {
                                     auto doc = Resources::LoadJson(path, ext);
                                     return doc ? T::FromValue(*doc, path) : std::shared_ptr<T>();
                                 });
}

}  // namespace engine
