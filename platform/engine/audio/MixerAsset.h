#pragma once
// A `.mixer` asset: the tree of mixer groups and the exposed parameters that set a group's
// volume in dB. Format: { "groups": [ { "name": "Master" }, { "name": "Music",
// "parent": "Master" }, ... ], "exposed": { "MusicVolume": "Music" } }.
//
// Loading an asset installs its groups in the engine (the root group is the engine's
// master; a group the engine already has keeps its index, so players keep their routing).
// SetFloat writes an exposed parameter; all parameters start at 0 dB.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct MixerGroupDef {
    std::string name;
    std::string parent;  ///< empty for the root group
};

class MixerAsset {
public:
    /// Parses the JSON text of a mixer; `where` names it in messages. On bad input returns
    /// null and sets `error` ("group 2 ('Music'): parent 'Mastr' is not a group").
    static std::shared_ptr<MixerAsset> Parse(std::string_view json, std::string where,
                                             std::string& error);
    /// The mixer that exists before any asset is loaded: Master with Music, Sound and Beats
    /// below it; "MusicVolume" sets Music and "SoundVolume" sets Sound.
    static std::shared_ptr<MixerAsset> Default();

    const std::string& name() const { return name_; }
    /// Groups, the root first, every parent before its children.
    const std::vector<MixerGroupDef>& groups() const { return groups_; }
    /// Exposed parameters: (parameter name, group name), in file order.
    const std::vector<std::pair<std::string, std::string>>& exposed() const { return exposed_; }
    /// The group an exposed parameter sets, or null.
    const std::string* GroupOfParameter(std::string_view parameter) const;

    /// Sets exposed parameter `name` to `dB` at the current event's frame. -80 dB and below
    /// is silence, 0 dB unity, positive values amplify. An unknown name (or a non-finite
    /// value) changes nothing, reports nothing and returns false.
    bool SetFloat(std::string_view name, float dB) const;
    /// As above, at timeline `frame`.
    bool SetFloat(std::string_view name, float dB, int64_t frame) const;
    /// The value last written to exposed parameter `name` (0 dB if never); false if unknown.
    bool GetFloat(std::string_view name, float& dB) const;

private:
    std::string name_;
    std::vector<MixerGroupDef> groups_;
    std::vector<std::pair<std::string, std::string>> exposed_;
};

/// The loader of `.mixer` resources: reads, parses and installs the mixer in the engine.
/// A missing or malformed file logs one error naming it and returns null.
std::shared_ptr<MixerAsset> LoadMixerAsset(const std::filesystem::path& file,
                                           std::string resourcePath);

}  // namespace engine
