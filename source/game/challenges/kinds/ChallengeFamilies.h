#pragma once

namespace QV
{
class ObjectFactory;
}

// The kinds of challenge, a family to a file. Nothing but the entries of the script table "challenges" names a kind, so
// each file keeps its classes to itself and ends with their list.

void RegisterServiceChallenges(QV::ObjectFactory& factory);
void RegisterCustomerRuleChallenges(QV::ObjectFactory& factory);
void RegisterEventChallenges(QV::ObjectFactory& factory);
void RegisterHousekeepingChallenges(QV::ObjectFactory& factory);
void RegisterMovementChallenges(QV::ObjectFactory& factory);
void RegisterProductChallenges(QV::ObjectFactory& factory);
void RegisterOrderRestrictionChallenges(QV::ObjectFactory& factory);
void RegisterKitchenChallenges(QV::ObjectFactory& factory);
void RegisterTrayChallenges(QV::ObjectFactory& factory);
void RegisterScoreChallenges(QV::ObjectFactory& factory);
void RegisterComboChallenges(QV::ObjectFactory& factory);
