#include "source/game/customers/ExitTask.h"
#include "source/cm/world/Character.h"
#include "tests/source/cm/support/LevelTest.h"

using QV::PointF;

namespace
{

class ExitTaskTest : public LevelTest
{
protected:
    void RegisterClasses(QV::ObjectFactory& factory) override { factory.Register<ExitTask>("ExitTask"); }

    /// Where a guest who starts at (500, 500) is removed.
    PointF Leave(const std::string& fields)
    {
        const QV::SmartPtr<Character> guest =
            &Add<Character>("{class = 'Character', name = 'guest', x = 500, y = 500}");
        Run("taskSystem:addTask{class = 'ExitTask', actor = guest, " + fields + "}");
        EXPECT_TRUE(game.RunUntil([&] { return !guest->GetParent(); }, 5000));
        return guest->GetPosition();
    }
};

TEST_F(ExitTaskTest, LeavesByTheGivenPointOrExitElseByAnyOneExit)
{
    LoadLevel("areas = {{class = 'Area', exitList = {{100, 100}, {900, 100}, {900, 900}}}}");
    EXPECT_EQ(Leave("exit = {300, 200}, exitIdx = 1"), PointF(300, 200));
    EXPECT_EQ(Leave("exitIdx = 1"), PointF(900, 100));
    for (const char* fields : {"", "exitIdx = 5"})
        EXPECT_THAT(Leave(fields), testing::AnyOf(PointF(100, 100), PointF(900, 100), PointF(900, 900)));
}

TEST_F(ExitTaskTest, VanishesInPlaceWithoutExits)
{
    LoadLevel();
    EXPECT_EQ(Leave(""), PointF(500, 500));
}

} // namespace
