#include "source/game/hints/HintClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/hints/Focus9Slice.h"
#include "source/game/hints/Hints.h"

void RegisterHintClasses(QV::ObjectFactory& factory)
{
    factory.Register<Focus9Slice>("Focus9Slice");
    factory.Register<Hints>("Hints");
}
