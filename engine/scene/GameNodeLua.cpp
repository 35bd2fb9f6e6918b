#include "engine/scene/GameNode.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/AnimTree.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/script/ObjectFactory.h"

namespace QV
{

namespace
{

// Passes the condition on, and tells the script's author when it does not hold.
bool Require(bool condition, const char* complaint)
{
    if (!condition)
        QV_LOG_WARNING("%s", complaint);
    return condition;
}

// For the operations that may run a script, which may release the node.
template <auto Operation, class... Arguments>
void CallHolding(GameNode& node, Arguments... arguments)
{
    const SmartPtr<GameNode> self(&node);
    (node.*Operation)(arguments...);
}

SmartPtr<GameNode> NewChild(GameNode& node, const LuaVar& description)
{
    ObjectFactory* factory = GetServices().objectFactory;
    if (!Require(description.IsTable(), "Missing new child description.") || !factory)
        return nullptr;

    // The new child's scripts may release this node.
    const SmartPtr<GameNode> self(&node);
    const SmartPtr<GameNode> child = factory->CreateObjectFromDescription(description);
    if (child)
        node.AddChildShared(child);
    return child;
}

SmartPtr<GameNode> AddChild(GameNode& node, const LuaVar& child)
{
    if (auto* existing = child.ToObject<GameNode>())
        return node.AddChild(existing);
    return child.IsTable() ? NewChild(node, child) : nullptr;
}

// child(name), child(name, deep), or child() for the first one.
GameNode* GetChild(GameNode& node, const LuaVar& query)
{
    if (query.IsString())
        return node.FindChild(query.ToString());
    if (const LuaVar name = query.GetAt(1); name.IsString())
        return node.FindChild(name.ToString(), query.Length() < 2 || query.GetAt(2).ToBool());
    return node.GetFirstChild();
}

void SetLocation(GameNode& node, const LuaVar& value)
{
    const PointF location = ToPoint(value);
    node.SetLocation(location.x, location.y);
}

void BecomeChildOf(GameNode& node, GameNode* parent)
{
    if (Require(parent, "Missing 'parent'."))
        GameNode::BecomeChildOf(parent, &node);
}

template <void (*Link)(GameNode*, GameNode*)>
void MoveToEnd(GameNode& node)
{
    if (Require(node.GetParent(), "This node doesn't have a parent."))
        Link(node.GetParent(), &node);
}

template <void (*Link)(GameNode*, GameNode*)>
void MoveBeside(GameNode& node, GameNode* sibling)
{
    if (Require(sibling, "Missing 'sibling'."))
        Link(sibling, &node);
}

ModifierPtr BeginAnimation()
{
    AnimTree* tree = AnimTree::Get();
    const GameNode* scene = tree ? tree->GetCurrentScene() : nullptr;
    const ModifierPtr sceneGroup = scene ? scene->GetAnimationGroup() : nullptr;
    return sceneGroup ? tree->BeginAnimation(*sceneGroup, {}) : nullptr;
}

void AddSequentialAnimation(GameNode* node, int /*stepNumber*/, const LuaVar& description)
{
    AnimTree* tree = AnimTree::Get();
    if (!tree || !Require(description.IsTable(), "Missing description table."))
        return;

    auto* client = description.GetField("client|sprite").ToObject<GameNode>();
    const SmartPtr<GameNode> target = client ? client : node;
    if (!Require(target.Get(), "Failed to provide self pointer or a 'target' field."))
        return;
    if (const ModifierPtr last = target->CreateAnimation(*tree, description, description.Get("duration", 0)))
        tree->SetCurrentTarget(last);
}

void BeginSimultaneousAnimation()
{
    if (AnimTree* tree = AnimTree::Get())
        tree->BeginSimultaneous();
}

void EndSimultaneousAnimation(GameNode* node)
{
    if (AnimTree* tree = AnimTree::Get())
        tree->EndSimultaneous(node);
}

void CancelAnimations(GameNode& node, const LuaVar& keyword)
{
    if (Require(!keyword.IsString() || keyword.ToEnumIndex({"all", "tree", "node"}) >= 0, "Unrecognized keyword."))
        node.RemoveAllModifiers();
}

void BindProperties(LuaClass<GameNode, LuaObject>& luaClass, LuaState& state)
{
    luaClass.PropertyWithMethods("x", &GameNode::GetX, &GameNode::SetX)
        .PropertyWithMethods("y", &GameNode::GetY, &GameNode::SetY)
        .PropertyWithMethods("name", &GameNode::GetName, &GameNode::SetName)
        .PropertyWithMethods("tag", &GameNode::GetTag, &GameNode::SetTag)
        .PropertyWithMethods(
            "location", [](GameNode& node) { return PointF(node.GetX(), node.GetY()); }, SetLocation)
        .Setter("onTick", &GameNode::SetOnTick)
        .Method("setOnTick", &GameNode::SetOnTick);

    const auto flag = [&](LuaText name, LuaText getterName, LuaText setterName, auto getter, auto setter) {
        luaClass.Property(name, getter, setter).Method(getterName, getter).Method(setterName, setter);
    };
    flag("suspended", "isSuspended", "setSuspended", &GameNode::IsSuspended, &GameNode::SetSuspended);
    flag("visible", "isVisible", "setVisible", &GameNode::IsVisible, &GameNode::SetVisible);
    flag("obsolete", "isObsolete", "setObsolete", &GameNode::IsObsolete, &GameNode::SetObsolete);

    const auto query = [&](LuaText name, LuaText methodName, auto getter) {
        luaClass.Getter(name, getter).Method(methodName, getter);
    };
    query("parentX", "getParentX", &GameNode::GetParentX);
    query("parentY", "getParentY", &GameNode::GetParentY);
    query("screenX", "getScreenX", &GameNode::GetScreenX);
    query("screenY", "getScreenY", &GameNode::GetScreenY);
    query("screenLocation", "getScreenLocation", &GameNode::GetScreenLocation);
    query("parent", "getParent", &GameNode::GetParent);
    query("sibling", "getSibling", &GameNode::GetSibling);
    query("next", "getNext", &GameNode::GetNextInTree);
    query("tooltip", "getTooltip", [](GameNode&) {});

    const LuaVar errorFunction = state.GetEngineTable().GetField("errorFunction");
    const std::pair<const char*, const char*> forbidden[] = {
        {"tooltip", "setTooltip"}, {"sibling", "setSibling"}, {"child", "setChild"}, {"parent", "setParent"}};
    for (const auto& [name, methodName] : forbidden)
    {
        luaClass.Function(methodName, errorFunction);
        luaClass.GetTable().GetSetters().RawSet(name, errorFunction);
    }
}

} // namespace

void GameNode::RegisterLuaClass(LuaState* state)
{
    LuaClass<GameNode, LuaObject> luaClass(state, "GameNode");
    BindProperties(luaClass, *state);

    const auto remove = [](GameNode& node) { node.SetObsolete(true); };
    luaClass.SkipSetupKeys({"name", "x", "y", "suspended", "visible", "tag", "children", "onTick"})
        .Function("__tostring", &LuaObject::ToString)
        .Method("reset", CallHolding<&GameNode::Reset>)
        .Method("setup", CallHolding<&GameNode::Setup, const LuaVar&>)
        .Method("tick", CallHolding<&GameNode::Tick, int>)
        .Method("releaseChildren", CallHolding<&GameNode::ReleaseChildren>)
        .Method("remove", remove)
        .Method("removeFromParent", remove)
        .Method("newChild", NewChild)
        .Method("addChild", QV::AddChild)
        .Method("getChild", GetChild)
        .Method("child", GetChild)
        .Method("firstChild", &GameNode::GetFirstChild)
        .Method("becomeChildOf", QV::BecomeChildOf)
        .Method("bringToFront", MoveToEnd<AppendChild>)
        .Method("sendToBack", MoveToEnd<PrependChild>)
        .Method("moveBehind", MoveBeside<MoveBehind>)
        .Method("moveInFrontOf", MoveBeside<MoveInFrontOf>)
        .Method("toNodeLocal", &GameNode::ToNodeLocal)
        .Method("toLocal", &GameNode::ToLocal)
        .Method("toNodeGlobal", [](GameNode& node, float x, float y) { return node.ToNodeGlobal(x, y); })
        .Method("toGlobal", [](GameNode& node, float x, float y) { return node.ToGlobal(x, y); })
        .Method("isInside", &GameNode::IsInside)
        .Function("beginAnimation", BeginAnimation)
        .Function("addSequentialAnimation", AddSequentialAnimation)
        .Function("beginSimultaneousAnimation", BeginSimultaneousAnimation)
        .Function("endSimultaneousAnimation", EndSimultaneousAnimation)
        .Method("cancelAnimations", CancelAnimations)
        .Method("removeAllModifiers", &GameNode::RemoveAllModifiers);
}

} // namespace QV
