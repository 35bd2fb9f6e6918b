#include "engine/framework/Scene.h"

#include "engine/core/MissingContent.h"
#include "engine/core/Services.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/ContentScript.h"
#include "engine/io/DataManager.h"
#include "engine/scene/modifiers/ModifierRoot.h"
#include "engine/script/Configuration.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/Layer.h"

namespace QV
{

Scene::Scene() : animationGroup(std::make_shared<ModifierRoot>()), dialogLayer(MakeSmart<Layer>())
{
    SetLuaClass("Scene");
    SetModal(false);
    if (SceneManager* manager = GetServices().sceneManager)
        manager->GetRootModifier().AtEnd(animationGroup);
    SetRunning(false);
}

Scene::~Scene()
{
    animationGroup->SetCancelled(true);
}

void Scene::RegisterLuaClass(LuaState* state)
{
    LuaClass<Scene, Dialog>(state, "Scene")
        .Method("createDialog", &Scene::CreateDialogFromLua)
        .Method("openDialog",
                [](Scene& self, const LuaVar& wanted) {
                    SmartPtr<Dialog> dialog = self.FindDialog(wanted);
                    if (!dialog && wanted.IsTable() && wanted.RawGet("__cpp").IsNil())
                        dialog = self.CreateDialogFromLua(wanted);
                    self.OpenDialog(dialog);
                    return dialog;
                })
        .Method("getDialog", &Scene::FindDialog)
        .Method("hasDialog",
                [](Scene& self, const LuaVar& wanted) { return self.ContainsDialog(self.FindDialog(wanted).Get()); })
        .Method("closeDialog",
                [](Scene& self, const LuaVar& wanted) { self.CloseDialog(self.FindDialog(wanted).Get()); })
        .Method("removeDialog",
                [](Scene& self, const LuaVar& wanted) { self.RemoveDialog(self.FindDialog(wanted).Get()); })
        .Method("getDialogLayer", &Scene::GetDialogLayer)
        .Method("getLanguage", [](Scene&) { return GetLanguage(); });
}

void Scene::Setup(const LuaVar& description)
{
    Dialog::Setup(description);
    if (!dialogLayer->GetParent())
        AddChild(dialogLayer.Get());

    for (const char* hook : {"onActivate", "onDeactivate"})
    {
        if (const LuaVar function = description.GetField(hook); function.IsCallable())
            GetLuaTable().SetField(hook, function);
    }
}

void Scene::Show()
{
    const SmartPtr<Scene> self(this);

    if (state == State::New)
    {
        AttachComponents();
        OnCreate();
        state = State::Created;
    }
    if (state == State::Created)
    {
        SetInputActive(false);
        Dialog::Show();
        state = State::Shown;
    }
    if (GetLuaField("scaleToFillScreen").ToBool())
        ScaleToFillScreen();
}

void Scene::Activate()
{
    const SmartPtr<Scene> self(this);

    Show();
    if (state != State::Shown)
        return;

    SetRunning(true);
    CallHook("onActivate");
    OnActivated();
    state = State::Active;
}

void Scene::Deactivate()
{
    if (state != State::Active)
        return;

    const SmartPtr<Scene> self(this);
    SetInputActive(false);
    CallHook("onDeactivate");
    OnDeactivated();
    state = State::Shown;
}

void Scene::Hide()
{
    const SmartPtr<Scene> self(this);

    Deactivate();
    if (state != State::Shown)
        return;

    SetRunning(false);
    Dialog::Hide();
    state = State::Created;
}

void Scene::SetRunning(bool running)
{
    SetVisible(running);
    SetSuspended(!running);
    animationGroup->SetPaused(!running);
    SetInputActive(running);
}

Dialog* Scene::CreateDialog(const utf8string& name)
{
    DataManager* data = GetServices().dataManager;
    const SmartPtr<Dialog> dialog = data ? data->CreateDialogFromData(name) : nullptr;
    if (!dialog)
    {
        ReportMissing("dialog", name);
        return nullptr;
    }

    if (dialog->GetName().empty())
        dialog->SetName(name);
    List(dialog);
    return dialog.Get();
}

Dialog* Scene::CreateDialogFromLua(const LuaVar& nameOrDescription)
{
    if (nameOrDescription.IsString())
        return CreateDialog(nameOrDescription.ToString());

    const auto dialog = GetServices().objectFactory->CreateObjectFromDescription<Dialog>(nameOrDescription);
    List(dialog);
    return dialog.Get();
}

void Scene::List(const SmartPtr<Dialog>& dialog)
{
    if (dialog && !ContainsDialog(dialog.Get()))
        dialogs.push_back(dialog);
}

void Scene::AddDialog(const SmartPtr<Dialog>& dialog)
{
    if (!dialog)
        return;

    // The argument may be an entry of the list, which the dialog's hooks can change.
    const SmartPtr<Dialog> held = dialog;
    List(held);
    dialogLayer->AddChildShared(held);
    held->Show();
}

Dialog* Scene::OpenDialog(const SmartPtr<Dialog>& dialog)
{
    Dialog* opened = dialog.Get();
    Scene::AddDialog(dialog);
    return opened;
}

void Scene::CloseDialog(Dialog* dialog)
{
    if (dialog)
        dialog->Close();
}

void Scene::RemoveDialog(Dialog* dialog)
{
    if (!dialog)
        return;

    const SmartPtr<Scene> self(this);
    const SmartPtr<Dialog> held(dialog);
    held->Hide();
    held->SetObsolete(true);
    std::erase(dialogs, held);
}

void Scene::ClearDialogs()
{
    for (const SmartPtr<Dialog>& dialog : std::vector(dialogs))
    {
        dialog->Hide();
        dialog->SetObsolete(true);
    }
    // Dialogs that an "onHide" opened meanwhile go too.
    for (const SmartPtr<Dialog>& dialog : std::exchange(dialogs, {}))
        dialog->SetObsolete(true);
}

SmartPtr<Dialog> Scene::GetDialog(const utf8string& name) const
{
    const auto found = std::ranges::find_if(dialogs, [&](const auto& dialog) { return dialog->GetName() == name; });
    return found != dialogs.end() ? *found : nullptr;
}

bool Scene::ContainsDialog(const Dialog* dialog) const
{
    return std::ranges::any_of(dialogs, [&](const auto& listed) { return listed == dialog; });
}

SmartPtr<Dialog> Scene::FindDialog(const LuaVar& nameOrDialog) const
{
    return nameOrDialog.IsString() ? GetDialog(nameOrDialog.ToString()) : nameOrDialog.ToObject<Dialog>();
}

void LoadObjectsFromScript(GameNode& node, const utf8string& file, const utf8string& globalName)
{
    const Services& services = GetServices();
    LuaVar globals = services.luaState->GetGlobals();
    globals[globalName].SetNil();
    RunContentScript(*services.luaState, file);
    const LuaVar objects = globals[globalName].GetField("objects");
    globals[globalName].SetNil();

    if (!node.GetFirstChild())
        node.SetName(node.GetName().empty() ? file : node.GetName() + " (" + file + ")");

    for (const auto& [key, entry] : objects)
        node.AddChild(services.objectFactory->CreateObjectFromDescription(entry.GetField("object")).Get());
}

} // namespace QV
