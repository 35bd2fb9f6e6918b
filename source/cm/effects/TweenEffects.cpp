#include "source/cm/effects/TweenEffects.h"

#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/AddSprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/modifiers/ModifierFrame.h"

using namespace QV;

namespace
{

struct PopStep
{
    PointF scale;
    int durationMs;
};

/// As factors on the node's own scale. A last step leads from there to the scale that the node is left with.
constexpr PopStep PopSteps[] = {{{1.2f, 0.8f}, 130}, {{0.8f, 1.2f}, 90}, {{1.1f, 0.9f}, 70}, {{0.9f, 1.1f}, 70}};
constexpr int PopSettleMs = 70;

constexpr float DialogAwayScale = 0.8f;
constexpr int DialogInMs = 180;
constexpr int DialogOutMs = 300;

float GetBaseScale(GameNode& node)
{
    const GraphicsSettings* settings = node.GetGraphicsSettings();
    return settings && settings->GetScaleX() != 0 ? settings->GetScaleX() : 1;
}

ModifierPtr AddGroupFor(const char* prefix, NodeArg node)
{
    return AnimTree::AddGroupToCurrentScene(prefix + (node.Get() ? node.Get()->GetName() : utf8string()));
}

/// From 0 to range - 1, leaving out the draw's lowest digits.
int DrawCoarse(int range)
{
    constexpr int Granularity = 10000;
    return GetRandom().NextInt(range * Granularity) / Granularity;
}

} // namespace

ModifierPtr AddDelayIfAny(const ModifierPtr& step, int ms)
{
    return ms > 0 ? step->Add(ModifierDelay::Create(ms)) : step;
}

ModifierPtr CreatePopAnimation(NodeArg node, int delayBeforeMs, int delayAfterMs, bool remove, bool popIn, bool hide,
                               bool popOut)
{
    const ModifierPtr group = AddGroupFor("Pop ", node);
    PopAnimation(node, group, delayBeforeMs, delayAfterMs, remove, popIn, hide, popOut);
    return group;
}

ModifierPtr PopAnimation(NodeArg node, const ModifierPtr& start, int delayBeforeMs, int delayAfterMs, bool remove,
                         bool popIn, bool hide, bool popOut)
{
    if (!node.Get() || !start)
        return start;

    ModifierPtr last = AddDelayIfAny(start, delayBeforeMs);
    if (popIn)
        last = last->Add(ModifierVisible::Create(node, ModifierVisible::Show));

    const float baseScale = GetBaseScale(*node.Get());
    const PointF rest(baseScale, baseScale);
    PointF scale = popIn ? PointF() : rest;
    const auto scaleTo = [&](const PointF& end, int durationMs) {
        last = last->Add(ModifierScale::CreateFromTo(node, scale.x, scale.y, end.x, end.y, durationMs));
        scale = end;
    };
    for (const PopStep& step : PopSteps)
        scaleTo(step.scale * baseScale, step.durationMs);
    scaleTo(remove || popOut ? PointF() : rest, PopSettleMs);

    last = AddDelayIfAny(last, delayAfterMs);
    if (remove)
        return last->Add(ModifierVisible::Create(node, ModifierVisible::Hide))->Add(ModifierObsolete::Create(node));
    return hide ? last->Add(ModifierAlpha::CreateTo(node, 0, 1)) : last;
}

ModifierPtr CreatePopDialogInAnimation(NodeArg node)
{
    const ModifierPtr group = AddGroupFor("PopDialogIn ", node);
    GraphicsSettings* settings = node.Get() ? node.Get()->GetGraphicsSettings() : nullptr;
    if (!settings)
        return group;

    const float baseScale = GetBaseScale(*node.Get());
    settings->SetAlpha(0);
    settings->SetScale(DialogAwayScale * baseScale);
    group->Add(ModifierAlpha::CreateTo(node, 1, DialogInMs))
        ->Also(ModifierScale::CreateTo(node, baseScale, DialogInMs, false, Easing::EaseOut));
    return group;
}

ModifierPtr CreatePopDialogOutAnimation(NodeArg node, int delayMs)
{
    const ModifierPtr group = AddGroupFor("PopDialogOut ", node);
    if (!node.Get())
        return group;

    const float endScale = DialogAwayScale * GetBaseScale(*node.Get());
    group->Add(ModifierDelay::Create(delayMs))
        ->Add(ModifierAlpha::CreateTo(node, 0, DialogOutMs))
        ->Also(ModifierScale::CreateTo(node, endScale, DialogOutMs, false, Easing::EaseIn))
        ->Add(ModifierVisible::Create(node, ModifierVisible::Hide))
        ->Add(ModifierObsolete::Create(node));
    return group;
}

