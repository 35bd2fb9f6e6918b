#include "engine/scene/Modifier.h"

#include "engine/core/Services.h"
#include "engine/scene/modifiers/ModifierDelay.h"
#include "engine/script/LuaClass.h"
#include "engine/script/ObjectFactory.h"

namespace QV
{

namespace
{

template <auto Link>
ModifierPtr AttachValue(Modifier& modifier, const LuaVar& value)
{
    // Creating the child runs scripts.
    const ModifierPtr self = modifier.SharedFromThis();
    return (modifier.*Link)(Modifier::FromLuaValue(value));
}

template <auto Link>
ModifierPtr AttachGroup(Modifier& modifier, const LuaVar& name)
{
    return (modifier.*Link)(name.ToStringView());
}

// For the operations that may run a script, which may drop the modifier.
template <auto Operation, class... Arguments>
void CallHolding(Modifier& modifier, Arguments... arguments)
{
    const ModifierPtr self = modifier.SharedFromThis();
    (modifier.*Operation)(arguments...);
}

} // namespace

void Modifier::RegisterLuaClass(LuaState* state)
{
    LuaClass<Modifier, LuaObject>(state, "Modifier")
        .SkipSetupKeys({"client", "name", "onTick"})
        .PropertyWithMethods("name", &Modifier::GetName, &Modifier::SetName)
        .PropertyWithMethods("client", &Modifier::GetClient,
                             [](Modifier& self, GameNode* node) { self.SetClient(node); })
        .Getter("isDone", &Modifier::IsFinished)
        .Method("getIsDone", &Modifier::IsFinished)
        .Getter("hasChildren", &Modifier::HasChildren)
        .Method("getHasChildren", &Modifier::HasChildren)
        .Getter("hasContents", &Modifier::HasContents)
        .Method("getHasContents", &Modifier::HasContents)
        .Setter("onTick", &Modifier::SetOnTick)
        .Method("setOnTick", &Modifier::SetOnTick)
        .Function("__tostring", &LuaObject::ToString)
        .Method("setup", CallHolding<&Modifier::Setup, const LuaVar&>)
        .Method("setStatus", &Modifier::SetStatus)
        .Method("clearStatus", &Modifier::ClearStatus)
        .Method("add", AttachValue<&Modifier::Add>)
        .Method("addGroup", AttachGroup<&Modifier::AddGroup>)
        .Method("atEnd", AttachValue<&Modifier::AtEnd>)
        .Method("atEndGroup", AttachGroup<&Modifier::AtEndGroup>)
        .Method("also", AttachValue<&Modifier::Also>)
        .Method("alsoGroup", AttachGroup<&Modifier::AlsoGroup>)
        .Method("finish", CallHolding<&Modifier::Finish>)
        .Method("remove", [](Modifier& self) { self.SetCancelled(true); })
        .Method("getChild", [](Modifier& self, int index) { return EntryAt(self.successors, index); });
}

void Modifier::Setup(const LuaVar& description)
{
    LuaObject::Setup(description);
    if (const LuaVar value = description.GetField("client"); value.ToCppObject() || value.IsNullObject())
        SetClient(value.ToObject<GameNode>());
    description.Read("name", name);
    description.Read("animationID", animationID);

    onTickEnabled = true;
    if (const LuaVar onTick = description.GetField("onTick"); onTick.IsCallable())
        SetOnTick(onTick);
}

ModifierPtr Modifier::FromLuaValue(const LuaVar& value)
{
    if (auto* existing = value.ToObject<Modifier>())
        return existing->SharedFromThis();

    ObjectFactory* factory = GetServices().objectFactory;
    if (ModifierPtr created = factory ? factory->CreateSharedObjectFromDescription<Modifier>(value) : nullptr)
        return created;

    if (!value.IsCallable())
        return ModifierDelay::Create(0);
    auto scripted = std::make_shared<Modifier>();
    scripted->SetOnTick(value);
    return scripted;
}

void Modifier::SetOnTick(const LuaVar& function)
{
    onTickEnabled = !function.IsNil();
    // A plain assignment would come back here through the property.
    GetLuaTable().RawSet("onTick", function);
}

int Modifier::Tick(int ms)
{
    if (!onTickEnabled)
        return ms;
    const LuaVar onTick = GetLuaTable().GetField("onTick");
    if (onTick.IsNil())
    {
        onTickEnabled = false;
        return ms;
    }

    const LuaVar result = onTick.Call(GetLuaTable(), ms);
    if (result.IsNumber() || (result.IsString() && result.GetGlobals()["tonumber"](result)))
        return result.ToInt();
    if (result.Equals(false))
        Finish();
    return ms;
}

} // namespace QV
