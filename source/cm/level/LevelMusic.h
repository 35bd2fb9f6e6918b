#pragma once

#include "engine/core/text/utf8string.h"

namespace QV
{
class LuaVar;
} // namespace QV

/// A level's background music, which scripts choose by a theme and a mood. A change is heard from the next Update on.
class LevelMusic
{
public:
    /// Cross-fades to the stream that fits the theme, the mood and the player's room, when the names have changed.
    void Update();
    /// A text is the mood; a table is {music, mood, quickFade, loop, volume}. All but the loop may also be named.
    void SetMusicAndMood(const QV::LuaVar& choice);
    /// {volume, duration}, by name or by position.
    static void Fade(const QV::LuaVar& parameters);
    void Pause(bool pause);

    /// The most specific id of the section "music" that exists; empty when none does.
    QV::utf8string FindStreamId() const;

    QV::utf8string theme = "GAME";
    QV::utf8string mood;
    bool quickFade = false;

private:
    int GetFadeTime(const char* globalPrefix) const;

    float volume = 1;
    QV::utf8string startedTheme;
    QV::utf8string startedMood;
};
