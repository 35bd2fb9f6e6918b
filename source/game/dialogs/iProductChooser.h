#pragma once

class Object;

/// What the level asks of the dialog "product_chooser". On closing, the dialog sets its Lua field "closed" and then
/// calls MorLevel::OnProductChooserClosed.
class iProductChooser
{
public:
    virtual ~iProductChooser() = default;

    /// Offers the choices of that station.
    virtual void ShowForObject(Object* station) = 0;
    /// Null before the first ShowForObject, and once the station is gone.
    virtual Object* GetCurrentObject() const = 0;
};
