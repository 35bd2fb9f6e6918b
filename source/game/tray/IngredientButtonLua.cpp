#include "engine/scene/Modifier.h"
#include "engine/script/LuaClass.h"
#include "source/game/tray/IngredientButton.h"

namespace
{
/// A target, a step to wait for, or {x, y, target, reverse, step, landing sound}.
QV::LuaVar ThrowCopyFromLua(IngredientButton& button, const QV::LuaVar& argument)
{
    IngredientButton::Throw flight;
    flight.target = argument.ToObject<QV::GameNode>();
    flight.after = QV::SharedFrom(argument.ToObject<QV::Modifier>());

    if (!flight.target && !flight.after)
    {
        argument.ReadAt(1, flight.point.x);
        argument.ReadAt(2, flight.point.y);
        argument.ReadAt(3, flight.target);
        argument.ReadAt(4, flight.reverse);
        argument.ReadAt(5, flight.after);
        argument.ReadAt(6, flight.landingSound);
    }
    return button.ThrowCopy(flight);
}

/// A state's name, or {name, playSounds}.
void SetStateFromLua(IngredientButton& button, const QV::LuaVar& value)
{
    bool playSounds = true;
    value.ReadAt(2, playSounds);

    const int index = (value.IsTable() ? value.GetAt(1) : value).ToEnumIndex(IngredientStateNames);
    if (index >= 0)
        button.SetIngredientState(static_cast<IngredientState>(index), false, playSounds);
}

QV::utf8string GetStateName(IngredientButton& button)
{
    return IngredientStateNames[static_cast<std::size_t>(button.GetIngredientState())];
}
} // namespace

void IngredientButton::RegisterLuaClass(QV::LuaState* state)
{
    using Self = IngredientButton;
    QV::LuaClass<Self, Object>(state, "IngredientButton")
        .Property("state", &GetStateName, &SetStateFromLua)
        .Method("setIngredientState", &SetStateFromLua)
        .Getter("timer", [](Self& self) { return &self.timer; })
        .Getter("restockActive", [](Self& self) { return self.restockTimer.active; })
        .Setter("restockActive", [](Self& self, bool active) { self.restockTimer.active = active; })
        .Getter("restockInterval", [](Self& self) { return self.restockTimer.duration; })
        .Setter("restockInterval", [](Self& self, int ms) { self.restockTimer.duration = ms; })
        .Property("mouseDownScale", &Self::mouseDownScale)
        .Setter("matchMouseFrame", &Self::matchMouseFrame)
        .Property("matchStockFrame", &Self::matchStockFrame)
        .Property("hideWhenStockEmpty", &Self::hideWhenStockEmpty)
        .Property("hideWhenWorkedOn", &Self::hideWhenWorkedOn)
        .Property("hideStockIndicatorWhenEmpty", &Self::hideStockIndicatorWhenEmpty)
        .Method("checkStock", &Self::CheckStock)
        .Method("throwCopy", &ThrowCopyFromLua)
        .Method("animateIncDisplayStock", &Self::AnimateIncDisplayStock)
        // Entering a state reads the description's other keys: its duration, sounds and hooks.
        .AssignSetupKeysLast({"state"});
}
