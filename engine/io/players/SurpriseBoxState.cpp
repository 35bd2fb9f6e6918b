#include "engine/io/players/SurpriseBoxState.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaVar.h"

#include <algorithm>
#include <map>
#include <utility>

namespace QV
{
namespace
{

using Entry = SurpriseBoxState::Entry;
using Positions = SurpriseBoxState::Positions;

constexpr const char* sectionKey = "sbstate";
constexpr const char* closedState = "closed";
constexpr const char* spentState = "spent";

/// Where each box of a list stands, so that putting many boxes takes time in step with their number: a saved section
/// may hold thousands, and the current player takes those of every entry of its name.
Positions IndexOf(const std::vector<Entry>& entries)
{
    Positions positions;
    for (std::size_t position = 0; position < entries.size(); ++position)
    {
        positions.try_emplace({entries[position].episode, entries[position].index}, position);
    }
    return positions;
}

Entry* Find(std::vector<Entry>& entries, const Positions& positions, int episode, int index)
{
    const auto found = positions.find({episode, index});
    return found != positions.end() ? &entries[found->second] : nullptr;
}

/// Replaces the state of the box, or adds it at the end.
void Put(std::vector<Entry>& entries, Positions& positions, const Entry& entry)
{
    const auto [found, isNew] = positions.try_emplace({entry.episode, entry.index}, entries.size());
    if (isNew)
    {
        entries.push_back(entry);
    }
    else
    {
        entries[found->second].state = entry.state;
    }
}

std::vector<Entry> ReadSection(const LuaVar& playerTable)
{
    const LuaVar section = playerTable.GetField(sectionKey);
    std::vector<Entry> entries;
    Positions positions;
    for (int position = 1; section.GetAt(position).IsTable(); ++position)
    {
        const LuaVar box = section.GetAt(position);
        Put(entries, positions, {box["e"].ToInt(), box["i"].ToInt(), box["s"].ToString()});
    }
    return entries;
}

void WriteSection(const LuaVar& playerTable, const std::vector<Entry>& entries)
{
    LuaVar section = playerTable.NewTable();
    for (const Entry& entry : entries)
    {
        const LuaVar box = section.AppendNewTable();
        box.SetField("e", entry.episode);
        box.SetField("i", entry.index);
        box.SetField("s", entry.state);
    }
    playerTable.SetField(sectionKey, section);
}

} // namespace

utf8string SurpriseBoxState::GetState(int episode, int index)
{
    if (const Entry* entry = Find(entries, positions, episode, index))
    {
        return entry->state;
    }
    QV_LOG("SurpriseBoxState for ep %d and index %d, not found! Used default \"%s\"", episode, index, closedState);
    Put(entries, positions, {episode, index, closedState});
    return closedState;
}

void SurpriseBoxState::SetState(int episode, int index, const utf8string& state)
{
    Put(entries, positions, {episode, index, state});
    if (PlayerManager* manager = GetServices().playerManager)
    {
        manager->Save();
    }
}

void SurpriseBoxState::Save(LuaVar playerTable) const
{
    std::vector<Entry> section = ReadSection(playerTable);
    Positions sectionPositions = IndexOf(section);
    for (const Entry& entry : entries)
    {
        Put(section, sectionPositions, entry);
    }
    WriteSection(playerTable, section);
}

void SurpriseBoxState::Load(const LuaVar& playerTable)
{
    for (const Entry& entry : ReadSection(playerTable))
    {
        Put(entries, positions, entry);
    }
}

void SurpriseBoxState::Merge(LuaVar kept, const LuaVar& other) const
{
    std::vector<Entry> section = ReadSection(kept);
    Positions sectionPositions = IndexOf(section);
    for (const Entry& incoming : ReadSection(other))
    {
        const Entry* own = Find(section, sectionPositions, incoming.episode, incoming.index);
        if (!own || own->state == closedState || incoming.state == spentState)
        {
            Put(section, sectionPositions, incoming);
        }
    }
    WriteSection(kept, section);
}

utf8string SurpriseBoxState::GetKey() const
{
    return sectionKey;
}

} // namespace QV
