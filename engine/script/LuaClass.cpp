#include "engine/script/LuaClass.h"

#include <algorithm>
#include <cctype>

namespace QV
{

bool LuaClassExists(LuaState* state, LuaText name)
{
    return state->GetClass(name).ToBool();
}

LuaVar SetupLuaClass(LuaState* state, LuaText name, LuaText baseName)
{
    const LuaVar globals = state->GetGlobals();
    globals["classes"][name].EnsureTable();
    const LuaVar setupMetatable = globals["setupMetatable"];
    return baseName.empty() ? setupMetatable(name) : setupMetatable(name, baseName);
}

LuaClassBase::LuaClassBase(LuaState* state, LuaText name, LuaRegistration own, LuaRegistration base) : state(state)
{
    table = SetupLuaClass(state, name, EnsureRegistered(state, base));
    if (own && !FindDeclaredClass(state, own))
        state->nativeClasses.emplace_back(own, name);
}

LuaClassBase::LuaClassBase(const LuaVar& classTable) : state(classTable.GetState()), table(classTable) {}

LuaClassBase::~LuaClassBase() = default;

const std::string* LuaClassBase::FindDeclaredClass(LuaState* state, LuaRegistration routine)
{
    const auto found =
        std::ranges::find_if(state->nativeClasses, [routine](const auto& entry) { return entry.first == routine; });
    return found == state->nativeClasses.end() ? nullptr : &found->second;
}

/// Gives the name of the class that the routine declares; empty when there is none.
std::string LuaClassBase::EnsureRegistered(LuaState* state, LuaRegistration routine)
{
    if (routine && !FindDeclaredClass(state, routine))
        routine(state);
    const std::string* name = FindDeclaredClass(state, routine);
    return name ? *name : std::string();
}

void LuaClassBase::RegisterAs(LuaState* state, LuaRegistration routine, LuaText name)
{
    if (!routine)
        return;
    if (const std::string* declared = FindDeclaredClass(state, routine); declared && *declared == name)
        routine(state);
    else if (const std::string base = EnsureRegistered(state, routine); base != name && !LuaClassExists(state, name))
        SetupLuaClass(state, name, base);
}

void LuaClassBase::AddMember(LuaText name, const LuaVar& value)
{
    table.SetField(name, value);
}

void LuaClassBase::AddGetter(LuaText name, const LuaVar& getter)
{
    table.GetGetters().SetField(name, getter);
}

void LuaClassBase::AddSetter(LuaText name, const LuaVar& setter)
{
    table.GetSetters().RawSet(name, setter);
}

void LuaClassBase::AddAccessorMethods(LuaText name)
{
    std::string capitalized(name);
    capitalized[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalized[0])));
    AddMember("get" + capitalized, table.GetGetters().RawGet(name));
    AddMember("set" + capitalized, table.GetSetters().RawGet(name));
}

void LuaClassBase::SetSetupRule(std::initializer_list<const char*> keys, const char* rule)
{
    const LuaVar setSetupRule = state->GetGlobals()["setSetupRule"];
    for (const char* key : keys)
        setSetupRule(table, key, rule);
}

} // namespace QV
