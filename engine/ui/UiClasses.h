#pragma once

namespace QV
{

class ObjectFactory;

/// Lets scripts create the sprites, labels and controls by class name.
void RegisterUiClasses(ObjectFactory& factory);

} // namespace QV
