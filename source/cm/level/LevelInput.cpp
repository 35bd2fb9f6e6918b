// Every script handler may replace the level, and remove or regroup any object: whatever is used after one is held.

#include "engine/core/messages/MessageData.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "source/cm/level/Event.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/Task.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/Object.h"
#include "source/cm/world/ObjectController.h"

using namespace QV;

namespace
{

using Highlight = Object::HighlightState;

/// Where the key that skips a story clicks: it reaches the tasks but no object.
constexpr PointF OffScreen{-9999, -9999};

/// A copy, because a task may end when it is called.
TaskSystem::TaskList GetRunningTasks(const TaskSystem* tasks)
{
    return tasks ? tasks->GetRunningTasks() : TaskSystem::TaskList();
}

/// The member of the object's group that carries the script handlers.
SmartPtr<Object> GetLead(Object& object)
{
    return object.GetObjectController()->GetFirst();
}

/// In drawing order.
void CollectClickableObjects(const GameNode& parent, std::vector<SmartPtr<Object>>& objects)
{
    for (GameNode* node = parent.GetFirstChild(); node; node = node->GetSibling())
    {
        if (!node->IsVisible() || node->IsObsolete())
            continue;
        if (auto* object = dynamic_cast<Object*>(node); object && object->IsClickable())
            objects.emplace_back(object);
        CollectClickableObjects(*node, objects);
    }
}

} // namespace

bool Level::TakesMouseInput() const
{
    return roles.game && roles.game->IsVisible();
}

SmartPtr<Object> Level::FindObjectAt(float screenX, float screenY) const
{
    for (const TaskPtr& task : GetRunningTasks(taskSystem.Get()))
    {
        if (SmartPtr<Object> claimed = task->GetMouseOverObject())
            return claimed;
    }
    if (!TakesMouseInput())
        return nullptr;

    std::vector<SmartPtr<Object>> objects;
    CollectClickableObjects(*roles.game, objects);
    SmartPtr<Object> best;
    for (const SmartPtr<Object>& object : objects)
    {
        const bool outranks = !best || object->GetInsidePriority() >= best->GetInsidePriority();
        if (outranks && object->IsInside(screenX, screenY) && object->GetAlpha() > 0)
            best = object;
    }
    return best;
}

void Level::UpdateMouseOver(float screenX, float screenY)
{
    const SmartPtr<Level> self(this);
    SetMouseOverObject(IsNotPaused() ? FindObjectAt(screenX, screenY).Get() : nullptr);
}

void Level::SetMouseOverObject(Object* object)
{
    const SmartPtr<Level> self(this);
    const SmartPtr<Object> entered = object;
    const SmartPtr<Object> left = mouseOverObject;
    if (entered == left || (entered && left && entered->GetObjectController() == left->GetObjectController()))
        return;

    if (left)
    {
        const auto group = left->GetObjectController();
        group->SetHighlightState(Highlight::None);
        group->CallOnMouseOut();
    }
    mouseOverObject = entered;
    if (entered)
    {
        const auto group = entered->GetObjectController();
        group->SetHighlightState(Highlight::Highlighted);
        group->CallOnMouseOver();
    }
    OnMouseOverChanged();
}

bool Level::OnMouseMove(const MouseMessageData& mouse)
{
    if (!TakesMouseInput())
        return false;

    const SmartPtr<Level> self(this);
    UpdateMouseOver(mouse.x, mouse.y);
    CallHook("onMouseMoved", mouse.x, mouse.y);
    return event && GetEvent()->OnMouseMoved(mouse.x, mouse.y, (mouse.buttons & MouseMessageData::LeftButton) != 0);
}

bool Level::OnMouseLeftDown(const MouseMessageData& mouse)
{
    if (!TakesMouseInput())
        return false;

    const SmartPtr<Level> self(this);
    UpdateMouseOver(mouse.x, mouse.y);
    const SmartPtr<Object> lead = mouseOverObject ? GetLead(*mouseOverObject) : nullptr;
    pressedObject = lead;
    if (CallHook("onMouseDown", lead))
        return true;
    if (!lead)
        return false;

    const auto group = lead->GetObjectController();
    const bool consumed = group->CallOnMouseDown();
    group->SetHighlightState(Highlight::Down);
    return consumed;
}

bool Level::OnMouseLeftUp(const MouseMessageData& mouse)
{
    return HandleClick(mouse);
}

bool Level::OnMouseRightDown(const MouseMessageData& mouse)
{
    if (TakesMouseInput())
        UpdateMouseOver(mouse.x, mouse.y);
    return false;
}

bool Level::OnKeyDown(const KeyboardMessageData& key)
{
    if (inStory && (key.keyCode == KeyCode::Space || key.keyCode == KeyCode::Return))
        HandleClick(MouseMessageData(OffScreen));
    return false;
}

bool Level::HandleClick(const MouseMessageData& mouse)
{
    if (!TakesMouseInput())
        return false;

    const SmartPtr<Level> self(this);
    const bool consumed = OfferClickToTasks(mouse.x, mouse.y) || OfferClickToPressedObject() ||
                          OfferMouseUpToHoveredObject() || (event && GetEvent()->OnMouseUp(mouse.x, mouse.y));
    UpdateMouseOver(mouse.x, mouse.y);
    ReleasePressedObject();
    return consumed;
}

bool Level::OfferClickToTasks(float screenX, float screenY)
{
    // Every task sees the click, also after one has taken it.
    bool consumed = false;
    for (const TaskPtr& task : GetRunningTasks(taskSystem.Get()))
        consumed |= task->Click(screenX, screenY);
    return consumed;
}

bool Level::OfferClickToPressedObject()
{
    if (!pressedObject && mouseOverObject)
        pressedObject = GetLead(*mouseOverObject);

    const SmartPtr<Object> object = pressedObject;
    if (!object || !object->IsClickable())
        return false;
    if ((event && GetEvent()->OnClick(object.Get())) || CallHook("onClick", object))
        return true;
    const auto group = object->GetObjectController();
    return group->CallOnClick();
}

bool Level::OfferMouseUpToHoveredObject()
{
    const SmartPtr<Object> lead = mouseOverObject ? GetLead(*mouseOverObject) : nullptr;
    if (CallHook("onMouseUp", lead))
        return true;
    const auto group = lead ? lead->GetObjectController() : nullptr;
    return group && group->CallOnMouseUp();
}

void Level::ReleasePressedObject()
{
    if (const SmartPtr<Object> object = std::exchange(pressedObject, nullptr))
    {
        const auto group = object->GetObjectController();
        group->SetHighlightState(object == mouseOverObject ? Highlight::Highlighted : Highlight::None);
    }
}

void Level::SetSelectedObject(Object* object)
{
    selectedObject = object;
}

void Level::ResetSelectedObject()
{
    if (const SmartPtr<Object> object = std::exchange(selectedObject, nullptr))
        object->GetObjectController()->SetSelected(false);
}

void Level::CancelSelectedObject()
{
    const SmartPtr<Object> object = selectedObject;
    ResetSelectedObject();
    if (object)
        object->GetObjectController()->SetClickable(true);
}

bool Level::HandleLevelMessage(const utf8string& message, const LuaVar& /*data*/)
{
    const SmartPtr<Level> self(this);
    const SmartPtr<Scene> scene = GetCurrentScene();
    if (scene && (message == "nextLevel" || message == "finalAnimEnd"))
        scene->HandleCommand(message, this);
    return false;
}
