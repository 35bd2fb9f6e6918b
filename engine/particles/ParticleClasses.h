#pragma once

namespace QV
{
class ObjectFactory;

/// Lets resource lists name particle files, as the kind "Pyro".
void RegisterParticleClasses(ObjectFactory& factory);
} // namespace QV
