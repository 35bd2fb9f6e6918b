#include "engine/ui/controls/Button.h"

#include "engine/core/KeepAlive.h"
#include "engine/graphics/Image.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/NodeFromLua.h"

#include <utility>

namespace QV
{

namespace
{

/// Keeps the source of a click handler that was given as text.
constexpr const char* OnClickSourceKey = "__onClickString";

/// Description key, and the kind of sound that it names.
constexpr std::pair<const char*, const char*> SoundKeys[] = {
    {"clickSound", "click"}, {"overSound", "over"}, {"disabledSound", "disabled"}, {"soundSection", "section"}};

} // namespace

void Button::RegisterLuaClass(LuaState* state)
{
    LuaClass<Button, BorderSprite>(state, "Button")
        .Method("isEnabled", &Button::IsEnabled)
        .Method("setEnabled", &Button::SetEnabled)
        .Property("enabled", &Button::IsEnabled, &Button::SetEnabled)
        .Method("getLabel", &Button::GetLabel)
        .Property("label", &Button::GetLabel, &Button::SetLabelFromLua)
        .Method("getText", &Button::GetCaption)
        .Method("setCaption", &Button::SetCaption)
        .Property("text", &Button::GetCaption, &Button::SetCaption)
        .Property("downScale", &Button::downScale)
        .Setter("highlightAlpha", &Button::highlightAlpha)
        .Setter("setFrameToInputState", &Button::frameFollowsState)
        .Method("setSoundId", &Button::SetSoundId)
        .SkipSetupKeys({"enabled", "label"});
    iInputListener::RegisterLua(state, "Button");
    iHitMask::RegisterLua(state, "Button");
}

void Button::Setup(const LuaVar& description)
{
    const auto self = KeepAlive(this);
    SetupBaseAnimation(description);
    BorderSprite::Setup(description);
    iHitMask::Setup(description);
    iInputListener::Setup(description);

    SetupSwitches(description);
    SetupSounds(description);
    SetupFlash(description["flash"]);
    SetupFireKeys(description["fireKey"]);
    SetupOnClick(description["onClick"]);
    SetupHighlightImage(description);
    SetupLabel(description);

    // Which frame shows the disabled state, and the caption's style for it, are only known now.
    if (!description.Get("enabled", true))
        UpdateStateFrame();
    description.Read("currentFeedbackAlpha", feedbackAlpha);
}

void Button::SetupBaseAnimation(const LuaVar& description)
{
    utf8string id = description.Get("baseAnimation", "");
    if (id.empty() || description["image"])
        return;

    if (!id.Contains(":") && !description["section"] && description["defaultSection"])
        id = id + ":" + description.Get("defaultSection", "");
    SetImageById(id);
}

void Button::SetupSwitches(const LuaVar& description)
{
    description.Apply("enabled", this, &Button::SetEnabled);
    description.Read("hasHighlightFrame", hasFrame.highlight);
    description.Read("hasPressedDownFrame", hasFrame.pressed);
    description.Read("hasDisabledFrame", hasFrame.disabled);
    description.Read("fireOnDown", fireOnDown);
    description.Read("blockInputDuringFlash", blockInputDuringFlash);
    if (!description.Get("handCursor", true))
        cursor.SetKind(CursorKind::Arrow);
}

void Button::SetupSounds(const LuaVar& description)
{
    if (const LuaVar given = description["sounds"]; given.IsTable())
        sounds.EnsureTable().CopyInto(given, 1, true);

    for (const auto& [key, kind] : SoundKeys)
    {
        if (utf8string id; description.Read(key, id))
            SetSoundId(kind, id);
    }
}

void Button::SetupFlash(const LuaVar& flash)
{
    if (flash.IsBool())
        flashDuration = flash.ToBool() ? DefaultFlashMs : NoFlash;
    else
        flash.TryGet(flashDuration);
}

void Button::SetupFireKeys(const LuaVar& keys)
{
    for (const auto& [index, text] : keys)
    {
        if (const auto key = FireKey::Parse(text.ToStringView()))
            AddFireKey(*key);
    }
}

void Button::SetupOnClick(const LuaVar& handler)
{
    if (handler.IsString())
    {
        GetLuaField(OnClickSourceKey) = handler;
        GetOnClick() = GetLuaTable().RunWithSelf(handler.ToStringView());
    }
    else if (handler.IsCallable())
        GetOnClick() = handler;
}

void Button::SetupHighlightImage(const LuaVar& description)
{
    const LuaVar value = description["highlightImage"];
    if (value.IsNullObject() || value.ToCppObject())
        highlightImage = value.To<std::shared_ptr<Image>>();
    else if (utf8string id; value.TryGet(id))
    {
        if (utf8string section; !id.Contains(":") && description.Read("section", section))
            id = id + ":" + section;
        highlightImage = LookUpImage(id);
    }
}

void Button::SetupLabel(const LuaVar& description)
{
    if (description["matchSizeToLabel"].AsBool())
        matchSizeToLabel = true;
    if (const SmartPtr<Label> caption = CreateNode<Label>(description["label"]))
        SetLabel(caption);
    if (matchSizeToLabel)
        MatchSizeToLabel();
}

void Button::SetLabelFromLua(const LuaVar& value)
{
    const auto self = KeepAlive(this);
    SmartPtr<Label> caption = value.ToObject<Label>();
    if (!caption && !value.ToCppObject())
    {
        if (!value["class"].IsString())
            value.SetField("class", "Label");
        caption = CreateNode<Label>(value);
        if (!caption)
            return;

        caption->SetAlign(TextAlign::Center);
        if (const LuaVar style = value["normal"]; style.IsTable())
            caption->Setup(style);
    }
    if (caption)
        SetLabel(caption);
}

void Button::Serialize(LuaVar& out) const
{
    Sprite::Serialize(out);
    iHitMask::Serialize(out);
    iInputListener::Serialize(out);

    if (!IsEnabled())
        out["enabled"] = false;
    out["hasHighlightFrame"] = hasFrame.highlight;
    if (sounds.IsTable())
    {
        LuaVar ids = out["sounds"];
        out["sounds"] = ids.EnsureTable().CopyInto(sounds, 1, true);
    }

    std::vector<utf8string> keyTexts;
    for (const FireKey& key : fireKeys)
        keyTexts.push_back(key.Serialize());
    std::erase(keyTexts, utf8string());
    if (!keyTexts.empty())
        out["fireKey"] = keyTexts;
    out[OnClickSourceKey] = GetLuaField(OnClickSourceKey);
}

} // namespace QV
