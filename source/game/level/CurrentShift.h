#pragma once

#include "engine/script/LuaVar.h"

class Player;

// Questions about the shift that a profile is on.

/// Among the regular shifts of its episode, from 1.
int GetPlayerShiftNumber(const Player& player);

// Each of these is false, or nil, without a profile.
bool IsPlayerOnChallengeShift(const Player* player);
bool IsPlayerOnDailyShift(const Player* player);
/// The first shift of the first episode.
bool IsPlayerOnFirstDay(const Player* player);
/// The current level's entry in the script table "episodeLevels".
QV::LuaVar GetPlayerLevelEntry(const Player* player);
