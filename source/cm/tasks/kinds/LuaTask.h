#pragma once

#include "source/cm/tasks/kinds/ScriptStartedTask.h"

/// A task written in script: its table may have "start", "update", "finish", "click", "skip", "getWorkTarget" and
/// "getMouseOverObject". Without an "update" of its own it runs on its timer.
class LuaTask : public ScriptStartedTask
{
public:
    LuaTask();

    static void RegisterLuaClass(QV::LuaState* state);
    /// A hook may also be given as the text of an expression.
    void Setup(const QV::LuaVar& description) override;

    Target GetWorkTarget() const override;
    bool Update(int ms) override;
    bool Skip() override;
    void OnFinish() override;
    bool Click(float x, float y) override;
    QV::SmartPtr<Object> GetMouseOverObject() const override;

private:
    /// For the scripts' own use.
    QV::utf8string animName;
};
