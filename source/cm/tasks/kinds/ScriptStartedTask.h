#pragma once

#include "source/cm/tasks/Task.h"

/// A task whose start is the script's `start`, which fails it by answering false. After that it is a plain wait.
class ScriptStartedTask : public Task
{
public:
    bool Start() override { return IsNotRefused(CallHook("start")); }

protected:
    explicit ScriptStartedTask(const char* luaClass) { SetLuaClass(luaClass); }
};

// These three differ only in what their script classes do.

/// The script class calls the function in the task's field "func".
class CallTask : public ScriptStartedTask
{
public:
    CallTask() : ScriptStartedTask("CallTask") {}
};

class ComplexTask : public ScriptStartedTask
{
public:
    ComplexTask() : ScriptStartedTask("ComplexTask") {}
};

class ParentingTask : public ScriptStartedTask
{
public:
    ParentingTask() : ScriptStartedTask("ParentingTask") {}
};
