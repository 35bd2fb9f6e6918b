// Seeded random input in every scene. MORSELLA_RANDOM_INPUTS and MORSELLA_RANDOM_SEED ask for a longer or another run.

#include "engine/framework/GameWindowGLFW.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/ui/controls/Button.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/map/MapScene.h"
#include "source/utils/iGameApplication.h"
#include "tests/engine/platform/support/TestSetting.h"
#include "tests/play/support/GameTest.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <filesystem>
#include <random>

using namespace QV;

namespace
{

constexpr int DefaultInputs = 1800;
/// Enough to see a shift to its end.
constexpr int LongestVisit = 3000;
/// Frames are as uneven as on a struggling machine, which also lets much time pass for little work.
constexpr int LongestFrameDelayMs = 150;
constexpr int FramesBetweenDraws = 900;
constexpr int WayBackLimitMs = 180'000;

struct Place
{
    const char* scene;
    int episode = 1;
    int shift = 0;
};

constexpr Place Places[] = {{"splash"},     {"game", 1, 1}, {"map"},        {"shop", 1},    {"metagame"},
                            {"trophy"},     {"game", 1, 2}, {"game", 1, 3}, {"game", 1, 4}, {"game", 1, 5},
                            {"game", 1, 6}, {"game", 2, 1}, {"shop", 2},    {"game", 2, 2}, {"game", 2, 3},
                            {"game", 2, 4}, {"game", 2, 5}, {"game", 2, 6}};

constexpr int Keys[] = {GLFW_KEY_ESCAPE, GLFW_KEY_ENTER, GLFW_KEY_SPACE, GLFW_KEY_TAB,   GLFW_KEY_BACKSPACE,
                        GLFW_KEY_DELETE, GLFW_KEY_LEFT,  GLFW_KEY_RIGHT, GLFW_KEY_UP,    GLFW_KEY_DOWN,
                        GLFW_KEY_HOME,   GLFW_KEY_END,   GLFW_KEY_A,     GLFW_KEY_C,     GLFW_KEY_V,
                        GLFW_KEY_X,      GLFW_KEY_F1,    GLFW_KEY_1,     GLFW_KEY_PAUSE, GLFW_KEY_UNKNOWN};
constexpr int KeyModifiers[] = {0, 0, GLFW_MOD_SHIFT, GLFW_MOD_CONTROL};
constexpr char32_t Characters[] = {U'a', U'W', U' ', U'7', U'%', U'"', U'\\', U'/', U'<', U'é', U'猫', U'🍰'};
constexpr PointI WindowSizes[] = {{1024, 768}, {800, 600}, {1024, 576}, {800, 500}, {640, 640}, {1200, 400}};

/// The buttons that bring a player closer to the map, the most direct first.
constexpr const char* WaysOut[] = {"yes",    "map",          "continue",      "back",       "buy",  "close",
                                   "cancel", "button_close", "skip_minigame", "skip_story", "menu", "button_ok"};

class RandomPlayTest : public GameTest
{
protected:
    // Whatever the game hands to the desktop goes to a program that does nothing.
    RandomPlayTest()
    {
        std::filesystem::permissions(overlay.Write("xdg-open", "#!/bin/sh\n"), std::filesystem::perms::owner_all);
        game.SetFramesBetweenDraws(FramesBetweenDraws);
        setenv("PATH", overlay.Path().c_str(), 1);
    }

    ~RandomPlayTest() override { setenv("PATH", searchPath.c_str(), 1); }

    void Enter(const Place& place)
    {
        if (place.scene == std::string_view("splash"))
            return Launch();
        if (place.shift > 0)
            return OpenShift(place.episode, place.shift);

        MorPlayer& player = *GetCurrentMorPlayer();
        player.UnlockShift(place.episode, 3);
        player.AddMoney(MorPlayer::Coins, Between(0, 400));
        player.AddMoney(MorPlayer::ChallengeTokens, Between(0, 4));
        player.shopEpisode = place.episode;
        player.returnScene = "map";
        GotoScene(place.scene);
        game.Step(2);
    }

