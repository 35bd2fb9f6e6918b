#pragma once

#include "engine/io/players/PlayerManager.h"
#include "engine/script/LuaState.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/ProfileClasses.h"
#include "tests/engine/core/support/ScopedService.h"
#include "tests/engine/core/support/TempFolder.h"
#include "tests/source/cm/support/LevelTest.h"

/// A small campaign, with r for a regular shift, c for a challenge shift and d for a daily one:
/// r c r r d, and then c r r d. Shift (1, 3) has a challenge, and (1, 4) a cross-promotion.
class ProfileTest : public LevelTest
{
protected:
    ProfileTest()
    {
        AddScript(R"(
            local r, c, d = {{"day.lua"}}, {{"challenge.lua"}}, {{"daily.lua"}}
            episodeLevels = {
                {room = "room1", crossPromotion = {4}, shifts = {r, c, r, r, d}},
                {room = "room2", shifts = {c, r, r, d}},
            }
            challenges = {{[3] = {class = "Challenge"}}}
            totalTrophyCount = 16
        )");
    }

    void RegisterClasses(QV::ObjectFactory& factory) override { RegisterProfileClasses(factory); }
    std::shared_ptr<Player> CreatePlayer() override { return std::make_shared<MorPlayer>("Tester"); }

    static MorPlayer& Profile() { return *GetCurrentMorPlayer(); }

    /// With the profile's frame tasks, which the game's application adds once it has a task manager.
    void Start()
    {
        LevelTest::Start();
        Profile().SetCurrent(true);
        game.Step();
    }

    void Restart()
    {
        SavePlayers();
        Start();
    }

    static void Win(int episode, int shift, int stars = 1)
    {
        ShiftStatistics& record = Profile().GetShiftStatistics(episode, shift);
        ++record.timesFinished;
        record.RaiseCompletionLevel(stars);
        Profile().CompleteShift(episode, shift);
    }
};

/// A player manager of its own that has read the folder, as after a start of the game.
struct LoadedPlayers
{
    explicit LoadedPlayers(const QV::Testing::TempFolder& folder)
        : manager(QV::GetServices().objectFactory, QV::GetServices().luaState, folder.Path())
    {
        manager.Load();
    }

    ~LoadedPlayers() { manager.SetCurrentPlayer(nullptr); }

    /// A start of its own, which has refused no file yet. Made before the manager, which reads the device registry.
    struct NewStart
    {
        NewStart() { QV::GetServices().luaState->ForgetRefusedSavedFiles(); }
    } newStart;
    QV::PlayerManager manager;
    QV::Testing::ScopedService<QV::PlayerManager> entry{&QV::Services::playerManager, &manager};
};
