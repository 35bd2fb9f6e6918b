#pragma once

namespace QV
{
class ObjectFactory;

/// Lets resource lists name the kinds "Sound" and "Stream".
void RegisterSoundClasses(ObjectFactory& factory);
} // namespace QV
