#include "source/cm/world/ObjectController.h"

std::vector<QV::SmartPtr<Object>> ObjectController::GetObjects() const
{
    // A dying member is listed until its base destructor runs, and must not be held again.
    std::vector<QV::SmartPtr<Object>> held;
    for (Object* object : objects)
    {
        if (!object->IsUnreferenced())
            held.emplace_back(object);
    }
    return held;
}

bool ObjectController::CallFirst(const char* hook) const
{
    const QV::SmartPtr<Object> first(GetFirst());
    return first && first->CallHook(hook).ToBool();
}

void ObjectController::SetClickable(bool clickable) const
{
    for (const auto& object : GetObjects())
        object->SetClickable(clickable);
}

void ObjectController::SetSelected(bool selected) const
{
    for (const auto& object : GetObjects())
        object->SetSelected(selected);
}

void ObjectController::SetHighlightState(Object::HighlightState state) const
{
    for (const auto& object : GetObjects())
        object->SetHighlightState(state);
}
