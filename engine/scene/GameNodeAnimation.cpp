#include "engine/scene/GameNode.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/geometry/PolygonF.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/AnimationStep.h"
#include "engine/scene/Modifiers.h"
#include "engine/scene/ParticleStep.h"
#include "engine/scene/modifiers/ModifierLocationPolygonicPath.h"
#include "engine/scene/modifiers/ModifierLuaFunctionDelay.h"
#include "engine/scene/modifiers/ModifierLuaNewChild.h"
#include "engine/scene/modifiers/ModifierSendCommand.h"
#include "engine/script/LuaConversions.h"

#include <algorithm>

namespace QV
{

// The keys of an animation description that every node understands.

namespace
{

constexpr int DefaultSmoothingSteps = 10;
// Each step is a corner in memory, and more than this show no smoother.
constexpr int MaxSmoothingSteps = 1000;
constexpr PointF DefaultFollowArc{0, -440};

// The node that receives the particles and the command.
GameNode& GetTarget(const AnimationStep& step)
{
    auto* target = step.description.GetField("target").ToObject<GameNode>();
    return target ? *target : step.node;
}

void ReadMovement(AnimationStep& step)
{
    const PointF current(step.node.GetX(), step.node.GetY());
    PointF end = current;
    const bool hasX = step.description.Read("x", end.x);
    const bool hasY = step.description.Read("y", end.y);

    // Beside an offset, an absolute coordinate turns into the offset from where the node stands now.
    PointF offset = end - current;
    const bool hasDeltaX = step.description.Read("dX|dx", offset.x);
    const bool hasDeltaY = step.description.Read("dY|dy", offset.y);
    const bool relative = hasDeltaX || hasDeltaY;
    if (!hasX && !hasY && !relative)
        return;

    if (relative)
        end = offset;
    const auto line = ModifierLocationLine::CreateTo(step.node, end.x, end.y, step.durationMs, relative, step.easing);
    line->SetAxes({hasX || hasDeltaX, hasY || hasDeltaY});
    step.Add(line);
}

std::shared_ptr<PolygonF> ReadPolygon(const LuaVar& points, const LuaVar& description)
{
    auto polygon = std::make_shared<PolygonF>();
    for (const auto& [key, point] : points)
    {
        if (PointF corner; ReadNamedOrAt(point, "x", 1, corner.x) && ReadNamedOrAt(point, "y", 2, corner.y))
            polygon->AddCorner(corner);
    }
    polygon->SetClosed(description.Get("closed", false));

    const int first = std::max(description.Get("pathStart|pathstart", 0), 0);
    const int last = std::min(description.Get("pathEnd|pathend", polygon->SegmentCount()), polygon->CornerCount() - 1);
    const int steps = std::min(description.Get("smooth", DefaultSmoothingSteps), MaxSmoothingSteps);
    if (steps > 0 && first < last)
        polygon->Smooth(first, last, steps, description.Get("sharp", false));
    return polygon;
}

void ReadPath(AnimationStep& step)
{
    const LuaVar points = step.description.GetField("path");
    if (!points.IsTable())
        return;
    const std::shared_ptr<PolygonF> polygon = ReadPolygon(points, step.description);
    if (polygon->CornerCount() == 0)
        return;

    const int loops = step.description.Get("pathLoops|pathloops", 1);
    const int cycleMs = step.durationMs;
    step.durationMs = TotalDuration(cycleMs, loops);
    step.Add(std::make_shared<ModifierLocationPolygonicPath>(polygon, cycleMs, loops, step.easing));
}

void ReadRemoval(AnimationStep& step)
{
    // The key's presence is what counts: `remove = false` removes too.
    if (!step.description.GetField("remove|obsolete").IsNil())
        step.Add(ModifierObsolete::Create(step.node));
}

void ReadVisibility(AnimationStep& step)
{
    const LuaVar visible = step.description.GetField("visible");
    if (visible.ToEnumIndex({"flip", "invert"}) >= 0)
        step.Add(ModifierVisible::Create(step.node, ModifierVisible::Toggle));
    else if (!visible.IsNil())
        step.Add(ModifierVisible::Create(step.node, visible.ToBool()));
}

void ReadSound(AnimationStep& step)
{
    const LuaVar& keys = step.description;
    utf8string id;
    if (!keys.Read("play", id) && !keys.Read("sound", id))
        return;

    const bool loop = keys.Get("loop", false);
    ModifierSound::Mode mode = loop ? ModifierSound::Loop : ModifierSound::Play;
    if (keys.GetField("wait"))
        mode = loop ? ModifierSound::LoopUntilCancelled : ModifierSound::PlayAndWait;
    step.Add(std::make_shared<ModifierSound>(id, keys.Get("volume", 1.0f), keys.Get("pan", 0.0f),
                                             keys.Get("pitch", 1.0f), mode));
}

void ReadParticles(AnimationStep& step)
{
    const LuaVar& keys = step.description;
    const utf8string id = keys.Get("particle", "");
    const ParticleStepMaker makeStep = GetParticleStepMaker();
    if (id.empty() || !makeStep)
        return;

    const utf8string section = keys.Get("section", "");
    ResourceManager* resources = GetServices().resourceManager;
    ParticleStepKeys particles;
    particles.library = resources ? resources->GetParticleLibrary(section.empty() ? id : id + ":" + section) : nullptr;
    particles.emitterName = keys.Get("emitter", "");
    particles.position = {keys.Get("ex", 0.0f), keys.Get("ey", 0.0f)};
    particles.intervalMs = keys.Get("interval", 0);
    particles.repeat =
        keys.GetField("loopCount").Equals("infinite") ? ModifierFraction::Forever : keys.Get("loopCount", 1);
    particles.scale = keys.Get("scale", 1.0f);
    if (const ModifierPtr modifier = makeStep(particles))
        step.AddFor(GetTarget(step), modifier, 0);
}

void ReadNewChild(AnimationStep& step)
{
    if (const LuaVar child = step.description.GetField("newChild|newchild"); child.IsTable())
        step.Add(std::make_shared<ModifierLuaNewChild>(child));
}

void ReadCall(AnimationStep& step)
{
    if (const LuaVar function = step.description.GetField("call"); function.IsCallable())
        step.Add(ModifierLuaFunction::Create(function));
}

void ReadCommand(AnimationStep& step)
{
    if (utf8string command; step.description.Read("command", command))
        step.AddFor(GetTarget(step), std::make_shared<ModifierSendCommand>(command, step.node), step.durationMs);
}

void ReadDelay(AnimationStep& step)
{
    const LuaVar delay = step.description.GetField("delay");
    if (delay.IsCallable())
        step.Add(std::make_shared<ModifierLuaFunctionDelay>(delay));
    else if (delay.IsNumber())
        step.Add(ModifierDelay::Create(delay.ToInt()));
}

void ReadFollow(AnimationStep& step)
{
    const LuaVar keys = step.description.GetField("follow");
    if (!keys.IsTable())
        return;

    PointF arc = DefaultFollowArc;
    if (!keys.Read("offset", arc.y))
        arc = ToPoint(keys.GetField("offset"), arc);
    step.Add(std::make_shared<ModifierFollow>(keys.GetField("follow").ToObject<GameNode>(), arc,
                                              ToPoint(keys.GetField("target")), arc, step.durationMs, step.easing));
}

// "angle" is in radians, its two ends are in degrees.
PointF ReadWaveAngles(const LuaVar& keys)
{
    PointF angles(0, TwoPi);
    if (keys.Read("angle", angles.x))
        angles.y = angles.x;
    if (float degrees = 0; ReadNamedOrAt(keys, "angleStart", 5, degrees))
        angles.x = DegreesToRadians(degrees);
    if (float degrees = 0; ReadNamedOrAt(keys, "angleEnd", 6, degrees))
        angles.y = DegreesToRadians(degrees);
    return angles;
}

void ReadWave(AnimationStep& step)
{
    const LuaVar keys = step.description.GetField("wave");
    if (!keys.IsTable())
        return;

    PointF centre;
    const Axes axes{ReadNamedOrAt(keys, "x", 1, centre.x), ReadNamedOrAt(keys, "y", 2, centre.y)};
    PointF amplitudes = PointF(1, 1) * keys.Get("amplitude", 0.0f);
    ReadNamedOrAt(keys, "amplitudeStart", 3, amplitudes.x);
    ReadNamedOrAt(keys, "amplitudeEnd", 4, amplitudes.y);

    int amplitudeMs = step.durationMs;
    int angleMs = step.durationMs;
    int loops = 1;
    ReadNamedOrAt(keys, "amplitudeDuration", 7, amplitudeMs);
    ReadNamedOrAt(keys, "angleDuration", 8, angleMs);
    ReadNamedOrAt(keys, "loops", 9, loops);

    const auto wave =
        std::make_shared<ModifierLocationWave>(centre, amplitudes, ReadWaveAngles(keys), amplitudeMs, angleMs, loops);
    wave->SetAxes(axes);
    step.Add(wave, TotalDuration(wave->GetDuration(), loops));
}

} // namespace

std::shared_ptr<Modifier> GameNode::CreateAnimation(AnimTree& builder, const LuaVar& description, int durationMs)
{
    AnimationStep step(builder, *this, description, durationMs);
    ReadAnimationKeys(step);
    return step.GetLastAdded();
}

void GameNode::ReadAnimationKeys(AnimationStep& step)
{
    // Scripts rely on this order: their next step waits for the modifier that is added last.
    for (const auto read : {ReadMovement, ReadPath, ReadRemoval, ReadVisibility, ReadSound, ReadParticles, ReadNewChild,
                            ReadCall, ReadCommand, ReadDelay, ReadFollow, ReadWave})
        read(step);
}

Easing GameNode::ReadEasingStyle(const LuaVar& description)
{
    static constexpr std::pair<std::string_view, Easing::Kind> styles[] = {
        {"easeInOut", Easing::EaseInOut},
        {"easeinout", Easing::EaseInOut},
        {"easeIn", Easing::EaseIn},
        {"easein", Easing::EaseIn},
        {"easeOut", Easing::EaseOut},
        {"easeout", Easing::EaseOut},
        {"back", Easing::BounceBack},
        {"over", Easing::Overshoot},
        {"backOver", Easing::BounceBackOvershoot},
        {"backOut", Easing::BounceBackEaseOut},
        {"inOver", Easing::EaseInOvershoot},
        {"inover", Easing::EaseInOvershoot},
    };

    const LuaVar style = description.GetField("style");
    for (const auto& [name, kind] : styles)
    {
        if (name == style.ToStringView())
            return kind;
    }
    return Easing::Linear;
}

} // namespace QV
