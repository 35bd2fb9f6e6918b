#include "source/cm/level/CurrentLevel.h"

#include "engine/core/Log.h"
#include "engine/scene/AnimTree.h"
#include "source/cm/level/Level.h"

using namespace QV;

namespace
{

SmartPtr<Level> currentLevel;

} // namespace

void Level::BecomeCurrent()
{
    ReleaseCurrentLevel();
    currentLevel = this;
}

Level* GetCurrentLevel()
{
    return currentLevel.Get();
}

Grid* GetCurrentLevelGrid()
{
    return currentLevel ? currentLevel->GetGrid() : nullptr;
}

Character* GetCurrentLevelHero()
{
    return currentLevel ? currentLevel->GetHero() : nullptr;
}

TaskSystem* GetCurrentTaskSystem()
{
    return currentLevel ? currentLevel->GetTaskSystem() : nullptr;
}

ModifierPtr GetLevelAnimationRoot()
{
    if (currentLevel)
        return currentLevel->GetAnimationRoot();
    QV_LOG_WARNING("Level missing! Returning detached animation root!");
    return AnimTree::AddGroupToCurrentScene();
}

void ReleaseCurrentLevel(const SmartPtr<Level>& level)
{
    // The argument may be the very holder that is cleared below.
    const SmartPtr<Level> leaving = level;
    if (!leaving)
        return;

    leaving->OnUnload();
    leaving->SetObsolete(true);
    if (currentLevel == leaving)
        currentLevel.Reset();
}

void ReleaseCurrentLevel()
{
    ReleaseCurrentLevel(currentLevel);
}
