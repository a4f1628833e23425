/*
 * Looks up a material's named floats and builds materials from ".mat" JSON documents; keys a
 * document lacks keep the defaults of the Material class.
 */
#include "platform/engine/render/Material.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace engine {

float Material::GetFloat(const std::string& key, float def) const {
    // Uses find because operator[] would insert the key, after which HasProperty would report it
    // as set.
    auto it = floats_.find(key);
    return it == floats_.end() ? def : it->second;
}

void RegisterMaterialLoader() {
    Resources::RegisterLoader<Material>(
        {".mat"}, [](const std::filesystem::path&, const std::string& path) {
            auto doc = Resources::LoadJson(path, ".mat");
            // Typed rather than nullptr, since both returns must agree for the lambda's deduced
            // type.
            if (!doc) return std::shared_ptr<Material>();
            auto m = std::make_shared<Material>();
            m->name = path;
            LoadContext ctx;
            std::string err;
            // A colour that cannot be read is logged, and loading goes on with the remaining keys.
            if (const Value* c = doc->Get("color");
                c && !FieldCodec<Color>::Read(*c, m->color, ctx, err))
                Log::Error("material '{}', color: {}", path, err);
            if (const Value* c = doc->Get("fillColor");
                c && !FieldCodec<Color>::Read(*c, m->fillColor, ctx, err))
                Log::Error("material '{}', fillColor: {}", path, err);
            if (const Value* g = doc->Get("grayscale")) m->grayscale = g->AsBool();
            if (const Value* f = doc->Get("floats"))
                for (const auto& [k, v] : f->members()) m->SetFloat(k, v.AsFloat());
            return m;
        });
}

}  // namespace engine
