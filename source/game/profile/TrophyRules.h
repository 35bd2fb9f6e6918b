#pragma once

class MorPlayer;

/// How far a player has come towards a trophy, or towards any other count.
struct Tally
{
    /// One more thing to do, and whether it is done.
    void Count(bool done)
    {
        ++goal;
        progress += done ? 1 : 0;
    }
    bool IsReached() const { return progress >= goal; }

    int goal = 0;
    int progress = 0;
};

/// From the profile and the content's tables; nothing is cached. An index without a rule gives 0 of 0, and so does the
/// rule of an episode that the game does not have: such a trophy is earned at the first check.
Tally MeasureTrophy(MorPlayer& player, int index);
