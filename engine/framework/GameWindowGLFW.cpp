#include "engine/framework/GameWindowGLFW.h"

#include "engine/core/Log.h"
#include "engine/core/SystemServices.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/script/Configuration.h"

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <limits>
#include <span>

namespace QV
{

namespace
{

/// Keeps the title bar on the screen after full screen.
constexpr PointI MinWindowedPosition{10, 60};

constexpr std::pair<int, int> CursorShapes[] = {
    {0, GLFW_ARROW_CURSOR}, {1, GLFW_HAND_CURSOR}, {2, GLFW_HAND_CURSOR}, {3, GLFW_IBEAM_CURSOR}};

void errorHandlerGLFW(int code, const char* text)
{
    QV_LOG("GLFW error #%d: %s", code, text);
}

template <auto Handler, class... Arguments>
void Forward(GLFWwindow* window, Arguments... arguments)
{
    (static_cast<GameWindowGLFW*>(glfwGetWindowUserPointer(window))->*Handler)(arguments...);
}

RectI GetMonitorBounds(GLFWmonitor* monitor)
{
    RectI bounds;
    glfwGetMonitorPos(monitor, &bounds.x, &bounds.y);
    if (const GLFWvidmode* mode = glfwGetVideoMode(monitor))
    {
        bounds.width = mode->width;
        bounds.height = mode->height;
    }
    return bounds;
}

} // namespace

GameWindowGLFW::GameWindowGLFW(MessageSender& sender) : GameWindowAbstract(sender)
{
    glfwSetErrorCallback(errorHandlerGLFW);
}

GameWindowGLFW::~GameWindowGLFW()
{
    glfwTerminate();
}

bool GameWindowGLFW::Create()
{
    SetWindowHints();
    window = glfwCreateWindow(bounds.width, bounds.height, title.c_str(),
                              fullScreen ? glfwGetPrimaryMonitor() : nullptr, nullptr);
    if (!window)
    {
        ShowMessageBox("Unable to initialize OpenGL. Please (re)install the latest graphics drivers and try again. "
                       "If the problem persists, please contact support.\n\nError code: CS-1842\nVersion: " +
                           GetEngineRevision(),
                       "Graphics drivers error");
        return false;
    }

    CreateWindowContext();
    if (bounds.x == 0 && bounds.y == 0)
    {
        glfwGetWindowPos(window, &bounds.x, &bounds.y);
        glfwGetWindowSize(window, &bounds.width, &bounds.height);
        windowedBounds = bounds;
    }
    SetPosition(bounds.x, bounds.y);
    return true;
}

void GameWindowGLFW::SetWindowHints()
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr)
    {
        glfwWindowHint(GLFW_RED_BITS, mode->redBits);
        glfwWindowHint(GLFW_GREEN_BITS, mode->greenBits);
        glfwWindowHint(GLFW_BLUE_BITS, mode->blueBits);
        glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
    }
    // The window manager may take the focus away for a moment when one window replaces another, and a full-screen
    // window would then minimise itself as it opens. It keeps the desktop's video mode, so it need not step aside.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_FALSE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
}

void GameWindowGLFW::CreateWindowContext()
{
    glfwMakeContextCurrent(window);
    QV_LOG_INFO("OpenGL Renderer: %s", glGetString(GL_RENDERER));
    QV_LOG_INFO("OpenGL Version: %s", glGetString(GL_VERSION));

    ReadClientSize();
    const PointI aspect = GetFixedAspectRatio(clientSize);
    glfwSetWindowAspectRatio(window, aspect.x, aspect.y);

    InstallCallbacks();

    // Cursors belong to no window, so they serve the later ones too.
    if (cursors.empty())
    {
        for (const auto& [id, shape] : CursorShapes)
            cursors[id] = glfwCreateStandardCursor(shape);
    }
}

