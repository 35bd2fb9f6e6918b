#pragma once

#include "engine/core/WeakPtr.h"
#include "source/game/hints/HintSurvey.h"

namespace QV
{
class GameNode;
}

class Hints;
class IngredientButton;

/// The rules that say, for one frame, which hints a level calls for and how important each is.
class HintChoice
{
public:
    HintChoice(Hints& hints, Level& level) : hints(hints), level(level), survey(level) {}

    /// The order hints stay with their subject from frame to frame, for as long as it is ordering.
    void Run(QV::WeakPtr<QV::GameNode>& orderSubject);

private:
    void OfferScriptedArrow(Object& object);
    void OfferRestocking(Object& object);
    void OfferIngredientDialog(IngredientButton& button);
    void OfferCleaning();
    /// True when the player has picked the entertainer up, and should hear of nothing else.
    bool OfferEntertaining();
    bool IsStillOrdering(QV::GameNode* subject) const;
    Object* FindOrderSubject() const;

    Hints& hints;
    Level& level;
    const HintSurvey survey;
};
