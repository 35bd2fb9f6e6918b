#pragma once

#include "engine/core/text/utf8string.h"

namespace QV
{

class TaskManager;

/// Something that is done once per frame, while it is active and registered with the task manager.
class iTask
{
public:
    explicit iTask(utf8string name) : taskName(std::move(name)) {}
    virtual ~iTask() = default;

    /// Runs once, just before the first Update.
    virtual void Start() {}
    virtual void Update(int /*ms*/) {}
    virtual void OnRemoved() {}
    virtual void SetActive(bool active) { taskActive = active; }

    const utf8string& GetTaskName() const { return taskName; }
    bool IsActive() const { return taskActive; }
    /// Null while the task is not registered.
    TaskManager* GetTaskManager() const { return taskManager; }

private:
    friend class TaskManager;

    utf8string taskName;
    TaskManager* taskManager = nullptr;
    bool taskActive = true;
    bool taskStarted = false;
};

} // namespace QV
