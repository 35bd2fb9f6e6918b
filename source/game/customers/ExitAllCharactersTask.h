#pragma once

#include "source/cm/tasks/Task.h"

/// A step of a story that has the level wait, after the shift, until every character has walked out. It takes no time.
class ExitAllCharactersTask : public Task
{
public:
    ExitAllCharactersTask();

    bool Start() override;
    bool Skip() override;
};
