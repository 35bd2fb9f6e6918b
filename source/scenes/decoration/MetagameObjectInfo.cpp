#include "source/scenes/decoration/MetagameObjectInfo.h"

#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"
#include "source/scenes/decoration/ChoiceStatus.h"

#include <algorithm>

using namespace QV;

MetagameObjectInfo::MetagameObjectInfo(utf8string name, const LuaVar& description) : name(std::move(name))
{
    description.Read("visibleAfterRoom", visibleAfterRoom);
    description.Read("visibleAfterDay", visibleAfterDay);
    description.Read("isFree", isFree);
    for (const auto& [key, product] : description.GetField("products"))
        products.emplace_back(product);
}

const MetagameProductInfo* MetagameObjectInfo::GetProduct(int index) const
{
    return index >= 0 && index < std::ssize(products) ? &products[index] : nullptr;
}

bool MetagameObjectInfo::HasFreeProduct() const
{
    return std::ranges::any_of(products, &MetagameProductInfo::IsFree);
}

int MetagameObjectInfo::GetUnlockShift() const
{
    return GetEpisodesConfig().GetRegularShiftIndex(visibleAfterRoom, visibleAfterDay);
}

bool MetagameObjectInfo::IsObjectVisible() const
{
    const Player* player = GetCurrentPlayer();
    return player && player->IsShiftCompleted(visibleAfterRoom, GetUnlockShift());
}

int MetagameObjectInfo::GetUnlockDayNumber() const
{
    return GetEpisodesConfig().GetShiftNumber(visibleAfterRoom, GetUnlockShift());
}

MetagameObjectInfo::Choice MetagameObjectInfo::GetCurrentChoice() const
{
    for (int index = 0; index < std::ssize(products); ++index)
    {
        if (const utf8string color = products[index].FindColorInUse(); !color.empty())
            return {index, color};
    }
    return {0, products.empty() ? utf8string() : products.front().GetProductColor()};
}

void MetagameObjectInfo::ApplyChoice(const MetagameProductInfo& product, const utf8string& color) const
{
    ReleaseCurrentChoice();
    SetChoiceStatus(product.productName, ChoiceStatus::InUse);
    SetChoiceStatus(color, ChoiceStatus::InUse);
}

void MetagameObjectInfo::ReleaseCurrentChoice() const
{
    const auto release = [](const utf8string& id) {
        if (IsChoiceInUse(id))
            SetChoiceStatus(id, ChoiceStatus::Bought);
    };
    for (const MetagameProductInfo& product : products)
    {
        release(product.productName);
        std::ranges::for_each(product.colors, release);
    }
}
