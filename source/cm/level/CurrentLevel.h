#pragma once

#include "engine/core/SmartPtr.h"

#include <memory>

namespace QV
{
class Modifier;
} // namespace QV

class Character;
class Grid;
class Level;
class TaskSystem;

// A level is current, and kept alive, from its construction until it is released or the next one is made.
// Each of these is null when there is no current level or it lacks the piece.

Level* GetCurrentLevel();
Grid* GetCurrentLevelGrid();
Character* GetCurrentLevelHero();
TaskSystem* GetCurrentTaskSystem();

/// What is added to it runs at once and pauses with the level. Never empty: without a level it logs a line and gives a
/// new group of the current scene.
std::shared_ptr<QV::Modifier> GetLevelAnimationRoot();

/// Unloads the level, marks it obsolete and, if it is the current one, leaves none current. Ignores an empty holder.
void ReleaseCurrentLevel(const QV::SmartPtr<Level>& level);
/// The same for whichever level is current. The application must call it before its components go.
void ReleaseCurrentLevel();
