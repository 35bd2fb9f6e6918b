#include "source/cm/effects/FloaterLayer.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/FloaterSequence.h"
#include "source/cm/effects/RemovalMarker.h"
#include "source/cm/level/CurrentLevel.h"

#include <algorithm>
#include <span>

using namespace QV;

namespace
{

using Floaters = std::span<BonusFloater* const>;

/// In units a second.
constexpr float RiseSpeed = 90;
/// The boxes have margins, so they may overlap by this share of their two heights, and sideways by this many units.
constexpr float AllowedOverlapShare = 0.11f;
constexpr float AllowedSideOverlap = 20;
/// How far a floater may reach past the top and the bottom of the screen.
constexpr float VerticalScreenMargin = 30;

void MoveUp(BonusFloater& floater, float distance)
{
    floater.SetY(floater.GetY() - distance);
}

/// How far `upper` has to rise to clear `lower`.
float GetOverlap(const RectF& upper, const RectF& lower)
{
    return upper.Bottom() - lower.y - AllowedOverlapShare * (upper.height + lower.height);
}

/// Only the floater added last to each stack rises by itself; while that one is not active, its stack stands still.
void RaiseStackTops(const FloaterSequence& sequence, float distance)
{
    const std::vector<WeakPtr<BonusFloater>>& floaters = sequence.GetFloaters();
    for (auto link = floaters.begin(); link != floaters.end(); ++link)
    {
        BonusFloater* floater = link->Get();
        if (!floater || !floater->IsActive())
            continue;

        const bool isTop = std::none_of(link + 1, floaters.end(), [&](const WeakPtr<BonusFloater>& later) {
            return later.Get() && later.Get()->GetTag() == floater->GetTag();
        });
        if (isTop)
            MoveUp(*floater, distance);
    }
}

void StackOlderAboveNewer(Floaters floaters)
{
    for (std::size_t newer = floaters.size(); newer-- > 0;)
    {
        const RectF newerRect = floaters[newer]->GetLayoutRect();
        for (BonusFloater* older : floaters.first(newer))
        {
            if (older->GetTag() == floaters[newer]->GetTag())
                MoveUp(*older, std::max(GetOverlap(older->GetLayoutRect(), newerRect), 0.0f));
        }
    }
}

/// A stack is the floaters of one tag in one sequence; two events may place theirs at the same spot.
bool AreInOneStack(const BonusFloater& one, const BonusFloater& other)
{
    return one.GetTag() == other.GetTag() && one.GetParent() == other.GetParent();
}

/// The floaters come in the order of their bottom edges, so each gives way to those below it.
void PushStacksApart(Floaters floaters, int ms)
{
    for (std::size_t i = 0; i < floaters.size(); ++i)
    {
        const RectF upper = floaters[i]->GetLayoutRect();
        float push = 0;
        for (const BonusFloater* other : floaters.subspan(i + 1))
        {
            const RectF lower = other->GetLayoutRect();
            const float sideOverlap = std::min(upper.Right() - lower.x, lower.Right() - upper.x);
            if (!AreInOneStack(*other, *floaters[i]) && sideOverlap > AllowedSideOverlap)
                push = std::max(push, GetOverlap(upper, lower));
        }
        if (push > 0)
            floaters[i]->PushUp(push, ms);
    }
}

float GetShiftInto(float start, float end, float min, float max)
{
    return start < min ? min - start : end > max ? max - end : 0;
}

void KeepOnScreen(BonusFloater& floater, const iGameWindow& window)
{
    const Bounds bounds = floater.GetBoundsInAncestor(true, true, nullptr);
    if (bounds.IsEmpty())
        return;

    const float bottom = window.GetUnitHeight() + VerticalScreenMargin;
    floater.SetX(floater.GetX() + GetShiftInto(bounds.left, bounds.right, 0, window.GetUnitWidth()));
    floater.SetY(floater.GetY() + GetShiftInto(bounds.top, bounds.bottom, -VerticalScreenMargin, bottom));
}

/// Moves the sequence's own stacks, and appends its active floaters.
void RunSequence(const FloaterSequence& sequence, int ms, std::vector<BonusFloater*>& active)
{
    const std::size_t first = active.size();
    for (const WeakPtr<BonusFloater>& link : sequence.GetFloaters())
    {
        if (link.Get() && link.Get()->IsActive())
            active.push_back(link.Get());
    }
    RaiseStackTops(sequence, static_cast<float>(ms) * RiseSpeed / 1000);
    StackOlderAboveNewer(Floaters(active).subspan(first));
}

} // namespace

SmartPtr<FloaterSequence> FloaterLayer::StartSequence()
{
    const auto sequence = MakeSmart<FloaterSequence>();
    sequence->Start(GetLevelAnimationRoot());
    AddSequence(sequence.Get());
    return sequence;
}

void FloaterLayer::AddSequence(FloaterSequence* sequence)
{
    if (!sequence)
        return;

    AddChild(sequence);
    sequences.emplace_back(sequence);
}

void FloaterLayer::Tick(int ms)
{
    std::erase_if(sequences, [](const WeakPtr<FloaterSequence>& link) { return link.IsExpired(); });

    std::vector<BonusFloater*> active;
    for (const WeakPtr<FloaterSequence>& link : sequences)
    {
        FloaterSequence* sequence = link.Get();
        if (!sequence->IsRunning())
            continue;

        if (sequence->AreAllFloatersDone())
            MarkNodeReadyForRemove(sequence);
        else
            RunSequence(*sequence, ms, active);
    }

    std::ranges::stable_sort(active, {}, [](const BonusFloater* floater) { return floater->GetLayoutRect().Bottom(); });
    PushStacksApart(active, ms);
    if (const iGameWindow* window = GetServices().window)
    {
        for (BonusFloater* floater : active)
            KeepOnScreen(*floater, *window);
    }
}
