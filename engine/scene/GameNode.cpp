#include "engine/scene/GameNode.h"

#include "engine/core/Services.h"
#include "engine/graphics/GraphicsSettings.h"
#include "engine/scene/AnimTree.h"
#include "engine/script/ObjectFactory.h"

namespace QV
{

GameNode::GameNode(const utf8string& name) : name(name)
{
    SetLuaClass("GameNode");
}

GameNode::GameNode(const GameNode& other) : GameNode(other.name)
{
    x = other.x;
    y = other.y;
    tag = other.tag;
    suspended = other.suspended;
    visible = other.visible;
}

GameNode::~GameNode()
{
    ReleaseChildren();
    RemoveAllModifiers();
    ModifierTarget::ClearAllOf(*this);
}

void GameNode::Setup(const LuaVar& description)
{
    LuaObject::Setup(description);
    description.Apply("name", this, &GameNode::SetName);
    description.Apply("x", this, &GameNode::SetX);
    description.Apply("y", this, &GameNode::SetY);
    description.Apply("suspended", this, &GameNode::SetSuspended);
    description.Apply("visible", this, &GameNode::SetVisible);
    description.Apply("tag", this, &GameNode::SetTag);
    CreateChildren(description.GetField("children"));

    if (const LuaVar onTick = description.GetField("onTick"); onTick.IsCallable())
        SetOnTick(onTick);
}

void GameNode::CreateChildren(const LuaVar& descriptions)
{
    ObjectFactory* factory = GetServices().objectFactory;
    if (!factory)
        return;

    for (const auto& [key, description] : descriptions)
    {
        if (const SmartPtr<GameNode> child = factory->CreateObjectFromDescription(description))
            AddChildShared(child);
    }
}

void GameNode::Serialize(LuaVar& out) const
{
    out.EnsureTable();
    if (const LuaVar luaClass = GetLuaTable().GetField("class"); luaClass.IsTable())
        out["class"] = luaClass.GetField("className");
    if (!name.empty())
        out["name"] = name;
    if (GetX() != 0)
        out["x"] = GetX();
    if (GetY() != 0)
        out["y"] = GetY();
    if (suspended)
        out["suspended"] = true;
    if (!visible)
        out["visible"] = false;
    if (GetTag() != 0)
        out["tag"] = GetTag();
}

void GameNode::Reset()
{
    name.Clear();
    x = 0;
    y = 0;
    tag = 0;
    obsolete = false;
    suspended = false;
    visible = true;
    GetLuaTable().RawSet("onTick", nullptr);
    // Its class may still define one.
    hasOnTick = true;
}

utf8string GameNode::ToString() const
{
    const utf8string identity = ToStringable::ToString();
    return name.empty() ? identity : identity + " \"" + name + "\"";
}

void GameNode::SetLocation(float newX, float newY)
{
    SetX(newX);
    SetY(newY);
}

GraphicsSettings* GameNode::GetGraphicsSettings()
{
    return dynamic_cast<GraphicsSettings*>(this);
}

LuaTableRef GameNode::GetOnClick()
{
    const LuaVar noTable;
    return noTable["onClick"];
}

void GameNode::CallOnTick(int ms)
{
    if (hasOnTick)
    {
        if (const LuaVar onTick = GetLuaTable().GetField("onTick"); !onTick.IsNil())
        {
            onTick.Call(GetLuaTable(), ms);
            return;
        }
        hasOnTick = false;
    }
    Tick(ms);
}

void GameNode::SetOnTick(const LuaVar& function)
{
    hasOnTick = !function.IsNil();
    // A plain assignment would come back here through the property.
    GetLuaTable().RawSet("onTick", function);
}

void GameNode::RemoveAllModifiers()
{
    if (AnimTree* tree = AnimTree::Get())
        tree->OnNodeRemoved(this);
}

} // namespace QV
