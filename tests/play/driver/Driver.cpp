#include "tests/play/driver/Driver.h"

#include "engine/core/Rand.h"
#include "engine/core/Services.h"
#include "engine/framework/FrameTasks.h"
#include "engine/framework/GameWindowGLFW.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/Renderer.h"
#include "engine/platform/audio/AudioKit.h"
#include "engine/scene/GameNode.h"
#include "engine/script/GameSettings.h"
#include "engine/script/LuaState.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <filesystem>

namespace QV::Testing
{

namespace
{

/// Keys and the wheel wait in the message queue for a frame.
constexpr int QueuedInputFrames = 2;

} // namespace

Driver::Driver(DriverOptions options)
    : options(std::move(options)), previousDataHome(utf8string(std::getenv("XDG_DATA_HOME")).str()),
      previousDirectory(std::filesystem::current_path())
{
    setenv("XDG_DATA_HOME", savedData.Path().c_str(), 1);
}

Driver::~Driver()
{
    Stop();
    std::filesystem::current_path(previousDirectory);
    setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);

    if (testing::Test::HasFailure())
        std::fprintf(stderr, "The log of the failed test:\n%s\n", log.Text().c_str());
}

void Driver::Prepare()
{
    Stop();
    std::filesystem::current_path(options.content);
    Audio::SelectOutput(Audio::Output::Loopback);
}

void Driver::Launch(std::unique_ptr<Application> created)
{
    application = std::move(created);
    seenScriptErrors = 0;
    std::srand(options.seed);
    CreateRandom(options.seed);

    application->Init();
    if (application->GetWindow())
    {
        IgnoreTheDesktop();
        Window().SetActive(true);
    }
}

bool Driver::AdaptEntry(const LuaVar& entry) const
{
    const utf8string name = entry.Get("name", "");
    if (name == "GameWindow")
    {
        entry.SetField("width", options.windowSize.x);
        entry.SetField("height", options.windowSize.y);
    }
    return name != "Log" && name != "Random";
}

void Driver::AdaptSettings()
{
    GetServices().settings->SetFullscreen(false);
}

// Other tests' windows share the display; their coming and going must not take the focus or move the pointer.
void Driver::IgnoreTheDesktop()
{
    GLFWwindow* handle = Window().GetHandle();
    glfwSetWindowFocusCallback(handle, nullptr);
    glfwSetCursorPosCallback(handle, nullptr);
    glfwSetWindowIconifyCallback(handle, nullptr);
}

void Driver::Stop()
{
    if (!application)
        return;

    if (application->GetExitCode() == 0)
        application->Shutdown();
    application->Terminate();
    CheckScriptErrors();
    application = nullptr;
}

void Driver::Step(int frames)
{
    GLFWwindow* ignored = nullptr;
    for (; frames > 0 && IsRunning(); --frames)
    {
        if (application->GetWindow() && Window().GetHandle() != std::exchange(ignored, Window().GetHandle()))
            IgnoreTheDesktop();
        if (TaskRender* render = application->GetRenderTask())
            render->SetActive(drawEveryFrame || ++frameCount % framesBetweenDraws == 0);

        clock.Advance(frameMs > FrameMs ? frameMs : 0);
        application->RunPass();
        CheckScriptErrors();
    }
}

void Driver::RunFor(int ms)
{
    Step((ms + frameMs - 1) / frameMs);
}

testing::AssertionResult Driver::RunUntil(const std::string& condition, int limitMs)
{
    const LuaVar test = Eval("function() return " + condition + " end");
    const auto result = RunUntil([&] { return test.Call().ToBool(); }, limitMs);
    return result ? result : testing::AssertionFailure() << result.message() << ": " << condition;
}

testing::AssertionResult Driver::RunUntil(const std::function<bool()>& condition, int limitMs)
{
    const int errorsBefore = GetServices().luaState->GetErrorCount();
    for (int waited = 0; !condition(); waited += frameMs)
    {
        if (GetServices().luaState->GetErrorCount() != errorsBefore)
            return testing::AssertionFailure() << "a script failed while waiting";
        if (!IsRunning())
            return testing::AssertionFailure() << "the application ended while waiting";
        if (waited >= limitMs)
            return testing::AssertionFailure() << "not true after " << limitMs << " ms";
        Step();
    }
    return testing::AssertionSuccess();
}

LuaVar Driver::Run(const std::string& code)
{
    return GetServices().luaState->RunString(LuaText(code));
}

PointF Driver::CenterOf(const std::string& node)
{
    const GameNode* found = Get<GameNode>(node);
    EXPECT_TRUE(found) << "no such node: " << node;
    return found ? found->GetScreenCenter() : PointF();
}

std::string Driver::TakeScriptError()
{
    const LuaState& lua = *GetServices().luaState;
    return std::exchange(seenScriptErrors, lua.GetErrorCount()) != lua.GetErrorCount() ? lua.GetLastError() : "";
}

void Driver::CheckScriptErrors()
{
    if (const std::string error = TakeScriptError(); !error.empty())
        ADD_FAILURE() << "A script failed: " << error;
}

void Driver::MoveTo(PointF position)
{
    const PointF pixel = position * Window().GetPixelsPerUnit();
    Window().OnCursorPosition(pixel.x, pixel.y);
    Step();
}

void Driver::Press(int button)
{
    Window().OnMouseButton(button, GLFW_PRESS, 0);
    Step();
}

void Driver::Release(int button)
{
    Window().OnMouseButton(button, GLFW_RELEASE, 0);
    Step();
}

void Driver::Click(PointF position, int button)
{
    MoveTo(position);
    Press(button);
    Release(button);
}

void Driver::Drag(PointF from, PointF to, int ms)
{
    MoveTo(from);
    Press();
    const int moves = std::max(ms / frameMs, 1);
    for (int move = 1; move <= moves; ++move)
        MoveTo(from + (to - from) * (static_cast<float>(move) / static_cast<float>(moves)));
    Release();
}

void Driver::Scroll(float steps)
{
    Window().OnScroll(0, steps);
    Step(QueuedInputFrames);
}

void Driver::PressKey(int key, int modifiers)
{
    for (const int action : {GLFW_PRESS, GLFW_RELEASE})
    {
        Window().OnKey(key, 0, action, modifiers);
        Step(QueuedInputFrames);
    }
}

void Driver::Type(const utf8string& text)
{
    for (int index = 0; index < text.Length(); ++index)
        Window().OnCharacter(text.CharAt(index));
    Step(QueuedInputFrames);
}

GameWindowGLFW& Driver::Window()
{
    return *application->GetWindow();
}

void Driver::Resize(PointI pixels)
{
    Window().SetSize(pixels.x, pixels.y);
    Step(QueuedInputFrames);
    // The software renderer takes the new size when a frame is presented.
    application->GetRenderTask()->Update(0);
}

void Driver::SetFocus(bool focused)
{
    Window().OnFocus(focused);
    Step();
}

void Driver::SetMinimized(bool minimized)
{
    Window().OnIconify(minimized);
    Step();
}

void Driver::RequestClose()
{
    Window().OnClose();
    Step();
}

Picture Driver::Capture()
{
    return Picture(*GetServices().renderer->RenderAndCapture(0));
}

void Driver::Screenshot(const std::string& name)
{
    Capture().SaveScreenshot(name);
}

Color Driver::PixelAt(PointF position)
{
    const PointF pixel = position * Window().GetPixelsPerUnit();
    return Capture().At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
}

} // namespace QV::Testing
