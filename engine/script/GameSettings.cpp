#include "engine/script/GameSettings.h"

#include "engine/core/messages/Message.h"
#include "engine/script/LuaState.h"

namespace QV
{

namespace
{

constexpr bool kForThisRunOnly = false;

void CopyEntries(const LuaVar& source, const LuaVar& destination)
{
    for (const auto& [key, value] : source)
        destination[key] = value.Copy();
}

} // namespace

GameSettings::GameSettings(LuaState* state, const utf8string& savedDataDir)
    : file(state, savedDataDir), table(state->NewTable())
{
    table["volatile"]["volatile"] = true;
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
    CopyEntries(file.Load(), table);
    if (GetShutdownCorrect())
    {
        SetShutdownCorrect(false);
        Save();
    }
    else
    {
        // Full screen may be what ended the last run.
        SetFullscreen(false);
    }
}

void GameSettings::Save()
{
    CopyEntries(table, file.Load());
    file.Save();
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
