#pragma once

#include "engine/core/Numeric.h"
#include "engine/script/ObjectFactory.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/challenges/kinds/ChallengeFamilies.h"
#include "source/game/level/CheckoutFloaterSequence.h"

#include <span>

class SpriteExt;
class Tray;

// What the kinds share. Everything works without a level, and then finds and does nothing.

/// The player wins by not breaking a rule.
inline constexpr ChallengeTraits KeepTheRule = {
    .avoidance = true, .showsProgress = false, .atShiftEnd = ChallengeTraits::ShiftEnd::Won};
/// The game is changed, and the player has to earn stars all the same.
inline constexpr ChallengeTraits EarnStars = {
    .showsProgress = false, .threeStarsWin = true, .atShiftEnd = ChallengeTraits::ShiftEnd::FirstStar};
/// The same, with a bar that measures something other than the way to a win.
inline constexpr ChallengeTraits EarnStarsWithGauge = {
    .countGoal = false, .threeStarsWin = true, .atShiftEnd = ChallengeTraits::ShiftEnd::FirstStar};
/// Only the end of the shift decides, by the first star.
inline constexpr ChallengeTraits EarnFirstStar = {.atShiftEnd = ChallengeTraits::ShiftEnd::FirstStar};

/// A bar that runs down turns red in its last part.
inline constexpr float LowBarFraction = 0.3f;
inline constexpr int MsPerSecond = 1000;
inline constexpr const char* TablePlace = "table";
inline constexpr const char* CounterPlace = "counter";

Tray* GetHeroTray();
std::vector<QV::utf8string> GetPossibleProductNames();
/// Those of the open checkout, which may still be changed.
std::span<CheckoutFloaterSequence::Payment> GetOpenPayments();

struct StockTotals
{
    int capacity = 0;
    int stock = 0;
};
/// Over the ingredient buttons that keep a stock and are in use.
StockTotals CountStocks();

/// Nothing is shown for an empty text id or a null sprite.
void ShowTextAt(const SpriteExt* sprite, const QV::utf8string& textId);

/// From the entry's one number to below its other; missing ones are 0.
int DrawBetween(const QV::LuaVar& entry, const char* minKey, const char* maxKey);

/// A call of the member for animation steps and Lua fields, which may outlive the challenge: it then does nothing.
template <class Kind, class... Parameters, class... Arguments>
auto BindWeakly(Kind* challenge, void (Kind::*member)(Parameters...), Arguments... arguments)
{
    return [weak = std::weak_ptr(QV::SharedFrom(challenge)), member, arguments...] {
        if (const std::shared_ptr<Kind> self = weak.lock())
            (self.get()->*member)(arguments...);
    };
}
