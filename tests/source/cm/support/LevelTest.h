#pragma once

#include "engine/script/ObjectFactory.h"
#include "source/cm/progress/Player.h"
#include "tests/play/driver/Driver.h"
#include "tests/play/driver/TestContent.h"
#include "tests/source/cm/support/FixtureLevel.h"

#include <gmock/gmock.h>

#include <stdexcept>

/// Runs a level in the real application, on virtual time. Any script error fails the test.
///
///     AddImage("cook_walk_right", {60, 120}, "cols = 4");
///     LoadLevel("objects = {{class = 'Character', name = 'hero', baseAnimation = 'cook', x = 100, y = 200}}");
///     Run("taskSystem:addTask(...)");
///     game.RunFor(500);
///     EXPECT_EQ(Get<Character>("hero").GetX(), 300);
///
/// The screen has 2048 x 1536 units, two to a pixel, and level coordinates are screen coordinates. The level has the
/// standard layers and a free grid of 32 x 24 cells of 64 units. There is a current player, who stands at the first
/// shift of one episode in the room "room1". The red image "box:test" has 100 x 100 units.
class LevelTest : public testing::Test
{
public:
    /// The section of added images, and the level's "resourceSection".
    static constexpr const char* Section = "test";

protected:
    LevelTest();
    ~LevelTest() override;

    // Content. Add it before the application starts.

    /// A plain picture of that whole size. `id` is "name" or "name:section"; `fields` are further resource keys.
    void AddImage(const std::string& id, QV::PointI size, const std::string& fields = {},
                  const QV::Color& color = QV::Color::Red);
    void AddImage(const std::string& id, const QV::Testing::Picture& picture, const std::string& fields = {});
    /// An entry of the resource list, such as "{class = 'Mask', id = 'm', sections = 'test', file = 'm.png'}".
    void AddResource(const std::string& entry);
    /// Code that runs at start-up, before the player is made, and again with every level: texts, "episodeLevels" ...
    void AddScript(const std::string& code);

    /// For more classes than those of source/cm, such as a test's own level class.
    virtual void RegisterClasses(QV::ObjectFactory& /*factory*/) {}
    /// The current player when the saved data has none.
    virtual std::shared_ptr<Player> CreatePlayer() { return std::make_shared<Player>("Tester"); }

    /// Starts the application and shows its empty scene. Called again, it restarts with the same saved data.
    void Start();
    /// Replaces the level by one whose description has these fields, which may override "class" and "grid"; starts the
    /// application first if need be. No frame runs.
    Level& LoadLevel(const std::string& fields = {});
    /// From files of the content; null when they describe no level.
    Level* LoadLevelFiles(const std::string& levelFile, const std::string& animationsFile = {});
    /// Also runs the frame that removes it.
    void UnloadLevel();

    QV::LuaVar Run(const std::string& code) { return game.Run(code); }
    QV::LuaVar Eval(const std::string& expression) { return game.Eval(expression); }
    bool IsTrue(const std::string& expression) { return game.IsTrue(expression); }
    double Number(const std::string& expression) { return game.Number(expression); }
    std::string Text(const std::string& expression) { return game.Text(expression); }

    /// The native object that the Lua expression gives; throws when it is no T.
    template <class T>
    T& Get(const std::string& expression)
    {
        if (T* object = game.Get<T>(expression))
            return *object;
        throw std::runtime_error("No object of the wanted class: " + expression);
    }
    /// Adds the described object to the level, and to the Lua globals under its name if it has one.
    template <class T>
    T& Add(const std::string& description)
    {
        return Get<T>("(function(o) if o and o.name ~= '' then _G[o.name] = o end return o end)(level:add(" +
                      description + "))");
    }

    QV::Testing::TestContent content;
    QV::Testing::Driver game;

private:
    class App;

    std::string resources;
    std::string script;
};
