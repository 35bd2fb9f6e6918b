#pragma once

#include "source/game/dialogs/MorDialog.h"
#include "source/game/dialogs/iProductChooser.h"

/// Lets the player pick what a station serves. Other stations can still be clicked beside it.
///
/// Its hook "showChoices" gets the steps of the station's group, each as {group, step, unlocked, selected, progress,
/// goal}, and answers a click with the method "pick".
class ProductChooser : public MorDialog, public iProductChooser
{
public:
    ProductChooser();
    static void RegisterLuaClass(QV::LuaState* state);

    void ShowForObject(Object* newStation) override;
    Object* GetCurrentObject() const override;

    /// Gives the station that step, keeps the choice in the profile and closes. A place that served the step gets the
    /// station's old one. A locked step is ignored.
    void Pick(int step);

    void Close() override;
    void OnShowAnimationFinished() override;

private:
    QV::WeakPtr<Object> station;
};
