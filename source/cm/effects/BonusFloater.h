#pragma once

#include "engine/scene/Modifier.h"
#include "engine/ui/Label.h"

class FloaterSequence;
class Level;

/// The number that pops up when the player earns something. It pops in, may count through bonus amounts, play sounds
/// and throw a coin to the score display, and then fades and removes itself. The FloaterLayer makes it rise.
///
/// It is set up once, and its steps do the rest. Setting it up adds its amount to the level's score as pending; its
/// coin settles that amount on landing.
///
/// Every setup takes two steps: `start` for its own timeline and `flyStart` for the coin. Both are never empty, and
/// usually the level's animation root. To show floaters one after another, pass the result of each setup as the next
/// one's `start`. `soundCounter` may be null; it starts at 1, and makes successive floaters step through their list of
/// sounds.
class BonusFloater : public QV::Label
{
public:
    static constexpr int NoValue = -1;

    /// For the current level.
    BonusFloater();

    using Label::Setup;
    /// The caller adds the floater to a sequence. `extraScore` is only shown, after a "+".
    QV::ModifierPtr Setup(const QV::LuaVar& description, const QV::ModifierPtr& flyStart, const QV::ModifierPtr& start,
                          int newScore, std::vector<int> newBonusScores = {}, int* soundCounter = nullptr,
                          int extraLabelValue = NoValue, int tailEffectIndex = NoValue, int extraScore = 0);
    /// Takes the amounts from the description, and joins the sequence.
    QV::ModifierPtr SetupFromDescription(FloaterSequence& sequence, int tag, const QV::LuaVar& description,
                                         const QV::ModifierPtr& flyStart, const QV::ModifierPtr& start,
                                         int* soundCounter = nullptr);
    /// A floater that shows nothing and counts nothing: it only throws a coin at the node. Joins the sequence, leaves
    /// the counter as it is and returns `start`.
    QV::ModifierPtr SetupItemFloater(FloaterSequence& sequence, int tag, const QV::LuaVar& description,
                                     const QV::ModifierPtr& flyStart, const QV::ModifierPtr& start,
                                     const int* soundCounter, QV::GameNode* targetNode, int durationMs, int lift,
                                     bool withTail);

    int GetScore() const { return score; }
    /// The score and the last bonus amount: what the floater earns.
    int GetTotal() const;

    /// A list of one or two colours for the font's layers; anything else changes nothing.
    void SetFontColors(const QV::LuaVar& colors);

    void MarkActive() { active = true; }
    /// From the start of its pop until it is on its way out.
    bool IsActive() const;
    /// Its box and those of its labels, in the parent's frame. It is lower while the floater is still growing.
    QV::RectF GetLayoutRect() const;
    /// One smoothed step of a move upwards by that distance.
    void PushUp(float distance, int ms);

private:
    void SetupLabel(const QV::LuaVar& description);
    void ShowScore(int extraScore);
    void PopIn(const QV::LuaVar& description, const QV::ModifierPtr& intro);
    QV::SmartPtr<QV::Label> CreateSideLabel(QV::Anchor::Type anchorType) const;
    /// Sets the label up from description[key], and puts it beside the floater's own text.
    void AddSideLabel(QV::Label& label, const QV::LuaVar& description, const char* key, bool onTheRight);
    void AddExtraLabel(const QV::LuaVar& description, int value);
    void AddBonusLabel(const QV::LuaVar& description, const QV::ModifierPtr& intro, int* soundCounter);
    int GetCountingMs() const;
    void FadeAndRemove(QV::Modifier& start, int extraMs);

    /// Runs the flight when the step is reached, unless the floater or `flyStart` is gone by then.
    QV::ModifierPtr CreateFlightStep(const QV::ModifierPtr& flyStart, std::function<void(QV::Modifier&)> flight);
    void FlyToScore(QV::Modifier& flyStart, const QV::LuaVar& coin, int tailEffectIndex, bool settles);

    /// Empty in a level without shifts, which keeps no score.
    QV::WeakPtr<Level> level;
    int score = 0;
    std::vector<int> bonusScores;
    QV::WeakPtr<QV::Label> extraLabel;
    QV::WeakPtr<QV::Label> bonusLabel;
    bool active = false;
    float pushSpeed = 0;
};
