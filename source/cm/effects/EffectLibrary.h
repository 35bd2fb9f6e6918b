#pragma once

#include <memory>

namespace QV
{
class ParticleLibrary;
}

/// The library that holds all of the game's particle effects. Null when it is missing; an effect made from that shows
/// nothing.
std::shared_ptr<QV::ParticleLibrary> GetEffectLibrary();
