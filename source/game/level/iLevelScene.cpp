#include "source/game/level/iLevelScene.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"

iLevelScene* GetCurrentLevelScene()
{
    return dynamic_cast<iLevelScene*>(QV::GetCurrentScene());
}
