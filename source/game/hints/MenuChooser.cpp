#include "source/game/hints/MenuChooser.h"

#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/level/ObjectButton.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/ProductGroups.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/world/Object.h"
#include "source/game/dialogs/iProductChooser.h"
#include "source/game/dialogs/iProductUnlockedDialog.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

constexpr int SparkleTag = 1010101;
constexpr int SparkleFadeMs = 300;
constexpr const char* WasOpenAnimation = "menuchooserwasopen";
constexpr int WasOpenMs = 200;

// The states of a product group's step. It is available from First to Last.
namespace StepState
{
constexpr int First = 1;
constexpr int Announced = 4;
constexpr int Offered = 5;
constexpr int Last = 6;
} // namespace StepState

/// The scene's new dialog of that name, not yet shown. Null unless it is an Interface.
template <class Interface>
SmartPtr<Dialog> CreateDialog(const char* name)
{
    Scene* scene = GetCurrentScene();
    const SmartPtr<Dialog> dialog = scene ? scene->CreateDialog(name) : nullptr;
    if (!dialog || dynamic_cast<Interface*>(dialog.Get()))
        return dialog;
    scene->RemoveDialog(dialog.Get());
    return nullptr;
}

void AddSparkle(Object& station)
{
    const auto sparkle = MakeSmart<ParticleEffect>(GetEffectLibrary(), "sparkle_table");
    sparkle->SetLocation(station.GetLocalCenter().x, station.GetLocalCenter().y);
    // Up to a second ahead, so that the stations sparkle out of step.
    sparkle->AddInitialTime(PositiveModulo(GetRandom().Next(32), 10'000'000) / 10'000);
    sparkle->SetLoop(true);
    sparkle->Start();
    sparkle->SetTag(SparkleTag);
    station.AddChild(sparkle.Get());
}

/// The node's sparkle, which will not be found again; null when it has none.
GameNode* TakeSparkle(const GameNode& node)
{
    GameNode* sparkle = node.FindChildByTag(SparkleTag);
    if (sparkle)
        sparkle->SetTag(0);
    return sparkle;
}

/// Marks the group's available steps as offered, and lists those that were never announced. False when it has none.
bool OfferSteps(Player& player, const utf8string& group, std::set<int>& newSteps)
{
    const int episode = ClampToEpisodeCount(player.GetEpisode());
    const int stepCount = GetProductGroupField(episode, group).Length();
    bool anyAvailable = false;
    for (int step = 1; step <= stepCount; ++step)
    {
        const int state = player.GetProductGroupState(episode, group, step);
        if (state < StepState::First || state > StepState::Last)
            continue;
        anyAvailable = true;
        player.RaiseProductGroupState(episode, group, step, StepState::Offered);
        if (state < StepState::Announced)
            newSteps.insert(step);
    }
    return anyAvailable;
}

} // namespace

MenuChooser::MenuChooser(MorLevel& level) : level(level) {}

MenuChooser::~MenuChooser() = default;

void MenuChooser::StartChoosing()
{
    ClearChooserMarks();
    CreateObjectButtons();
    MakeStationsOpaque();
    ShowShopIntroduction();
}

void MenuChooser::EndChoosing()
{
    ClearChooserMarks();
    MakeStationsOpaque();
    if (LevelLayer* gui = level.GetGuiLayer())
        gui->SetVisible(true);
    if (TaskSystem* tasks = level.GetTaskSystem())
        tasks->skipping = false;
    level.InitializeLevel();
}

std::vector<SmartPtr<Object>> MenuChooser::GetStations() const
{
    std::vector<SmartPtr<Object>> stations = level.CollectInGameLayer<Object>(false);
    std::erase_if(stations, [](const SmartPtr<Object>& object) { return object->GetProductGroup().empty(); });
    return stations;
}

void MenuChooser::MakeStationsOpaque()
{
    for (const SmartPtr<Object>& station : GetStations())
        station->SetAlpha(1);
}

void MenuChooser::ClearChooserMarks()
{
    for (const SmartPtr<GameNode>& node : level.CollectInGameLayer<GameNode>(false))
    {
        if (GameNode* sparkle = TakeSparkle(*node))
            sparkle->SetObsolete(true);
    }
    for (const SmartPtr<ObjectButton>& button : CollectDescendants<ObjectButton>(level.GetButtonLayer(), false))
        button->SetObsolete(true);
}

void MenuChooser::CreateObjectButtons()
{
    AnimTree::CompleteAnimation("shop_tutorial_arrows");
    MorPlayer* player = GetCurrentMorPlayer();
    NewProducts products;
    for (const SmartPtr<Object>& station : GetStations())
    {
        if (!station->IsVisible())
            continue;
        AddButton(*station);
        if (player && OfferSteps(*player, station->GetProductGroup(), products[station->GetProductGroup()]))
            AddSparkle(*station);
    }
    if (player)
        AnnounceProducts(*player, products);
}

