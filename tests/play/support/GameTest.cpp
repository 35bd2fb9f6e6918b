#include "tests/play/support/GameTest.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/controls/Button.h"
#include "source/app/MorApp.h"
#include "source/cm/progress/Player.h"

using namespace QV;

namespace
{

/// The pause between two looks at the screen.
constexpr int ReactionMs = 320;

Button* FindClickableButton(const utf8string& name)
{
    Button* found = nullptr;
    GetCurrentScene()->Traverse([&](GameNode* node) {
        const auto* listener = dynamic_cast<iInputListener*>(node);
        if (node->IsObsolete() || !node->IsVisible())
            return eTraverseResult::SkipChildren;
        if (listener && listener->IsModal())
            found = nullptr;
        if (auto* button = dynamic_cast<Button*>(node); button && button->GetName() == name && button->IsEnabled())
            found = button;
        return listener && !listener->IsChildrenInputActive() ? eTraverseResult::SkipChildren
                                                              : eTraverseResult::Continue;
    });
    return found;
}

} // namespace

GameTest::GameTest() : game({.content = MORSELLA_BINARY_DIR "/game", .overlay = overlay.Path()}) {}

GameTest::~GameTest()
{
    game.Stop();
    EXPECT_EQ(game.Log().Errors(), "");
}

void GameTest::Launch()
{
    ASSERT_TRUE(game.Start<MorApp>().IsRunning());
    game.Run("dofile('" MORSELLA_SOURCE_DIR "/tests/play/support/player.lua')");
    game.Step();
}

void GameTest::OpenShift(int episode, int shift, int level)
{
    if (!game.IsRunning())
        Launch();

    Player& player = *GetCurrentPlayer();
    player.UnlockShift(episode, shift);
    // This one would insist on a visit to the shop.
    player.SetNeverShowHint("SHOP_INTRODUCTION1");
    player.SetCurrentLevel(episode, shift, level);
    GotoScene("game");
    game.Step(2);
}

void GameTest::OpenLevel(const std::string& script)
{
    overlay.Write("script/levels/cafe_day1.lua", script);
    overlay.Write("script/animations/cafe_day1_animations.lua", "");
    OpenShift(1, 1, 2);
}

void GameTest::ClickButton(const std::string& name)
{
    ASSERT_TRUE(game.RunUntil([&] { return FindClickableButton(name) != nullptr; })) << "no button " << name;
    game.Click(FindClickableButton(name)->GetScreenCenter());
}

testing::AssertionResult GameTest::PlayUntil(const std::string& condition, int limitMs)
{
    const std::int64_t deadline = game.Clock().MonotonicMs() + limitMs;
    while (!game.RunUntil(condition, ReactionMs))
    {
        if (HasFailure() || !game.IsRunning() || game.Clock().MonotonicMs() >= deadline)
            return testing::AssertionFailure() << "played in vain until " << condition;
        const LuaVar wish = game.Eval("TestPlayer.nextClick()");
        if (wish.IsTable())
            game.Click(ToPoint(wish));
        else if (const Button* button = wish ? FindClickableButton(wish.ToString()) : nullptr)
            game.Click(button->GetScreenCenter());
    }
    return testing::AssertionSuccess();
}
