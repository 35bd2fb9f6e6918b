#include "source/scenes/trophies/TrophyScene.h"

#include "engine/core/messages/MessageData.h"
#include "engine/core/text/Format.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/ContentScript.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/world/Object.h"
#include "source/dialogs/YesNoDialog.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/WindowSize.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/profile/MorTrophyManager.h"
#include "source/game/profile/TrophyTexts.h"

using namespace QV;

namespace
{

constexpr const char* UnlockExplanation = "TROPHY_UNLOCK_EXPLANATION";
constexpr float HoverScale = 1.1f;
constexpr float MarkerScaleX = 1.2f;
constexpr int ShineTurnMs = 8000;
constexpr float BackButtonMargin = 10;
constexpr int PanelCollapseDelayMs = 200;

/// A new trophy's pose: how far below its place it is, and its scale.
struct Pose
{
    float drop;
    PointF scale;
};
constexpr Pose Crouch{20, {1, 0.6f}};
constexpr Pose Bounce[] = {{-10, {1.1f, 1.2f}}, {10, {0.9f, 0.85f}}, {-5, {1, 1.1f}}, {0, {1, 1}}};
constexpr int BounceStepMs = 100;
constexpr int BurstDelayMs = 20;
constexpr float BurstScale = 1.5f;
constexpr int FadeInMs = 100;
constexpr int CelebrationGapMs = 430;

Trophy GetTrophy(int index)
{
    return Trophy(Trophy::IdOf(index));
}

void ShowIcon(Object& node, int index)
{
    node.SetImageById(GetTrophy(index).IsEarned() ? Format("trophy_icon_%d:trophies_ui", index + 1)
                                                  : Format("trophy_icon_lock_%d:trophy_scene", index + 1));
}

TrophyTexts GetTexts(int index)
{
    MorPlayer* player = GetCurrentMorPlayer();
    return TrophyTexts::Of(index, GetTrophy(index).IsEarned(), player ? MeasureTrophy(*player, index) : Tally{});
}

void AddBounce(ModifierPtr previous, Object& node)
{
    const float restY = node.GetY();
    node.SetY(restY + Crouch.drop);
    node.SetScale(Crouch.scale);
    for (const Pose& pose : Bounce)
    {
        previous->Add(ModifierScale::CreateXY(node, pose.scale.x, pose.scale.y, BounceStepMs));
        previous = previous->Add(CreateModifierMoveToY(node, restY + pose.drop, BounceStepMs));
    }
}

/// Hides the trophy until `previous` is over. Returns the step after which the next one may follow.
ModifierPtr AddCelebration(const ModifierPtr& previous, Object& node, int index)
{
    const auto burst = MakeSmart<ParticleEffect>(GetEffectLibrary(), "shop_bought");
    GameNode::MoveInFrontOf(node.GetParent(), burst.Get());
    burst->SetLocation(node.GetX(), node.GetY());
    burst->SetScale(BurstScale);

    node.SetAlpha(0);
    AddBounce(previous, node);
    return previous->Add(ModifierDelay::Create(BurstDelayMs))
        ->Add(ModifierFunction::CreateBound(burst, &ParticleEffect::Start))
        ->Add(ModifierAlpha::CreateFromTo(node, 0, 1, FadeInMs))
        ->Add(ModifierFunction::Create(node, [index] { GetTrophy(index).Mark(); }))
        ->Add(ModifierDelay::Create(CelebrationGapMs));
}

} // namespace

TrophyScene::TrophyScene()
{
    SetLuaClass("TrophyScene");
}

TrophyScene::~TrophyScene()
{
    UnloadLevel();
}

void TrophyScene::RegisterLuaClass(LuaState* state)
{
    LuaClass<TrophyScene, MorScene>(state, "TrophyScene");
}

void TrophyScene::OnCreate()
{
    panel.RememberGeometry();
}

void TrophyScene::OnShow()
{
    GetLuaGlobals()["levelDesc"].SetNil();
    RunContentScript(*GetServices().luaState, "script/rooms/trophyroom.lua");
    LoadLevel();
    MorScene::OnShow();

    if (const MorPlayer* player = GetCurrentMorPlayer())
        player->GetTrophyManager()->CheckAllTrophies();
    SetUpTrophies();
    SetUpMarker();
    ConnectShareButtons();
    panel.ConnectButtons();
    SelectTrophyAt(MouseMessageData());
}

void TrophyScene::OnDeactivated()
{
    MorScene::OnDeactivated();
    trophies.clear();
    SavePlayers();
    detail.Close();
}

