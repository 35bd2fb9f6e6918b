#pragma once

#include "engine/scene/Modifier.h"

namespace QV
{

/// A lasting place to hang animations on. It is over from the start, so whatever is added runs at once, and unlike a
/// group it is not dropped when empty: it stays until it is cancelled or removed.
class ModifierRoot : public Modifier
{
public:
    explicit ModifierRoot(const utf8string& name = {});

    static void RegisterLuaClass(LuaState* state);

    /// Cancelling a root cancels everything that hangs on it.
    void SetCancelled(bool value) override;
    bool GetIsDone() const override { return false; }
    ModifierPtr FindChild(const utf8string& childName) override;
};

} // namespace QV
