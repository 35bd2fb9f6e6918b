#include "source/utils/WidgetClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/utils/SwipeSprite.h"
#include "source/utils/SwipeSpriteLight.h"
#include "source/utils/TypeLabel.h"

void RegisterWidgetClasses(QV::ObjectFactory& factory)
{
    factory.Register<SwipeSprite>("SwipeSprite");
    factory.Register<SwipeSpriteLight>("SwipeSpriteLight");
    factory.Register<TypeLabel>("TypeLabel");
}
