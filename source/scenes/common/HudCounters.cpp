#include "source/scenes/common/HudCounters.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "engine/core/text/Format.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/modifiers/ModifierWobble.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/common/FindPart.h"
#include "source/scenes/common/SceneEffects.h"

using namespace QV;

namespace
{

constexpr const char* WobbleGroup = "diamondAttention";
constexpr const char* SparkleGroup = "diamondParticles";

/// With the frontier on this shift of the first episode, diamonds become worth having.
constexpr int DiamondIntroductionShift = 5;

constexpr int WobbleDegrees = 15;
constexpr int WobbleMs = 750;
constexpr float DiamondIconX = -300;

void ShowAmount(const GameNode* counters, const char* counterName, int amount)
{
    if (Label* label = FindPart<Label>(FindPart(counters, counterName), "label"))
        label->SetText(IntToString(amount));
}

void OnDiamondButtonClick(GameNode* counters)
{
    if (Scene* scene = GetCurrentScene())
        scene->AddDialog(scene->CreateDialog("no_diamonds"));

    AnimTree::CancelAllAnimations(WobbleGroup);
    AnimTree::CancelAllAnimations(SparkleGroup);
    if (Button* icon = FindPart<Button>(counters, "icon"))
        icon->SetRotation(0);

    if (MorPlayer* player = GetCurrentMorPlayer(); player && player->GetMoney(MorPlayer::ChallengeTokens) == 0)
        player->diamondAttractDismissed = true;
}

float DrawWobbleAngle()
{
    return DegreesToRadians(static_cast<float>(WobbleDegrees + GetRandom().NextInt(2)));
}

void AttractAttention(GameNode& scene, GameNode& counters, Button& icon, Easing easing)
{
    const float left = -DrawWobbleAngle();
    const float right = DrawWobbleAngle();
    AnimTree::AddGroupToScene(scene, WobbleGroup)->Add(CreateModifierWobble(icon, left, right, WobbleMs, easing));
    AddSparklePair(AnimTree::AddGroupToScene(scene, SparkleGroup), counters, {DiamondIconX, 0}, icon.GetWidth() / 8);
}

} // namespace

void UpdateHudCounters(const GameNode* counters)
{
    if (const MorPlayer* player = GetCurrentMorPlayer())
    {
        ShowAmount(counters, "hud_diamond", player->GetMoney(MorPlayer::ChallengeTokens));
        ShowAmount(counters, "hud_coins", player->GetMoney(MorPlayer::Coins));
    }
}

void ConnectDiamondButtons(GameNode* counters, bool wholeCounter)
{
    const auto connect = [counters](const char* name) {
        if (Button* button = FindPart<Button>(counters, name))
            button->GetOnClick() = BindWeakly(counters, &OnDiamondButtonClick);
    };

    connect("diamond_plus");
    if (wholeCounter)
    {
        connect("icon");
        connect("hud_diamond");
    }
}

void EnableDiamondButtons(const GameNode* counters, bool enabled)
{
    for (const char* name : {"hud_diamond", "icon", "diamond_plus"})
    {
        if (Button* button = FindPart<Button>(counters, name))
            button->SetEnabled(enabled);
    }
}

void StartDiamondAttention(GameNode& scene, GameNode* counters, Easing easing)
{
    MorPlayer* player = GetCurrentMorPlayer();
    if (!player)
        return;

    const bool hasDiamonds = player->GetMoney(MorPlayer::ChallengeTokens) > 0;
    const bool isIntroduced =
        player->GetUnlockedEpisode() == 1 && player->GetUnlockedShift() == DiamondIntroductionShift;
    Button* icon = FindPart<Button>(counters, "icon");
    if (icon && !player->diamondAttractDismissed && (!hasDiamonds || isIntroduced))
        AttractAttention(scene, *counters, *icon, easing);

    if (hasDiamonds)
        player->diamondAttractDismissed = false;
}
