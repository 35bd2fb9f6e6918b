#pragma once

#include "engine/script/LuaVar.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// The profile's lists of texts, each of which holds a text once.

inline void AddUniqueText(std::vector<QV::utf8string>& list, const QV::utf8string& text)
{
    if (std::ranges::find(list, text) == list.end())
        list.push_back(text);
}

/// Appends the saved texts in their saved order. A saved list may hold many thousands of texts, and a hand-made one
/// texts chosen to hash alike: the texts met so far are kept sorted.
inline void LoadUniqueTexts(const QV::LuaVar& saved, std::vector<QV::utf8string>& list)
{
    std::set<std::string, std::less<>> known;
    for (const QV::utf8string& text : list)
        known.insert(text.str());
    for (const auto& [key, value] : saved.InIndexOrder())
    {
        QV::utf8string text = value.ToString();
        if (known.insert(text.str()).second)
            list.push_back(std::move(text));
    }
}
