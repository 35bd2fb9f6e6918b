#pragma once

namespace QV
{
class ObjectFactory;
}

/// Lets scripts create the game's dialogs by class name.
void RegisterDialogClasses(QV::ObjectFactory& factory);
