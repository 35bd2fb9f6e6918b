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

/// A file that could not be read is put aside before the next save replaces it, so that nothing of it is lost.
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

} // namespace

RegistryFile::RegistryFile(LuaState* state, const utf8string& savedDataDir) : state(state), path(savedDataDir)
{
    path.AppendPath("registry.lua");
}

LuaVar RegistryFile::Load() const
{
    const LuaVar engine = state->GetEngineTable();
    const LuaState::SavedDataRead reading(state);
    LuaVar registry = state->LoadDataFile(path, kSavedName);
    // What is read must be saved again, with room to grow, or every later change of the settings would be lost.
    std::string problem;
    if (registry.IsTable() && state->ComposeCheckedText(registry, kSavedName, problem).IsNil())
    {
        if (reading.IsLate())
            QV_LOG_ERROR("'%s' is damaged: %s.", path.c_str(), LuaState::kReadTooSlow);
        else
            QV_LOG_ERROR("'%s' is damaged: it cannot be kept: %s.", path.c_str(), problem.c_str());
        registry = LuaVar(state);
    }
    if (!registry.IsTable())
    {
        KeepAside(path.str());
        registry = engine["registry"];
    }
    engine["registry"] = registry.EnsureTable();
    return registry;
}

bool RegistryFile::Save() const
{
    return state->SerializeTable(state->GetEngineTable()["registry"], kSavedName, path, true).IsString();
}

} // namespace QV
