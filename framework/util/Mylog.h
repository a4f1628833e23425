#pragma once
// Mylog: developer messages, forwarded to the engine's log at its information level, unfiltered.

#include <string_view>

namespace engine {
class Object;
}

namespace BeatFramework {

class Mylog {
public:
    static void Log(std::string_view mess);
    /// The message followed by the name of the object it concerns (none: as Log(mess)).
    static void Log(std::string_view mess, const engine::Object* context);
};

}  // namespace BeatFramework