void CreateRisingImageEffect(NodeArg parent, float x, float y, const utf8string& imageId, int frame, float endScale)
{
    constexpr int GrowMs = 300;
    constexpr int FadeMs = 500;
    constexpr float Rise = 80;
    constexpr PointF SwayAngles(0, 2 * TwoPi);
    constexpr int SwayMs = 3000;
    // Each of these is drawn from its minimum to below the minimum plus its spread.
    constexpr int MinSwayWidth = 15;
    constexpr int SwayWidthSpread = 15;
    constexpr int MinHoldMs = 700;
    constexpr int HoldSpreadMs = 300;
    constexpr int MinSwayGrowthMs = 1500;
    constexpr int SwayGrowthSpreadMs = 500;

    if (!parent.Get())
        return;

    const SmartPtr<Sprite> sprite = AddSprite(*parent.Get(), imageId, {x, y}, Anchor::Bottom);
    sprite->SetFrame(frame);
    sprite->SetScale(0);

    const auto swayWidth = static_cast<float>(MinSwayWidth + DrawCoarse(SwayWidthSpread));
    const float sway = DrawCoarse(2) == 0 ? swayWidth : -swayWidth;
    const int holdMs = MinHoldMs + DrawCoarse(HoldSpreadMs);
    const int swayGrowthMs = MinSwayGrowthMs + GetRandom().NextInt(SwayGrowthSpreadMs);

    AnimTree::AddGroupToCurrentScene()
        ->Add(ModifierScale::CreateUniform(sprite, 0, endScale, GrowMs))
        ->Add(ModifierLocationLine::CreateVertical(sprite, y, y - Rise, holdMs + FadeMs))
        ->Also(ModifierLocationWave::Create(sprite, x, {0, sway}, SwayAngles, swayGrowthMs, SwayMs))
        ->Also(ModifierDelay::Create(holdMs))
        ->Add(ModifierAlpha::CreateFromTo(sprite, 1, 0, FadeMs))
        ->Add(ModifierObsolete::Create(sprite));
}

void CreateBigHeartEffect(NodeArg parent, float x, float y)
{
    CreateRisingImageEffect(parent, x, y, "big_heart:gamescene", 0, 1);
}

void CreateSparkleEffect(NodeArg parent, const PointF& from, const PointF& to, const ModifierPtr& start, int delayMs,
                         int frameTimeMs)
{
    if (!parent.Get() || !start)
        return;

    const SmartPtr<Sprite> sprite = AddSprite(*parent.Get(), "sparkle", from);
    sprite->SetBlendMode(BlendMode::Additive);
    sprite->SetVisible(false);
    const auto direction = GetRandom().NextInt(2) == 0 ? ModifierFrame::Forward : ModifierFrame::Backward;
    const int durationMs = frameTimeMs * sprite->GetFrameCount();

    AddDelayIfAny(start, delayMs)
        ->Add(ModifierVisible::Create(sprite, ModifierVisible::Show))
        ->Also(ModifierAlpha::CreateTo(sprite, 0, durationMs))
        ->Also(ModifierLocationLine::CreateTo(sprite, to.x, to.y, durationMs))
        ->Also(ModifierFrame::Create(sprite, frameTimeMs, 1, direction))
        ->Add(ModifierObsolete::Create(sprite));
}

void CreateSparkleBurst(NodeArg parent, const PointF& centre, const ModifierPtr& start, bool ring, float radius,
                        int count)
{
    constexpr int DefaultCount = 40;
    constexpr int RingFrameMs = 50;
    constexpr int TrailFrameMs = 60;
    constexpr int TrailIntervalMs = 20;
    constexpr float MinTrailDistance = 10;
    constexpr int TrailDistanceSpread = 35;
    // In radians. So many turns that the directions come out scattered.
    constexpr int AngleSpread = 200;

    const ModifierPtr step = start ? start : AnimTree::AddGroupToCurrentScene();
    const int sparkles = count < 0 ? DefaultCount : count;
    for (int i = 0; i < sparkles; ++i)
    {
        // A ring has the full radius or two thirds of it.
        const float distance =
            ring ? std::trunc(radius / (1 + 0.5f * DrawCoarse(2))) : MinTrailDistance + DrawCoarse(TrailDistanceSpread);
        const float angle = static_cast<float>(i) / sparkles * DrawCoarse(AngleSpread);
        const PointF target = centre + PointF(std::cos(angle), std::sin(angle)) * distance;
        CreateSparkleEffect(parent, centre, target, step, ring ? 0 : i * TrailIntervalMs,
                            ring ? RingFrameMs : TrailFrameMs);
    }
}
