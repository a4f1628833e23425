/*
 * Finds the text component on a game object and replaces its string, treating a null object like
 * one without text.
 */
#include "framework/ui/UIText.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

namespace BeatFramework {

bool SetUIText(engine::GameObject* textObject, const std::string& text) {
    auto* t = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
    if (!t) return false;
    t->text = text;
    return true;
}

}  // namespace BeatFramework
