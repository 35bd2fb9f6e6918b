#include "source/game/objects/MomentStars.h"

#include "engine/core/Numeric.h"
#include "engine/core/geometry/PolygonF.h"
#include "engine/scene/modifiers/ModifierAlpha.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/world/sprite/SpriteExt.h"

using namespace QV;

namespace
{

constexpr float StarFloor = 40;
/// The ways begin and end this far outside the screen.
constexpr float OffScreen = 40;
constexpr int PathSegments = 5;
constexpr int SmoothingSteps = 10;
constexpr float PathSway = 160;
constexpr float Tolerance = 0.001f;

struct Pose
{
    PointF position;
    float alpha = 1;
};

/// A wave that dies down on its way from the edge of the screen to the bottom of the circle, or the same backwards.
PolygonF MakePath(const MomentStars::Course& course, bool outwards)
{
    const RectF& screen = course.screen;
    const PointF from(outwards ? screen.x - OffScreen : screen.Right() + OffScreen, screen.Center().y);
    const PointF to = course.centre + PointF(0, course.radius);

    PolygonF path;
    path.SetClosed(false);
    for (int index = 0; index <= PathSegments; ++index)
    {
        const float along = static_cast<float>(index) / PathSegments;
        const float sway = PathSway / static_cast<float>(index + 1) * (1 - along);
        path.AddCorner(from + (to - from) * along + PointF(0, index % 2 == 0 ? -sway : sway));
    }
    if (outwards)
        path.Reverse();
    path.Smooth(SmoothingSteps, false);
    return path;
}

float Fraction(int part, int whole)
{
    return static_cast<float>(part) / static_cast<float>(whole);
}

/// Halfway between a steady flight and one that brakes to a halt.
float EaseFlight(float t)
{
    return (1 - (t - 1) * (t - 1) + t) / 2;
}

/// Empty once the star has flown out.
std::optional<Pose> GetPose(int time, const MomentTimes& times, const MomentStars::Course& course, bool mayLeave)
{
    if (time < times.start)
    {
        const float t = Fraction(time, times.start);
        return Pose{MomentStars::PointOnPath(MakePath(course, false), EaseFlight(t)), t};
    }

    const int circling = time - times.WindowStart();
    const int turns = (times.window + times.circle - 1) / times.circle;
    if (const int leaving = circling - turns * times.circle; mayLeave && leaving >= 0)
    {
        if (leaving >= times.end)
            return std::nullopt;
        const float t = Fraction(leaving, times.end);
        return Pose{MomentStars::PointOnPath(MakePath(course, true), EaseFlight(t)), 1 - t};
    }

    const float angle = TwoPi * Fraction(circling % times.circle, times.circle);
    return Pose{course.centre + PointF(-std::sin(angle), std::cos(angle)) * course.radius};
}

} // namespace

void MomentStars::Create(GameNode& parent, int count)
{
    const auto library = GetEffectLibrary();

    for (int index = 0; index < count; ++index)
    {
        const Star star{MakeSmart<SpriteExt>(), MakeSmart<ParticleEffect>(library, "star_trail")};
        star.holder->SetFloor(StarFloor);
        star.holder->SetVisible(false);
        star.holder->SetAnchorType(Anchor::Center);
        star.holder->AddChild(star.trail.Get());
        parent.AddChild(star.holder.Get());
        stars.push_back(star);
    }
}

void MomentStars::Update(int time, const MomentTimes& times, const Course& course, bool mayLeave)
{
    const auto count = static_cast<std::int64_t>(stars.size());
    for (std::int64_t index = 0; index < count; ++index)
    {
        const auto& [holder, trail] = stars[index];
        const int ownTime = time - static_cast<int>(index * times.circle / count);
        if (ownTime < 0)
            continue;

        const std::optional<Pose> pose = GetPose(ownTime, times, course, mayLeave);
        trail->SetEmitterEnabled(pose.has_value());
        trail->SetAlpha(pose ? pose->alpha : 0);
        if (pose)
            trail->SetEmitterPosition(pose->position.x, pose->position.y);
        if (!holder->IsVisible())
        {
            holder->SetVisible(true);
            trail->Start();
        }
    }
}

void MomentStars::SetSuspended(bool suspended)
{
    for (const Star& star : stars)
        star.holder->SetSuspended(suspended);
}

void MomentStars::FadeOut(Modifier& group, int durationMs)
{
    for (const Star& star : stars)
        group.Add(ModifierAlpha::CreateTo(star.holder, 0, durationMs));
}

PointF MomentStars::PointOnPath(const PolygonF& path, float fraction)
{
    if (path.CornerCount() == 0)
        return {};

    float remaining = path.Perimeter() * fraction;
    for (int index = 1; index < path.CornerCount(); ++index)
    {
        const PointF from = path[index - 1].position;
        const PointF step = path[index].position - from;
        const float length = step.Length();
        if (remaining <= Tolerance)
            return from;
        if (remaining < length)
            return from + step * (remaining / length);
        remaining -= length;
    }
    return path[path.CornerCount() - 1].position;
}
