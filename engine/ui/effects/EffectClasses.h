#pragma once

namespace QV
{
class ObjectFactory;

/// Lets scripts create particle effects and videos by class name.
void RegisterEffectClasses(ObjectFactory& factory);
} // namespace QV
