#include "source/dialogs/SettingsDialog.h"

#include "engine/core/Services.h"
#include "engine/framework/Application.h"
#include "engine/framework/GameWindowGLFW.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaClass.h"
#include "engine/sound/SoundManager.h"

using namespace QV;

namespace
{

/// A setting as a property of the dialog. `apply` makes a new value take effect.
template <class T>
void BindSetting(LuaClass<SettingsDialog, MorDialog>& luaClass, const char* key, void (*apply)(T))
{
    const auto read = [key](SettingsDialog&) {
        const GameSettings* settings = GetServices().settings;
        return settings ? settings->GetTable().Get(key, T()) : T();
    };
    luaClass.Property(key, read, [key, read, apply](SettingsDialog& dialog, T value) {
        GameSettings* settings = GetServices().settings;
        if (!settings || value == read(dialog))
            return;
        settings->GetTable().SetField(key, value);
        settings->Save();
        if (apply)
            apply(value);
    });
}

void ApplyFullScreen(bool fullScreen)
{
    if (const Application* application = GetApplication(); application && application->GetWindow())
        application->GetWindow()->SetFullScreen(fullScreen);
}

template <void (SoundManager::*SetVolume)(float)>
void ApplyVolume(float volume)
{
    if (SoundManager* sound = GetServices().soundManager)
        (sound->*SetVolume)(volume);
}

} // namespace

SettingsDialog::SettingsDialog()
{
    SetLuaClass("SettingsDialog");
}

void SettingsDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<SettingsDialog, MorDialog> luaClass(state, "SettingsDialog");
    BindSetting<bool>(luaClass, "fullscreen", ApplyFullScreen);
    BindSetting<bool>(luaClass, "usehints", nullptr);
    BindSetting<float>(luaClass, "musicvolume", ApplyVolume<&SoundManager::SetMusicVolume>);
    BindSetting<float>(luaClass, "soundvolume", ApplyVolume<&SoundManager::SetSoundVolume>);
}
