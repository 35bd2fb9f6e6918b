#include "engine/ui/input/iInputListener.h"

#include "engine/core/Services.h"
#include "engine/scene/GameNode.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/input/InputHandler.h"

namespace QV
{

iInputListener::~iInputListener()
{
    if (InputHandler* handler = GetServices().inputHandler)
        handler->RemoveListener(this);
}

void iInputListener::RegisterLua(LuaState* state, const char* className)
{
    const LuaVar classTable = state->GetClass(className);
    LuaClass<iInputListener>(classTable)
        .Setter("inputActive", &iInputListener::SetInputActive)
        .Property("selfInputActive", &iInputListener::IsSelfInputActive, &iInputListener::SetSelfInputActive)
        .Property("childrenInputActive", &iInputListener::childrenInputActive)
        .Method("resetInputState", &iInputListener::ResetInputState)
        .Method("resetInputStateOfChildren", [](iInputListener& listener) {
            if (const SmartPtr<GameNode> node = dynamic_cast<GameNode*>(&listener))
                node->ResetInputStateOfChildren();
        });
}

void iInputListener::ResetListener()
{
    selfInputActive = true;
    childrenInputActive = true;
    modal = false;
}

void iInputListener::Setup(const LuaVar& description)
{
    description.Apply("inputActive", this, &iInputListener::SetInputActive);
    description.Apply("selfInputActive", this, &iInputListener::SetSelfInputActive);
    description.Read("childrenInputActive", childrenInputActive);
    description.Read("modal", modal);
}

void iInputListener::Serialize(LuaVar& table) const
{
    if (!selfInputActive && !childrenInputActive)
        table["inputActive"] = false;
    else if (!selfInputActive)
        table["selfInputActive"] = false;
    else if (!childrenInputActive)
        table["childrenInputActive"] = false;

    if (modal)
        table["modal"] = true;
}

void iInputListener::SetInputActive(bool active)
{
    childrenInputActive = active;
    SetSelfInputActive(active);
}

void iInputListener::SetSelfInputActive(bool active)
{
    if (active == selfInputActive)
        return;

    selfInputActive = active;
    if (!active)
        ResetInputState();
}

} // namespace QV
