#include "source/game/customers/BedCustomerGroup.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/level/Level.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/MoodHearts.h"
#include "source/game/furniture/Bed.h"
#include "source/game/furniture/CustomerGroupHandler.h"
#include "source/game/hints/HintHelpers.h"

using namespace QV;
namespace State = CustomerGroupState;

namespace
{

/// From the top of a guest sitting up in bed down to the face, in scene units.
constexpr float FaceDepth = 100;

} // namespace

BedCustomerGroup::BedCustomerGroup()
{
    SetLuaClass("BedCustomerGroup");
}

void BedCustomerGroup::RegisterLuaClass(LuaState* state)
{
    LuaClass<BedCustomerGroup, CustomerGroup>(state, "BedCustomerGroup")
        .Method("doCleaningAppearance", &BedCustomerGroup::DoCleaningAppearance);
}

bool BedCustomerGroup::CanUseTable(const Table* candidate) const
{
    const bool liesInDirtyBed = GetTable() && GetTable()->GetPlateState() == PlateState::Dirty;
    return liesInDirtyBed ? FitsTable(candidate) : CustomerGroup::CanUseTable(candidate);
}

void BedCustomerGroup::ReleaseTable()
{
    const SmartPtr<Table> bed = GetTable();
    if (!bed)
        return;

    bed->SetPlateState(bed->GetPlateState() == PlateState::Busy ? PlateState::Dirty : PlateState::Empty);
    RemoveOrderBalloon(true);
    bed->RemoveOverhead();
    VacateTable();
}

bool BedCustomerGroup::CanMoodDrop() const
{
    return !(cleaningAppearanceShown && GetState() == State::AskCleanToPay) && CustomerGroup::CanMoodDrop();
}

void BedCustomerGroup::OnStepDone()
{
    const SmartPtr<CustomerGroup> self(this);
    if (AdvanceToNextStep())
    {
        SetState(SkipsThinking() ? State::Ordering : State::Thinking);
        return;
    }
    SetState(State::AskCleanToPay);
    ShowBedTip();
}

void BedCustomerGroup::ShowBedTip()
{
    Table* bed = GetTable();
    if (!bed)
        return;

    // Beds stand in a column: hanging beneath this one, the bubble would hide the next. Over the guest's head it
    // would hide the breakfast on the worktop behind, so it points at the guest's face from the right, in the room
    // between the worktop and Tamsa at the bed.
    using enum HintDialogDescription::Pointer;
    if (HasBedBeneath(*bed))
    {
        GameNode* guest = GetMain();
        if (guest)
            ShowTipOnce("STATION_HOSPITAL_BED_TIP", guest, BottomLeft, Anchor::TopRight, {0, FaceDepth});
        else
            ShowTipOnce("STATION_HOSPITAL_BED_TIP", bed, BottomLeft, Anchor::Top);
        return;
    }
    ShowTipOnce("STATION_HOSPITAL_BED_TIP", bed, TopLeft,
                bed->GetName().Contains("tamsa") ? Anchor::Center : Anchor::Top);
}

bool BedCustomerGroup::HasBedBeneath(const Table& bed)
{
    const Level* level = GetCurrentLevel();
    if (!level)
        return false;

    const RectF box(bed.GetScreenTopLeft().x, bed.GetScreenTopLeft().y, bed.GetWidth(), bed.GetHeight());
    return std::ranges::any_of(level->CollectInGameLayer<Bed>(), [&](const SmartPtr<Bed>& other) {
        const PointF corner = other->GetScreenTopLeft();
        const bool isBeneath = corner.y > box.y + box.height / 2;
        const bool overlaps = corner.x < box.Right() && corner.x + other->GetWidth() > box.x;
        return other.Get() != &bed && other->IsVisible() && isBeneath && overlaps;
    });
}

void BedCustomerGroup::DoCleaningAppearance()
{
    if (!IsInState({State::AskCleanToPay, State::AskCleanToOrder}))
        return;

    cleaningAppearanceShown = true;
    PlaySitAnimations();
}

void BedCustomerGroup::ShowFakeCustomer(bool show)
{
    for (const auto& customer : GetCustomers())
        customer->SetVisible(!show);

    const auto* bed = dynamic_cast<const Bed*>(GetTable());
    if (Object* fake = bed ? bed->fakeCustomer.Get() : nullptr)
        fake->SetVisible(show);
}

void BedCustomerGroup::EnterState(const utf8string& newState)
{
    if (newState == State::Lookout || newState == State::Leaving)
        ShowFakeCustomer(true);
    else if (newState == State::Thinking)
        ShowFakeCustomer(false);

    if (newState == State::AskCleanToPay || newState == State::AskCleanToOrder)
        AskForCleaning();
    else if (newState != State::Leaving || !LeaveDirtyBed())
        CustomerGroup::EnterState(newState);
}

void BedCustomerGroup::AskForCleaning()
{
    ShowFakeCustomer(false);
    if (const SmartPtr<Table> bed = GetTable())
        bed->SetPlateState(PlateState::Dirty);
    PlayTableAnimation("orderAnimation", "sit_order_right", "orderFrameTime");
}

bool BedCustomerGroup::LeaveDirtyBed()
{
    // The bed is not released, which would make it empty: it stays dirty, and is free once the group is gone.
    auto* bed = dynamic_cast<Bed*>(GetTable());
    if (!bed || !bed->ShowDirtyExclamation())
        return false;

    if (CustomerGroupHandler* handler = GetPlaceHandler())
        handler->OnGroupLeaving(*this);
    LeaveRoom();
    if (Customer* main = GetMain())
        main->SetClickable(false);
    return true;
}

void BedCustomerGroup::UpdateHearts(int ms)
{
    if (cleaningAppearanceShown)
        return;

    GameNode* carrier = PrepareHeartsOverhead();
    if (carrier)
        heartAnchor = carrier;
    else
        carrier = GetMain();

    GameNode* anchor = GetClickTarget(GetState() == State::AskCleanToPay ? heartAnchor.Get() : carrier);
    const bool placeable = anchor && GetState() != State::Leaving;
    const bool wanted = placeable && CanMoodDrop() && GetState() != State::InQueueAtCounter;
    if (ShowHearts(wanted, ms) && placeable && GetHearts()->GetAlpha() > 0)
    {
        PlaceHearts(anchor);
        UpdateMoodHeart();
    }
}
