#pragma once

#include "engine/script/LuaVar.h"

#include <algorithm>
#include <vector>

// The profile's lists of texts, each of which holds a text once.

inline void AddUniqueText(std::vector<QV::utf8string>& list, const QV::utf8string& text)
{
    if (std::ranges::find(list, text) == list.end())
        list.push_back(text);
}

inline void LoadUniqueTexts(const QV::LuaVar& saved, std::vector<QV::utf8string>& list)
{
    for (const auto& [key, value] : saved)
        AddUniqueText(list, value.ToString());
}
