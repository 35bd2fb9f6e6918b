#include "source/cm/level/ObjectButton.h"

#include "source/cm/world/Object.h"

using namespace QV;

ObjectButton::ObjectButton(Object* object) : object(object)
{
    SyncToObject(object);
}

void ObjectButton::SyncToObject(const Object* source)
{
    if (!source)
        return;
    SetSize(source->GetWidth(), source->GetHeight());
    SetLocation(source->GetX(), source->GetY());
    SetAnchor(source->GetAnchor());
}

bool ObjectButton::IsInside(float screenX, float screenY) const
{
    const LuaVar hitTest = GetLuaField("isInsideOverride");
    return hitTest ? hitTest(GetLuaTable(), screenX, screenY).ToBool() : Button::IsInside(screenX, screenY);
}

void ObjectButton::ResetInputState()
{
    Button::ResetInputState();
    if (const SmartPtr<Object> mirror = object.Lock())
        mirror->ResetInputState();
}

void ObjectButton::UpdateStateFrame()
{
    Button::UpdateStateFrame();
    const SmartPtr<Object> mirror = object.Lock();
    if (!mirror)
        return;

    if (HasState(Over | Down))
        mirror->SetIsDown(true);
    else
        mirror->SetHighlighted(HasState(Over) || HasState(Down));
}
