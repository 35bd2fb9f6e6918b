#include "source/cm/level/LevelScript.h"

#include "engine/core/Log.h"
#include "engine/io/ContentScript.h"
#include "engine/io/FileSystem.h"
#include "engine/script/LuaState.h"

using namespace QV;

namespace
{

constexpr const char* LevelGlobals[] = {
    "levelDesc", "level", "animationsList", "taskSystem", "event",       "hints", "challengeBar",
    "hero",      "veska", "kelbo",          "cleaner",    "entertainer", "tray"};

void LoadAnimations(LuaState& state, const utf8string& file)
{
    const LuaVar globals = state.GetGlobals();
    LuaVar list = globals["animationsList"].AssignNewTable();
    globals["animationsDesc"].SetNil();
    if (!file.empty())
        RunContentScript(state, file);
    for (const auto& [key, description] : globals.GetField("animationsDesc"))
        list.Append(description);
}

} // namespace

void LoadLevelScript(const utf8string& levelFile, const utf8string& animationsFile)
{
    LuaState* state = LuaState::GetCurrent();
    if (!state)
        return;

    const LuaVar globals = state->GetGlobals();
    for (const char* name : LevelGlobals)
        globals[name].SetNil();
    state->ReloadScripts();
    state->RunFile(levelFile);
    LoadAnimations(*state, animationsFile);

    if (const LuaVar description = globals.GetField("levelDesc"); description.IsTable())
        description["levelFileName"] = GetFileNameOnlyWithoutExtension(levelFile);
    else
        QV_LOG_ERROR("Level script '%s' is missing, failed or defines no levelDesc", levelFile.c_str());
}
