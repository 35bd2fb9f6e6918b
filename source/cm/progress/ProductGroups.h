#pragma once

#include "engine/script/LuaVar.h"

// The script tables "productGroups" and "shopDesc". A product group unlocks in steps, numbered from 1, as the player
// serves its products.

/// The episode's groups by name.
QV::LuaVar GetProductGroup(int episode);
/// The group's list of steps.
QV::LuaVar GetProductGroupField(int episode, const QV::utf8string& group);
/// 0 for a step that has no goal.
int GetProductGroupStepGoal(int episode, const QV::utf8string& group, int step);
/// What the current player has served beyond the goals of the steps before. It may be negative, or exceed the goal.
int GetProductGroupStepProgress(int episode, const QV::utf8string& group, int step);

/// The upgrade entries of the current player's room; nil without a player.
QV::LuaVar GetCurrentShopDesc();
