#pragma once

#include "engine/core/text/utf8string.h"

namespace QV
{
class Sprite;
} // namespace QV

/// What a level and its dialogs ask of the scene that shows it. The defaults are those of a scene that uses its level
/// as a backdrop, such as the shop.
class iLevelScene
{
public:
    virtual ~iLevelScene() = default;

    /// A node that is kept at the level's place and scale; may be null.
    virtual QV::Sprite* GetLevelHolder() const = 0;
    virtual void OnEndStoryTaskStart(const QV::utf8string& /*taskName*/) {}

    /// Leaves for the game scene, at the first level of that shift.
    virtual void GotoLevel(int /*episode*/, int /*shift*/) {}
    /// GotoLevel for the shift that the profile is on.
    virtual void RestartLevel() {}
    /// Darkens the scene, says that it is loading and blocks its input.
    virtual void ShowLoadingOverlay(bool /*show*/) {}

    /// True for the scene in which shifts are played, which overrides the two ways out below.
    virtual bool IsGameScene() const { return false; }
    virtual void GotoMap() {}
    /// Goes on after a finished level. It may replace the level at once.
    virtual void NextLevel() {}
};

/// The current scene; null when there is none, or it is of a kind that shows no level.
iLevelScene* GetCurrentLevelScene();
