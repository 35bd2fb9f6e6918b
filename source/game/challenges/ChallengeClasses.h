#pragma once

namespace QV
{
class ObjectFactory;
}

void RegisterChallengeClasses(QV::ObjectFactory& factory);
