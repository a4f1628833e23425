#pragma once
// What GameDataMgr needs from the resource store: the text of a table and the template object
// of a beat. The root wires it to the store; tests give files or texts in memory.

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace BeatFramework {

class GameDataSource {
public:
    virtual ~GameDataSource() = default;
    /// The text of the text resource at `path` (no extension), or "" when there is none.
    virtual std::string LoadTextFile(std::string_view path) = 0;
    /// The template object at `path`, or null when the path names none. The data manager only
    /// stores the handle; it never dereferences it.
    virtual engine::GameObject* LoadTemplate(std::string_view path) = 0;
};

}  // namespace BeatFramework
