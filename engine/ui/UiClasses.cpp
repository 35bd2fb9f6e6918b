#include "engine/ui/UiClasses.h"

#include "engine/script/ObjectFactory.h"
#include "engine/ui/BorderSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "engine/ui/controls/ControlClasses.h"
#include "engine/ui/effects/EffectClasses.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "engine/ui/text/InputLabel.h"

namespace QV
{

void RegisterUiClasses(ObjectFactory& factory)
{
    factory.Register<Sprite>("Sprite");
    factory.Register<Layer>("Layer");
    factory.Register<BorderSprite>("BorderSprite");
    factory.Register<Label>("Label");
    factory.Register<InputLabel>("InputLabel");
    factory.Register<ModifierFrame>("ModifierFrame");
    RegisterControlClasses(factory);
    RegisterEffectClasses(factory);
}

} // namespace QV
