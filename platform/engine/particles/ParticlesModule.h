#pragma once
// The particles module.

namespace engine {

/// Registers "ParticleSystem" and the file forms of its ranges and bursts.
void RegisterParticleTypes();

}  // namespace engine
