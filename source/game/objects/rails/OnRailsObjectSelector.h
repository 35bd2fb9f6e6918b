#pragma once

#include "source/cm/world/Object.h"

#include <vector>

class OnRailsObject;

/// Switches a pool of objects on rails, which its script's "onRailsObjects" lists by name. Those that are
/// "usingOnrailsObjectSelector" disable themselves again when they have reached their home or exit.
class OnRailsObjectSelector : public Object
{
public:
    OnRailsObjectSelector();

    static void RegisterLuaClass(QV::LuaState* state);

    void SetEnabled(bool enabled);
    /// Whether any of the pool is.
    bool IsEnabled() const;

private:
    std::vector<QV::SmartPtr<OnRailsObject>> FindPool() const;
};
