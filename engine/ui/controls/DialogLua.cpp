#include "engine/ui/controls/Dialog.h"

#include "engine/core/KeepAlive.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/controls/NodeFromLua.h"

namespace QV
{

void Dialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<Dialog, BorderSprite>(state, "Dialog")
        .Method("isAutoEnlarge", &Dialog::IsAutoEnlarge)
        .Method("setAutoEnlarge", &Dialog::SetAutoEnlarge)
        .Property("autoEnlarge", &Dialog::autoEnlarge)
        .Method("isAutoCenter", &Dialog::IsAutoCenter)
        .Method("setAutoCenter", &Dialog::SetAutoCenter)
        .Property("autoCenter", &Dialog::autoCenter)
        .Method("getMinWidth", &Dialog::GetMinWidth)
        .Property("minWidth", &Dialog::GetMinWidth, &Dialog::SetWidth)
        .Method("getMinHeight", &Dialog::GetMinHeight)
        .Property("minHeight", &Dialog::GetMinHeight, &Dialog::SetHeight)
        .Setter("dialogCenterOffsetX", &Dialog::SetCenterOffsetX)
        .Setter("dialogCenterOffsetY", &Dialog::SetCenterOffsetY)
        .Method("addComponent", &Dialog::AddComponentFromLua)
        .Method("getComponents", &Dialog::GetComponents)
        .Method("close", &Dialog::Close)
        .Method("cpp_handleCommand",
                [](Dialog& dialog, const utf8string& command, BaseObject* sender) {
                    const auto self = KeepAlive(&dialog);
                    dialog.HandleCommand(command, sender);
                })
        // A size that came before the image would be lost, and then count as already set.
        .SkipSetupKeys({"components", "width", "height", "minWidth", "minHeight", "autoCenter", "autoEnlarge"});
    iInputListener::RegisterLua(state, "Dialog");
}

void Dialog::Setup(const LuaVar& description)
{
    const auto self = KeepAlive(this);
    AttachComponents();
    AddComponents(description["components"], true);
    BorderSprite::Setup(description);
    iInputListener::Setup(description);

    description.Read("autoCenter", autoCenter);
    description.Read("autoEnlarge", autoEnlarge);
    SetupCover(description["coverColor"]);
    description.Read("roundAllPositions", roundAllPositions);
    description.Apply("minWidth", this, &Dialog::SetWidth);
    description.Apply("minHeight", this, &Dialog::SetHeight);

    for (const char* hook : {"onShow", "onClose", "onHide"})
    {
        if (const LuaVar handler = description[hook]; handler.IsCallable())
            GetLuaField(hook) = handler;
    }
}

void Dialog::SetupCover(const LuaVar& value)
{
    if (value.IsNumber() || value.IsTable() || value.IsString())
        coverColor = ToColor(value);
    else if (value.Equals(false))
        coverColor.a = 0;
}

SmartPtr<GameNode> Dialog::AddComponentFromLua(const LuaVar& value)
{
    const auto self = KeepAlive(this);
    SmartPtr<GameNode> node = NodeFromLua(value);
    AddComponent(node, true);
    return node;
}

void Dialog::Serialize(LuaVar& out) const
{
    Sprite::Serialize(out);
    iInputListener::Serialize(out);
    if (autoCenter)
        out["autoCenter"] = true;
    if (!autoEnlarge)
        out["autoEnlarge"] = false;
    if (coverColor != NoCover)
        out["coverColor"] = coverColor;
}

} // namespace QV
