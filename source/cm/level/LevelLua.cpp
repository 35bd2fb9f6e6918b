#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "engine/core/Services.h"
#include "engine/graphics/Mask.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaClass.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/level/Event.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/Target.h"
#include "source/cm/tasks/TriggerSystem.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/QueueStation.h"
#include "source/cm/world/Station.h"

using namespace QV;

namespace
{

constexpr int MaskPointTries = 1000;

/// The request is a name, or {name, default, object}.
float CalcRequestedValue(const Level& level, const LuaVar& request)
{
    if (!request.IsTable())
        return level.CalcValue(request.ToStringView());

    float fallback = 0;
    request.ReadAt(2, fallback);
    return level.CalcValue(request.GetAt(1).ToStringView(), fallback, request.GetAt(3).ToObject<SpriteExt>());
}

std::optional<PointI> GetPointInMask(const Level& /*level*/, const utf8string& maskId)
{
    ResourceManager* resources = GetServices().resourceManager;
    const std::shared_ptr<Mask> mask = resources ? resources->GetMask(maskId) : nullptr;
    for (int tries = 0; mask && tries < MaskPointTries; ++tries)
    {
        const int x = GetRandom().NextInt(mask->GetWidth());
        const int y = GetRandom().NextInt(mask->GetFrameHeight());
        if (mask->IsSolid(x, y))
            return PointI(x, y);
    }
    return std::nullopt;
}

bool HasResource(const Level& /*level*/, const utf8string& id, const utf8string& section)
{
    const ResourceManager* resources = GetServices().resourceManager;
    return resources && resources->HasResourceInSection(id, section);
}

/// Scripts call it with a dot or with a colon: the target is the last argument.
LuaVar CreateTargetToWorldPos(LuaState* state)
{
    const LuaVar adapt = state->RunString("return function(f) return function(a, b) return f(b or a) end end");
    return adapt([](const Target& target) { return target.GetPosition(); });
}

template <class T>
std::vector<SmartPtr<T>> CollectAll(const Level& level)
{
    return level.CollectInGameLayer<T>();
}

template <class Value>
void BindMusicProperty(LuaClass<Level, Sprite>& luaClass, const char* name, Value LevelMusic::*member)
{
    luaClass.Property(
        name, [member](Level& level) { return level.music.*member; },
        [member](Level& level, Value value) { level.music.*member = value; });
}

} // namespace

void Level::RegisterLuaClass(LuaState* state)
{
    LuaClass<Level, Sprite> luaClass(state, "Level");
    iInputListener::RegisterLua(state, "Level");

    luaClass.Getter("gameLayer", &Level::GetGameLayer)
        .Getter("systemLayer", &Level::GetSystemLayer)
        .Getter("topLayer", &Level::GetTopLayer)
        .Getter("floaterLayer", &Level::GetFloaterLayer)
        .Getter("event", &Level::GetEvent)
        .Getter("triggerSystem", &Level::GetTriggerSystem)
        .Getter("defaultSection", &Level::GetDefaultSection)
        .Getter("iconSection", &Level::GetIconSection)
        .Property("isGamePlayLevel", &Level::isGamePlayLevel)
        .Setter("allowSkipButton", &Level::allowSkipButton)
        .Setter("gridPathTuringPenalty", &Level::gridPathTuringPenalty)
        .Method("add", &Level::CreateObject)
        .Method("addShowObjectKeyword", &Level::AddShowObjectKeyword);

    luaClass.Getter("elapsedTime", &Level::elapsedTime)
        .Getter("levelDuration", &Level::levelDuration)
        .Getter("elapsedTimeFraction", &Level::GetElapsedTimeFraction)
        .Getter("needsToAddLevelTime", &Level::NeedsToAddLevelTime)
        .Getter("isPlaying", &Level::IsGameplayRunning)
        .Getter("isPaused", &Level::IsSuspended)
        .Setter("timerActive", &Level::timerActive)
        .Method("incPaused", &Level::IncPaused)
        .Method("decPaused", &Level::DecPaused)
        .Method("startStory", &Level::StartStory)
        .Method("endStory", &Level::EndStory)
        .Method("startStoryTaskStart", &Level::StartStoryTaskStart)
        .Method("endStoryTaskStart", &Level::ApplyResetElements)
        .Method("addResetElement", &Level::AddResetElement)
        .Method("addResetElementString", &Level::AddResetElementString);

    BindMusicProperty(luaClass, "music", &LevelMusic::theme);
    BindMusicProperty(luaClass, "musicMood", &LevelMusic::mood);
    BindMusicProperty(luaClass, "quickFade", &LevelMusic::quickFade);
    luaClass.Method("setMusicAndMood", &Level::SetMusicAndMood)
        .Method("fadeMusic", &Level::FadeMusic)
        .Method("pauseMusic", &Level::PauseMusic);

    luaClass.Getter("mouseOverObject", &Level::GetMouseOverObject)
        .Property("selectedObject", &Level::GetSelectedObject, &Level::SetSelectedObject)
        .Method("resetSelectedObject", &Level::ResetSelectedObject)
        .Method("cancelSelectedObject", &Level::CancelSelectedObject)
        .Method("onMouseDown", &Level::OnMouseDown)
        .Method("onMouseUp", &Level::OnMouseUp)
        .Method("onClick", &Level::OnClick)
        .Method("onMessageClick", &Level::OnMessageClick)
        .Method("handleTrigger", &Level::HandleLevelMessage);

    luaClass.Method("getObject", &Level::GetObject)
        .Method("getCharacter", &Level::GetCharacter)
        // Scripts get a node of any class under this name.
        .Method("getSpriteExt", [](Level& level, const utf8string& name) { return level.FindNodeInGameLayer(name); })
        .Method("getStation", &Level::GetStation)
        .Method("getQueueStation", &Level::GetQueueStation)
        .Method("getCharacters", &CollectAll<Character>)
        .Method("getObjects", &CollectAll<Object>)
        .Method("getSpriteExts", &CollectAll<SpriteExt>)
        .Method("canWalkTo", &Level::CanWalkTo)
        .Method("canWalkFromTo", &Level::CanWalkFromTo)
        .Method("calcValue", &CalcRequestedValue)
        .Method("calcValueI",
                [](Level& level, const LuaVar& request) { return Truncate(CalcRequestedValue(level, request)); })
        .Method("getPointInMask", &GetPointInMask)
        .Method("hasResource", &HasResource)
        .Function("targetToWorldPos", CreateTargetToWorldPos(state));
}