void GameWindowGLFW::InstallCallbacks()
{
    glfwSetWindowUserPointer(window, this);
    glfwSetWindowSizeCallback(window, Forward<&GameWindowGLFW::OnSize>);
    glfwSetWindowPosCallback(window, Forward<&GameWindowGLFW::OnPosition>);
    glfwSetWindowIconifyCallback(window, Forward<&GameWindowGLFW::OnIconify>);
    glfwSetWindowFocusCallback(window, Forward<&GameWindowGLFW::OnFocus>);
    glfwSetCursorPosCallback(window, Forward<&GameWindowGLFW::OnCursorPosition>);
    glfwSetMouseButtonCallback(window, Forward<&GameWindowGLFW::OnMouseButton>);
    glfwSetScrollCallback(window, Forward<&GameWindowGLFW::OnScroll>);
    glfwSetWindowCloseCallback(window, Forward<&GameWindowGLFW::OnClose>);
    glfwSetKeyCallback(window, Forward<&GameWindowGLFW::OnKey>);
    glfwSetCharCallback(window, Forward<&GameWindowGLFW::OnCharacter>);
}

void GameWindowGLFW::DestroyWindow()
{
    if (window)
        glfwDestroyWindow(std::exchange(window, nullptr));
}

void GameWindowGLFW::Hide()
{
    if (window)
        glfwHideWindow(window);
}

void GameWindowGLFW::SetFullScreen(bool value)
{
    if (polling)
        pendingFullScreen = value;
    if (polling || value == fullScreen)
        return;

    GLFWmonitor* monitor = value ? FindNearestMonitor() : nullptr;
    const RectI target = monitor ? GetMonitorBounds(monitor) : windowedBounds;
    if ((value && !monitor) || !ReplaceWindow(monitor, target.Size()))
    {
        QV_LOG_ERROR("Couldn't switch to %s; keeping the window as it is.", value ? "full screen" : "a window");
        return;
    }
    fullScreen = value;
    active = true;

    if (std::exchange(iconified, false))
        sender.SendMessage(Message::WithValue(MessageId::IconifiedChanged, false));

    if (fullScreen)
    {
        SetPosition(0, 0);
    }
    else
    {
        glfwFocusWindow(window);
        SetPosition(std::max(target.x, MinWindowedPosition.x), std::max(target.y, MinWindowedPosition.y));
    }
    SetSize(target.width, target.height);
    FitIntoWorkArea();

    sender.SendMessage(Message(MessageId::WindowResized));
    sender.SendMessage(Message::WithValue(MessageId::FullScreenChanged, fullScreen));
}

bool GameWindowGLFW::ReplaceWindow(GLFWmonitor* monitor, PointI size)
{
    SetWindowHints();
    GLFWwindow* replacement = glfwCreateWindow(size.x, size.y, title.c_str(), monitor, window);
    if (!replacement)
        return false;

    DestroyWindow();
    window = replacement;
    CreateWindowContext();

    // The old window will never report that these were let go.
    buttons = 0;
    heldKeys.clear();
    cursorId = 0;
    return true;
}

