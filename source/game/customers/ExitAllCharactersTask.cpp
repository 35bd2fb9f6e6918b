#include "source/game/customers/ExitAllCharactersTask.h"

#include "source/game/level/MorLevel.h"

namespace
{

void RequestExit()
{
    if (auto* level = dynamic_cast<MorLevel*>(GetCurrentLevel()))
        level->exitAllCharactersRequest = true;
}

} // namespace

ExitAllCharactersTask::ExitAllCharactersTask()
{
    SetLuaClass("ExitAllCharactersTask");
}

bool ExitAllCharactersTask::Start()
{
    RequestExit();
    return false;
}

bool ExitAllCharactersTask::Skip()
{
    RequestExit();
    return true;
}
