#include "platform/engine/ui/EventSystem.h"

namespace engine {

// Placeholder until the UI event dispatch lands: nothing is over the UI.
bool EventSystem::IsPointerOverGameObject(int) { return false; }

}  // namespace engine
