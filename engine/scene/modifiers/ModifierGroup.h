#pragma once

#include "engine/scene/Modifier.h"

namespace QV
{

/// Runs its contents side by side, and its successors once they have all ended. It can be found, paused, cancelled and
/// completed by name, and lends its client to contents that have none. The purge drops a group that is empty.
class ModifierGroup : public Modifier
{
public:
    explicit ModifierGroup(const utf8string& name = {});

    static std::shared_ptr<ModifierGroup> Create(const utf8string& name = {});
    static void RegisterLuaClass(LuaState* state);

    /// Into the contents.
    ModifierPtr Add(const ModifierPtr& child) override { return AddContent(child); }
    /// Releases the contents without cancelling them.
    void RemoveContents() { ClearContents(); }

    int TickChildren(int ms, int pass) override;
    /// It is TickChildren that holds the successors back.
    bool IsOver() const override { return true; }
    bool GetIsDone() const override { return !HasContents(); }
    SmartPtr<GameNode> FindInheritedClient() const override;
    ModifierPtr FindChild(const utf8string& childName) override;
};

} // namespace QV
