#pragma once

#include "engine/io/players/PlayerDataDelegate.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace QV
{

/// The state of each surprise box on the map, for the current player. The texts are the game's, except that a box
/// starts "closed" and that "spent" wins every merge.
class SurpriseBoxState : public PlayerDataDelegate
{
public:
    struct Entry
    {
        int episode;
        int index;
        utf8string state;
    };
    /// Where each box stands in a list of entries, by episode and index.
    using Positions = std::map<std::pair<int, int>, std::size_t>;

    /// A box that has no entry yet gets one, "closed".
    utf8string GetState(int episode, int index);

    /// Also saves the players file.
    void SetState(int episode, int index, const utf8string& state);

    void Save(LuaVar playerTable) const override;
    void Load(const LuaVar& playerTable) override;
    void Merge(LuaVar kept, const LuaVar& other) const override;
    void Clear() override
    {
        entries.clear();
        positions.clear();
    }
    utf8string GetKey() const override;

private:
    std::vector<Entry> entries;
    Positions positions;
};

} // namespace QV
