#pragma once

#include "engine/core/Color.h"
#include "engine/core/geometry/Point.h"
#include "engine/framework/Application.h"
#include "engine/script/LuaVar.h"
#include "tests/engine/core/support/LogCapture.h"
#include "tests/engine/core/support/TempFolder.h"
#include "tests/engine/core/support/VirtualClock.h"
#include "tests/engine/graphics/support/Picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace QV
{
class GameWindowGLFW;
} // namespace QV

namespace QV::Testing
{

struct DriverOptions
{
    /// The folder with "script/Application.lua".
    std::string content;
    /// A folder whose files hide those of the content: a test's own levels.
    std::string overlay = {};
    PointI windowSize = {1024, 768};
    unsigned seed = 1;
};

/// Plays the real application as a person would, through its window's own event handlers. Time is virtual, every frame
/// lasts exactly the frame period, chance is seeded, and the saved data lives as long as the driver, across restarts.
/// Any script error fails the test. Positions are in game units.
///
///     Driver game({.content = folder});
///     game.Start<MorApp>();
///     game.Click("scene:getChild('start')");
///     ASSERT_TRUE(game.RunUntil("level ~= nil"));
///     game.Screenshot("level");
///
/// No LuaVar or node that a test took from the application may outlive Stop.
class Driver
{
public:
    static constexpr int FrameMs = 16;

    explicit Driver(DriverOptions options);
    ~Driver();

    /// Starts the application up, after stopping the one before. No frame has run yet.
    template <class App = Application>
    App& Start()
    {
        Prepare();
        auto driven = std::make_unique<Driven<App>>(*this);
        App& started = *driven;
        Launch(std::move(driven));
        return started;
    }
    /// Shuts the application down as its main loop's end does.
    void Stop();
    bool IsRunning() const { return application && application->IsRunning(); }

    // Time. Frames are drawn only for screenshots and now and then, unless drawing is turned on.
    void Step(int frames = 1);
    void RunFor(int ms);
    /// Until the Lua expression is true. It must not raise an error meanwhile.
    [[nodiscard]] testing::AssertionResult RunUntil(const std::string& condition, int limitMs = 30'000);
    [[nodiscard]] testing::AssertionResult RunUntil(const std::function<bool()>& condition, int limitMs = 30'000);
    /// Plays as on a slow machine: the same time takes fewer frames. The game takes steps of up to 100 ms.
    void SetFrameMs(int ms) { frameMs = ms; }
    void SetDrawEveryFrame(bool value) { drawEveryFrame = value; }
    void SetFramesBetweenDraws(int frames) { framesBetweenDraws = frames; }

    // Lua
    LuaVar Run(const std::string& code);
    LuaVar Eval(const std::string& expression) { return Run("return " + expression); }
    bool IsTrue(const std::string& expression) { return Eval(expression).ToBool(); }
    double Number(const std::string& expression) { return Eval(expression).ToNumber(); }
    std::string Text(const std::string& expression) { return Eval(expression).AsString().str(); }
    template <class T>
    T* Get(const std::string& expression)
    {
        return Eval(expression).ToObject<T>();
    }
    /// The middle of the node that the Lua expression gives, on screen.
    PointF CenterOf(const std::string& node);
    /// The last script error, which then no longer fails the test; empty when there was none since the last call.
    std::string TakeScriptError();

    // The mouse and the keyboard. Each runs the frames that deliver it. Buttons, keys and modifiers are GLFW's.
    void MoveTo(PointF position);
    void Press(int button = 0);
    void Release(int button = 0);
    void Click(PointF position, int button = 0);
    void Click(const std::string& node) { Click(CenterOf(node)); }
    void Drag(PointF from, PointF to, int ms = 300);
    void Scroll(float steps);
    void PressKey(int key, int modifiers = 0);
    void Type(const utf8string& text);

    // The window
    GameWindowGLFW& Window();
    void Resize(PointI pixels);
    void SetFocus(bool focused);
    void SetMinimized(bool minimized);
    void RequestClose();

    // The picture
    /// Saves build/screenshots/NAME.png.
    void Screenshot(const std::string& name);
    Picture Capture();
    Color PixelAt(PointF position);

    LogCapture& Log() { return log; }
    VirtualClock& Clock() { return clock; }

private:
    /// The application with the test's window size, seed and log in place of those of its script.
    template <class App>
    class Driven : public App
    {
    public:
        explicit Driven(Driver& driver) : App("script/Application.lua"), driver(driver) {}

    private:
        void ParseCommand(const LuaVar& entry) override
        {
            if (driver.AdaptEntry(entry))
                App::ParseCommand(entry);
        }

        void CreateGameSettings(const LuaVar& entry) override
        {
            App::CreateGameSettings(entry);
            driver.AdaptSettings();
        }

        void SetupLocalization() override
        {
            App::SetupLocalization();
            if (!driver.options.overlay.empty())
                this->Mount("overlay", driver.options.overlay);
        }

        Driver& driver;
    };

    void Prepare();
    void Launch(std::unique_ptr<Application> created);
    bool AdaptEntry(const LuaVar& entry) const;
    void AdaptSettings();
    void IgnoreTheDesktop();
    void CheckScriptErrors();

    DriverOptions options;
    VirtualClock clock;
    LogCapture log;
    TempFolder savedData;
    std::string previousDataHome;
    std::string previousDirectory;
    std::unique_ptr<Application> application;
    int seenScriptErrors = 0;
    int frameMs{FrameMs};
    /// Often enough to find what goes wrong only while drawing.
    int framesBetweenDraws = 120;
    int frameCount = 0;
    bool drawEveryFrame = false;
};

} // namespace QV::Testing
