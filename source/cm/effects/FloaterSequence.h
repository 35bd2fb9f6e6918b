#pragma once

#include "source/cm/world/sprite/SpriteExt.h"

class BonusFloater;

/// The floaters of one event, which are its children. The FloaterLayer moves them together once it is running, and
/// removes it when they are all done. FloaterLayer::StartSequence makes one.
class FloaterSequence : public SpriteExt
{
public:
    /// Floaters with the same tag stand in one stack.
    void AddFloater(BonusFloater* floater, int tag);
    const std::vector<QV::WeakPtr<BonusFloater>>& GetFloaters() const { return floaters; }

    /// It runs when the step is reached, and is removed 20 s from now at the latest.
    void Start(const std::shared_ptr<QV::Modifier>& startStep);
    void MarkRunning() { running = true; }
    bool IsRunning() const;
    /// Also when it has none.
    bool AreAllFloatersDone() const;

private:
    std::vector<QV::WeakPtr<BonusFloater>> floaters;
    bool running = false;
};
