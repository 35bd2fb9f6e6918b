#pragma once

#include "source/cm/level/LevelLayer.h"

class BonusFloater;
class FloaterSequence;

/// The layer that moves the floaters: the newest of each stack rises and lifts the older ones, different stacks are
/// pushed apart, and all stay on the screen.
class FloaterLayer : public LevelLayer
{
public:
    using LevelLayer::LevelLayer;

    /// A new sequence in this layer, started on the level's animation root.
    QV::SmartPtr<FloaterSequence> StartSequence();
    /// Makes the sequence a child, and runs it once it is started.
    void AddSequence(FloaterSequence* sequence);

    void Tick(int ms) override;

private:
    std::vector<QV::WeakPtr<FloaterSequence>> sequences;
};
