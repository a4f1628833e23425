/*
 * Turns mixer JSON into a checked group tree and links exposed parameter names to group volumes
 * held by AudioEngine. LoadMixerAsset reads a file, passes the text to Parse and installs the
 * result with AudioEngine::AddMixer; Parse itself leaves the engine alone. The asset stores no
 * volumes: SetFloat and GetFloat translate a parameter to a group name and go to the engine, so
 * two assets that expose the same group act on one value.
 */
#include "platform/engine/audio/MixerAsset.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/Mixer.h"
#include "platform/engine/core/Log.h"

namespace engine {

using nlohmann::json;

std::shared_ptr<MixerAsset> MixerAsset::Parse(std::string_view text, std::string where,
                                              std::string& error) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value
    // instead of being thrown.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    if (!doc.is_object()) {
        error = "the file is not a JSON object";
        return nullptr;
    }
    auto groups = doc.find("groups");
    if (groups == doc.end() || !groups->is_array() || groups->empty()) {
        error = "\"groups\" must be a non-empty list";
        return nullptr;
    }
    // Mixer keeps its groups in a fixed array of kMaxGroups entries, so a longer list is refused
    // before anything is built.
    if (groups->size() > static_cast<size_t>(Mixer::kMaxGroups)) {
        error = fmt::format("{0} groups (at most {1})", groups->size(), Mixer::kMaxGroups);
        return nullptr;
    }

    std::vector<MixerGroupDef> defs;
    // Maps a group name to its position in `defs`, which is file order, not the final parent-first
    // order.
    std::map<std::string, size_t, std::less<>> index;
    for (size_t i = 0; i < groups->size(); ++i) {
        const json& g = (*groups)[i];
        auto name = g.is_object() ? g.find("name") : g.end();
        if (!g.is_object() || name == g.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
            error = fmt::format("group {0} has no name", i + 1);
            return nullptr;
        }
        MixerGroupDef def{name->get<std::string>(), {}};
        // A missing, null or empty parent all leave def.parent empty, which marks the group as a
        // root.
        if (auto parent = g.find("parent"); parent != g.end() && !parent->is_null()) {
            if (!parent->is_string()) {
                error = fmt::format("group {0} ('{1}'): parent is not a name", i + 1, def.name);
                return nullptr;
            }
            def.parent = parent->get<std::string>();
        }
        // Must run before the move below, which takes the name out of `def`.
        if (!index.emplace(def.name, i).second) {
            error = fmt::format("group {0}: the name '{1}' is used twice", i + 1, def.name);
            return nullptr;
        }
        defs.push_back(std::move(def));
    }

    size_t roots = 0;
    // Parents are checked only after all names are known, because a child may be listed before its
    // parent.
    for (size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].parent.empty()) {
            ++roots;
        } else if (!index.contains(defs[i].parent)) {
            error = fmt::format("group {0} ('{1}'): parent '{2}' is not a group", i + 1,
                                defs[i].name, defs[i].parent);
            return nullptr;
        }
    }
    // A file whose groups all form one cycle, such as A under B and B under A, has no root and
    // already stops here.
    if (roots != 1) {
        error = fmt::format("{0} groups have no parent (exactly one, the master, must have none)",
                            roots);
        return nullptr;
    }

    // Order parents before children; a group that never reaches the root is in a cycle.
    std::vector<MixerGroupDef> ordered;
    std::vector<bool> placed(defs.size(), false);
    // Each pass places the groups whose parent is already placed. With C under B, B under A, then
    // A listed in that order, the passes place A, B and C in turn, so defs.size() passes are
    // enough for the worst order. A file listed parents first finishes in one. The lookup needs no
    // end check because unknown parents were rejected above.
    for (size_t pass = 0; pass < defs.size() && ordered.size() < defs.size(); ++pass) {
        for (size_t i = 0; i < defs.size(); ++i) {
            if (placed[i]) continue;
            if (defs[i].parent.empty() || placed[index.find(defs[i].parent)->second]) {
                placed[i] = true;
                ordered.push_back(defs[i]);
            }
        }
    }
    if (ordered.size() != defs.size()) {
        for (size_t i = 0; i < defs.size(); ++i) {
            if (!placed[i]) {
                error = fmt::format("group '{0}' is in a cycle of parents", defs[i].name);
                return nullptr;
            }
        }
    }

    // Created only after the group checks; a bad exposed entry still drops it by returning null,
    // so callers do not see a half-filled asset.
    auto asset = std::make_shared<MixerAsset>();
    if (auto exposed = doc.find("exposed"); exposed != doc.end()) {
        if (!exposed->is_object()) {
            error = "\"exposed\" must be an object of parameter names to group names";
            return nullptr;
        }
        for (auto it = exposed->begin(); it != exposed->end(); ++it) {
            if (!it->is_string() || !index.contains(it->get<std::string>())) {
                error = fmt::format("exposed parameter '{0}' does not name a group", it.key());
                return nullptr;
            }
            asset->exposed_.emplace_back(it.key(), it->get<std::string>());
        }
    }
    asset->name_ = std::move(where);
    asset->groups_ = std::move(ordered);
    return asset;
}

std::shared_ptr<MixerAsset> MixerAsset::Default() {
    auto asset = std::make_shared<MixerAsset>();
    asset->name_ = "default mixer";
    // Listed parents first, the order Parse also produces. Beats has no exposed parameter, so
    // SetFloat on this asset cannot reach it.
    asset->groups_ = {
        {"Master", ""}, {"Music", "Master"}, {"Sound", "Master"}, {"Beats", "Master"}};
    asset->exposed_ = {{"MusicVolume", "Music"}, {"SoundVolume", "Sound"}};
    return asset;
}

// The result points into exposed_, so it must not outlive the asset.
const std::string* MixerAsset::GroupOfParameter(std::string_view parameter) const {
    for (const auto& [param, group] : exposed_) {
        if (param == parameter) return &group;
    }
    return nullptr;
}

bool MixerAsset::SetFloat(std::string_view name, float dB) const {
    return SetFloat(name, dB, AudioEngine::EventFrame());
}

bool MixerAsset::SetFloat(std::string_view name, float dB, int64_t frame) const {
    const std::string* group = GroupOfParameter(name);
    if (group == nullptr || !std::isfinite(dB)) return false;
    // An asset made by Parse or Default may not be installed yet, so its groups are added on the
    // first write that needs them.
    if (AudioEngine::FindGroup(*group) < 0) AudioEngine::AddMixer(*this);
    return AudioEngine::SetGroupVolume(*group, dB, frame);
}

// Asks the engine for the group's volume without installing the asset first, unlike SetFloat. On
// an unknown name `dB` keeps its old value.
bool MixerAsset::GetFloat(std::string_view name, float& dB) const {
    const std::string* group = GroupOfParameter(name);
    if (group == nullptr) return false;
    dB = AudioEngine::GroupVolume(*group);
    return true;
}

std::shared_ptr<MixerAsset> LoadMixerAsset(const std::filesystem::path& file,
                                           std::string resourcePath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Mixer '{0}' ({1}): cannot open the file", resourcePath, file.string());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // The path is copied, not moved, because the error message below still needs it.
    std::shared_ptr<MixerAsset> asset = MixerAsset::Parse(text.str(), resourcePath, error);
    if (!asset) {
        Log::Error("Mixer '{0}' ({1}): {2}", resourcePath, file.string(), error);
        return nullptr;
    }
    // Reached only after a successful parse, so a malformed file leaves the engine's groups as
    // they were.
    AudioEngine::AddMixer(*asset);
    return asset;
}

}  // namespace engine
