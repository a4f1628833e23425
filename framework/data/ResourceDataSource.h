#pragma once
// The data tables' source in the running game: texts and templates from the resource store.

#include "framework/data/GameDataSource.h"

namespace BeatFramework {

class ResourceDataSource final : public GameDataSource {
public:
    std::string LoadTextFile(std::string_view path) override;
    engine::GameObject* LoadTemplate(std::string_view path) override;
};

}  // namespace BeatFramework
