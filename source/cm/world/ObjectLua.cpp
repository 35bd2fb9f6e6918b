#include "engine/script/LuaClass.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/Object.h"
#include "source/cm/world/ObjectController.h"

namespace
{

using ObjectClass = QV::LuaClass<Object, SpriteExt>;

/// A count, `true` for one that is displayed at once, or both as {count, displayed}.
struct StockArgument
{
    explicit StockArgument(const QV::LuaVar& value)
    {
        (value.IsTable() ? value.GetAt(1) : value).TryGet(count);
        (value.IsTable() ? value.GetAt(2) : value).TryGet(displayed);
    }

    int count = 1;
    bool displayed = false;
};

auto MakeStockMethod(void (Object::*change)(int), void (Object::*display)(int))
{
    return [change, display](Object& object, const QV::LuaVar& value) {
        const QV::SmartPtr<Object> held(&object);
        const StockArgument argument(value);
        (object.*change)(argument.count);
        if (argument.displayed)
            (object.*display)(argument.count);
    };
}

auto MakeDisplayStockMethod(void (Object::*display)(int))
{
    return
        [display](Object& object, const QV::LuaVar& count) { (object.*display)(count.IsNumber() ? count.ToInt() : 1); };
}

auto MakeStateGetter(Object::HighlightState state)
{
    return [state](Object& object) { return object.GetHighlightState() == state; };
}

void SetScriptHitTest(Object& object, const QV::LuaVar& function)
{
    object.GetLuaTable().RawSet("isInside", function);
    object.luaIsInsideEnabled = true;
}

/// Under its own name, which scripts may replace, and with "cpp_" in front, so that they can still call it.
template <class Method>
void BindHook(ObjectClass& luaClass, const QV::utf8string& name, Method method)
{
    luaClass.Method(name, method).Function("cpp_" + name, luaClass.GetTable().RawGet(name));
}

void BindInput(ObjectClass& luaClass)
{
    luaClass
        .Property("selected", &Object::IsSelected,
                  [](Object& object, bool value) { object.GetObjectController()->SetSelected(value); })
        .Property("clickable", &Object::IsClickable,
                  [](Object& object, bool value) { object.GetObjectController()->SetClickable(value); })
        .Getter("onlyClickable", &Object::IsOnlyClickable)
        .Getter("inputActive", &Object::IsInputActive)
        .Property("highlighted", MakeStateGetter(Object::HighlightState::Highlighted), &Object::SetHighlighted)
        .Property("isDown", MakeStateGetter(Object::HighlightState::Down), &Object::SetIsDown)
        .Property("doHighlight", &Object::doHighlight)
        .Property("blinkLikeProduct", &Object::blinkLikeProduct)
        .Property("highlightTargetAlpha", &Object::highlightTargetAlpha)
        .Property("highlightCurrentAlpha", &Object::highlightCurrentAlpha)
        .Setter("highlightSound", &Object::highlightSound)
        .Property("useLargeClickArea", &Object::useLargeClickArea)
        .Setter("isInside", &SetScriptHitTest)
        .Method("updateAppearance", &Object::UpdateAppearance)
        .Method("addObjectToController", &Object::AddObjectToController)
        .Method("removeObjectFromController", &Object::RemoveObjectFromController)
        .Method("onMouseDown", &Object::OnMouseDown)
        .Method("onMouseUp", &Object::OnMouseUp)
        .Method("onMouseEnter", &Object::OnMouseEnter)
        .Method("onMouseLeave", &Object::OnMouseLeave)
        .Method("onMouseOver", &Object::OnMouseOver)
        .Method("onMouseOut", &Object::OnMouseOut)
        .Method("onMessageClick", &Object::OnMessageClick);
    BindHook(luaClass, "onClick", &Object::OnClick);
}

void BindStock(ObjectClass& luaClass)
{
    luaClass.Property("stock", &Object::GetStock, &Object::SetStock)
        .Getter("maxStock", &Object::GetMaxStock)
        .Getter("displayStock", &Object::GetDisplayStock)
        .Getter("usesStock", &Object::UsesStock)
        .Setter("stockAndDisplay", &Object::SetStockAndDisplay)
        .Setter("stockPos", &Object::SetStockPos)
        .Method("incStock", MakeStockMethod(&Object::IncStock, &Object::IncDisplayStock))
        .Method("decStock", MakeStockMethod(&Object::DecStock, &Object::DecDisplayStock))
        .Method("incDisplayStock", MakeDisplayStockMethod(&Object::IncDisplayStock))
        .Method("decDisplayStock", MakeDisplayStockMethod(&Object::DecDisplayStock))
        .Method("resetStock", &Object::ResetStock)
        .Method("onStockChange", [](Object&) {})
        // It is limited by the maximum, which the description's value tables decide.
        .AssignSetupKeysLast({"stockAndDisplay"});
}

void BindWork(ObjectClass& luaClass)
{
    luaClass.Property("workPos", &Object::GetWorkPos, &Object::SetWorkPos)
        .Getter("workTarget", &Object::GetWorkTarget)
        .Getter("workTaskCount", &Object::GetWorkTaskCount)
        .Getter("pendingWorkTaskWithCount", &Object::GetPendingWorkTaskCount)
        .Getter("hasWorkTask", &Object::HasWorkTask)
        .Setter("acceptingTasks", [](Object& object, bool value) { object.acceptingTasks = value; })
        .Method("default_onWorkUpdate", &Object::OnWorkUpdate)
        .Method("cpp_getWorkCharacter", &Object::GetWorkCharacter);
    BindHook(luaClass, "onWorkStart", &Object::OnWorkStart);
    BindHook(luaClass, "onWorkFinish", &Object::OnWorkFinish);
    BindHook(luaClass, "onWorkCancel", &Object::OnWorkCancel);
    BindHook(luaClass, "onWorkClick", &Object::OnWorkClick);
}

void BindOrderAndProduct(ObjectClass& luaClass)
{
    luaClass.Getter("order", &Object::GetOrder<QV::LuaObject>)
        .Property("orderMaxHorizontalSlotCount", &Object::orderMaxHorizontalSlotCount)
        .Setter("orderMaxSlotCount", &Object::orderMaxSlotCount)
        .Method("createOrder",
                [](Object& object, const QV::LuaVar& description) {
                    return std::dynamic_pointer_cast<QV::LuaObject>(object.CreateOrder(description));
                })
        .Method("removeOrder", &Object::RemoveOrder)
        .Method("updateOrderOverhead", &Object::UpdateOrderOverhead)
        .Property("productGroup", &Object::productGroup)
        .Property("productPlace", &Object::productPlace)
        .Property("productPart", &Object::productPart)
        .Property("productChoice", &Object::GetProductChoice, &Object::SetProductChoice)
        .Method("setupProductChoiceEffects", &Object::SetupProductChoiceEffects);
}

} // namespace

