// What the level does for scripted animations.

#include "engine/ui/controls/Button.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/TaskSystem.h"

using namespace QV;

namespace
{

void ResetLevelSpriteField(SpriteExt& sprite, const utf8string& field, const LuaVar& value)
{
    if (field == "floor")
    {
        sprite.SetFloor(static_cast<float>(value.AsNumber()));
        sprite.CalcSpriteShadow();
    }
    else if (field == "shadowResource")
    {
        sprite.SetShadowResource(value.AsString());
    }
}

void ResetField(Sprite& sprite, const utf8string& field, const LuaVar& value)
{
    const auto number = static_cast<float>(value.AsNumber());
    if (field == "alpha")
        sprite.SetAlpha(number);
    else if (field == "rotation")
        sprite.SetRotation(number);
    else if (field == "scale")
        sprite.SetScale(number);
    else if (field == "scaleX")
        sprite.SetScaleX(number);
    else if (field == "scaleY")
        sprite.SetScaleY(number);
    else if (auto* levelSprite = dynamic_cast<SpriteExt*>(&sprite))
        ResetLevelSpriteField(*levelSprite, field, value);
}

} // namespace

void Level::AddResetElement(const utf8string& actor, const utf8string& field, float value)
{
    resetElements.push_back({actor, field, LuaVar(GetLuaTable().GetState(), value)});
}

void Level::AddResetElementString(const utf8string& actor, const utf8string& field, const utf8string& value)
{
    resetElements.push_back({actor, field, LuaVar(GetLuaTable().GetState(), value)});
}

void Level::ApplyResetElements(const utf8string& /*taskName*/, bool /*flag*/)
{
    // Finding a shadow asks the script, which may add to the list.
    const SmartPtr<Level> self(this);
    for (const ResetElement& element : std::vector(resetElements))
    {
        if (const SmartPtr<Sprite> sprite = dynamic_cast<Sprite*>(FindNodeInGameLayer(element.actor)))
            ResetField(*sprite, element.field, element.value);
    }
}

void Level::SkipAllAnimations()
{
    if (const SmartPtr<TaskSystem> tasks = taskSystem)
        tasks->SkipAnimations(false);
}

void Level::PlayScriptedAnimation(SmartPtr<Button> button, const utf8string& animationName)
{
    const SmartPtr<Level> self(this);
    if (button)
    {
        button->SetEnabled(false);
        button->SetVisible(false);
    }

    Level::SkipAllAnimations();
    if (GameNode* message = roles.message ? roles.message->GetFirstChild() : nullptr)
        message->SetObsolete(true);
    if (const SmartPtr<TaskSystem> tasks = taskSystem)
        tasks->CreateAnimation(animationName);
}
