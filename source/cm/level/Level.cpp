#include "source/cm/level/Level.h"

#include "engine/core/Services.h"
#include "engine/core/SystemServices.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/AnimTree.h"
#include "engine/script/LuaState.h"
#include "engine/script/ObjectFactory.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/level/Event.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/Player.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/View.h"
#include "source/cm/world/Character.h"

using namespace QV;

namespace
{

ModifierPtr CreateAnimationRoot()
{
    const auto root = std::make_shared<ModifierRoot>("Level Animation Root");
    const GameNode* scene = AnimTree::Get() ? AnimTree::Get()->GetCurrentScene() : nullptr;
    if (const ModifierPtr sceneGroup = scene ? scene->GetAnimationGroup() : nullptr)
        sceneGroup->Add(root);
    return root;
}

} // namespace

Level::Level() : animationRoot(CreateAnimationRoot())
{
    SetLuaClass("Level");
    GetLuaGlobals()["level"] = GetLuaTable();
    score.SetMinimum(0);
    BecomeCurrent();
}

Level::~Level()
{
    // The recording effect hangs this layer under the scene, which may outlive the level.
    if (roles.effect && roles.effect->GetParent() != this)
        roles.effect->SetObsolete(true);

    // Some running steps act on the scene's nodes and must finish. Paused ones never would.
    if (animationRoot->IsPaused())
        AnimTree::CancelModifier(animationRoot);
    else
        animationRoot->Remove();
}

void Level::Setup(const LuaVar& description)
{
    AddLevelNameAsKeyword();
    Sprite::Setup(description);
    for (const char* handler : {"onMouseDown", "onMouseUp", "onClick", "handleTrigger"})
        GetLuaTable().ImportFunctionField(description, handler);

    if (view)
        view->CenterOn(0, 0);
    if (!hints)
        CreateHints();
}

void Level::AddLevelNameAsKeyword()
{
    const Player* player = GetCurrentPlayer();
    const utf8string levelName = player ? GetFileNameOnlyWithoutExtension(player->GetLevelFile()) : utf8string();
    if (levelName.empty())
        return;
    AddShowObjectKeyword(levelName, GetEpisodesConfig().GetActivationShift(
                                        player->GetEpisode(), player->GetLevelIndex(), player->GetLevel()));
}

void Level::CreateHints()
{
    // The class belongs to the game, and a game may do without it.
    ObjectFactory* factory = GetServices().objectFactory;
    if (!factory || !factory->IsRegistered("Hints"))
        return;
    hints = factory->CreateObject("Hints");
    AddChild(hints.Get());
    GetLuaGlobals()["hints"] = hints;
}

void Level::Tick(int ms)
{
    const SmartPtr<Level> self(this);

    if (const SmartPtr<TaskSystem> tasks = taskSystem; tasks && !tasks->IsSuspended())
        tasks->Tick(ms);
    if (highlightBlink)
        highlightBlink->Tick(ms);

    if (!NeedsToAddLevelTime())
        return;
    if (timerActive && GetCurrentPlayer())
        elapsedTime += static_cast<float>(ms);
    if (event)
        event->Update(ms);
}

void Level::SetHero(Character* newHero)
{
    hero = newHero;
    GetLuaGlobals()["hero"] = hero;
    if (hero)
        hero->GetLuaField("walkSpeed") = CalcValue("heroWalkSpeed");
}

float Level::GetHighlightBlinkAlpha() const
{
    return highlightBlink ? highlightBlink->GetCurrentAlpha() : 0;
}

float Level::GetElapsedTimeFraction() const
{
    return levelDuration == 0 ? 1 : elapsedTime / static_cast<float>(levelDuration);
}

void Level::IncPaused()
{
    ++pauseCount;
    SetPaused(true);
}

void Level::DecPaused()
{
    --pauseCount;
    SetPaused(pauseCount > 0);
}

void Level::SetPaused(bool paused)
{
    SetSuspended(paused);
    animationRoot->SetPaused(paused);
    if (SoundManager* sound = GetServices().soundManager)
        sound->PauseLoops(paused);
}

void Level::StartStory(bool /*animated*/, bool /*hideBars*/, bool /*playSound*/)
{
    inStory = true;
    const PointF mouse = GetMousePosition();
    UpdateMouseOver(mouse.x, mouse.y);
}

void Level::EndStory(bool /*animated*/, bool /*restoreBars*/)
{
    inStory = false;
}

void Level::AddScore(int amount, bool settleNow)
{
    score.Add(amount);
    if (settleNow)
        score.Settle(amount);
}

void Level::AddPendingScore(int count)
{
    for (int point = 0; point < count; ++point)
        score.Add(1);
}

void Level::SettleScore(int amount)
{
    score.Settle(amount);
}
