#include "source/game/customers/Customer.h"

#include "engine/script/LuaClass.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/Station.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/customers/CustomerGroupState.h"

#include <limits>

namespace
{

constexpr float DefaultOrderOffsetY = 20;
constexpr int MoodWorth = 2;
constexpr int SelectedWorth = 256;

} // namespace

Customer::Customer()
{
    SetLuaClass("Customer");
    SetInitialState(CharacterState::Idle);
}

Customer::Customer(const Customer& other)
    : MorCharacter(other), exit(other.exit), showCustomerMoodAppearance(other.showCustomerMoodAppearance),
      hinted(other.hinted), lovesVeskaFactor(other.lovesVeskaFactor), group(other.group)
{
    SetLuaClass("Customer");
}

void Customer::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<Customer, MorCharacter>(state, "Customer")
        .Property("lovesVeskaFactor", &Customer::lovesVeskaFactor)
        .Getter("group", &Customer::GetGroup)
        .Setter("showCustomerMoodAppearance", &Customer::showCustomerMoodAppearance);
}

void Customer::Setup(const QV::LuaVar& description)
{
    MorCharacter::Setup(description);

    // Without a default clip of its own it idles by its group's mood.
    defaultAnimation.name.Clear();
    PlayCurrentAnimation();

    SetupExit(description.GetField("exit"));
    // From its own table, which also holds what its type gave.
    HangOverheadBelowTop(GetLuaTable().Get("orderOffsetY", DefaultOrderOffsetY));
}

void Customer::SetupExit(const QV::LuaVar& point)
{
    constexpr float Unset = std::numeric_limits<float>::max();
    const QV::PointF read = QV::ToPoint(point, exit.value_or(QV::PointF(Unset, Unset)));
    if (read.x != Unset)
        exit = read;
}

void Customer::HangOverheadBelowTop(float distance)
{
    SetOverheadY(distance - GetAnchorOffset().y);
    SetOverheadFloor(GetFloor() + GetHeight() - distance);
}

QV::SmartPtr<MorCharacter> Customer::Clone() const
{
    return QV::MakeSmart<Customer>(*this);
}

void Customer::SetGroup(QV::GameNode* node)
{
    group = dynamic_cast<CustomerGroup*>(node);
}

void Customer::CollectAnimationResources(const QV::utf8string& name, AnimationCandidateList& list) const
{
    MorCharacter::CollectAnimationResources(name, list);
    if (const CustomerGroup* own = GetGroup(); own && showCustomerMoodAppearance)
    {
        const QV::LuaVar words = GetLuaTable().GetGlobals().GetField("moodAppearances");
        list.Add(words.GetAt(own->GetMood() + 1).ToString(), MoodWorth);
    }
    if (IsSelected())
        list.Add("selected", SelectedWorth);
}

QV::PointF Customer::GetFloaterPosition() const
{
    const Station* place = GetStation();
    return place ? place->GetFloaterPosition() : MorCharacter::GetFloaterPosition();
}

void Customer::SetSelected(bool value)
{
    if (value == IsSelected())
        return;
    MorCharacter::SetSelected(value);
    PlayAnimationDesc(currentAnimation.name, currentAnimation.cycles);
}

void Customer::OnWalkFinished(const Target& target)
{
    if (const auto own = group.Lock())
        own->OnCustomerArrived(this, target);
}

void Customer::RearrangeQueue()
{
    MorCharacter::RearrangeQueue();

    using namespace CustomerGroupState;
    const auto own = group.Lock();
    if (own && (own->GetState() == WalkingToCounter || own->GetState() == WalkingToCounterFromTable))
        own->SetState(InQueueAtCounter);
}

bool Customer::OnWorkStart(WorkTask* task)
{
    const auto own = group.Lock();
    return own ? own->OnCustomerWorkStart(task) : MorCharacter::OnWorkStart(task);
}

void Customer::OnWorkFinish(WorkTask* task)
{
    const QV::SmartPtr<Customer> self(this);
    if (const auto own = group.Lock())
        own->OnCustomerWorkFinish(task);
    MorCharacter::OnWorkFinish(task);
}
