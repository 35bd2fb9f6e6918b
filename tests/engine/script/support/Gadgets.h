#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/RefCount.h"
#include "engine/core/geometry/Point.h"
#include "engine/script/LuaClass.h"

// Small scriptable classes in the shapes that the engine's own have, for the tests and benchmarks of the binding.

namespace QV::Gadgets
{

/// Like a node: counted, and with two Interface bases.
class Gadget : public BaseObject, public RefCount, public LuaObject
{
public:
    Gadget() { SetLuaClass("Gadget"); }

    static void RegisterLuaClass(LuaState* state)
    {
        LuaClass<Gadget, LuaObject>(state, "Gadget")
            .Function("__tostring", &LuaObject::ToString)
            .PropertyWithMethods("x", &Gadget::GetX, &Gadget::SetX)
            .Property("name", &Gadget::name)
            .Property("pos", &Gadget::pos)
            .Property("partner", &Gadget::partner)
            .Getter("twice", [](const Gadget& self) { return 2 * self.x; });
    }

    float GetX() const { return x; }
    void SetX(float value) { x = value; }

    float x = 0;
    utf8string name;
    PointF pos;
    WeakPtr<Gadget> partner;
};

class Lamp : public Gadget
{
public:
    enum class Mode
    {
        Off,
        Dim,
        Bright
    };
    static constexpr const char* kModeNames[] = {"off", "dim", "bright"};

    Lamp() { SetLuaClass("Lamp"); }

    static void RegisterLuaClass(LuaState* state)
    {
        LuaClass<Lamp, Gadget>(state, "Lamp").EnumProperty("mode", &Lamp::GetMode, &Lamp::SetMode, kModeNames);
    }

    Mode GetMode() const { return mode; }
    void SetMode(Mode value) { mode = value; }

private:
    Mode mode = Mode::Off;
};

/// Has no Lua class of its own until the factory derives one.
class DeskLamp : public Lamp
{
};

/// Like a task: held by shared_ptr.
class Chore : public BaseObject, public LuaObject
{
public:
    explicit Chore(int effort = 0) : effort(effort) { SetLuaClass("Chore"); }

    static void RegisterLuaClass(LuaState* state)
    {
        LuaClass<Chore, LuaObject>(state, "Chore").Property("effort", &Chore::effort);
    }

    int effort;
};

/// Like an image: it travels as light userdata.
class Token : public BaseObject
{
};

} // namespace QV::Gadgets
