#pragma once

#include "engine/scene/Easing.h"

namespace QV
{
class GameNode;
}

// The counters of coins and diamonds that the map and the rooms show; Counters.group in script/common/counters.lua
// describes them. `counters` is any node above "hud_diamond" and "hud_coins". It may be null, and whatever is missing
// below it is skipped.

inline constexpr const char* HudCounterGroupName = "hud_counter_group";

/// Writes the current profile's amounts into the two labels.
void UpdateHudCounters(const QV::GameNode* counters);

/// Makes "diamond_plus", and with `wholeCounter` also "icon" and "hud_diamond", open the dialog "no_diamonds" and end
/// the call for attention.
void ConnectDiamondButtons(QV::GameNode* counters, bool wholeCounter = true);

void EnableDiamondButtons(const QV::GameNode* counters, bool enabled);

/// Wobbles the diamond and lets it sparkle while the player has none or has just come to need them, unless a click has
/// dismissed that. Here `counters` is the group itself.
void StartDiamondAttention(QV::GameNode& scene, QV::GameNode* counters, QV::Easing easing = QV::Easing::EaseInOut);
