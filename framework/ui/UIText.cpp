#include "framework/ui/UIText.h"

#include "platform/engine/core/GameObject.h"

namespace BeatFramework {

bool SetUIText(engine::GameObject* textObject, const std::string&) { return textObject != nullptr; }

}  // namespace BeatFramework
