#pragma once

namespace QV
{
class ObjectFactory;
}

/// The tray, the ingredient button and the bonus manager.
void RegisterTrayClasses(QV::ObjectFactory& factory);
