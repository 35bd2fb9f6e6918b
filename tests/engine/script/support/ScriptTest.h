#pragma once

#include "engine/core/Log.h"
#include "engine/script/LuaState.h"
#include "engine/script/ObjectFactory.h"
#include "tests/engine/core/support/LogCapture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace QV
{

/// A real Lua state that has run data/engine/core.lua, an empty object factory and a log, all entered in the services.
/// A script error fails the test unless the test has claimed it with TakeError.
///
/// The members of a derived fixture die before the state, so they may hold nodes and Lua values.
class ScriptTest : public testing::Test
{
protected:
    ScriptTest();
    ~ScriptTest() override;

    /// Runs statements and gives what they return first.
    LuaVar Run(LuaText code) { return lua.RunString(code); }
    /// The value of an expression.
    LuaVar Eval(LuaText expression) { return Run("return " + std::string(expression)); }
    /// Runs a file of the repository's data folder, such as "engine/sprites.lua".
    LuaVar RunDataFile(LuaText name);

    template <class T>
    void SetGlobal(LuaText name, const T& value)
    {
        lua.GetGlobals()[name] = value;
    }

    /// Creates a node or a shared object through the factory from a description's source text, and gives its holder.
    /// The fixture keeps no reference. A `global` makes it known to scripts under that name.
    template <class T>
    auto Create(LuaText className, LuaText description = "{}", LuaText global = "")
    {
        auto object = [&] {
            if constexpr (std::is_base_of_v<RefCount, T>)
                return factory.CreateObject<T>(className, Eval(description));
            else
                return factory.CreateSharedObject<T>(className, Eval(description));
        }();
        if (!object)
            throw std::runtime_error("could not create a " + std::string(className));
        if (!global.empty())
            SetGlobal(global, object);
        return object;
    }

    /// The latest script error, or "" when there has been none since the last call. All errors so far are forgiven.
    std::string TakeError();
    /// What has been logged or sent to the debugger output since the last call, without the line prefixes.
    std::string TakeLog();

private:
    /// Declared before the state, so that the services stay filled until it is closed.
    struct Surroundings
    {
        ~Surroundings();

        Testing::LogCapture log;
    } surroundings;
    int forgivenErrors = 0;

protected:
    LuaState lua;
    ObjectFactory factory{&lua};
};

void PrintTo(const LuaVar& value, std::ostream* stream);

} // namespace QV
