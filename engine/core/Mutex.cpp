#include "engine/core/Mutex.h"

#include "engine/core/Log.h"

#include <mutex>
#include <utility>

namespace QV
{

namespace
{

class RecursiveMutex final : public Mutex
{
public:
    explicit RecursiveMutex(utf8string name) : name(std::move(name)) {}

    bool Lock() override
    {
        mutex.lock();
        return true;
    }

    bool Unlock() override
    {
        mutex.unlock();
        return true;
    }

    const utf8string& GetName() const override { return name; }

private:
    std::recursive_mutex mutex;
    const utf8string name;
};

} // namespace

std::unique_ptr<Mutex> Mutex::Create(const utf8string& name)
{
    return std::make_unique<RecursiveMutex>(name);
}

MutexLock::MutexLock(Mutex* mutex) : held(mutex)
{
    if (mutex && !mutex->Lock())
        DebugOutput("FAIL Mutex lock: " + mutex->GetName() + "\n");
}

void MutexLock::Unlock()
{
    Mutex* mutex = std::exchange(held, nullptr);
    if (mutex && !mutex->Unlock())
        DebugOutput("FAIL Mutex unlock: " + mutex->GetName() + "\n");
}

} // namespace QV
