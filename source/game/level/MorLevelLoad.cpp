#include "source/game/level/MorLevel.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Numeric.h"
#include "engine/core/text/Format.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/LuaState.h"
#include "engine/ui/Label.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/View.h"
#include "source/cm/world/Area.h"
#include "source/cm/world/Queue.h"
#include "source/cm/world/QueueStation.h"
#include "source/cm/world/grid/Grid.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/hints/MenuChooser.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/Tray.h"

using namespace QV;

namespace
{

constexpr RectF Viewport{0, 0, 2048, 1536};

/// The camera moves these; the others keep their place on the screen.
constexpr std::array WorldLayers = {Level::GameLayerIndex,  Level::GridLayerIndex,   Level::MessageLayerIndex,
                                    Level::TopLayerIndex,   Level::EffectLayerIndex, Level::FloaterLayerIndex,
                                    Level::SystemLayerIndex};

/// The score bar goes on a little beyond the last star.
constexpr float ScoreBarHeadroom = 1.1f;

/// In a daily shift a guest takes the hero's place.
void DressForDailyShift(Character& hero)
{
    const MorPlayer* player = GetCurrentMorPlayer();
    if (!IsPlayerOnDailyShift(player))
        return;

    if (const DailyHeroEntry* guest = player->GetDailyChallengesManager()->GetCurrentHero())
    {
        hero.SetBaseAnimation(guest->baseAnimation);
        hero.SetDefaultSection(guest->sectionAnimation);
        hero.PlayCurrentAnimation();
    }
}

LuaVar GetStarScoresEntry(const Player* player)
{
    return player ? GetLuaGlobal("storyStarScores")[player->GetEpisode()][player->GetLevelIndex()] : LuaVar();
}

} // namespace

void MorLevel::Setup(const LuaVar& description)
{
    const auto self = KeepAlive(this);
    // A nested "setup" table, or a script's later "setup", arrives here too and only contributes its keys.
    const bool isFirst = !std::exchange(isLoaded, true);
    Level::Setup(description);
    if (!isFirst)
        return;

    BuildRoom(description);
    SetUpView(description);
    BuildDisplay();
    BuildEvent();
    BuildTriggerSystem();
    FindHero();
    SetUpTrays();
    PlaceEntertainerAtEntrance(true);

    CallHook("preInitializeLevel");
    CallHook("defaultOnPreInitialized");
    AssignUnlockedChoices();
    // The scene's first arrangement is a story that nobody is to see.
    GetTaskSystem()->SkipAnimation(GetTaskSystem()->CreateAnimation("initScene"));

    if (isGamePlayLevel && phase == LevelPhase::None)
    {
        StartChoosing();
    }
    else
    {
        InitializeLevel();
        RemoveChoiceLayers();
    }

    CreateStarFloaters();
    if (MorPlayer* player = GetCurrentMorPlayer())
        player->ClearFoundMouse();
    hasSkipStory = false;
}

void MorLevel::BuildRoom(const LuaVar& description)
{
    CreateTaskSystem();
    CreateHighlightBlink();
    CreateStandardLayers();

    if (const LuaVar gridDescription = description["grid"])
        CreateGrid(gridDescription);
    if (const LuaVar objects = description["objects"])
        CreateObjects(objects);
    if (const LuaVar areaDescriptions = description["areas"])
        CreateAreas(areaDescriptions);

    if (const Grid* walkGrid = GetGrid())
        playArea = {0, 0, walkGrid->GetWidth(), walkGrid->GetHeight()};

    const LuaVar kitchenTopLeft = description["kitchenAreaTopLeft"];
    const LuaVar kitchenBottomRight = description["kitchenAreaBottomRight"];
    if (kitchenTopLeft && kitchenBottomRight)
    {
        const PointF corner = ToPoint(kitchenTopLeft);
        const PointF size = ToPoint(kitchenBottomRight) - corner;
        kitchenArea = {corner.x, corner.y, size.x, size.y};
    }
}

SmartPtr<Grid> MorLevel::CreateGrid(const LuaVar& description)
{
    wallLocks.clear();
    const SmartPtr<Grid> walkGrid = Level::CreateGrid(description);
    if (walkGrid)
    {
        walkGrid->ReadFlags(description["flags"]);
        walkGrid->LockFlaggedCells(wallLocks);
    }
    return walkGrid;
}

void MorLevel::CreateAreas(const LuaVar& descriptions)
{
    Level::CreateAreas(descriptions);
    if (LevelLayer* layer = GetLayer(GridLayerIndex))
    {
        for (const SmartPtr<Area>& area : GetAreas())
            layer->AddChild(area.Get());
    }
}

void MorLevel::SetUpView(const LuaVar& description)
{
    const SmartPtr<View> camera = CreateView();
    camera->viewport = Viewport;
    for (const int index : WorldLayers)
        camera->AddLayer(GetLayer(index));

    description.Read("lockToPlayArea", camera->clampToLevel);
    if (const LuaVar center = description["viewPos"]; center.IsTable())
        camera->CenterOn(ToPoint(center));
    description.Apply("viewZoom", camera.Get(), &View::SetZoom);
}

void MorLevel::BuildDisplay()
{
    if (const SmartPtr<Scene> scene = GetCurrentScene())
    {
        const LuaVar hud = scene->GetLuaField("guiHud");
        const LuaVar bar = scene->GetLuaField("guiBar");
        if (hud || bar)
            CreateGui(hud, bar);
        if (const LuaVar choiceBar = scene->GetLuaField("menuBar"))
            CreateMenuBar(choiceBar);
    }

    if (!isGamePlayLevel || GetLuaField("hideGUI").Equals(true))
    {
        GetGuiLayer()->SetVisible(false);
        GetExtraLayer()->SetVisible(false);
    }
}

