#include "tests/play/support/GameTest.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/graphics/Image.h"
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

std::string FindLinesAboutMissingContent(const std::string& log)
{
    std::string found;
    for (const utf8string& line : utf8string(log).Split("\n"))
    {
        if (utf8string::ToLower(line).Contains("missing"))
            found += line.str() + "\n";
    }
    return found;
}

} // namespace

GameTest::GameTest(const std::string& content) : game({.content = content, .overlay = overlay.Path()}) {}

GameTest::~GameTest()
{
    keptPictures.clear();
    game.Stop();
    ExpectCleanLog();
}

void GameTest::ExpectCleanLog()
{
    EXPECT_EQ(game.Log().Errors(), "");
    EXPECT_EQ(FindLinesAboutMissingContent(game.Log().Text()), "");
}

void GameTest::Launch()
{
    keptPictures.clear();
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

std::vector<Button*> GameTest::ListClickableButtons()
{
    std::vector<Button*> found;
    GetCurrentScene()->Traverse([&](GameNode* node) {
        const auto* listener = dynamic_cast<iInputListener*>(node);
        if (node->IsObsolete() || !node->IsVisible())
            return eTraverseResult::SkipChildren;
        if (listener && listener->IsModal())
            found.clear();
        if (auto* button = dynamic_cast<Button*>(node); button && button->IsEnabled())
            found.push_back(button);
        return listener && !listener->IsChildrenInputActive() ? eTraverseResult::SkipChildren
                                                              : eTraverseResult::Continue;
    });
    return found;
}

Button* GameTest::FindClickableButton(const std::string& name)
{
    Button* found = nullptr;
    for (Button* button : ListClickableButtons())
        found = button->GetName() == utf8string(name) ? button : found;
    return found;
}

const GameNode* GameTest::FindSubjectThatAHintWaitsFor()
{
    const auto hint = GetHintDescription(GetCurrentScene()->GetDialog("DIALOG_HINT").Get());
    if (!hint || (hint->flags & HintDialogDescription::CloseOnClickAnywhere))
        return nullptr;
    return hint->subjects.empty() ? hint->target.Get() : hint->subjects.front().Get();
}

std::optional<PointF> GameTest::ChooseClick()
{
    const LuaVar wish = game.Eval("TestPlayer.nextClick()");
    if (const GameNode* subject = FindSubjectThatAHintWaitsFor())
        return subject->GetScreenCenter();
    if (wish.IsTable())
        return ToPoint(wish);
    const Button* button = wish ? FindClickableButton(wish.ToString().str()) : nullptr;
    return button ? std::optional(button->GetScreenCenter()) : std::nullopt;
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
        if (const std::optional<PointF> position = ChooseClick())
            game.Click(*position);
    }
    return testing::AssertionSuccess();
}

void GameTest::KeepPicturesLoaded()
{
    GetCurrentScene()->Traverse([&](GameNode* node) {
        if (const auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->GetImage())
            keptPictures.insert(sprite->GetImage()->GetImageData());
        return eTraverseResult::Continue;
    });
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