void MenuChooser::AddButton(Object& station)
{
    LevelLayer* layer = level.GetButtonLayer();
    if (!layer)
        return;
    const auto button = MakeSmart<ObjectButton>(&station);
    button->GetOnClick() = [weakSelf = weak_from_this(), weakStation = WeakPtr<Object>(&station)] {
        const std::shared_ptr<MenuChooser> self = weakSelf.lock();
        if (const SmartPtr<Object> clicked = weakStation.Lock(); self && clicked)
            self->OnObjectClicked(*clicked);
    };
    layer->AddChild(button.Get());
    station.GetLuaTable().SetField("objectButton", button);
}

void MenuChooser::AnnounceProducts(MorPlayer& player, const NewProducts& products)
{
    // On the very first day nothing is news, and the second kind of ice is there for the tutorial to choose.
    if (player.GetEpisode() == 1 && player.GetLevelIndex() <= 1 && player.shopTutorialStage <= 1)
    {
        player.RaiseProductGroupState(1, "ice", 2, StepState::Announced);
        return;
    }

    for (const auto& [group, steps] : products)
    {
        for (const int step : steps)
        {
            const SmartPtr<Dialog> dialog = CreateDialog<iProductUnlockedDialog>("product_unlocked");
            if (!dialog)
                return;
            dynamic_cast<iProductUnlockedDialog&>(*dialog).SetProduct(group, step);
            GetCurrentScene()->AddDialog(dialog);
        }
    }
}

void MenuChooser::ShowShopIntroduction()
{
    const Player* player = GetCurrentPlayer();
    const Scene* scene = GetCurrentScene();
    Button* shop = level.FindChild<Button>("shop");
    if (!player || !scene || !shop || scene->HasDialog("product_unlocked"))
        return;
    const bool firstDays = player->GetLevelIndex() == 1 || player->GetLevelIndex() == 2;
    if (player->GetEpisode() != 1 || firstDays || !ShouldShowHint("SHOP_INTRODUCTION1"))
        return;

    const auto hint = std::make_shared<HintDialogDescription>("HELP_TEXT_11");
    hint->PointAt(shop);
    hint->targetAnchor = Anchor::TopLeft;
    hint->pointerType = HintDialogDescription::Pointer::BottomRight;
    hint->flags = HintDialogDescription::BlockInputToLevel | HintDialogDescription::UnblockInputToSubject |
                  HintDialogDescription::CloseOnClickSubject;
    RunIfHintUnseen(hint->hintId, [&hint] { ShowHintDialog(hint); });
}

void MenuChooser::OnObjectClicked(Object& station)
{
    FadeOutSparkles(station.GetProductGroup());
    if (const auto* open = dynamic_cast<iProductChooser*>(chooser.Get()))
    {
        const Object* shown = open->GetCurrentObject();
        if (!shown || shown->GetProductGroup() != station.GetProductGroup())
            CloseChooser();
    }
    if (!chooser)
        OpenChooser();
    if (const SmartPtr<Dialog> open = chooser)
        dynamic_cast<iProductChooser&>(*open).ShowForObject(&station);
}

void MenuChooser::FadeOutSparkles(const utf8string& group)
{
    for (const SmartPtr<Object>& station : GetStations())
    {
        if (GameNode* sparkle = station->GetProductGroup() == group ? TakeSparkle(*station) : nullptr)
            level.GetAnimationRoot()
                ->Add(ModifierAlpha::CreateTo(sparkle, 0, SparkleFadeMs))
                ->Add(ModifierObsolete::Create(sparkle));
    }
}

void MenuChooser::OpenChooser()
{
    chooser = CreateDialog<iProductChooser>("product_chooser");
    if (!chooser)
        return;
    AnimTree::CancelAllAnimations(WasOpenAnimation);
    wasOpen = true;
    GetCurrentScene()->AddDialog(SmartPtr<Dialog>(chooser));
}

void MenuChooser::CloseChooser()
{
    // Closing it calls back here, through the level.
    const SmartPtr<Dialog> closing = std::exchange(chooser, nullptr);
    if (closing && !closing->GetLuaField("closed").ToBool())
        closing->Close();

    AnimTree::AddGroupToCurrentScene(WasOpenAnimation)
        ->Add(ModifierDelay::Create(WasOpenMs))
        ->Add(ModifierFunction::CreateWithoutClient([weakSelf = weak_from_this()] {
            if (const std::shared_ptr<MenuChooser> self = weakSelf.lock())
                self->wasOpen = false;
        }));
}
