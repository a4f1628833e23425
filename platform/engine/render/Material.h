#pragma once
// Material: how a renderer tints what it draws. A colour multiplied in, a grey-scale switch,
// and named float parameters; "_FillPhase" (0..1) blends the picture toward "_FillColor"
// (white by default), which the characters use for their muted look.

#include <map>
#include <memory>
#include <string>

#include "platform/engine/core/Math.h"

namespace engine {

class Material {
public:
    std::string name;
    Color color = Color::White();
    bool grayscale = false;
    Color fillColor = Color::White();

    float GetFloat(const std::string& key, float def = 0.f) const;
    void SetFloat(const std::string& key, float value) { floats_[key] = value; }
    bool HasProperty(const std::string& key) const { return floats_.count(key) > 0; }
    const std::map<std::string, float>& floats() const { return floats_; }

    /// A copy with its own parameters (a renderer's own material).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, float> floats_;
};

/// Registers the ".mat" loader.
void RegisterMaterialLoader();

}  // namespace engine
