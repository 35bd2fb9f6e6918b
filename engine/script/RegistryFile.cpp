#include "engine/script/RegistryFile.h"

#include "engine/core/Log.h"
#include "engine/core/text/Format.h"
#include "engine/script/LuaState.h"

#include <filesystem>

namespace QV
{

namespace
{

constexpr const char* kSavedName = "QV.registry";

/// A file that could not be read is put aside before the next save replaces it, so that nothing of it is lost. A
/// rename is whole, and it is made once: the file is not read again in this start, and at the next start it is gone.
void KeepAside(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return;

    std::filesystem::path aside;
    int number = 0;
    do
        aside = path.parent_path() / Format("registry_damaged_%d.lua", ++number).str();
    while (std::filesystem::exists(std::filesystem::symlink_status(aside, error)));
    std::filesystem::rename(path, aside, error);
    if (error)
        QV_LOG_ERROR("'%s' cannot be kept aside: %s.", path.c_str(), error.message().c_str());
    else
        QV_LOG_WARNING("'%s' is kept as '%s'.", path.c_str(), aside.c_str());
}

/// The file's table as its writers save it: with the entries of the settings over its own, and a device id where it
/// holds none. The id is made at random, and any text of its length stands for it.
LuaVar AsSaved(const LuaVar& registry, const LuaVar& settings)
{
    const LuaVar saved = registry.NewTable();
    for (const LuaVar& entries : {registry, settings})
        for (const auto& [key, value] : entries)
            saved.RawSetValue(key, value);
    if (saved.GetField(RegistryFile::kDeviceIdKey).IsNil())
        saved.SetField(RegistryFile::kDeviceIdKey, std::string(RegistryFile::kDeviceIdLength, 'A'));
    return saved;
}

} // namespace

RegistryFile::RegistryFile(LuaState* state, const utf8string& savedDataDir) : state(state), path(savedDataDir)
{
    path.AppendPath("registry.lua");
    // The settings load it before the game's scripts run.
    state->ReadsBeforeScripts(kSavedName);
}

LuaVar RegistryFile::Load(const LuaVar& settings) const
{
    const LuaVar engine = state->GetEngineTable();
    if (!IsRefused())
    {
        if (const LuaVar registry = Read(settings.IsTable() ? settings : engine["settings"]); registry.IsTable())
        {
            engine["registry"] = registry;
            return registry;
        }
    }
    // No file, or one refused: what the writers have put in it since.
    LuaVar registry = engine["registry"];
    engine["registry"] = registry.EnsureTable();
    return registry;
}

LuaVar RegistryFile::Read(const LuaVar& settings) const
{
    const LuaState::SavedDataRead reading(state);
    LuaVar registry = state->LoadDataFile(path, kSavedName);
    // What is read must be saved again, as its writers save it and with room to grow, or every later change of the
    // settings would be lost. Every read of a start judges it so, whichever writer reads it.
    std::string problem;
    if (registry.IsTable() && state->ComposeCheckedText(AsSaved(registry, settings), kSavedName, problem).IsNil())
    {
        if (reading.IsLate())
            QV_LOG_ERROR("'%s' is damaged: %s.", path.c_str(), LuaState::kReadTooSlow);
        else
            QV_LOG_ERROR("'%s' is damaged: it cannot be kept: %s.", path.c_str(), problem.c_str());
        registry = LuaVar(state);
    }
    std::error_code ignored;
    if (!registry.IsTable() && std::filesystem::exists(path.str(), ignored))
        Refuse();
    return registry;
}

void RegistryFile::Refuse() const
{
    state->RefuseSavedFile(path);
    KeepAside(path.str());
    // An earlier read of this start may have accepted the file, which has changed on the disk since, or which was read
    // in time only then. Either way nothing that the file held is used or saved from now on, as if the first read had
    // refused it: not the entries of other writers either, such as the device id, which is made anew at the next start.
    state->GetEngineTable()["registry"] = state->NewTable();
}

bool RegistryFile::IsRefused() const
{
    return state->IsRefusedSavedFile(path);
}

bool RegistryFile::Save() const
{
    return state->SerializeTable(state->GetEngineTable()["registry"], kSavedName, path, true).IsString();
}

void RegistryFile::RemoveLeftoverOfSave() const
{
    state->RemoveLeftoverOfSave(path);
}

} // namespace QV
