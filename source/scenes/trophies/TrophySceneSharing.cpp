// The trophy room's share buttons, and its button for game services, which a desktop does not have.
#include "engine/core/BindWeakly.h"
#include "engine/core/SystemServices.h"
#include "engine/core/messages/Message.h"
#include "engine/io/DataManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/game/level/WindowSize.h"
#include "source/scenes/trophies/TrophyScene.h"
#include "source/utils/FacebookManager.h"
#include "source/utils/iGameApplication.h"

using namespace QV;

namespace
{

constexpr const char* ShareButton = "button_facebook_share";
constexpr const char* NativeShareButton = "button_native_share";
constexpr const char* GameServicesButton = "gameservices";
constexpr float ButtonMargin = 10;

constexpr const char* SparkleGroup = "trophyButtonShake";
constexpr int FirstSparkleDelayMs = 3000;
constexpr int SecondSparkleDelayMs = 1000;
constexpr int SparkleRestMs = 500;
constexpr int SparkleBursts = 4;
constexpr float SparkleScale = 1.5f;

/// After a delay, `spread` to either side of the button's origin. Returns the delay.
ModifierPtr AddSparkles(const ModifierPtr& previous, int delayMs, GameNode* button, float spread)
{
    const ModifierPtr delay = previous->Add(ModifierDelay::Create(delayMs));
    const auto library = GetEffectLibrary();
    for (const float x : {-spread, spread})
        delay->Add(CreateModifierParticles(button, library, "sparkle_table", x, 0, 1, SparkleBursts, SparkleScale));
    return delay;
}

} // namespace

void TrophyScene::ConnectShareButtons()
{
    HideShareButtons();
    if (Sprite* services = FindChild<Sprite>(GameServicesButton))
        services->SetImageById("button_gamecenter:trophies_ui");
    if (Button* share = FindChild<Button>(ShareButton))
    {
        share->GetOnClick() = BindWeakly(this, &TrophyScene::ShareTrophy);
        share->SetSkipScreenshot(true);
    }
}

void TrophyScene::HideShareButtons()
{
    for (const char* buttonName : {ShareButton, NativeShareButton, GameServicesButton})
    {
        if (GameNode* button = FindChild(buttonName))
            button->SetVisible(false);
    }
}

void TrophyScene::LayoutShareButtons(const Sprite* back)
{
    GameNode* native = FindChild(NativeShareButton);
    if (!native)
        return;

    const PointF window = GetWindowSize();
    native->SetLocation(window.x / 2, window.y - native->GetHeight() / 2 - ButtonMargin);
    if (GameNode* share = FindChild(ShareButton))
        share->SetLocation(window.x / 2 + share->GetWidth() / 2 + ButtonMargin, native->GetY());
    if (Sprite* services = FindChild<Sprite>(GameServicesButton); services && back)
    {
        services->SetAnchorType(Anchor::BottomLeft);
        services->SetLocation(back->GetRight() + 2 * ButtonMargin,
                              back->GetY() - (back->GetHeight() - services->GetHeight()) / 2 - ButtonMargin);
    }
}

/// Goes on until the scene ends.
void TrophyScene::ShakeShareButtons()
{
    AnimTree::CancelAllAnimations(SparkleGroup);

    GameNode* native = FindChild(NativeShareButton);
    const float spread = native ? native->GetWidth() / 4 : 0;
    const ModifierPtr first =
        AddSparkles(AnimTree::AddGroupToScene(this, SparkleGroup), FirstSparkleDelayMs, native, spread);
    AddSparkles(first, SecondSparkleDelayMs, FindChild(ShareButton), spread)
        ->Add(ModifierDelay::Create(SparkleRestMs))
        ->Add(ModifierFunction::CreateBound(this, &TrophyScene::ShakeShareButtons));
}

void TrophyScene::ShareTrophy()
{
    const SmartPtr<Label> link = detail.GetLink();
    if (link)
        link->SetVisible(true);
    if (iGameApplication* application = GetGameApplication())
        application->GetFacebookManager()->Post("trophy_share");
    if (link)
        link->SetVisible(false);
}

void TrophyScene::EnableGameServicesButton(bool enabled)
{
    if (Button* button = FindChild<Button>(GameServicesButton))
        button->SetEnabled(enabled);
}

void TrophyScene::OnMessage(const Message& message)
{
    MorScene::OnMessage(message);
    if (message.id != GameServicesMessage)
        return;

    EnableGameServicesButton(true);
    if (!message.GetValue<bool>().value_or(false))
    {
        const DataManager& data = *GetServices().dataManager;
        ShowMessageBox(data.GetText("GAMECENTER_CONNECT_FAILED_ANDROID"),
                       data.GetText("GAMECENTER_CONNECT_FAILED_HEADER_ANDROID"));
    }
}
