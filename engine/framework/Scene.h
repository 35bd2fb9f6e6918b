#pragma once

#include "engine/scene/Modifier.h"
#include "engine/ui/controls/Dialog.h"
#include "engine/ui/controls/iDialogHost.h"

#include <vector>

namespace QV
{

class Layer;

/// One screen of the game. It owns the dialogs that are opened on it, draws them above its own components, and has
/// a group under which its animations run and pause with it. Only an active scene takes input.
class Scene : public Dialog, public iDialogHost
{
public:
    enum class State
    {
        New,
        Created,
        Shown,
        Active,
    };

    Scene();
    ~Scene() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;

    State GetState() const { return state; }
    /// Takes a new or hidden scene to Shown.
    void Show() override;
    /// Shows the scene if need be, and lets it be drawn, tick and take input.
    void Activate();
    /// Only the input stops.
    void Deactivate();
    /// Back to Created: invisible and still.
    void Hide() override;

    /// Makes the dialog of that name from the data and lists it, without showing it. Null when there is none.
    Dialog* CreateDialog(const utf8string& name);
    template <class T>
    T* CreateDialog(const utf8string& name)
    {
        return dynamic_cast<T*>(CreateDialog(name));
    }

    /// Both list the dialog, put it on top and show it. These four ignore null.
    virtual void AddDialog(const SmartPtr<Dialog>& dialog);
    virtual Dialog* OpenDialog(const SmartPtr<Dialog>& dialog);
    /// The dialog stays listed.
    virtual void CloseDialog(Dialog* dialog);
    /// Hides the dialog, marks it obsolete and takes it off the list.
    void RemoveDialog(Dialog* dialog) override;
    void ClearDialogs();

    /// The first listed dialog with that node name.
    SmartPtr<Dialog> GetDialog(const utf8string& name) const;
    bool HasDialog(const utf8string& name) const { return static_cast<bool>(GetDialog(name)); }
    bool ContainsDialog(const Dialog* dialog) const;
    const std::vector<SmartPtr<Dialog>>& GetDialogs() const { return dialogs; }
    Layer* GetDialogLayer() const { return dialogLayer.Get(); }

    ModifierPtr GetAnimationGroup() const override { return animationGroup; }

    /// True keeps the window open: the scene deals with the request itself.
    virtual bool OnCloseRequest() { return false; }

protected:
    /// Runs once, before the first showing.
    virtual void OnCreate() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

private:
    void SetRunning(bool running);
    void List(const SmartPtr<Dialog>& dialog);
    Dialog* CreateDialogFromLua(const LuaVar& nameOrDescription);
    SmartPtr<Dialog> FindDialog(const LuaVar& nameOrDialog) const;

    std::vector<SmartPtr<Dialog>> dialogs;
    State state = State::New;
    ModifierPtr animationGroup;
    SmartPtr<Layer> dialogLayer;
};

/// Runs the file and appends to the node what the entries `{object = description}` of `globalName`.objects describe.
/// The global is nil afterwards.
void LoadObjectsFromScript(GameNode& node, const utf8string& file, const utf8string& globalName);

} // namespace QV
