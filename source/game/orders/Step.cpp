#include "source/game/orders/Step.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/game/level/PossibleProducts.h"

#include <algorithm>

using namespace QV;

namespace
{

auto NamesOf(Step::Items Step::*list)
{
    return [list](const Step& step) {
        std::vector<utf8string> names;
        for (const OrderItem& item : step.*list)
            names.push_back(item.name);
        return names;
    };
}

} // namespace

Step::Step()
{
    SetLuaClass("Step");
}

void Step::RegisterLuaClass(LuaState* state)
{
    LuaClass<Step, LuaObject>(state, "Step")
        .Getter("productNames", NamesOf(&Step::productNames))
        .Getter("deliveredProductNames", NamesOf(&Step::deliveredProductNames))
        .Getter("originalProductNames", NamesOf(&Step::originalProductNames))
        .Getter("numProductsLeft", &Step::GetNumProductsLeft)
        .Getter("numProducts", &Step::GetNumProducts)
        .Method("countProduct", &Step::CountProduct)
        .Method("addProduct", &Step::AddProduct)
        .Method("removeProduct", &Step::RemoveProduct)
        .Method("deliverAll", &Step::DeliverAll);
}

void Step::AddProduct(const utf8string& name)
{
    const OrderItem item{name.empty() || name.StartsWith("#") ? name : "#" + name};
    productNames.push_back(item);
    originalProductNames.push_back(item);
}

Step::Items::iterator Step::FindWanted(const utf8string& name)
{
    const utf8string bareName = StripBracketTags(name);
    return std::ranges::find_if(productNames,
                                [&](const OrderItem& item) { return item.name == name || item.name == bareName; });
}

OrderItem Step::DeliverProduct(utf8string name, bool record)
{
    const std::shared_ptr<Step> self = SharedFrom(this);

    auto wanted = FindWanted(name);
    if (Level* level = GetCurrentLevel(); level && record && wanted != productNames.end())
    {
        level->CallHook("fireTrigger", "orderDelivered", name, wanted->name);
        // The script may have changed the list.
        wanted = FindWanted(name);
    }
    if (wanted == productNames.end())
        return {};

    OrderItem item = std::move(*wanted);
    productNames.erase(wanted);
    if (record)
    {
        deliveredProductNames.push_back(item);
        newlyDeliveredItems.push_back(item);
    }
    return item;
}

bool Step::RemoveProduct(const utf8string& name, bool record)
{
    return !DeliverProduct(name, record).name.empty();
}

void Step::DeliverAll()
{
    deliveredProductNames.insert(deliveredProductNames.end(), productNames.begin(), productNames.end());
    productNames.clear();
}

int Step::CountProduct(const utf8string& name) const
{
    const utf8string bareName = StripBracketTags(name);
    const auto matches = [&bareName](const OrderItem& item) { return item.name.Contains(bareName); };
    return static_cast<int>(std::ranges::count_if(productNames, matches));
}