void Object::RegisterLuaClass(QV::LuaState* state)
{
    ObjectClass luaClass(state, "Object");
    Actor::BindLuaMembers(luaClass.GetTable());
    BindInput(luaClass);
    BindStock(luaClass);
    BindWork(luaClass);
    BindOrderAndProduct(luaClass);

    luaClass.Property("usedInGameplay", &Object::IsUsedInGameplay, &Object::SetUsedInGameplay)
        .Property("playIdleAnimations", &Object::playIdleAnimations)
        .Property("alwaysLockObstructPoints", &Object::alwaysLockObstructPoints)
        .Setter("obstructs", &Object::SetObstructs)
        .Setter("positionLock",
                [](Object& object, const QV::LuaVar& target) { object.SetPositionLock(Target(target)); })
        .Setter("cursorType",
                [](Object& object, const QV::LuaVar& name) {
                    if (const int kind = name.ToEnumIndex(QV::CursorKindNames); kind >= 0)
                        object.cursorRequest.SetKind(static_cast<QV::CursorKind>(kind));
                })
        .Method("onCreate", &Object::OnCreate)
        .Method("onLink", &Object::OnLink)
        .Method("handleTrigger", &Object::HandleTrigger)
        .Method("calcMessagePosition", &Object::CalcMessagePosition)
        .SkipSetupKeys({"workPos", "clickable", "obstructs", "productChoice"});
}
