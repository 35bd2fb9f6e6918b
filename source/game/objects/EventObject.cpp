#include "source/game/objects/EventObject.h"

#include "engine/core/SystemServices.h"
#include "engine/core/messages/MessageData.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "source/cm/level/Event.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"

using namespace QV;

namespace
{

constexpr int CursorFrameMs = 150;
constexpr int EndlessLoops = -1;

/// Nil without a level or an event.
LuaVar GetEventField(const Level* level, const char* key)
{
    const std::shared_ptr<Event> event = level ? level->GetEvent() : nullptr;
    return event ? event->GetLuaTable().GetField(key) : LuaVar();
}

bool IsHintOpen()
{
    const Scene* scene = GetCurrentScene();
    return scene && scene->HasDialog("DIALOG_HINT");
}

} // namespace

EventObject::EventObject()
{
    SetLuaClass("EventObject");
}

EventObject::~EventObject()
{
    if (customCursor)
        customCursor->SetObsolete(true);
}

void EventObject::RegisterLuaClass(LuaState* state)
{
    LuaClass<EventObject, Object>(state, "EventObject")
        .Property("doRender", &EventObject::doRender)
        .Property("useCustomCursor", &EventObject::useCustomCursor)
        .Property("numSteps", &EventObject::numSteps)
        .Property("stepsDone", &EventObject::stepsDone)
        .Method("onLevelInitialized", &EventObject::OnLevelInitialized);
    iInputListener::RegisterLua(state, "EventObject");
}

void EventObject::Setup(const LuaVar& description)
{
    Object::Setup(description);
    iInputListener::Setup(description);
}

void EventObject::OnLevelInitialized()
{
    const Level* level = GetCurrentLevel();
    if (const LuaVar description = GetEventField(level, "customCursor"); description.IsTable())
        SetupCursor(description, *level);
    if (!customCursor)
        return;

    customCursor->RemoveAllModifiers();
    GetLevelAnimationRoot()->Add(ModifierFrame::Create(customCursor, CursorFrameMs, EndlessLoops));
}

void EventObject::SetupCursor(const LuaVar& description, const Level& level)
{
    if (!customCursor)
        customCursor = MakeSmart<Sprite>();
    if (description.Apply("image", customCursor.Get(), &Sprite::SetImageById))
        customCursor->SetVisible(false);

    if (description.GetField("x") || description.GetField("y"))
    {
        const PointF hotSpot = customCursor->GetAnchorOffset();
        customCursor->SetAnchor(Anchor(description.Get("x", hotSpot.x), description.Get("y", hotSpot.y)));
    }
    if (const auto kind = description.GetEnumField("mousePointer", CursorKindNames, CursorKind::Arrow);
        kind != CursorKind::Arrow)
        cursorRequest.SetKind(kind);
    if (LevelLayer* layer = level.GetTopLayer())
        layer->AddChild(customCursor.Get());
}

void EventObject::Render(Graphics& graphics)
{
    if (!doRender)
        return;

    Object::Render(graphics);
    const PointF mouse = GetMousePosition();
    UpdateCursor(mouse.x, mouse.y);
}

bool EventObject::OnMouseMove(const MouseMessageData& mouse)
{
    UpdateCursor(mouse.x, mouse.y);
    return false;
}

void EventObject::UpdateCursor(float screenX, float screenY)
{
    const Level* level = GetCurrentLevel();
    if (GetEventField(level, "completed").Equals(true))
    {
        // The request may have hidden the system's pointer in favour of the picture.
        cursorRequest.Release();
        if (customCursor)
            customCursor->SetVisible(false);
        return;
    }

    const bool hovering =
        level && level->IsGameplayRunning() && GetWorkTaskCount() == 0 && IsVisible() && IsInside(screenX, screenY);
    const bool shown = hovering && !IsHintOpen();
    SetHighlightState(shown ? HighlightState::Highlighted : HighlightState::None);
    cursorRequest.SetActive(useCustomCursor && shown);
    if (!customCursor)
        return;

    if (const GameNode* layer = customCursor->GetParent(); layer && hovering)
    {
        const PointF place = layer->ToNodeLocal(screenX, screenY);
        customCursor->SetLocation(place.x, place.y);
    }
    customCursor->SetVisible(useCustomCursor && shown);
}