GLFWmonitor* GameWindowGLFW::FindNearestMonitor() const
{
    const auto centerOf = [](const RectI& area) {
        return PointI(area.x + (area.width + 1) / 2, area.y + (area.height + 1) / 2);
    };

    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    GLFWmonitor* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (GLFWmonitor* monitor : std::span(monitors, count))
    {
        const PointI offset = centerOf(GetMonitorBounds(monitor)) - centerOf(bounds);
        if (const int distance = std::abs(offset.x) + std::abs(offset.y); distance < nearestDistance)
        {
            nearest = monitor;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void GameWindowGLFW::CenterOnMonitor()
{
    if (GLFWmonitor* monitor = FindNearestMonitor())
    {
        const RectI screen = GetMonitorBounds(monitor);
        SetPosition(screen.x + std::max(0, (screen.width - bounds.width) / 2),
                    screen.y + std::max(0, (screen.height - bounds.height) / 2));
    }
    else
    {
        SetPosition(std::max(bounds.x, 0), std::max(bounds.y, 0));
    }
    FitIntoWorkArea();
}

void GameWindowGLFW::FitIntoWorkArea()
{
    GLFWmonitor* monitor = FindNearestMonitor();
    if (!window || fullScreen || !monitor)
        return;

    RectI workArea;
    glfwGetMonitorWorkarea(monitor, &workArea.x, &workArea.y, &workArea.width, &workArea.height);
    // Zero without a window manager.
    FrameExtents frame;
    glfwGetWindowFrameSize(window, &frame.left, &frame.top, &frame.right, &frame.bottom);

    const RectI placed = PlaceInsideWorkArea(bounds, workArea, frame);
    if (placed.Size() != bounds.Size())
        SetSize(placed.width, placed.height);
    SetPosition(placed.x, placed.y);
    windowedBounds = bounds;
}

void GameWindowGLFW::SetIconified(bool value)
{
    if (window && value != iconified)
        (value ? glfwIconifyWindow : glfwRestoreWindow)(window);
    iconified = value;
}

void GameWindowGLFW::SetSize(int width, int height)
{
    bounds.width = width;
    bounds.height = height;
    // In full screen this would change the monitor's video mode.
    if (window && !fullScreen)
        glfwSetWindowSize(window, width, height);
    ReadClientSize();
    UpdateUnitSize();
}

void GameWindowGLFW::SetPosition(int x, int y)
{
    bounds.x = x;
    bounds.y = y;
    if (window && !fullScreen)
        glfwSetWindowPos(window, x, y);
    ReadClientSize();
}

void GameWindowGLFW::SetTitle(const utf8string& value)
{
    title = value;
    if (window)
        glfwSetWindowTitle(window, title.c_str());
}

int GameWindowGLFW::QueryClientWidth() const
{
    int width = 0;
    if (window)
        glfwGetFramebufferSize(window, &width, nullptr);
    return width;
}

int GameWindowGLFW::QueryClientHeight() const
{
    int height = 0;
    if (window)
        glfwGetFramebufferSize(window, nullptr, &height);
    return height;
}

void GameWindowGLFW::ReadClientSize()
{
    if (const PointI size(QueryClientWidth(), QueryClientHeight()); size.x > 0 && size.y > 0)
        clientSize = size;
}

void GameWindowGLFW::SwapAndPoll()
{
    if (window)
        glfwSwapBuffers(window);
    PollEvents();
}

void GameWindowGLFW::PollEvents()
{
    if (polling)
        return;

    polling = true;
    glfwPollEvents();
    polling = false;

    if (const std::optional<bool> wanted = std::exchange(pendingFullScreen, std::nullopt))
        SetFullScreen(*wanted);
}

void GameWindowGLFW::SetCursor(int id)
{
    GLFWcursor* cursor = cursors[id];
    if (!cursor)
        QV_LOG("Warning: Cursor #%d doesn't exists, set to arrow.", id);
    if (window)
        glfwSetCursor(window, cursor ? cursor : cursors[0]);

    if (std::exchange(cursorId, id) != id)
        sender.SendMessage(Message(MessageId::CursorChanged));
}

utf8string GameWindowGLFW::GetClipboardText() const
{
    return glfwGetClipboardString(window);
}

void GameWindowGLFW::SetClipboardText(const utf8string& text)
{
    glfwSetClipboardString(window, text.c_str());
}

std::unique_ptr<GameWindowGLFW> CreateGameWindow(MessageSender& sender, const GameWindowSettings& settings)
{
    auto window = std::make_unique<GameWindowGLFW>(sender);

    const utf8string build = GetBuildIdentifier();
    window->SetTitle(build.empty() ? settings.title : settings.title + " - " + build);

    // SetSize comes last: it derives one side in units from the other two settings.
    window->SetUnitSize(static_cast<float>(settings.unitSize.x), static_cast<float>(settings.unitSize.y));
    window->SetBuiltForSize(settings.builtForSize.x, settings.builtForSize.y);
    window->SetSize(settings.size.x, settings.size.y);
    if (!window->Create())
        return nullptr;

    window->SetFullScreen(settings.fullScreen);
    window->CenterOnMonitor();
    return window;
}

} // namespace QV
