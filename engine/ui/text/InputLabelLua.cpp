// The field as scripts see it: its description keys and its Lua class.

#include "engine/ui/text/InputLabel.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Services.h"
#include "engine/graphics/Image.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/script/ObjectFactory.h"
#include "engine/ui/modifiers/ModifierBlink.h"

namespace QV
{

namespace
{

constexpr std::array<const char*, 9> KeyboardNames = {
    "default", "ascii", "numbersPunct", "url", "numberPad", "phonePad", "namePhonePad", "email", "decimalPad"};

/// The alpha has a key of its own.
void ReadRGB(const LuaVar& description, const char* colorKey, Color& color)
{
    if (const LuaVar value = description.GetField(colorKey); value.IsNumber() || value.IsTable() || value.IsString())
        color.SetRGB(value.To<Color>());
}

} // namespace

void InputLabel::RegisterLuaClass(LuaState* state)
{
    LuaClass<InputLabel, Sprite>(state, "InputLabel").SkipSetupKeys({"label", "caption", "text", "focused"});
    iInputListener::RegisterLua(state, "InputLabel");
}

void InputLabel::Setup(const LuaVar& description)
{
    const auto self = KeepAlive(this);
    Sprite::Setup(description);
    iInputListener::Setup(description);

    SetupChildLabel(description.GetField("label"), label);
    SetupChildLabel(description.GetField("caption"), caption);
    SetupCursorImage(description);
    if (utf8string initial; description.Read("text", initial))
        SetText(initial);

    SetupRules(description);
    description.Apply("focused", this, &InputLabel::SetFocused);
    SetupLook(description);
    description.ReadEnum("keyboard", keyboard, KeyboardNames);
    UpdateCursor();

    if (const utf8string placeholder = description.Get("placeholder", ""); label && !placeholder.empty())
        label->SetText(placeholder);
}

void InputLabel::SetupChildLabel(const LuaVar& value, SmartPtr<Label>& slot)
{
    SmartPtr<Label> given = value.ToObject<Label>();
    if (ObjectFactory* factory = GetServices().objectFactory; !given && factory && value.IsTable())
        given = factory->CreateObjectFromDescription<Label>(value);
    if (!given)
        return;

    slot = given;
    given->SetLabelFlag(false);
    if (!given->GetParent())
        AppendChild(this, given.Get());
}

void InputLabel::SetupCursorImage(const LuaVar& description)
{
    const LuaVar value = description.GetField("cursorImage");
    if (value.IsLightUserData() || value.ToCppObject() || value.IsNullObject())
        SetCursorImage(value.To<std::shared_ptr<Image>>());
    else if (utf8string id; value.TryGet(id))
    {
        if (const utf8string section = description.Get("section", ""); !id.Contains(":") && !section.empty())
            id += ":" + section;
        SetCursorImage(LookUpImage(id));
    }
}

void InputLabel::SetupRules(const LuaVar& description)
{
    // Descriptions give this number as a string, such as "12"; a plain number sets no limit.
    if (const LuaVar maxLength = description.GetField("maxLength"); maxLength.IsString())
        rules.maxLength = maxLength.ToInt();
    description.Read("maxWidth", rules.maxWidth);
    description.Apply("filter", this, &InputLabel::SetFilter);
    description.Apply("password", this, &InputLabel::SetPassword);
    description.Apply("passwordMask", this, &InputLabel::SetPasswordMask);
}

void InputLabel::SetupLook(const LuaVar& description)
{
    description.Read("leftOffset", look.leftOffset);
    description.Read("rightOffset", look.rightOffset);
    description.Read("topOffset", look.topOffset);
    description.Read("bottomOffset", look.bottomOffset);
    description.Read("cursorX", look.caretOffset.x);
    description.Read("cursorY", look.caretOffset.y);
    description.Read("touchToEdit", look.touchToEdit);
    ReadRGB(description, "selectionColor", look.selectionColor);
    description.Apply("selectionAlpha", this, &InputLabel::SetSelectionAlpha);
    ReadRGB(description, "borderColor", look.borderColor);
    description.Apply("borderAlpha", this, &InputLabel::SetBorderAlpha);

    if (description.Read("durationOn", look.caretOnMs))
    {
        look.caretOffMs = description.Get("durationOff", look.caretOnMs);
        if (cursorBlink)
            cursorBlink->SetHoldTimes(look.caretOnMs, look.caretOffMs);
    }
}

} // namespace QV
