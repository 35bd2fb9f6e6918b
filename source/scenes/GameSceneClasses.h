#pragma once

namespace QV
{
class ObjectFactory;
}

/// Lets scripts create the game's scenes, and what stands in them, by class name.
void RegisterGameSceneClasses(QV::ObjectFactory& factory);
