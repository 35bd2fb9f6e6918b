#include "source/game/tray/IngredientButton.h"

#include "source/cm/level/LevelLayer.h"
#include "tests/source/game/support/RestaurantTest.h"

using namespace QV;
using testing::ElementsAre;

namespace
{

class IngredientButtonTest : public RestaurantTest
{
protected:
    IngredientButton& AddButton(const std::string& fields, const std::string& image = "box")
    {
        AddImage("shelf", {900, 100}, "cols = 9");
        Open();
        Run(R"(heard = ""
               for _, hook in ipairs{"onDeactivate", "onStartPreparing", "onBecomeAvailable", "onDecay"} do
                   classes.IngredientButton[hook] = function(_, byTimer)
                       heard = heard .. hook .. (byTimer and "* " or " ")
                   end
               end)");
        auto& button = Add<IngredientButton>("{class = 'IngredientButton', name = 'button', x = 400, y = 600, "
                                             "workPos = {0, 0}, baseAnimation = '" +
                                             image + "', " + fields + "}");
        Run("heard = ''");
        return button;
    }
};

TEST_F(IngredientButtonTest, RunsThroughItsStatesOnItsTimer)
{
    auto& button = AddButton("prepareDuration = 500, decayDelay = 1000, decayDuration = 300,"
                             "failChallengeOnDecay = 'true', ingredientName = '#pie'");
    Run("button.state = 'prepare' button.state = 'nonsense'");

    const struct
    {
        int wait;
        const char* state;
        bool clickable;
    } steps[] = {{450, "prepare", false}, {100, "available", true}, {1000, "decay", false}, {5000, "inactive", false}};
    for (const auto& [wait, state, clickable] : steps)
    {
        game.RunFor(wait);
        EXPECT_EQ(Text("button.state"), state);
        EXPECT_EQ(button.IsClickable(), clickable) << state;
    }

    EXPECT_FALSE(button.IsVisible());
    EXPECT_EQ(Text("heard"), "onStartPreparing onBecomeAvailable* onDecay* onDeactivate* ");
    EXPECT_THAT(TakeChallengeEvents(), ElementsAre("decayed #pie"));
}

TEST_F(IngredientButtonTest, ADecayWithoutDurationEndsAtOnceAndUseRestoresTheLastState)
{
    AddButton("");
    Run("button:setIngredientState{'decay', false}");
    EXPECT_EQ(Text("heard"), "onDecay onDeactivate* ");

    Run("button.state = 'prepare' button.usedInGameplay = false");
    EXPECT_EQ(Text("button.state"), "inactive");
    Run("button.usedInGameplay = true");
    EXPECT_EQ(Text("button.state"), "prepare");
}

TEST_F(IngredientButtonTest, DoesNotDecayWhileWorkedOnOrWhileItsIngredientWaits)
{
    auto& button = AddButton("decayDelay = 500, decayDuration = -1, state = 'available', hideWhenWorkedOn = true,"
                             "deactivateOnWorkCancel = true");
    Run(R"(function button:getIngredientNameForLogic() return "#bun" end
           function button:onWorkStart(task) task.duration = 1000 return true end
           function button:onWorkFinish() tray:commitIngredient(hero, self) end
           work(button))");
    EXPECT_TRUE(button.IsClickable()) << "pending work does not hide it";
    game.RunFor(900);
    EXPECT_FALSE(button.IsClickable());

    game.RunFor(2000);
    EXPECT_EQ(Text("button.state"), "available");
    Run("tray:clearCurrentIngredients(hero)");
    game.Step();
    EXPECT_EQ(Text("heard"), "onDeactivate ");
}

TEST_F(IngredientButtonTest, RestocksUpToItsLimit)
{
    auto& button =
        AddButton("initialMaxStock = 3, restockInterval = 100, restockActive = true, hideWhenStockEmpty = true");
    button.SetStock(0);
    button.Tick(100);
    EXPECT_FALSE(IsTrue("button:checkStock()"));
    EXPECT_FALSE(button.IsClickable());

    button.Tick(101);
    EXPECT_EQ(button.GetDisplayStock(), 2);
    EXPECT_TRUE(button.IsClickable());
    button.Tick(1000);
    EXPECT_EQ(button.GetStock(), 3);
}

TEST_F(IngredientButtonTest, ItsFrameFollowsTheStockAndTheMouse)
{
    auto& button = AddButton("initialMaxStock = 3, matchStockFrame = true, matchMouseFrame = true", "shelf");
    using enum Object::HighlightState;
    const struct
    {
        bool hides;
        int stock;
        Object::HighlightState mouse;
        int frame;
    } cases[] = {
        {true, 1, None, 0}, {true, 3, Highlighted, 5}, {true, 2, Down, 7}, {false, 2, None, 2}, {false, 3, Down, 8}};

    for (const auto& [hides, stock, mouse, frame] : cases)
    {
        button.hideWhenStockEmpty = hides;
        button.SetStock(stock);
        button.SetHighlightState(mouse);
        button.UpdateAppearance();
        EXPECT_EQ(button.GetFrame(), frame);
    }
}

TEST_F(IngredientButtonTest, ShrinksAboutItsMiddleWhilePressed)
{
    auto& button = AddButton("mouseDownScale = 0.5, doHighlight = false");
    const PointF location = button.GetLocation();
    const PointF center = button.GetScreenCenter();
    game.MoveTo(center);
    game.Press();

    for (const float side : {-1.f, 1.f})
    {
        EXPECT_EQ(game.PixelAt(center + PointF(20, 20) * side), Color::Red);
        EXPECT_NE(game.PixelAt(center + PointF(30, 30) * side), Color::Red);
    }
    EXPECT_EQ(button.GetLocation(), location);
    EXPECT_EQ(button.GetScaleX(), 1);
}

TEST_F(IngredientButtonTest, ThrowsACopyOnAnArcEitherWay)
{
    auto& button = AddButton("throwDuration = 640, initialMaxStock = 3");
    const PointF home = button.GetScreenCenter() - PointF(1000, 1300);
    button.SetStock(1);

    Run("flight = button:throwCopy{120, 40, tray} button:animateIncDisplayStock(1, flight.mod)");
    const SmartPtr<Sprite> copy = &Get<Sprite>("flight.ing");
    EXPECT_EQ(copy->GetLocation(), home);
    game.RunFor(320);
    EXPECT_NEAR(copy->GetY(), (home.y + 40) / 2 - 110, 20);
    EXPECT_EQ(button.GetDisplayStock(), 1);
    game.RunFor(400);
    EXPECT_EQ(copy->GetLocation(), PointF(120, 40));
    EXPECT_FALSE(copy->GetParent());
    EXPECT_EQ(button.GetDisplayStock(), 2);

    const SmartPtr<Sprite> returning = &Get<Sprite>("button:throwCopy{0, 0, tray, true}.ing");
    EXPECT_EQ(returning->GetLocation(), PointF(0, 0));
    game.RunFor(700);
    EXPECT_EQ(returning->GetLocation(), home);
}

} // namespace
