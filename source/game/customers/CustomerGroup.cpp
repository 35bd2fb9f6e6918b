#include "source/game/customers/CustomerGroup.h"

#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/MoodHearts.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr const char* QueueWaitKey = "queueMoodDurationMultiplier";
constexpr const char* TableWaitKey = "tableStartMoodDropTimeMultiplier";
constexpr float DefaultTableWaitMultiplier = 2;

SmartPtr<Customer> ToCustomer(const LuaVar& objectOrDescription)
{
    if (objectOrDescription.ToCppObject())
        return objectOrDescription.ToObject<Customer>();

    Level* level = GetCurrentLevel();
    return level ? DynamicCast<Customer>(level->CreateObject(objectOrDescription)) : nullptr;
}

} // namespace

CustomerGroup::CustomerGroup() : heartsHolder(MakeSmart<MoodHearts>())
{
    SetLuaClass("CustomerGroup");
    heartsHolder->Refresh(mood);
    if (const Level* level = GetCurrentLevel())
        heartsHolder->AttachTo(level->GetTopLayer(), {});
}

CustomerGroup::~CustomerGroup()
{
    if (heartsHolder)
        heartsHolder->SetObsolete(true);
    for (const auto& customer : GetCustomers())
        customer->SetObsolete(true);
}

void CustomerGroup::Setup(const LuaVar& description)
{
    GameNode::Setup(description);

    for (const LuaVar& entry : description["customers"].Items())
    {
        if (const SmartPtr<Customer> customer = ToCustomer(entry))
            LinkCustomer(*customer);
    }
    if (customers.empty() && !description.Get("allowConstructEmpty", false))
    {
        SetObsolete(true);
        return;
    }

    if (int startMood = 0; description.Read("startMood", startMood))
    {
        StoreMood(startMood);
        ChangeMood(0);
    }
    moodTimer.time = 0;
    moodTimer.duration = CalcWaitDuration(QueueWaitKey, 1);
    description.Read("quickBonus", quickBonus);

    GetLuaField("customers") = GetCustomers();
    GetLuaField("size") = GetCustomerCount();
}

void CustomerGroup::LinkCustomer(Customer& customer)
{
    customers.emplace_back(&customer);
    customer.SetGroup(this);
}

void CustomerGroup::AddCustomer(Customer* customer)
{
    if (!customer)
        return;

    GetLuaField("customers").Append(customer);
    LinkCustomer(*customer);
    GetLuaField("size") = GetCustomerCount();

    if (customer == GetMain())
    {
        moodTimer.time = 0;
        moodTimer.duration = place == "table" ? CalcWaitDuration(TableWaitKey, DefaultTableWaitMultiplier)
                                              : CalcWaitDuration(QueueWaitKey, 1);
    }
    customer->PlayCurrentAnimation();
}

Customer* CustomerGroup::GetMain() const
{
    return customers.empty() ? nullptr : customers.front().Get();
}

std::vector<SmartPtr<Customer>> CustomerGroup::GetCustomers() const
{
    std::vector<SmartPtr<Customer>> living;
    for (const WeakPtr<Customer>& link : customers)
    {
        if (SmartPtr<Customer> customer = link.Lock())
            living.push_back(std::move(customer));
    }
    return living;
}

bool CustomerGroup::PruneCustomers()
{
    std::erase_if(customers, [](const WeakPtr<Customer>& link) { return link.IsExpired(); });
    if (!customers.empty())
        return true;

    // Guests that a script has removed never left, and their table would stay taken with nothing to clean.
    if (state != CustomerGroupState::Leaving)
        ReleaseTable();
    SetObsolete(true);
    return false;
}

utf8string CustomerGroup::GetTraits() const
{
    const Customer* main = GetMain();
    return main ? main->GetLuaField("traits").ToString() : utf8string();
}

float CustomerGroup::CalcMainValue(LuaText key, float defaultValue) const
{
    const Customer* main = GetMain();
    return main ? main->CalcValue(key, defaultValue) : defaultValue;
}

int CustomerGroup::CalcMainValueI(LuaText key, int defaultValue) const
{
    const Customer* main = GetMain();
    return main ? main->CalcValueI(key, defaultValue) : defaultValue;
}

void CustomerGroup::PlayAnimationOnCustomers(const Animation& clip, const utf8string& frameTimeKey)
{
    Animation own = clip;
    for (const auto& customer : GetCustomers())
    {
        if (!frameTimeKey.empty())
            own.frameTime = customer->CalcValueI(frameTimeKey, Animation::DefaultFrameTime);
        customer->PlayAnimation(own);
    }
}

void CustomerGroup::PlayTableAnimation(const utf8string& nameKey, const char* defaultName,
                                       const utf8string& frameTimeKey)
{
    const LuaVar script = GetTableScript();
    Animation clip(script.Get(nameKey, defaultName), Animation::Endless);
    clip.playbackType = Animation::ParsePlaybackType(script.Get(nameKey + "PlayMode", ""));
    PlayAnimationOnCustomers(clip, frameTimeKey);
}

void CustomerGroup::ReplayCustomerAnimations()
{
    for (const auto& customer : GetCustomers())
        customer->PlayCurrentAnimation();
}