    void GiveInput()
    {
        static constexpr struct
        {
            void (RandomPlayTest::*give)();
            int perThousand;
        } inputs[] = {
            {&RandomPlayTest::ClickAnywhere, 250}, {&RandomPlayTest::ClickSomeButton, 200},
            {&RandomPlayTest::ClickSensibly, 260}, {&RandomPlayTest::Drag, 80},
            {&RandomPlayTest::PressOrRelease, 60}, {&RandomPlayTest::Scroll, 20},
            {&RandomPlayTest::PressKey, 80},       {&RandomPlayTest::Type, 40},
            {&RandomPlayTest::ChangeFocus, 6},     {&RandomPlayTest::Minimize, 2},
            {&RandomPlayTest::Resize, 2},
        };

        int lot = Between(0, 999);
        const auto drawn =
            std::ranges::find_if(inputs, [&](const auto& input) { return (lot -= input.perThousand) < 0; });
        (this->*drawn->give)();

        // Some inputs share a frame with the next.
        if (Between(0, 3) > 0)
            RunUnevenFrame();
        BringGameBack();
    }

    /// With the mouse, from wherever the inputs have led.
    testing::AssertionResult FindWayToMap()
    {
        game.SetFocus(true);
        game.Release();
        const std::int64_t deadline = game.Clock().MonotonicMs() + WayBackLimitMs;
        while (!IsFreeOnMap())
        {
            if (game.Clock().MonotonicMs() > deadline)
            {
                game.Screenshot("random-play-dead-end-" + std::to_string(seed));
                return testing::AssertionFailure() << "no way out of " << GetCurrentScene()->GetName().str();
            }
            const GameNode* way = ChooseWayOut();
            game.Click(way ? way->GetScreenCenter() : AnyPosition());
            for (int frame = 0; frame < 4; ++frame)
                RunUnevenFrame();
            BringGameBack();
        }
        return testing::AssertionSuccess();
    }

    const unsigned seed = Testing::GetSetting("MORSELLA_RANDOM_SEED", 1);

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(chance); }
    const auto& AnyOf(const auto& choices) { return choices[Between(0, static_cast<int>(std::size(choices)) - 1)]; }

    /// A dialog or a hint that could not be closed would be a dead end there too.
    static bool IsFreeOnMap()
    {
        return dynamic_cast<MapScene*>(GetCurrentScene()) && FindClickableButton("menu") &&
               !FindSubjectThatAHintWaitsFor();
    }

    /// Also a little outside the window, as during a drag.
    PointF AnyPosition()
    {
        constexpr int Margin = 40;
        return {static_cast<float>(Between(-Margin, static_cast<int>(game.Window().GetUnitWidth()) + Margin)),
                static_cast<float>(Between(-Margin, static_cast<int>(game.Window().GetUnitHeight()) + Margin))};
    }

    void RunUnevenFrame()
    {
        game.Clock().Advance(Between(0, LongestFrameDelayMs));
        game.Step();
    }

    /// It may have quit, or made way for the browser.
    void BringGameBack()
    {
        if (!game.IsRunning())
            Launch();
        else if (game.Window().IsIconified())
            game.SetMinimized(false);
    }

    /// Null now and then, for what only a click elsewhere ends.
    const GameNode* ChooseWayOut()
    {
        if (GetCurrentScene()->HasDialog(iGameApplication::QuitQuestion))
            return FindClickableButton("no");
        if (const GameNode* subject = FindSubjectThatAHintWaitsFor(); subject && Between(0, 1) == 0)
            return subject;
        for (const char* name : WaysOut)
        {
            if (const Button* button = FindClickableButton(name); button && Between(0, 3) > 0)
                return button;
        }
        return nullptr;
    }

    // Unlike the driver's, these run no frames between their events.

    void MoveTo(PointF position)
    {
        const PointF pixel = position * game.Window().GetPixelsPerUnit();
        game.Window().OnCursorPosition(pixel.x, pixel.y);
    }

