#include "engine/scene/SceneClasses.h"

#include "engine/scene/AnimTree.h"
#include "engine/scene/SoundNode.h"
#include "engine/scene/modifiers/ModifierAlpha.h"
#include "engine/scene/modifiers/ModifierDelay.h"
#include "engine/scene/modifiers/ModifierGroup.h"
#include "engine/script/ObjectFactory.h"

namespace QV
{

void RegisterSceneClasses(ObjectFactory& factory)
{
    factory.Register<GameNode>("GameNode");
    factory.Register<SoundNode>("SoundNode");
    factory.Register<AnimTree>("AnimTree");
    factory.Register<Modifier>("Modifier");
    factory.Register<ModifierAlpha>("ModifierAlpha");
    factory.Register<ModifierDelay>("ModifierDelay");
    factory.Register<ModifierFraction>("ModifierFraction");
    factory.Register<ModifierGroup>("ModifierGroup");
    // Descriptions that use this name rely on getting a plain fraction, not the spinner.
    factory.Register<ModifierFraction>("ModifierNumberSpinner");
}

} // namespace QV
