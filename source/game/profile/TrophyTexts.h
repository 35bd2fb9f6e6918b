#pragma once

#include "engine/core/text/utf8string.h"
#include "source/game/profile/TrophyRules.h"

// The words about a trophy, from the text tables. In them "%g" stands for the goal and "%p" for the progress.

/// The id of one kind of text, such as "TROPHY3_TITLE" for the index 2 and "TITLE".
QV::utf8string GetTrophyTextId(int index, const char* kind);

/// The id's variant for an earned trophy if there is such a text, else the id.
QV::utf8string PreferAchievedText(const QV::utf8string& id);

/// The text with both numbers filled in.
QV::utf8string FormatTrophyText(const QV::utf8string& id, const Tally& tally);

/// What the trophy room says about a trophy.
struct TrophyTexts
{
    /// For the room while no trophy is selected.
    static TrophyTexts Default();
    static TrophyTexts Of(int index, bool earned, const Tally& tally);

    QV::utf8string title;
    QV::utf8string description;
    /// Empty for an earned trophy, and for one that counts nothing.
    QV::utf8string counter;
};
