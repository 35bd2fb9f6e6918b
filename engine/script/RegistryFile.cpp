#include "engine/script/RegistryFile.h"

#include "engine/script/LuaState.h"

namespace QV
{

namespace
{

constexpr const char* kSavedName = "QV.registry";

} // namespace

RegistryFile::RegistryFile(LuaState* state, const utf8string& savedDataDir) : state(state), path(savedDataDir)
{
    path.AppendPath("registry.lua");
}

LuaVar RegistryFile::Load() const
{
    const LuaVar engine = state->GetEngineTable();
    LuaVar registry = state->LoadDataFile(path, kSavedName);
    if (!registry.IsTable())
        registry = engine["registry"];
    engine["registry"] = registry.EnsureTable();
    return registry;
}

bool RegistryFile::Save() const
{
    return state->SerializeTable(state->GetEngineTable()["registry"], kSavedName, path, true).IsString();
}

} // namespace QV
