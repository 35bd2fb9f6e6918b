#include "engine/scene/modifiers/ModifierHeartShake.h"

#include <array>

namespace QV
{

namespace
{

constexpr std::array<float, 4> SwingByPhase = {0, 1, 0, -1};

} // namespace

ModifierHeartShake::ModifierHeartShake(float amplitude, int periodMs, int durationMs, Easing easing)
    : ModifierLocationLine(0, 0, durationMs, true, easing), amplitude(amplitude), period(periodMs)
{
}

std::shared_ptr<ModifierHeartShake> ModifierHeartShake::Create(NodeArg node, float amplitude, int periodMs,
                                                               int durationMs)
{
    auto shake = MakeModifier<ModifierHeartShake>(node, amplitude, periodMs, durationMs);
    shake->SetAxes({amplitude != 0, false});
    if (node.Get())
        shake->base = node.Get()->GetLocation();
    return shake;
}

int ModifierHeartShake::Tick(int ms)
{
    const int leftOver = ModifierLocationLine::Tick(ms);

    shakeElapsed += ms;
    if (shakeElapsed > period)
    {
        shakeElapsed -= period;
        shakePhase = (shakePhase + 1) % SwingByPhase.size();
    }
    ApplyLocation({base.x + amplitude * SwingByPhase[shakePhase], base.y});
    return leftOver;
}

} // namespace QV
