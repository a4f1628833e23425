// Registration of the particle system and the file forms of its field types.

#include "platform/engine/particles/ParticlesModule.h"

#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace engine {

/// A range is a number (a constant) or [min, max].
template <>
struct FieldCodec<MinMaxFloat> {
    // Writes `out` only on success and `err` only on failure. The number 2 becomes min = max = 2,
    // which Draw returns unchanged; [1, 3] becomes a range, and [3, 1] is refused.
    static bool Read(const Value& v, MinMaxFloat& out, LoadContext&, std::string& err) {
        if (v.isNumber()) {
            out = MinMaxFloat(v.AsFloat());
            return true;
        }
        // The size and both types are tested before the values are compared, so a short array or a
        // text element ends in the error below. Equal bounds are accepted and act as a constant.
        if (v.isArray() && v.size() == 2 && v[0].isNumber() && v[1].isNumber() &&
            v[0].AsFloat() <= v[1].AsFloat()) {
            out = MinMaxFloat(v[0].AsFloat(), v[1].AsFloat());
            return true;
        }
        err = "expected a number or [min, max] with min <= max";
        return false;
    }
};

/// A burst is { "time": seconds into the cycle, "count": particles }.
template <>
struct FieldCodec<ParticleBurst> {
    // Both keys are required, and `out` stays untouched when either is missing or invalid. The
    // time is not compared with the system's duration, since only the single burst is visible
    // here.
    static bool Read(const Value& v, ParticleBurst& out, LoadContext&, std::string& err) {
        const Value* t = v.Get("time");
        const Value* c = v.Get("count");
        // Each pointer is tested before it is used, so the order of these conditions matters. A
        // count of 0 passes and emits nothing.
        if (!t || !t->isNumber() || t->AsFloat() < 0.f || !c || !c->isNumber() || c->AsInt() < 0) {
            err = "a burst is {\"time\": seconds, \"count\": particles}, neither below 0";
            return false;
        }
        out = {t->AsFloat(), c->AsInt()};
        return true;
    }
};

// The codecs above must stay ahead of this function, because a template specialization has to be
// declared before its first use. The quoted names are the keys used in data, and "material",
// "sortingLayer" and "order" differ from the members they fill.
void RegisterParticleTypes() {
    // These numbers must match the values of the enum.
    EnumNames::Register<ParticleSimulationSpace>({{"Local", 0}, {"World", 1}});
    TypeRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("emitFromEdge", &ParticleSystem::emitFromEdge)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("endAlpha", &ParticleSystem::endAlpha)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("additive", &ParticleSystem::additive)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("material", &ParticleSystem::sharedMaterial)
        .Field("sortingLayer", &ParticleSystem::sortingLayerName)
        .Field("order", &ParticleSystem::sortingOrder);
}

}  // namespace engine
