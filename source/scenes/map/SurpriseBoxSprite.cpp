#include "source/scenes/map/SurpriseBoxSprite.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/modifiers/ModifierLocationLine.h"
#include "engine/script/LuaClass.h"
#include "source/game/profile/ShiftStatistics.h"

#include <algorithm>
#include <array>

using namespace QV;

namespace
{

constexpr std::array<const char*, 3> StateNames = {"closed", "available", "spent"};

constexpr float BobLowY = -30;
constexpr float BobHighY = -100;
constexpr int BobMs = 1200;

} // namespace

SurpriseBoxSprite::SurpriseBoxSprite()
{
    SetLuaClass("SurpriseBoxSprite");
    SetImageById(DefaultImage);
}

void SurpriseBoxSprite::RegisterLuaClass(LuaState* state)
{
    LuaClass<SurpriseBoxSprite, Button>(state, "SurpriseBoxSprite")
        .Property("openImage", &SurpriseBoxSprite::openImage)
        .Property("closeImage", &SurpriseBoxSprite::closeImage)
        .Property("dialogSpent", &SurpriseBoxSprite::dialogSpent)
        .Property("dialogAvailable", &SurpriseBoxSprite::dialogAvailable)
        .Property("dialogClosed", &SurpriseBoxSprite::dialogClosed)
        .Property("episodeId", &SurpriseBoxSprite::episodeId)
        .Property("indexId", &SurpriseBoxSprite::indexId)
        .Property("state", &SurpriseBoxSprite::GetStateName, &SurpriseBoxSprite::SetState)
        .SkipSetupKeys(
            {"openImage", "closeImage", "dialogSpent", "dialogAvailable", "dialogClosed", "episodeId", "indexId"});
}

void SurpriseBoxSprite::Setup(const LuaVar& description)
{
    // First, because a "state" in the description is stored under the box's day.
    description.Read("openImage", openImage);
    description.Read("closeImage", closeImage);
    description.Read("dialogSpent", dialogSpent);
    description.Read("dialogAvailable", dialogAvailable);
    description.Read("dialogClosed", dialogClosed);
    description.Read("episodeId", episodeId);
    description.Read("indexId", indexId);
    Button::Setup(description);
}

void SurpriseBoxSprite::Activate()
{
    if (!questionMark)
        AddQuestionMark();
    StartBobbing();
    GetOnClick() = BindWeakly(this, &SurpriseBoxSprite::OnClick);

    PlayerManager* players = GetServices().playerManager;
    SetState(players ? players->GetSurpriseBoxState().GetState(episodeId, indexId) : GetStateName());
}

void SurpriseBoxSprite::AddQuestionMark()
{
    questionMark = MakeSmart<Sprite>();
    questionMark->SetImageById("icon_questionmark:map_scene");
    questionMark->SetAnchorType(Anchor::Center);
    AddChildShared(questionMark);
}

void SurpriseBoxSprite::StartBobbing()
{
    const auto bobbing =
        ModifierLocationLine::CreateVertical(questionMark, BobLowY, BobHighY, BobMs, Easing::EaseInOut);
    bobbing->SetAlternate(true);
    bobbing->SetRepeatCount(ModifierFraction::Forever);
    AnimTree::AddGroupToCurrentScene()->Add(bobbing);
}

void SurpriseBoxSprite::OnShiftProgress(int episode, int shift, const ShiftStatistics& record)
{
    if (episode == episodeId && shift == indexId && record.IsCompleted() && boxState == State::Closed)
    {
        SetState("available");
        Activate();
    }
    UpdateImage();
}

utf8string SurpriseBoxSprite::GetStateName() const
{
    return StateNames[static_cast<std::size_t>(boxState)];
}

void SurpriseBoxSprite::SetState(const utf8string& stateName)
{
    if (const auto found = std::find(StateNames.begin(), StateNames.end(), stateName); found != StateNames.end())
        boxState = static_cast<State>(found - StateNames.begin());
    if (PlayerManager* players = GetServices().playerManager)
        players->GetSurpriseBoxState().SetState(episodeId, indexId, GetStateName());
    UpdateImage();
}

void SurpriseBoxSprite::UpdateImage()
{
    RemoveAllModifiers();
    SetImageById(boxState == State::Spent ? openImage : closeImage);
    if (questionMark)
        questionMark->SetVisible(boxState == State::Available);
}

void SurpriseBoxSprite::OnClick()
{
    const utf8string& dialogName = boxState == State::Closed      ? dialogClosed
                                   : boxState == State::Available ? dialogAvailable
                                                                  : dialogSpent;
    Scene* scene = GetCurrentScene();
    if (Dialog* dialog = scene ? scene->CreateDialog(dialogName) : nullptr)
    {
        dialog->GetLuaField("fromSurpriseBox") = GetLuaTable();
        scene->AddDialog(dialog);
    }
}
