#include "source/game/customers/CustomerGroup.h"

#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/MoodHearts.h"
#include "source/game/furniture/Table.h"
#include "source/game/orders/OrderBalloon.h"

#include <cmath>

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

/// The field of a node's table that says where on it the hearts hang.
constexpr const char* HeartPositionKey = "moodHeartPos";
/// By default they stand this far below the top edge of an overhead.
constexpr float HeartsInset = 3;

} // namespace

void CustomerGroup::RefreshHearts()
{
    if (heartsHolder)
        heartsHolder->Refresh(mood);
}

void CustomerGroup::UpdateMoodHeart()
{
    if (heartsHolder)
        heartsHolder->Drain(mood, moodTimer);
}

void CustomerGroup::UpdateHearts(int ms)
{
    SpriteExt* overhead = PrepareHeartsOverhead();
    GameNode* anchor = GetClickTarget(overhead ? overhead : GetMain());

    const bool wanted = state == State::Ordering
                            ? orderBalloon && orderBalloon->IsVisible()
                            : (CanMoodDrop() || moodForceShow) && !IsInState({State::InQueueAtCounter, State::Leaving});
    if (!ShowHearts(anchor && wanted, ms))
        return;

    if (heartsHolder->GetAlpha() > 0)
        PlaceHearts(anchor);
    UpdateMoodHeart();
}

SpriteExt* CustomerGroup::PrepareHeartsOverhead() const
{
    SpriteExt* overhead = GetTable() ? GetTable()->GetOverhead() : nullptr;
    if (!overhead && GetMain())
        overhead = GetMain()->GetOverhead();

    if (overhead && !overhead->GetLuaField(HeartPositionKey))
        overhead->GetLuaField(HeartPositionKey).AssignNewTable().SetField("y", HeartsInset - overhead->GetHeight());
    return overhead;
}

bool CustomerGroup::ShowHearts(bool wanted, int ms)
{
    return heartsHolder && heartsHolder->UpdateVisibility(mood, wanted, state == State::Eating, ms);
}

bool CustomerGroup::AreHeartsLingeringAtTable() const
{
    return state == State::Eating && heartsHolder && heartsHolder->IsLingering() && GetTable() &&
           !GetTable()->GetOverhead();
}

void CustomerGroup::PlaceHearts(GameNode* anchor)
{
    if (!heartsHolder || !anchor)
        return;

    PointF position = ToPoint(anchor->GetLuaField(HeartPositionKey));
    if (GetMain() && dynamic_cast<Customer*>(anchor) && GetTableScript().GetField("adaptHeartsPosition"))
    {
        position.y = -GetMain()->GetHeight();
    }
    else
    {
        if (state == State::Ordering)
            orderingHeartsY = position.y;
        if (AreHeartsLingeringAtTable())
            position = GetOverheadPosition(position, anchor);
        position.y += heartsHolder->GetYDisplacement();
    }

    // Over a meal they stand in front of everything, where the balloon was.
    const Level* level = GetCurrentLevel();
    const bool overMeal = level && state == State::Eating && HasTable();
    heartsHolder->AttachTo(overMeal ? level->GetTopLayer() : anchor, position);
}

bool CustomerGroup::PlaceHeartsAtGesturePosition()
{
    if (state != State::Eating)
        return false;
    const LuaVar position = GetLuaField("moodHeartsGesturePosition");
    if (!position)
        return false;

    if (Table* seat = GetTable(); seat && heartsHolder)
    {
        const PointF point = ToPoint(position);
        heartsHolder->AttachTo(seat, PointF(std::trunc(point.x), std::trunc(point.y)) - seat->GetLocation());
        UpdateMoodHeart();
    }
    return true;
}
