#include "engine/io/players/SurpriseBoxState.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaVar.h"

#include <algorithm>

namespace QV
{
namespace
{

using Entry = SurpriseBoxState::Entry;

constexpr const char* sectionKey = "sbstate";
constexpr const char* closedState = "closed";
constexpr const char* spentState = "spent";

Entry* Find(std::vector<Entry>& entries, int episode, int index)
{
    const auto found = std::ranges::find_if(
        entries, [&](const Entry& entry) { return entry.episode == episode && entry.index == index; });
    return found != entries.end() ? &*found : nullptr;
}

void Put(std::vector<Entry>& entries, const Entry& entry)
{
    if (Entry* existing = Find(entries, entry.episode, entry.index))
    {
        existing->state = entry.state;
    }
    else
    {
        entries.push_back(entry);
    }
}

std::vector<Entry> ReadSection(const LuaVar& playerTable)
{
    const LuaVar section = playerTable.GetField(sectionKey);
    std::vector<Entry> entries;
    for (int position = 1; section.GetAt(position).IsTable(); ++position)
    {
        const LuaVar box = section.GetAt(position);
        Put(entries, {box["e"].ToInt(), box["i"].ToInt(), box["s"].ToString()});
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
    if (const Entry* entry = Find(entries, episode, index))
    {
        return entry->state;
    }
    QV_LOG("SurpriseBoxState for ep %d and index %d, not found! Used default \"%s\"", episode, index, closedState);
    entries.push_back({episode, index, closedState});
    return closedState;
}

void SurpriseBoxState::SetState(int episode, int index, const utf8string& state)
{
    Put(entries, {episode, index, state});
    if (PlayerManager* manager = GetServices().playerManager)
    {
        manager->Save();
    }
}

void SurpriseBoxState::Save(LuaVar playerTable) const
{
    std::vector<Entry> section = ReadSection(playerTable);
    for (const Entry& entry : entries)
    {
        Put(section, entry);
    }
    WriteSection(playerTable, section);
}

void SurpriseBoxState::Load(const LuaVar& playerTable)
{
    for (const Entry& entry : ReadSection(playerTable))
    {
        Put(entries, entry);
    }
}

void SurpriseBoxState::Merge(LuaVar kept, const LuaVar& other) const
{
    std::vector<Entry> section = ReadSection(kept);
    for (const Entry& incoming : ReadSection(other))
    {
        const Entry* own = Find(section, incoming.episode, incoming.index);
        if (!own || own->state == closedState || incoming.state == spentState)
        {
            Put(section, incoming);
        }
    }
    WriteSection(kept, section);
}

utf8string SurpriseBoxState::GetKey() const
{
    return sectionKey;
}

} // namespace QV
