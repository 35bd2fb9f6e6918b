#pragma once

#include <memory>

struct EndLevelInfo;

/// What the level tells the dialog "levelDone" before showing it.
class iLevelDoneDialog
{
public:
    virtual ~iLevelDoneDialog() = default;

    /// The dialog goes on with the scene's GotoMap when `goToMap` is set, else with MorLevel::ShowLevelDone, which
    /// removes it. The result is empty when there is no profile.
    virtual void SetResult(std::shared_ptr<EndLevelInfo> result, bool goToMap) = 0;
};