void TrophyScene::SetUpTrophies()
{
    const ModifierPtr start = AnimTree::AddGroupToScene(this);
    ModifierPtr last = start;
    for (int index = 0; index < MorTrophyManager::GetTotalTrophyCount(); ++index)
    {
        Object* node = FindChild<Object>(Trophy::IdOf(index));
        if (!node)
            continue;

        trophies.push_back({index, node});
        ShowIcon(*node, index);
        if (const Trophy trophy = GetTrophy(index); trophy.IsEarned() && !trophy.IsMarked())
            last = AddCelebration(last, *node, index);
    }
    if (last != start)
        last->Add(ModifierFunction::CreateBound(this, &TrophyScene::ShowUnlockExplanation));
}

void TrophyScene::SetUpMarker()
{
    marker->SetScaleX(MarkerScaleX);
    marker->SetVisible(false);
    if (GameNode* shine = FindChild("shine"))
    {
        marker->AddChild(shine);
        AnimTree::AddGroupToScene(this)->Add(CreateModifierSpin(shine, ShineTurnMs, true));
    }
}

void TrophyScene::ShowUnlockExplanation()
{
    if (ShouldShowHint(UnlockExplanation))
        AddDialog(YesNoDialog::CreateStandardMessageBox(UnlockExplanation, {}, *this, false));
    MarkHintSeen(UnlockExplanation);
}

const TrophyScene::Exhibit* TrophyScene::FindTrophyAt(const PointF& point) const
{
    const auto hit = std::ranges::find_if(trophies, [&point](const Exhibit& trophy) {
        return trophy.node->IsVisible() && trophy.node->IsInside(point.x, point.y);
    });
    return hit != trophies.end() ? &*hit : nullptr;
}

bool TrophyScene::OnMouseMove(const MouseMessageData& mouse)
{
    for (const Exhibit& trophy : trophies)
    {
        trophy.node->SetColorRGB(Color::White);
        trophy.node->SetScale(1.0f);
    }
    const Exhibit* hovered = FindTrophyAt(mouse);
    if (hovered)
        hovered->node->SetScale(HoverScale);
    return hovered != nullptr;
}

bool TrophyScene::OnMouseLeftDown(const MouseMessageData& mouse)
{
    OnMouseMove(mouse);
    return false;
}

bool TrophyScene::OnMouseLeftUp(const MouseMessageData& mouse)
{
    SelectTrophyAt(mouse);
    return false;
}

void TrophyScene::SelectTrophyAt(const MouseMessageData& mouse)
{
    OnMouseMove(mouse);
    for (const Exhibit& trophy : trophies)
        ShowIcon(*trophy.node, trophy.index);

    const Exhibit* hit = FindTrophyAt(mouse);
    marker->SetVisible(hit != nullptr);
    panel.ShowTexts(hit ? GetTexts(hit->index) : TrophyTexts::Default());
    if (!hit)
        return;

    PlaceMarkerOn(*hit->node);
    if (GetTrophy(hit->index).IsEarned())
        OpenTrophyDetail(hit->index);
    else
        panel.ShowTextBox(0);
}

void TrophyScene::PlaceMarkerOn(Object& trophy)
{
    const PointF place = trophy.GetLocation() + trophy.GetOverheadOffset();
    marker->SetLocation(place.x, place.y);
    MoveInFrontOf(&trophy, marker.Get());
}

void TrophyScene::OpenTrophyDetail(int index)
{
    HideShareButtons();
    detail.Open(index);
    panel.ShowTextBox(PanelCollapseDelayMs);
    ShakeShareButtons();
}

void TrophyScene::GoBack()
{
    if (!detail.IsOpen())
        return GotoScene("map");

    detail.Close();
    panel.ShowTextBox(0);
    HideShareButtons();
}

bool TrophyScene::HandleCommand(const utf8string& command, BaseObject* /*sender*/)
{
    if (command == "back")
        GoBack();
    else if (command == "gameservices")
        EnableGameServicesButton(false);
    else
        return false;
    return true;
}

void TrophyScene::Layout()
{
    const PointF window = GetWindowSize();
    SetWidth(window.x);
    SetHeight(window.y);

    Sprite* back = FindChild<Sprite>("back");
    if (back)
        back->SetLocation(BackButtonMargin, window.y - BackButtonMargin);
    panel.Layout();
    detail.Layout();
    LayoutShareButtons(back);
}
