#pragma once

#include "engine/core/messages/iMessageListener.h"
#include "engine/script/LuaVar.h"
#include "engine/script/RegistryFile.h"

namespace QV
{

/// The user's settings: one Lua table, which scripts know as `QV.settings`, kept in the registry file.
/// The setters change the table only; call Save afterwards.
class GameSettings : public iMessageListener
{
public:
    /// Fills in the defaults.
    GameSettings(LuaState* state, const utf8string& savedDataDir);

    /// Takes over the saved values and marks the file as "a run is in progress". After a run that never cleared that
    /// mark with SetShutdownCorrect, full screen is switched off. What a killed save left beside the file is cleared.
    void Load();
    /// Merges the settings into the file, whose other entries stay. Once a read of this start has refused the file,
    /// the settings first give back what Load took from it (see RegistryFile).
    void Save();

    /// Saves a change between window and full screen.
    void OnMessage(const Message& message) override;

    const LuaVar& GetTable() const { return table; }

    template <class T>
    void SetDefault(LuaText key, const T& value, bool persisted = true)
    {
        table[key] = value;
        table["volatile"][key] = !persisted;
        defaults[key] = value;
        defaults["volatile"][key] = !persisted;
    }

    bool GetFullscreen() const { return table["fullscreen"].AsBool(); }
    void SetFullscreen(bool fullscreen) { table["fullscreen"] = fullscreen; }
    bool GetUseHints() const { return table["usehints"].AsBool(); }
    void SetUseHints(bool useHints) { table["usehints"] = useHints; }
    float GetSoundVolume() const { return static_cast<float>(table["soundvolume"].AsNumber()); }
    void SetSoundVolume(float volume) { table["soundvolume"] = volume; }
    float GetMusicVolume() const { return static_cast<float>(table["musicvolume"].AsNumber()); }
    void SetMusicVolume(float volume) { table["musicvolume"] = volume; }
    bool GetShutdownCorrect() const { return table["shutdowncorrect"].AsBool(); }
    void SetShutdownCorrect(bool correct) { table["shutdowncorrect"] = correct; }

private:
    /// Every entry that Load took from the file, and that nothing has changed since, goes back to its default, or away
    /// when it has none.
    void GiveBackFileEntries();

    RegistryFile file;
    LuaVar table;
    LuaVar defaults;
    /// What Load took from the file, as `table` holds it, until a refusal of the file gives it back.
    LuaVar taken;
};

} // namespace QV
