#include "engine/script/GameSettings.h"

#include "engine/core/messages/Message.h"
#include "engine/script/LuaState.h"

namespace QV
{

namespace
{

constexpr bool kForThisRunOnly = false;

/// Gives the copies, by their keys.
LuaVar CopyEntries(const LuaVar& source, const LuaVar& destination)
{
    const LuaVar copies = destination.NewTable();
    for (const auto& [key, value] : source)
    {
        const LuaVar copy = value.Copy();
        destination[key] = copy;
        copies.RawSetValue(key, copy);
    }
    return copies;
}

} // namespace

GameSettings::GameSettings(LuaState* state, const utf8string& savedDataDir)
    : file(state, savedDataDir), table(state->NewTable()), defaults(state->NewTable()), taken(state->NewTable())
{
    table["volatile"]["volatile"] = true;
    defaults["volatile"]["volatile"] = true;
    SetDefault("fullscreen", true);
    SetDefault("usehints", true);
    SetDefault("customcursors", true);
    SetDefault("soundvolume", 1.0);
    SetDefault("musicvolume", 1.0);
    SetDefault("onlinescores", true);
    SetDefault("showmoregames", true, kForThisRunOnly);
    SetDefault("showpromos", true, kForThisRunOnly);
    SetDefault("moregamesurl", "", kForThisRunOnly);
    SetDefault("shutdowncorrect", true);
}

void GameSettings::Load()
{
    // A run that was killed while it saved the settings may have left the temporary file, and a start that follows an
    // unclean end saves none.
    file.RemoveLeftoverOfSave();
    const LuaVar registry = file.Load(table);
    const LuaVar copies = CopyEntries(registry, table);
    // Once the file is refused, `QV.registry` holds only what this start put in it.
    if (!file.IsRefused())
        taken = copies;
    // The mark of a run in progress is this start's own, and so is the window that it chose.
    taken.RawSet("shutdowncorrect", LuaVar(table.GetState()));
    if (GetShutdownCorrect())
    {
        SetShutdownCorrect(false);
        Save();
    }
    else
    {
        // Full screen may be what ended the last run.
        SetFullscreen(false);
        taken.RawSet("fullscreen", LuaVar(table.GetState()));
    }
}

void GameSettings::Save()
{
    const LuaVar registry = file.Load(table);
    // A later read may refuse a file that Load accepted: it has changed on the disk since, the settings hold keys that
    // it could not be saved with, or only the first read ended in time. What it held is not saved again, which the next
    // start would only refuse once more, taking this start's changes with it. What this start has changed stays; the
    // rest is as if the first read had refused it.
    if (file.IsRefused())
        GiveBackFileEntries();
    CopyEntries(table, registry);
    file.Save();
}

void GameSettings::GiveBackFileEntries()
{
    for (const auto& [key, value] : taken)
    {
        if (table.RawGet(key).RawEquals(value))
            table[key] = defaults.RawGet(key).Copy();
    }
    taken = table.NewTable();
}

void GameSettings::OnMessage(const Message& message)
{
    if (message.id != MessageId::FullScreenChanged)
        return;
    if (const std::optional<bool> fullscreen = message.GetValue<bool>())
    {
        SetFullscreen(*fullscreen);
        Save();
    }
}

} // namespace QV
