#pragma once
// Letting go of a placed beat character: the stage's slots and the Clicker's tap slots take
// their characters from the shared pool and give them back the same way.

namespace engine {
class Component;
}

/// Unparents the character that `part` belongs to (it keeps its world place) and returns it
/// to its pool; a null part, or a character already being destroyed, is left alone.
void ReleaseBeatCharacter(engine::Component* part);
