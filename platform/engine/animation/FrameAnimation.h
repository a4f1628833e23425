#pragma once
// FrameAnimation: named states of sprite frames, as a ".frames" file describes them (see
// docs/CONTENT.md): a frame rate, and per state its frames, whether it loops, and optional
// events on frames. A state may set its own "fps"; "default" names the state an animator
// starts in (else the first state of the file).

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class Value;

struct FrameEvent {
    int frame = 0;  ///< index of the frame at which it fires
    std::string name;
};

struct FrameState {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> frames;
    bool loop = true;
    float fps = 12.f;  ///< frames per second (above 0)
    std::vector<FrameEvent> events;
    /// Seconds of one pass.
    float length() const { return static_cast<float>(frames.size()) / fps; }
};

class FrameAnimation {
public:
    std::string path;
    std::vector<FrameState> states;  ///< in file order
    int defaultState = 0;

    /// The state with this name, or nullptr.
    const FrameState* Find(const std::string& name) const;

    /// Builds the states of a parsed ".frames" document; every fault is logged with `where`
    /// and the state and frame; any fault gives nullptr.
    static std::shared_ptr<FrameAnimation> FromValue(const Value& doc, const std::string& where);
};

/// Registers the ".frames" loader.
void RegisterFrameAnimationLoader();

}  // namespace engine
