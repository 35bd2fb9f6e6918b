#include "source/cm/CmClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/cm/effects/BalloonDialog.h"
#include "source/cm/level/Event.h"
#include "source/cm/level/Level.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/tasks/TaskClasses.h"
#include "source/cm/world/WorldClasses.h"

void RegisterCmClasses(QV::ObjectFactory& factory)
{
    factory.Register<Level>("Level");
    factory.Register<Event>("Event");
    factory.Register<EpisodesConfig>("EpisodesConfig");
    RegisterTaskClasses(factory);
    RegisterWorldClasses(factory);
    factory.Register<BalloonDialog>("BalloonDialog");
}
