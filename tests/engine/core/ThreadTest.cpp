#include "engine/core/QVThread.h"
#include "tests/engine/core/support/LogCapture.h"

#include <gtest/gtest.h>

namespace QV
{
namespace
{

struct Worker : QVThread
{
    ~Worker() override { Terminate(); }

    int Run() override
    {
        runsOnOwnThread += IsCurrentThread();
        while (endless && !IsStopRequested())
            std::this_thread::yield();
        return 0;
    }

    bool endless = false;
    int runsOnOwnThread = 0;
};

TEST(ThreadTest, StopsOnTimeOutAndCanBeStartedAgain)
{
    Worker worker;
    EXPECT_TRUE(worker.WaitFor(0));

    worker.endless = true;
    worker.Start();
    EXPECT_FALSE(worker.IsCurrentThread());
    EXPECT_FALSE(worker.WaitFor(0));
    EXPECT_FALSE(worker.IsRunning());

    worker.endless = false;
    worker.Start();
    EXPECT_TRUE(worker.WaitFor(QVThread::Forever));
    EXPECT_EQ(worker.runsOnOwnThread, 2);
}

TEST(MutexLockTest, ReportsEachFailureOnce)
{
    struct BrokenMutex : Mutex
    {
        bool Lock() override { return false; }
        bool Unlock() override { return false; }
        const utf8string& GetName() const override { return name; }
        utf8string name = "Broken";
    } broken;
    const auto sound = Mutex::Create("Sound");
    Testing::LogCapture log;

    {
        const MutexLock none(nullptr);
        const MutexLock outer(*sound);
        const MutexLock inner(*sound);
        MutexLock(broken).Unlock();
    }

    EXPECT_EQ(log.Text(), "FAIL Mutex lock: Broken\nFAIL Mutex unlock: Broken\n");
}

} // namespace
} // namespace QV
