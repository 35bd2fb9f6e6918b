#include "tests/engine/script/support/Gadgets.h"
#include "tests/engine/script/support/ScriptTest.h"

namespace QV
{
namespace
{

using namespace Gadgets;
using testing::HasSubstr;

class ObjectFactoryTest : public ScriptTest
{
protected:
    ObjectFactoryTest()
    {
        factory.Register<Lamp>("Lamp");
        factory.Register<Chore>("Chore", 9);
    }
};

TEST_F(ObjectFactoryTest, SetsUpThenLaysOutThenInitializes)
{
    const auto lamp = factory.CreateObjectFromDescription<Lamp>(Eval(R"({
        class = "Lamp", x = 3, word = "init",
        layout = function(self) self.name = "layout at " .. self.x end,
        init = function(self, description) self.name = self.name .. ", " .. description.word end})"));

    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->name, "layout at 3, init");
    EXPECT_EQ(factory.CreateSharedObject<Chore>("Chore")->effort, 9);
}

TEST_F(ObjectFactoryTest, AScriptClassTakesOverForInit)
{
    Run(R"(
        local Torch = declareClass("Torch", "Lamp")
        function Torch:layout() self.laidOut = true end
        function Torch:init() self.x = self.x + 1 end
        declareClass("Flare", "Torch")
        declareClass("Errand", "Chore"))");

    const auto flare = Create<Lamp>("Flare", "{x = 1}", "flare");
    const auto errand = Create<Chore>("Errand", "{effort = 2}", "errand");

    EXPECT_TRUE(Eval("getmetatable(flare) == getClass('Flare') and flare.x == 2 and not flare.laidOut"));
    EXPECT_TRUE(Eval("errand.className == 'Errand' and errand.effort == 2"));
}

TEST_F(ObjectFactoryTest, AnUnknownClassIsReported)
{
    EXPECT_FALSE(factory.CreateObject<Gadget>("Nope", Eval("{a = 1}")));
    EXPECT_THAT(TakeLog(), HasSubstr("Type not found: Nope in Lua {\n\t\"a\" = 1\n}\n"));
    EXPECT_FALSE(factory.CreateSharedObject("Lamp"));
    EXPECT_THAT(TakeLog(), HasSubstr("Type not found: Lamp"));

    EXPECT_FALSE(factory.CreateObjectFromDescription<Gadget>(Eval("{class = 7}")));
    EXPECT_FALSE(factory.CreateSharedObjectFromDescription({}));
    EXPECT_FALSE(factory.CreateObject<DeskLamp>("Lamp"));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ObjectFactoryTest, AFailingInitStillGivesTheObject)
{
    EXPECT_TRUE(Create<Lamp>("Lamp", "{init = function() error('oops') end}"));
    EXPECT_THAT(TakeError(), HasSubstr("oops"));
}

TEST_F(ObjectFactoryTest, ANameCanBeReplacedOrWithdrawn)
{
    factory.Register<DeskLamp>("Lamp");
    EXPECT_TRUE(factory.CreateObject<DeskLamp>("Lamp"));
    EXPECT_EQ(Eval("QV.getCppClassNames()").CountPairs(), 2);

    factory.RegisterFactory("Lamp", nullptr, nullptr);
    EXPECT_TRUE(Run("local names = QV.getCppClassNames() return names.Chore and not names.Lamp"));
    EXPECT_TRUE(Eval("getTopMostCppClassName('Lamp') == nil"));
}

} // namespace
} // namespace QV
