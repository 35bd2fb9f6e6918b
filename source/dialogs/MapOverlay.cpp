#include "source/dialogs/MapOverlay.h"

#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "source/dialogs/SceneCommand.h"

using namespace QV;

namespace
{

constexpr int TransitionMs = 300;

} // namespace

MapOverlay::MapOverlay()
{
    SetLuaClass("MapOverlay");
    SetName(Name);
    doShowAnimation = false;
}

void MapOverlay::RegisterLuaClass(LuaState* state)
{
    LuaClass<MapOverlay, MorDialog>(state, "MapOverlay");
}

void MapOverlay::Show()
{
    SetupButtons();
    MenuDialog::Show();
}

void MapOverlay::PlayShowTransition()
{
    if (GetDialogState() != State::Shown)
        return;

    AnimTree::AddGroupToCurrentScene()
        ->Add(ModifierAlpha::CreateTo(this, 1, TransitionMs, false, Easing::EaseOut))
        ->Add(ModifierFunction::Create(this, [this] { SetInputActive(GetDialogState() == State::Shown); }));
}

void MapOverlay::FinishClosing()
{
    MenuDialog::FinishClosing();
    SendCommandToScene("close_overlay", *this);
}
