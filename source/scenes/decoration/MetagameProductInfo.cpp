#include "source/scenes/decoration/MetagameProductInfo.h"

#include "engine/script/LuaVar.h"
#include "source/scenes/decoration/ChoiceStatus.h"

#include <algorithm>

using namespace QV;

MetagameProductInfo::MetagameProductInfo(const LuaVar& description)
{
    description.Read("productName", productName);
    description.Read("price", price);
    description.Read("reaction", reaction);
    description.Read("particleX", particlePosition.x);
    description.Read("particleY", particlePosition.y);
    for (const auto& [key, color] : description.GetField("colors"))
        colors.push_back(color.ToString());
}

utf8string MetagameProductInfo::FindColorInUse() const
{
    const auto found = std::ranges::find_if(colors, &IsChoiceInUse);
    return found != colors.end() ? *found : utf8string();
}

utf8string MetagameProductInfo::GetProductColor() const
{
    const utf8string inUse = FindColorInUse();
    return inUse.empty() && !colors.empty() ? colors.front() : inUse;
}
