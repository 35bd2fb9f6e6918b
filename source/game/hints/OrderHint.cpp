#include "source/game/hints/OrderHint.h"

#include "source/cm/level/Level.h"
#include "source/game/customers/Customer.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Table.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/hints/Hints.h"
#include "source/game/orders/Order.h"
#include "source/game/tray/IngredientButton.h"

#include <algorithm>

using QV::utf8string;

namespace
{

constexpr float DeliveryBonus = 200;
/// For each queued start of the product: finishing what was begun goes first.
constexpr float PartialProductBonus = 101;

CustomerGroup* GetGroupOf(Object& subject)
{
    const auto* customer = dynamic_cast<Customer*>(&subject);
    return customer ? customer->GetGroup() : nullptr;
}

const Step* GetWantedStep(Object& subject)
{
    if (const CustomerGroup* group = GetGroupOf(subject))
        return group->GetCurrentStep();
    const std::shared_ptr<Order> order = subject.GetOrder<Order>();
    return order ? order->GetCurrentStep() : nullptr;
}

/// How often the entry at that index has occurred up to there.
std::ptrdiff_t CountSoFar(const SupplySurvey::Names& names, int index)
{
    return std::count(names.begin(), names.begin() + index + 1, names[index]);
}

std::string_view WithoutSuffix(const utf8string& name)
{
    return std::string_view(name).substr(0, name.str().rfind('.'));
}

} // namespace

OrderHint::OrderHint(Hints& hints, Level& level, const HintSurvey& survey, Object& subject, float importance)
    : hints(hints), level(level), survey(survey), supplies(level, survey), subject(subject), group(GetGroupOf(subject)),
      receiver(group ? group->GetOverheadObject() : &subject), importance(importance)
{
}

OrderHint::~OrderHint() = default;

bool OrderHint::Suits(Object& subject)
{
    if (!GetWantedStep(subject))
        return false;
    const auto* customer = dynamic_cast<Customer*>(&subject);
    if (!customer)
        return true;
    const utf8string& state = customer->GetGroup() ? customer->GetGroup()->GetState() : customer->GetState();
    return !customer->hinted && (state == CustomerGroupState::Ordering || state == CustomerGroupState::OrderingMenu);
}

void OrderHint::Offer()
{
    const Step* step = GetWantedStep(subject);
    if (!step || !receiver || survey.IsWorkedAt(receiver.Get()))
        return;
    Names products;
    for (const OrderItem& item : step->productNames)
        products.push_back(item.name);

    if (supplies.trayAboutToBeFull)
    {
        if (std::ranges::find_first_of(products, supplies.trayProducts) != products.end())
            RequestDelivery("deliver_products_tray_full");
        return;
    }

    int seenCount = 0;
    for (int index = 0; index < std::ssize(products); ++index)
    {
        const utf8string& product = products[index];
        std::ranges::remove_copy(supplies.queuedProducts, std::back_inserter(otherQueuedProducts), product);
        const auto made =
            std::ranges::count(supplies.trayProducts, product) + std::ranges::count(supplies.queuedProducts, product);
        if (!ShouldShowHint("make " + product))
            ++seenCount;
        else if (made < CountSoFar(products, index) && OfferToMake(product))
            return;
    }

    if (AreAllOnTheirWay(products))
        RequestDelivery(GetDeliveryHintId());
    else if (Customer* main = group ? group->GetMain() : nullptr; main && seenCount == std::ssize(products))
        main->hinted = true;
}

/// True when the product has had this frame's attention: an arrow was requested, or the player just has to wait.
bool OrderHint::OfferToMake(const utf8string& product)
{
    const Names parts = product.Split("#");
    const std::optional<int> missing = FindMissingPart(parts);
    if (!missing)
        return false;

    IngredientButton* prepared = IsInProgress("#" + parts[*missing]) ? nullptr : FindPreparedIngredient(product);
    if (prepared && prepared->GetIngredientState() == IngredientState::Prepare)
        return true;

    // One object may supply several parts at once, so the key grows towards the start of the product.
    utf8string key;
    for (int index = *missing; index >= 0; --index)
    {
        QV::SmartPtr<SpriteExt> maker = prepared;
        if (!maker)
        {
            key = "#" + parts[index] + key;
            maker = level.CallHook("getObjectInLevelThatCanMakeIngredient", key, product, otherQueuedProducts)
                        .ToObject<SpriteExt>();
        }
        if (!maker)
            continue;
        if (const utf8string made = maker->GetLuaField("ingredientName").ToString(); !IsInProgress(made) || made == key)
        {
            RequestMake(product, *maker);
            return true;
        }
    }
    return false;
}

/// The first occurrence of the first part that is not on its way.
std::optional<int> OrderHint::FindMissingPart(const Names& parts) const
{
    for (int index = 0; index < std::ssize(parts); ++index)
    {
        const auto inProgress = std::ranges::count(supplies.ingredientsInProgress, "#" + parts[index]);
        if (parts.size() == 1 || inProgress < CountSoFar(parts, index))
            return static_cast<int>(std::ranges::find(parts, parts[index]) - parts.begin());
    }
    return std::nullopt;
}

/// For a product that ends in a suffix, such as "#pie.ready": one that is still being prepared, else the last.
IngredientButton* OrderHint::FindPreparedIngredient(const utf8string& product) const
{
    const int lastPart = product.RFindCodePoint('#');
    if (lastPart == utf8string::NotFound || product.RFindCodePoint('.') < lastPart)
        return nullptr;

    IngredientButton* found = nullptr;
    for (const auto& button : supplies.preparedIngredients)
    {
        if (WithoutSuffix(button->GetIngredientName()) != WithoutSuffix(product))
            continue;
        found = button.Get();
        if (found->GetIngredientState() == IngredientState::Prepare)
            break;
    }
    return found;
}

bool OrderHint::IsInProgress(const utf8string& ingredient) const
{
    return std::ranges::count(supplies.ingredientsInProgress, ingredient) > 0;
}

bool OrderHint::AreAllOnTheirWay(const Names& products) const
{
    const auto isWanted = [&products](const utf8string& name) { return std::ranges::count(products, name) > 0; };
    return std::ranges::count_if(supplies.queuedProducts, isWanted) +
               std::ranges::count_if(supplies.trayProducts, isWanted) >=
           std::ssize(products);
}

void OrderHint::RequestMake(const utf8string& product, SpriteExt& maker)
{
    const auto starts = std::ranges::count_if(supplies.queuedProducts,
                                              [&product](const utf8string& name) { return product.StartsWith(name); });
    hints.RequestArrow({.id = "make " + product,
                        .importance = importance + PartialProductBonus * static_cast<float>(starts),
                        .target = &maker,
                        .mayCancelCurrentHint = starts > 0});
}

void OrderHint::RequestDelivery(const utf8string& hintId)
{
    hints.RequestArrow({.id = hintId, .importance = importance + DeliveryBonus, .target = receiver});
}

utf8string OrderHint::GetDeliveryHintId() const
{
    const utf8string id = "deliver to customer";
    if (!group)
        return id;
    return id + (group->GetTable() ? group->GetTable()->GetName() : "counter");
}
