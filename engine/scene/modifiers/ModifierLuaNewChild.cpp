#include "engine/scene/modifiers/ModifierLuaNewChild.h"

#include "engine/core/Services.h"
#include "engine/script/ObjectFactory.h"

namespace QV
{

void ModifierLuaNewChild::Act()
{
    const SmartPtr<GameNode> node = GetClient();
    ObjectFactory* factory = GetServices().objectFactory;
    if (!node || !factory)
        return;

    const SmartPtr<GameNode> child = factory->CreateObjectFromDescription(description);
    if (child && child->GetGraphicsSettings())
        node->AddChildShared(child);
}

} // namespace QV