void MorLevel::BuildEvent()
{
    if (const LuaVar description = GetLuaField("eventDesc"); description.IsTable())
        CreateEvent(description, false);

    if (display.challengeBar && hasEventBar)
        display.challengeBar->SetAlpha(0);
    else if (display.challengeBar)
        display.challengeBar->SetObsolete(true);
}

void MorLevel::BuildTriggerSystem()
{
    if (const LuaVar description = GetLuaField("trigger"); description.IsTable())
    {
        CreateTriggerSystem(description);
    }
    else if (const LuaVar triggers = GetLuaField("triggers"); triggers.IsTable())
    {
        const LuaVar standard = NewLuaTable();
        standard["class"] = "TriggerSystem";
        standard["triggers"] = triggers;
        CreateTriggerSystem(standard);
    }
}

void MorLevel::FindHero()
{
    if (GetHero())
        return;

    SetHero(FindNamedDescendant<Character>(this, GetLuaTable().Get("heroId", "hero"), true));
    if (const SmartPtr<Character> found = GetHero())
        DressForDailyShift(*found);
}

void MorLevel::SetUpTrays()
{
    if (const SmartPtr<Tray> mainTray = FindNamedDescendant<Tray>(this, "tray", true))
    {
        mainTray->SetMaxSize(CalcValueI("maxTraySize"));
        mainTray->isMainTray = true;
        trays.insert(trays.begin(), mainTray);
    }

    if (!isGamePlayLevel)
    {
        for (const SmartPtr<Tray>& tray : std::exchange(trays, {}))
            tray->SetObsolete(true);
    }
    else if (GetLuaField("showTray").Equals(false))
    {
        for (const SmartPtr<Tray>& tray : trays)
            tray->SetVisible(false);
    }
}

void MorLevel::PlaceEntertainerAtEntrance(bool onlyIfBought)
{
    const SmartPtr<StationaryCharacter> helper = entertainer.Lock();
    if (!helper || !helper->GetLuaField("enterFromEntrance").Equals(true))
        return;

    const utf8string upgrade = helper->GetLuaTable().Get("upgradeGroup", "");
    Player* player = GetCurrentPlayer();
    if (onlyIfBought && !upgrade.empty() && !(player && player->HasUpgrade(upgrade)))
        return;

    const PointF entrance = GetFirstArea() ? GetFirstArea()->GetFirstEntrance() : PointF();
    helper->SetLocation(entrance.x, entrance.y);
}

void MorLevel::InitializeLevel()
{
    if (phase > LevelPhase::Choosing)
        return;

    const auto self = KeepAlive(this);
    menuChooser->CloseChooser();
    PlaceEntertainerAtEntrance(false);
    InitializeStarScores();

    CallHook("defaultOnInitialized");
    CallHook("initializeLevel");
    JoinControllers();
    if (isGamePlayLevel)
        ApplyUpgradesAndTraySize();
    CallHook("initializeMultipliersAndAdders");
    InitQueuePositions();
    DeterminePossibleProducts();

    CallHook("onLevelInitialized");
    CallEventHook("onInitialized");
    SetInitialStocks();
    UpdateStarIndicatorVisibility();
    CallHook("onProductsInitialized");
    CallEventHook("onProductsInitialized");

    // "hideGUI" lasts only until here.
    if (LevelLayer* layer = GetGuiLayer())
        layer->SetVisible(true);
    Layout();
    StartGame();
}

void MorLevel::InitializeStarScores()
{
    starScores.thresholds = isGamePlayLevel ? StarScores().thresholds : std::array<int, StarCount>{};
    if (!isGamePlayLevel && !isGuiAtSide)
        return;

    const LuaVar entry = GetStarScoresEntry(GetCurrentPlayer());
    for (int index = 0; index < StarCount; ++index)
    {
        if (entry.IsTable())
            starScores.thresholds[index] = entry.GetAt(index + 1).ToInt();
        if (Label* label = stars[index].thresholdLabel.Get())
            label->SetText(IntToString(starScores.thresholds[index]));
    }

    if (!isGamePlayLevel)
    {
        ShowPreviousResult();
        return;
    }
    const int fullBar = Truncate(static_cast<float>(starScores.thresholds.back()) * ScoreBarHeadroom);
    starScores.maximum = std::max(starScores.maximum, fullBar);
    CalcLevelDuration();
    UpdateScoreFloaters();
    clock.Update(elapsedTime, levelDuration, *GetAnimationRoot());
}

void MorLevel::JoinControllers()
{
    for (const auto& [key, names] : GetLuaField("controllers"))
    {
        std::shared_ptr<ObjectController> controller;
        for (const auto& [index, objectName] : names)
        {
            Object* object = GetObject(objectName.ToString());
            if (object && controller)
                object->JoinController(controller);
            else if (object)
                controller = object->GetObjectController();
        }
    }
}

void MorLevel::ApplyUpgradesAndTraySize()
{
    ApplyUpgrades();
    const std::optional<int> slotCount = CalcTraySize();
    if (Tray* tray = FindTrayFor(nullptr); tray && slotCount)
        tray->SetMaxSize(*slotCount);
}

void MorLevel::InitQueuePositions()
{
    for (const SmartPtr<QueueStation>& station : CollectInGameLayer<QueueStation>(false))
    {
        if (Queue* queue = station->GetQueue())
            queue->CreatePositions();
    }
}

void MorLevel::SetInitialStocks()
{
    for (const auto& [objectName, count] : GetLuaField("initialStocks"))
    {
        if (Object* object = GetObject(objectName.ToString()))
            object->SetStock(count.ToInt());
    }
}
