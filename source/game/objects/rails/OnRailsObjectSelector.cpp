#include "source/game/objects/rails/OnRailsObjectSelector.h"

#include "engine/script/LuaClass.h"
#include "source/cm/level/Level.h"
#include "source/game/objects/rails/OnRailsObject.h"

#include <algorithm>

OnRailsObjectSelector::OnRailsObjectSelector()
{
    SetLuaClass("OnRailsObjectSelector");
}

void OnRailsObjectSelector::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<OnRailsObjectSelector, Object>(state, "OnRailsObjectSelector")
        .Method("setEnabled", &OnRailsObjectSelector::SetEnabled)
        .Method("isEnabled", &OnRailsObjectSelector::IsEnabled);
}

std::vector<QV::SmartPtr<OnRailsObject>> OnRailsObjectSelector::FindPool() const
{
    std::vector<QV::SmartPtr<OnRailsObject>> pool;
    const Level* level = GetCurrentLevel();
    for (const QV::LuaVar& objectName : GetLuaTable().GetField("onRailsObjects").Items())
    {
        if (auto* object = level ? level->FindInGameLayer<OnRailsObject>(objectName.ToString()) : nullptr)
            pool.emplace_back(object);
    }
    return pool;
}

void OnRailsObjectSelector::SetEnabled(bool enabled)
{
    for (const auto& object : FindPool())
        object->SetEnabled(enabled);
}

bool OnRailsObjectSelector::IsEnabled() const
{
    return std::ranges::any_of(FindPool(), [](const auto& object) { return object->IsEnabled(); });
}
