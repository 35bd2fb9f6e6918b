#pragma once

#include <string>

namespace QV
{

/// Marks this process as the user's one running instance of a program, until it is destroyed or the process ends.
class InstanceLock
{
public:
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// Another instance holds the lock. False also when the lock file cannot be made.
    bool IsTaken() const { return taken; }

private:
    int file;
    bool taken;
};

} // namespace QV
