// The real game: the busiest sample shift, played by the test player with every frame drawn at 1024x768, and the
// start of the real executable.

#include "bench/Ratio.h"
#include "engine/core/Services.h"
#include "engine/core/TaskManager.h"
#include "engine/framework/FrameTasks.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaState.h"
#include "source/app/MorApp.h"
#include "tests/play/support/GameTest.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace
{

using namespace QV;
using Clock = std::chrono::steady_clock;

constexpr int BusiestEpisode = 2;
constexpr int BusiestShift = 5;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ReadPeakMebibytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:")
        continue;
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes / 1024;
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << 5;
}

struct ShiftFigures
{
    int frames = 0;
    double logicSeconds = 0;
    double drawingSeconds = 0;
    double slowestLogicSeconds = 0;
    double loadSeconds = 0;
    double peakMebibytes = 0;
    bool complete = false;
};

/// Runs last in a frame, and draws it in the render task's place.
class FrameTimer : public iTask
{
public:
    explicit FrameTimer(ShiftFigures& figures) : iTask("FrameTimer"), figures(figures) {}

    void Update(int ms) override
    {
        const double logic = SecondsSince(logicStart);
        const Clock::time_point drawingStart = Clock::now();
        GetApplication()->GetRenderTask()->Update(ms);
        glFinish();

        ++figures.frames;
        figures.logicSeconds += logic;
        figures.slowestLogicSeconds = std::max(figures.slowestLogicSeconds, logic);
        figures.drawingSeconds += SecondsSince(drawingStart);
        Restart();
    }

    void Restart() { logicStart = Clock::now(); }

private:
    ShiftFigures& figures;
    Clock::time_point logicStart = Clock::now();
};

class ShiftRun : public GameTest
{
public:
    ShiftFigures Measure()
    {
        ShiftFigures figures;
        ResetPeakMemory();
        Launch();

        const Clock::time_point loadStart = Clock::now();
        OpenShift(BusiestEpisode, BusiestShift);
        GetApplication()->GetRenderTask()->Update(0);
        glFinish();
        figures.loadSeconds = SecondsSince(loadStart);
        if (!PlayUntil("level.isPlaying and level.elapsedTime > 0"))
            return figures;

        TaskManager& tasks = *GetServices().taskManager;
        const auto timer = std::make_shared<FrameTimer>(figures);
        tasks.RemoveTask(GetApplication()->GetRenderTask());
        tasks.AddTask(timer);
        // The test player's thinking is not the game's.
        GetLuaGlobals()["restartFrameTimer"] = [timer] { timer->Restart(); };
        game.Run("local think = TestPlayer.nextClick\n"
                 "function TestPlayer.nextClick() local wish = think(); restartFrameTimer(); return wish end");
        figures.complete = PlayUntil("restartFrameTimer() or level.hasShiftFinished");
        tasks.RemoveTask(timer.get());
        figures.peakMebibytes = ReadPeakMebibytes();
        return figures;
    }

private:
    void TestBody() override {}
};

/// The shift is played once for all its figures.
void ReportShift(benchmark::State& state, double (*seconds)(const ShiftFigures&))
{
    static const ShiftFigures figures = ShiftRun().Measure();
    if (!figures.complete)
        return state.SkipWithError("the shift was not played to its end");

    for (auto _ : state)
        state.SetIterationTime(seconds(figures));
    state.counters["peak_MiB"] = figures.peakMebibytes;
}

void ShiftLogicPerFrame(benchmark::State& state)
{
    ReportShift(state, [](const ShiftFigures& shift) { return shift.logicSeconds / shift.frames; });
}

void ShiftDrawingPerFrame(benchmark::State& state)
{
    ReportShift(state, [](const ShiftFigures& shift) { return shift.drawingSeconds / shift.frames; });
}

void ShiftWholeFrame(benchmark::State& state)
{
    ReportShift(state,
                [](const ShiftFigures& shift) { return (shift.logicSeconds + shift.drawingSeconds) / shift.frames; });
}

void ShiftSlowestLogic(benchmark::State& state)
{
    ReportShift(state, [](const ShiftFigures& shift) { return shift.slowestLogicSeconds; });
}

void LevelLoad(benchmark::State& state)
{
    ReportShift(state, [](const ShiftFigures& shift) { return shift.loadSeconds; });
}

/// A copy of the game whose splash screen reports its second tick, which follows the first frame.
void StartToFirstFrame(benchmark::State& state)
{
    const Testing::TempFolder folder;
    std::filesystem::copy(MORSELLA_BINARY_DIR "/game", folder.Path("game"), std::filesystem::copy_options::recursive);
    std::ofstream(folder.Path("game/script/scenes/SplashScene.lua"), std::ios::app) << R"(
        local ticks = 0
        function scenes.splash.onTick()
            ticks = ticks + 1
            if ticks == 2 then
                io.stdout:write("!")
                io.stdout:flush()
                QV.exitApp()
            end
        end)";
    const std::string command =
        "cd '" + folder.Path("game") + "' && XDG_DATA_HOME='" + folder.Path() + "' ALSOFT_DRIVERS=null exec ./morsella";

    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        std::FILE* output = popen(command.c_str(), "r");
        const bool reported = output && std::fgetc(output) == '!';
        state.SetIterationTime(SecondsSince(start));
        if (output)
            pclose(output);
        if (!reported)
            return state.SkipWithError("the game did not start");
    }
}

void MeasuredOnce(benchmark::internal::Benchmark* figure)
{
    figure->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(ShiftLogicPerFrame)->Apply(MeasuredOnce);
BENCHMARK(ShiftDrawingPerFrame)->Apply(MeasuredOnce);
BENCHMARK(ShiftWholeFrame)->Apply(MeasuredOnce);
BENCHMARK(ShiftSlowestLogic)->Apply(MeasuredOnce);
BENCHMARK(LevelLoad)->Apply(MeasuredOnce);
BENCHMARK(StartToFirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

const Ratio shiftLogic("shift_logic", "ShiftLogicPerFrame", "ShiftDrawingPerFrame");

} // namespace
