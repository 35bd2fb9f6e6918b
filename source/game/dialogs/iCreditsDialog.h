#pragma once

/// What the level tells the dialog "credits" before showing it.
class iCreditsDialog
{
public:
    virtual ~iCreditsDialog() = default;

    /// The credits roll because the game is over, not because the player asked for them.
    virtual void SetEndOfGameMode() = 0;
};
