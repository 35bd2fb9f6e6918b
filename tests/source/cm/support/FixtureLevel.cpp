#include "tests/source/cm/support/FixtureLevel.h"

#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/TriggerSystem.h"
#include "source/cm/tasks/View.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/grid/Grid.h"

using namespace QV;

void FixtureLevel::Setup(const LuaVar& description)
{
    Level::Setup(description);
    CreateTaskSystem();
    CreateHighlightBlink();
    CreateStandardLayers();

    if (const LuaVar gridDescription = description["grid"])
        BuildGrid(gridDescription);
    CreateObjects(description["objects"]);
    CreateAreas(description["areas"]);
    BuildView();
    if (const LuaVar eventDescription = description["eventDesc"])
        CreateEvent(eventDescription, true);
    if (const LuaVar triggers = description["triggers"])
        BuildTriggers(triggers);

    SetHero(GetCharacter("hero"));
    CalcLevelDuration();
}

void FixtureLevel::BuildGrid(const LuaVar& description)
{
    const SmartPtr<Grid> created = CreateGrid(description);
    if (!created)
        return;
    created->ReadFlags(description["flags"]);
    created->LockFlaggedCells(walls);
    playArea = {0, 0, created->GetWidth(), created->GetHeight()};
}

void FixtureLevel::BuildView()
{
    const SmartPtr<View> created = CreateView();
    created->viewport = {0, 0, 2048, 1536};
    for (const int index : {GameLayerIndex, GridLayerIndex, MessageLayerIndex, TopLayerIndex, EffectLayerIndex,
                            FloaterLayerIndex, SystemLayerIndex})
    {
        created->AddLayer(GetLayer(index));
    }
}

void FixtureLevel::BuildTriggers(const LuaVar& triggers)
{
    const LuaVar description = triggers.NewTable();
    description["class"] = "TriggerSystem";
    description["triggers"] = triggers;
    CreateTriggerSystem(description);
}
