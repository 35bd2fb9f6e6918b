#pragma once

namespace QV
{

class ObjectFactory;

/// Makes the node, the animation tree and the scriptable modifiers creatable by class name.
void RegisterSceneClasses(ObjectFactory& factory);

} // namespace QV
