#include "source/game/profile/ProfileClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/MorTrophyManager.h"

void RegisterProfileClasses(QV::ObjectFactory& factory)
{
    factory.Register<GameStatistics>("GameStatistics");
    factory.Register<MorDailyChallengesManager>("MorDailyChallengesManager");
    factory.Register<MorPlayer>("MorPlayer");
    factory.Register<MorTrophyManager>("MorTrophyManager");
}
