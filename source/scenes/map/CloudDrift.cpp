#include "source/scenes/map/CloudDrift.h"

#include "engine/core/Rand.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/Sprite.h"

using namespace QV;

namespace
{

constexpr int PeriodMs = 60'000;
constexpr int FadeMs = 10'000;
constexpr int FirstCloudMinY = 60;
constexpr int SecondCloudMinY = 80;
constexpr int MaxY = 220;

struct Lane
{
    float left;
    float right;
    int minY;
};

void Drift(Sprite* cloud, Lane lane, int headStartMs)
{
    if (cloud->IsObsolete())
        return;

    cloud->SetY(static_cast<float>(lane.minY + GetRandom().NextInt(MaxY - lane.minY + 1)));

    const ModifierPtr crossing = AnimTree::AddGroupToCurrentScene();
    crossing->Add(ModifierLocationLine::CreateHorizontal(cloud, lane.left, lane.right - cloud->GetWidth(), PeriodMs));
    crossing->Add(ModifierAlpha::CreateFromTo(cloud, 0, 1, FadeMs))
        ->Add(ModifierDelay::Create(PeriodMs - 2 * FadeMs))
        ->Add(ModifierAlpha::CreateFromTo(cloud, 1, 0, FadeMs))
        ->Add(ModifierFunction::CreateBound(cloud, &Drift, lane, 0));
    crossing->TickChildren(headStartMs, Modifier::NoPass);
}

} // namespace

void StartCloudDrift(Sprite& first, Sprite& second)
{
    const bool firstIsLeft = first.GetCenterX() < second.GetCenterX();
    const float left = (firstIsLeft ? first : second).GetLeft();
    const float right = (firstIsLeft ? second : first).GetRight();
    Drift(&first, {left, right, FirstCloudMinY}, 0);
    Drift(&second, {left, right, SecondCloudMinY}, PeriodMs / 2);
}
