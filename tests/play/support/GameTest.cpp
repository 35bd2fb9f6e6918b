#include "tests/play/support/GameTest.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/controls/Button.h"
#include "source/app/MorApp.h"
#include "source/cm/progress/Player.h"
#include "source/game/hints/HintHelpers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

using namespace QV;

namespace
{

/// The pause between two looks at the screen.
constexpr int ReactionMs = 320;
constexpr int BrowserStartLimitMs = 20'000;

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

const GameNode* FindSubjectThatAHintWaitsFor()
{
    const auto hint = GetHintDescription(GetCurrentScene()->GetDialog("DIALOG_HINT").Get());
    if (!hint || (hint->flags & HintDialogDescription::CloseOnClickAnywhere))
        return nullptr;
    return hint->subjects.empty() ? hint->target.Get() : hint->subjects.front().Get();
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
        if (const GameNode* subject = FindSubjectThatAHintWaitsFor())
            game.Click(subject->GetScreenCenter());
        else if (wish.IsTable())
            game.Click(ToPoint(wish));
        else if (const Button* button = wish ? FindClickableButton(wish.ToString()) : nullptr)
            game.Click(button->GetScreenCenter());
    }
    return testing::AssertionSuccess();
}

std::string GameTest::AddressOpenedBy(const std::function<void()>& action)
{
    const std::string pipe = overlay.Path("address");
    mkfifo(pipe.c_str(), S_IRWXU);
    std::filesystem::permissions(overlay.Write("xdg-open", "#!/bin/sh\nprintf %s \"$1\" > '" + pipe + "'\n"),
                                 std::filesystem::perms::owner_all);
    pollfd reader{.fd = open(pipe.c_str(), O_RDWR | O_CLOEXEC), .events = POLLIN, .revents = 0};

    const std::string searchPath = getenv("PATH");
    setenv("PATH", overlay.Path().c_str(), 1);
    action();
    setenv("PATH", searchPath.c_str(), 1);

    char address[PIPE_BUF];
    const ssize_t length = poll(&reader, 1, BrowserStartLimitMs) > 0 ? read(reader.fd, address, sizeof address) : 0;
    close(reader.fd);
    return {address, static_cast<std::size_t>(std::max<ssize_t>(length, 0))};
}
