#pragma once

namespace QV
{
class ObjectFactory;
}

void RegisterHintClasses(QV::ObjectFactory& factory);
