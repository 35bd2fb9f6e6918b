// The pieces of a level, all but its objects.

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/script/LuaState.h"
#include "engine/script/ObjectFactory.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/level/Event.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/TriggerSystem.h"
#include "source/cm/tasks/View.h"
#include "source/cm/world/Area.h"
#include "source/cm/world/grid/Grid.h"

using namespace QV;

namespace
{

constexpr float HighlightBlinkAlpha = 0.7f;
constexpr int HighlightBlinkFadeMs = 300;
constexpr int GuiBarTag = 1;

template <class T>
SmartPtr<T> CreateNode(const LuaVar& description)
{
    ObjectFactory* factory = GetServices().objectFactory;
    return factory ? factory->CreateObjectFromDescription<T>(description) : nullptr;
}

void LogMissingPiece(const char* className)
{
    QV_LOG_ERROR("The level's description of its %s makes no object of that class", className);
}

template <class T>
void Discard(SmartPtr<T>& node)
{
    if (node)
        node->SetObsolete(true);
    node.Reset();
}

template <class T>
void Discard(std::vector<SmartPtr<T>>& nodes)
{
    for (SmartPtr<T>& node : nodes)
        Discard(node);
    nodes.clear();
}

/// Its buttons send their commands to the scene.
SmartPtr<Sprite> CreateInterfacePart(const LuaVar& description, const SmartPtr<LevelLayer> layer)
{
    const SmartPtr<Sprite> part = CreateNode<Sprite>(description);
    if (!part)
        return nullptr;

    if (layer)
        layer->AddChild(part.Get());
    else
        QV_LOG_ERROR("The level has no layer for its interface part '%s'", part->GetName().c_str());
    if (Scene* scene = GetCurrentScene())
        scene->ApplyToSubtree(part.Get());
    return part;
}

} // namespace

void Level::CreateLayers(int count)
{
    ClearLevel();
    for (int index = 0; index < count; ++index)
    {
        const SmartPtr<LevelLayer> layer = layers.emplace_back(CreateLayer(index));
        layer->SetTag(index);
        AddChild(layer.Get());
    }
}

SmartPtr<LevelLayer> Level::CreateLayer(int index)
{
    if (index == FloaterLayerIndex)
        return MakeSmart<FloaterLayer>();
    return MakeSmart<LevelLayer>();
}

void Level::CreateStandardLayers()
{
    CreateLayers(StandardLayerCount);
    SetObjectLayer(GetLayer(GameLayerIndex));
    SetGridLayer(GetLayer(GridLayerIndex));
    SetGuiLayer(GetLayer(GuiLayerIndex));
    SetExtraLayer(GetLayer(ExtraLayerIndex));
    SetMenuBarLayer(GetLayer(MenuBarLayerIndex));
    SetButtonLayer(GetLayer(ButtonLayerIndex));
    SetTriggerLayer(GetLayer(SystemLayerIndex));
    SetMessageLayer(GetLayer(MessageLayerIndex));
    SetTopLayer(GetLayer(TopLayerIndex));
    SetEffectLayer(GetLayer(EffectLayerIndex));
    SetFloaterLayer(GetLayer(FloaterLayerIndex));
}

void Level::ClearLevel()
{
    Discard(layers);
    roles = {};
}

LevelLayer* Level::GetLayer(int index) const
{
    return index >= 0 && index < std::ssize(layers) ? layers[index].Get() : nullptr;
}

void Level::SetObjectLayer(LevelLayer* layer)
{
    roles.game = layer;
}

void Level::SetGuiLayer(LevelLayer* layer)
{
    roles.gui = layer;
}

void Level::SetExtraLayer(LevelLayer* layer)
{
    roles.extra = layer;
}

void Level::SetMenuBarLayer(LevelLayer* layer)
{
    roles.menuBar = layer;
}

void Level::SetButtonLayer(LevelLayer* layer)
{
    roles.button = layer;
}

void Level::SetMessageLayer(LevelLayer* layer)
{
    roles.message = layer;
}

void Level::SetTopLayer(LevelLayer* layer)
{
    roles.top = layer;
}

void Level::SetEffectLayer(LevelLayer* layer)
{
    roles.effect = layer;
}

void Level::SetFloaterLayer(LevelLayer* layer)
{
    roles.floater = dynamic_cast<FloaterLayer*>(layer);
}

void Level::SetGridLayer(LevelLayer* layer)
{
    roles.grid = layer;
    AttachGrid();
}

void Level::SetTriggerLayer(LevelLayer* layer)
{
    roles.system = layer;
    AttachTriggerSystem();
}

void Level::AttachGrid()
{
    if (grid && roles.grid)
        roles.grid->AddChild(grid.Get());
}

void Level::AttachTriggerSystem()
{
    if (triggerSystem && roles.system)
        roles.system->AddChild(triggerSystem.Get());
}

void Level::CreateAreas(const LuaVar& descriptions)
{
    for (const auto& [key, description] : descriptions)
        CreateArea(description);
}

SmartPtr<Area> Level::CreateArea(const LuaVar& description)
{
    const SmartPtr<Area> area = CreateNode<Area>(description);
    if (area)
        areas.push_back(area);
    return area;
}

void Level::ClearAreas()
{
    Discard(areas);
}

SmartPtr<Grid> Level::CreateGrid(const LuaVar& description)
{
    ClearGrid();
    grid = CreateNode<Grid>(description);
    if (!grid)
        LogMissingPiece("Grid");
    AttachGrid();
    return grid;
}

void Level::ClearGrid()
{
    Discard(grid);
}

SmartPtr<View> Level::CreateView()
{
    view = MakeSmart<View>(this);
    return view;
}

std::shared_ptr<ModifierBlink> Level::CreateHighlightBlink()
{
    if (highlightBlink)
        AnimTree::CancelModifier(highlightBlink);
    highlightBlink = ModifierBlink::Create(nullptr, 0, HighlightBlinkAlpha, HighlightBlinkFadeMs, HighlightBlinkFadeMs);
    return highlightBlink;
}

SmartPtr<TaskSystem> Level::CreateTaskSystem()
{
    taskSystem = MakeSmart<TaskSystem>();
    GetLuaGlobals()["taskSystem"] = taskSystem;
    return taskSystem;
}

void Level::CreateEvent(const LuaVar& description, bool initialize)
{
    ObjectFactory* factory = GetServices().objectFactory;
    const auto created = factory ? factory->CreateSharedObjectFromDescription<Event>(description) : nullptr;
    event = created;
    GetLuaGlobals()["event"] = created;
    if (!created)
        LogMissingPiece("Event");
    else if (initialize)
        created->CallHook("onInitialized");
}

SmartPtr<TriggerSystem> Level::CreateTriggerSystem(const LuaVar& description)
{
    Discard(triggerSystem);
    const SmartPtr<TriggerSystem> created = CreateNode<TriggerSystem>(description);
    if (!created)
    {
        LogMissingPiece("TriggerSystem");
        return nullptr;
    }

    triggerSystem = created;
    created->SetLevel(this);
    created->CreateTriggers();
    AttachTriggerSystem();
    return created;
}

void Level::CreateMenuBar(const LuaVar& description)
{
    Discard(menuBar);
    menuBar = CreateInterfacePart(description, roles.menuBar);
}

void Level::CreateGui(const LuaVar& hudDescription, const LuaVar& barDescription)
{
    Discard(guiHud);
    Discard(guiBar);
    guiHud = CreateInterfacePart(hudDescription, roles.gui);
    guiBar = CreateInterfacePart(barDescription, roles.gui);
    if (guiBar)
        guiBar->SetTag(GuiBarTag);
}