    void ClickAt(PointF position, int button = GLFW_MOUSE_BUTTON_LEFT)
    {
        MoveTo(position);
        game.Window().OnMouseButton(button, GLFW_PRESS, 0);
        game.Window().OnMouseButton(button, GLFW_RELEASE, 0);
    }

    int AnyMouseButton() { return Between(0, 9) > 0 ? GLFW_MOUSE_BUTTON_LEFT : Between(1, 2); }

    void ClickAnywhere()
    {
        const int button = AnyMouseButton();
        ClickAt(AnyPosition(), button);
    }

    void ClickSomeButton()
    {
        const std::vector<Button*> buttons = ListClickableButtons();
        const Button* button = buttons.empty() ? nullptr : AnyOf(buttons);
        // Most of the time should go to what lies before these.
        constexpr std::string_view Rare[] = {"menu", "map", "back", "try_again", "quit", "yes", "fullscreen"};
        if (!button || (std::ranges::count(Rare, std::string_view(button->GetName())) > 0 && Between(0, 9) > 0))
            return ClickAnywhere();
        ClickAt(button->GetScreenCenter());
    }

    /// Brings the shift to the states that chance alone hardly reaches.
    void ClickSensibly()
    {
        const std::optional<PointF> position = ChooseClick();
        ClickAt(position ? *position : AnyPosition());
    }

    void Drag()
    {
        MoveTo(AnyPosition());
        game.Window().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        MoveTo(AnyPosition());
        RunUnevenFrame();
        MoveTo(AnyPosition());
        game.Window().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    }

    void PressOrRelease()
    {
        MoveTo(AnyPosition());
        const int button = AnyMouseButton();
        game.Window().OnMouseButton(button, Between(0, 1) ? GLFW_PRESS : GLFW_RELEASE, 0);
    }

    void Scroll() { game.Window().OnScroll(0, Between(-3, 3)); }

    void PressKey()
    {
        const int key = AnyOf(Keys);
        const int modifiers = AnyOf(KeyModifiers);
        game.Window().OnKey(key, 0, GLFW_PRESS, modifiers);
        game.Window().OnKey(key, 0, GLFW_RELEASE, 0);
    }

    void Type() { game.Window().OnCharacter(AnyOf(Characters)); }
    void ChangeFocus() { game.Window().OnFocus(Between(0, 3) > 0); }
    void Resize()
    {
        const PointI size = AnyOf(WindowSizes);
        if (!game.Window().IsFullScreen())
            game.Window().SetSize(size.x, size.y);
    }

    void Minimize()
    {
        game.SetMinimized(true);
        game.SetMinimized(false);
    }

    std::mt19937 chance{seed};
    const std::string searchPath = std::getenv("PATH");
};

TEST_F(RandomPlayTest, BreaksNothingAndLeavesTheWayToTheMapOpen)
{
    const int total = Testing::GetSetting("MORSELLA_RANDOM_INPUTS", DefaultInputs);
    const int placeCount = static_cast<int>(std::size(Places));
    const int visitLength = std::clamp(total / placeCount, 1, LongestVisit);

    for (int visit = 0, given = 0; given < total; ++visit)
    {
        const Place& place = Places[visit % placeCount];
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", visit " << visit << " to " << place.scene);
        Enter(place);
        ASSERT_EQ(GetCurrentScene()->GetName().str(), place.scene);
        KeepPicturesLoaded();
        for (const int end = std::min(given + visitLength, total); given < end && !HasFailure(); ++given)
            GiveInput();

        ASSERT_FALSE(HasFailure()) << "after " << given << " inputs";
        ASSERT_TRUE(FindWayToMap());
        KeepPicturesLoaded();
        ExpectCleanLog();
        game.Log().Clear();
        if (total > DefaultInputs)
            std::cout << "seed " << seed << ": " << given << " inputs" << std::endl;
    }
}

} // namespace
