#include "source/game/challenges/ChallengeClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/challenges/kinds/ChallengeFamilies.h"

void RegisterChallengeClasses(QV::ObjectFactory& factory)
{
    factory.Register<ChallengeBar>("ChallengeBar");
    factory.Register<ChallengeManager>("ChallengeManager");
    factory.Register<Challenge>("Challenge");

    RegisterServiceChallenges(factory);
    RegisterCustomerRuleChallenges(factory);
    RegisterEventChallenges(factory);
    RegisterHousekeepingChallenges(factory);
    RegisterMovementChallenges(factory);
    RegisterProductChallenges(factory);
    RegisterOrderRestrictionChallenges(factory);
    RegisterKitchenChallenges(factory);
    RegisterTrayChallenges(factory);
    RegisterScoreChallenges(factory);
    RegisterComboChallenges(factory);
}
