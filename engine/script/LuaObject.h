#pragma once

#include "engine/core/Interface.h"
#include "engine/script/LuaVar.h"

namespace QV
{

/// The Lua side of a scriptable object: a table whose "__cpp" field is the object and whose metatable is its class.
/// Scripts may keep the table longer than the object lives; it then has "__deleted" set and reads as a null object.
///
/// Making a class scriptable:
///
///     Slider::Slider()
///     {
///         SetLuaClass("Slider");
///     }
///
///     void Slider::Setup(const LuaVar& description)
///     {
///         Sprite::Setup(description);
///         description.Read("maxValue|max", maxValue);
///         description.Apply("value", this, &Slider::SetValue);
///     }
///
///     void Slider::RegisterLuaClass(LuaState* state) // static; include LuaClass.h
///     {
///         LuaClass<Slider, Sprite>(state, "Slider")
///             .Method("step", &Slider::Step)
///             .Property("value", &Slider::GetValue, &Slider::SetValue)
///             .Property("maxValue", &Slider::maxValue);
///     }
///
///     factory.Register<Slider>("Slider"); // in the folder's list of classes
///
/// A class that adds nothing for scripts needs only that last line: the factory derives its Lua class and assigns it.
class LuaObject : public Interface
{
public:
    LuaObject() = default;
    LuaObject(const LuaObject&) = delete;
    LuaObject& operator=(const LuaObject&) = delete;
    ~LuaObject() override;

    static void RegisterLuaClass(LuaState* state);
    /// What the node and modifier classes bind as "__tostring".
    static utf8string ToString(const LuaVar& value);

    /// Runs after Setup when the factory creates the object. Calls the hook "layout".
    virtual void Layout();

    /// Applies a nested "setup" table, assigns the description's keys to the object's table through the property
    /// setters ("copySetupTable"), and keeps a callable "init". Overrides call it and read their own keys.
    virtual void Setup(const LuaVar& description);

    /// Creates the table if it is missing and gives it the class. Does nothing without an application Lua state.
    void SetLuaClass(LuaText className);

    const LuaVar& GetLuaTable() const { return luaTable; }
    /// The slot of a field of the object's table, to read, assign or call.
    LuaTableRef GetLuaField(LuaText name) const { return luaTable[name]; }

    bool HasHook(LuaText name) const { return luaTable.GetField(name).ToBool(); }

    /// self:name(arguments) when the script defines it; otherwise nil. The script may destroy any object, this one too.
    template <class... Arguments>
    LuaVar CallHook(LuaText name, const Arguments&... arguments) const
    {
        return luaTable.CallMethod(name, arguments...);
    }

protected:
    void CreateLuaTable();

private:
    void ApplyNestedSetup(const LuaVar& description);

    LuaVar luaTable;
    int setupDepth = 0;
};

} // namespace QV
