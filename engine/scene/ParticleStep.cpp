#include "engine/scene/ParticleStep.h"

namespace QV
{

namespace
{

ParticleStepMaker& Maker()
{
    static constinit ParticleStepMaker maker = nullptr;
    return maker;
}

} // namespace

void SetParticleStepMaker(ParticleStepMaker maker)
{
    Maker() = maker;
}

ParticleStepMaker GetParticleStepMaker()
{
    return Maker();
}

} // namespace QV
