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

/// From the profile and the content's tables; nothing is cached. An index without a rule gives 0 of 0.
///
/// Six of the rules are about one episode each. A game with fewer gives the spare trophies something else to count: an
/// entry of "trophy_detail" with a "goal" and a function "getProgress"(player) takes the place of the rule.
Tally MeasureTrophy(MorPlayer& player, int index);
