#include "source/game/challenges/kinds/NameList.h"

#include "source/game/challenges/Challenge.h"

#include <algorithm>

void NameList::Read(const QV::LuaVar& value)
{
    if (value.IsString())
        names.push_back(value.ToString());
    for (const auto& [key, name] : value)
        names.push_back(name.ToString());
}

void NameList::AddIfAny(const QV::utf8string& name)
{
    if (!name.empty())
        names.push_back(name);
}

bool NameList::Contains(const QV::utf8string& name) const
{
    return std::ranges::find(names, name) != names.end();
}

bool NameList::ContainsCategoryOf(const QV::utf8string& product) const
{
    return Contains(GetProductCategory(product));
}
