#pragma once

namespace QV
{

class ObjectFactory;

/// Lets scripts create the controls by class name. RegisterUiClasses includes them.
void RegisterControlClasses(ObjectFactory& factory);

} // namespace QV
