#pragma once

#include "engine/ui/controls/Button.h"

class Object;

/// An unseen button laid over a level object, which shows the button's hover and press as its own. The tutorial uses it
/// to let the player click one particular object. Once the object is gone it is a plain button.
class ObjectButton : public QV::Button
{
public:
    explicit ObjectButton(Object* object);

    /// Takes the object's size, place and anchor; ignores null.
    void SyncToObject(const Object* source);

    /// The script's "isInsideOverride" decides when there is one.
    bool IsInside(float screenX, float screenY) const override;
    void ResetInputState() override;
    void UpdateStateFrame() override;

private:
    QV::WeakPtr<Object> object;
};
