#include "engine/framework/Application.h"

#include "engine/core/Services.h"
#include "engine/core/SystemServices.h"
#include "engine/core/text/Format.h"
#include "engine/framework/GameWindowGLFW.h"
#include "engine/graphics/GraphicsClasses.h"
#include "engine/io/DataManager.h"
#include "engine/io/FileSystem.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/particles/ParticleClasses.h"
#include "engine/platform/Steam.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/SceneClasses.h"
#include "engine/script/LuaState.h"
#include "engine/ui/UiClasses.h"

namespace QV
{

namespace
{

constexpr const char* BrandingScript = "branding/branding.lua";
constexpr const char* DevelopmentBrandingScript = "../../data/branding/branding.lua";
constexpr const char* CoreScript = "engine/core.lua";

// The order in which a reload runs the engine's scripts again.
constexpr float BrandingPriority = 0.1f;
constexpr float CorePriority = 0.2f;
constexpr float SpritesPriority = 0.3f;
constexpr float ModifiersPriority = 0.4f;

/// `decimals` 0 or true gives a whole number; without it there are six.
utf8string ToNumberString(const LuaVar& number, const LuaVar& decimals)
{
    const int count = decimals.IsNumber() ? decimals.ToInt() : -1;
    if (count == 0 || decimals.Equals(true))
        return FormatGroupedNumber(number.ToInt());
    return FormatGroupedFloat(number.ToFloat(), count);
}

} // namespace

void Application::RegisterLuaFunctions()
{
    LuaVar engine = lua->GetEngineTable();
    engine["getSavedDataDir"] = [this] { return GetSavedDataDir(); };
    engine["exitApp"] = [this] { SetRunning(false); };
    engine["getFileNameOnly"] = [](const utf8string& path) { return GetFileNameOnly(path); };
    engine["getFileNameOnlyWithoutExtension"] = [](const utf8string& path) {
        return GetFileNameOnlyWithoutExtension(path);
    };
    engine["openInBrowser"] = [this](const utf8string& target) { ShellOpen(window.get(), target); };
    engine["savePlayer"] = [this] {
        if (playerManager)
            playerManager->Save();
    };

    for (const char* table : {"texts", "setups", "scenes", "dialogs", "blueprints"})
        lua->GetGlobals()[table].EnsureTable();

    if (!RunBrandingScript())
        return FailStartUp(Format("Couldn't find '%s'", BrandingScript));
    if (GetLuaGlobals().Get("useSteam", false))
        Steam::Get().Init();

    SetupLocalization();
    if (!ContainsFile(CoreScript) && !DetermineWorkingDirectory(CoreScript))
        return FailStartUp(Format("Couldn't find '%s'", CoreScript));
    lua->RunFile(CoreScript, CorePriority);

    objectFactory = std::make_shared<ObjectFactory>(lua.get());
    GetServices().objectFactory = objectFactory.get();
    RegisterFactories(*objectFactory);

    lua->RunFile("engine/sprites.lua", SpritesPriority);
    lua->RunFile("engine/modifiers.lua", ModifiersPriority);
    LuaObject::RegisterLuaClass(lua.get());
}

bool Application::RunBrandingScript()
{
    for (const char* script : {BrandingScript, DevelopmentBrandingScript})
    {
        if (ContainsFile(script))
        {
            lua->RunFile(script, BrandingPriority);
            return true;
        }
    }
    return false;
}

void Application::RegisterFactories(ObjectFactory& factory)
{
    RegisterGraphicsClasses(factory);
    RegisterParticleClasses(factory);
    RegisterSceneClasses(factory);
    RegisterUiClasses(factory);
}

void Application::DefineTextFunctions()
{
    LuaVar engine = lua->GetEngineTable();
    if (dataManager)
    {
        engine["getText"] = [this](const utf8string& id) { return dataManager->GetText(id); };
        engine["hasText"] = [this](const utf8string& id) { return dataManager->HasText(id); };
    }
    engine["toNumberString"] = [](const LuaVar& number, const LuaVar& decimals) {
        return ToNumberString(number, decimals);
    };
    engine["computerName"] = GetComputerName();
}

} // namespace QV
