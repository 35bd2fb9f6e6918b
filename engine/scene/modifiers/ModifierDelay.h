#pragma once

#include "engine/scene/Modifier.h"

namespace QV
{

/// Waits for a time or, when a description names a "modifier", until that one has finished or is gone.
class ModifierDelay : public Modifier
{
public:
    explicit ModifierDelay(int durationMs = 0);

    static ModifierPtr Create(int durationMs);
    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;

    int Tick(int ms) override;

private:
    /// Negative while it waits for the watched modifier.
    int remaining;
    std::weak_ptr<Modifier> watched;
};

} // namespace QV
