#pragma once

#include "source/cm/world/Object.h"

#include <vector>

/// Joins several objects, such as a table and its chairs, into one unit that hovers, presses and clicks together.
/// The members share it and are not owned by it; they join and leave through Object::JoinController.
class ObjectController
{
public:
    /// The member whose script speaks for all. Null only for a controller that has outlived its members.
    Object* GetFirst() const { return objects.empty() ? nullptr : objects.front(); }
    /// In the order of joining. A copy, so it is safe to walk while scripts run.
    std::vector<QV::SmartPtr<Object>> GetObjects() const;

    // The first member's hooks. True means that it took the event.
    bool CallOnClick() const { return CallFirst("onClick"); }
    bool CallOnMouseDown() const { return CallFirst("onMouseDown"); }
    bool CallOnMouseUp() const { return CallFirst("onMouseUp"); }
    void CallOnMouseOver() const { CallFirst("onMouseOver"); }
    void CallOnMouseOut() const { CallFirst("onMouseOut"); }

    // These reach every member.
    void SetClickable(bool clickable) const;
    void SetSelected(bool selected) const;
    void SetHighlightState(Object::HighlightState state) const;

private:
    friend class Object;

    void Add(Object* object) { objects.push_back(object); }
    void Remove(const Object* object) { std::erase(objects, object); }
    bool CallFirst(const char* hook) const;

    std::vector<Object*> objects;
};
