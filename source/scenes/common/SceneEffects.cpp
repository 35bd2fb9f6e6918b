#include "source/scenes/common/SceneEffects.h"

#include "engine/scene/AnimTree.h"
#include "engine/scene/modifiers/ModifierDelay.h"
#include "engine/scene/modifiers/ModifierScale.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "source/cm/effects/EffectLibrary.h"

using namespace QV;

namespace
{

constexpr int SparkleIntervalMs = 1000;
constexpr float SparkleScale = 2;

constexpr int PulseStepMs = 200;
constexpr float PulseSmallest = 0.7f;
constexpr float PulseLargest = 1.6f;

} // namespace

ModifierPtr CreateParticleBurst(NodeArg parent, const utf8string& emitter, PointF position, float scale)
{
    return ModifierParticles::Create(parent, GetEffectLibrary(), emitter, position.x, position.y, scale);
}

void AddSparklePair(const ModifierPtr& group, NodeArg parent, PointF centre, float spread)
{
    for (const float x : {centre.x - spread, centre.x + spread})
    {
        group->Add(CreateModifierParticles(parent, GetEffectLibrary(), "sparkle_table", x, centre.y, SparkleIntervalMs,
                                           ModifierParticles::Forever, SparkleScale));
    }
}

void StartSparkles(NodeArg scene, const utf8string& groupName, GameNode& node, PointF centre)
{
    const ModifierPtr group = AnimTree::AddGroupToScene(scene, groupName);
    group->Add(CreateParticleBurst(node, "got_expert", centre, SparkleScale));
    AddSparklePair(group, node, centre, node.GetWidth() / 4);
}

ModifierPtr AddPulse(const ModifierPtr& start, NodeArg node, int delayMs)
{
    return start->Add(ModifierDelay::Create(delayMs))
        ->Add(ModifierScale::CreateTo(node, PulseSmallest, PulseStepMs, false, Easing::EaseOut))
        ->Add(ModifierScale::CreateTo(node, PulseLargest, PulseStepMs, false, Easing::EaseInOut))
        ->Add(ModifierScale::CreateTo(node, 1, PulseStepMs, false, Easing::EaseIn));
}
