#pragma once

namespace QV
{
class ObjectFactory;

/// Lets scripts create particle effects and videos by class name, and gives animation descriptions their particle step.
void RegisterEffectClasses(ObjectFactory& factory);
} // namespace QV
