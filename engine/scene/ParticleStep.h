#pragma once

#include "engine/core/geometry/Point.h"
#include "engine/core/text/utf8string.h"
#include "engine/scene/Modifier.h"

#include <memory>

namespace QV
{

class ParticleLibrary;

/// What an animation description's "particle" key asks for: an effect at the end of every interval, dropped into the
/// step's client.
struct ParticleStepKeys
{
    std::shared_ptr<ParticleLibrary> library;
    utf8string emitterName;
    PointF position;
    int intervalMs = 0;
    int repeat = 1; ///< May be ModifierFraction::Forever.
    float scale = 1;
};

/// Makes the step, not yet given to a client.
using ParticleStepMaker = ModifierPtr (*)(const ParticleStepKeys& keys);

/// The effects are sprites, which this layer does not know: the layer that draws them enters its maker at start.
/// Until one is entered, the "particle" key adds nothing.
void SetParticleStepMaker(ParticleStepMaker maker);
ParticleStepMaker GetParticleStepMaker();

} // namespace QV
