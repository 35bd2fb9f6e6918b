#include "source/scenes/MorScene.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/framework/Application.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/modifiers/ModifierAlpha.h"
#include "engine/script/LuaClass.h"
#include "engine/script/ObjectFactory.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layer.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/dialogs/YesNoDialog.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "source/utils/iGameApplication.h"

using namespace QV;

namespace
{

constexpr PointF DefaultSceneSize{2048, 1536};
constexpr const char* OverlayName = "ACTIVITY";
constexpr float OverlayAlpha = 0.6f;
constexpr int OverlayFadeMs = 200;

void FillWindow(Sprite& sprite)
{
    if (const iGameWindow* window = GetServices().window)
        sprite.SetSize(window->GetUnitWidth(), window->GetUnitHeight());
    sprite.SetDrawStyle(DrawStyle::Color);
    sprite.SetColor(Color::Black);
}

/// The value under the key if it passes the test, else the one at the position if that does, else nil.
LuaVar GetKeyOrPosition(const LuaVar& table, const char* key, int position, bool (LuaVar::*test)() const)
{
    for (const LuaVar& value : {table.GetField(key), table.GetAt(position)})
    {
        if ((value.*test)())
            return value;
    }
    return {};
}

} // namespace

MorScene::MorScene()
{
    SetLuaClass("MorScene");
    SetSize(DefaultSceneSize.x, DefaultSceneSize.y);
}

MorScene::~MorScene() = default;

void MorScene::RegisterLuaClass(LuaState* state)
{
    LuaClass<MorScene, Scene>(state, "MorScene")
        .Method("createMessageDialog", &MorScene::CreateMessageDialog)
        // Scripts announce their mini-games here; nothing in the game listens.
        .Method("sendMiniGameStartedEvent", [](MorScene&) {});
}

void MorScene::LoadLevel()
{
    if (const LuaVar description = GetLuaGlobal("levelDesc"); description.IsTable())
    {
        if (ResourceManager* resources = GetServices().resourceManager)
            resources->UnloadSectionsExcept({});
        levelHolder = MakeSmart<Sprite>();
        level = GetServices().objectFactory->CreateObjectFromDescription<MorLevel>(description);
    }

    if (level)
    {
        PrependChild(GetComponents(), levelHolder.Get());
        PrependChild(GetComponents(), level.Get());
    }
}

void MorScene::UnloadLevel()
{
    ReleaseCurrentLevel(std::exchange(level, nullptr));
    if (const SmartPtr<Sprite> holder = std::exchange(levelHolder, nullptr))
        holder->SetObsolete(true);
    ClearDialogs();
}

void MorScene::GotoLevel(int episode, int shift)
{
    if (level)
        level->IncPaused();
    if (Player* player = GetCurrentPlayer())
        player->SetCurrentLevel(episode, shift, 1);
    SavePlayers();

    ClearDialogs();
    SetSuspended(true);
    if (level)
        level->SetSuspended(true);
    GotoScene("game");
}

void MorScene::RestartLevel()
{
    if (const Player* player = GetCurrentPlayer())
        GotoLevel(player->GetEpisode(), player->GetLevelIndex());
}

void MorScene::ShowLoadingOverlay(bool show)
{
    SetInputActive(!show);

    Sprite* overlay = FindChild<Sprite>(OverlayName);
    if (show && !overlay)
        overlay = CreateLoadingOverlay();
    if (!overlay)
        return;

    overlay->RemoveAllModifiers();
    AnimTree::AddGroupToScene(this)->Add(ModifierAlpha::CreateTo(overlay, show ? OverlayAlpha : 0, OverlayFadeMs));
}

Sprite* MorScene::CreateLoadingOverlay()
{
    const auto overlay = MakeSmart<Sprite>();
    overlay->SetName(OverlayName);
    FillWindow(*overlay);
    overlay->SetAlpha(0);
    // The text has colours of its own.
    overlay->SetFlag(eGraphicsSettingsFlag::ColorChildren, false);
    AddChildShared(overlay);

    const auto label = MakeSmart<Label>("main_font:fonts@100", overlay->GetWidth() / 2, overlay->GetHeight() / 2);
    label->SetAnchorType(Anchor::Center);
    label->SetTextId("LOADING");
    label->SetLayerColor(Color::White, 0);
    label->SetLayerColor(Color::Black, 1);
    overlay->AddChildShared(label);
    return overlay.Get();
}

YesNoDialog* MorScene::CreateMessageDialog(const LuaVar& description)
{
    const utf8string message = GetKeyOrPosition(description, "message", 1, &LuaVar::IsString).ToString();
    const utf8string header = GetKeyOrPosition(description, "header", 2, &LuaVar::IsString).ToString();
    const LuaVar type = GetKeyOrPosition(description, "setup", 3, &LuaVar::IsString);

    YesNoDialog* dialog = YesNoDialog::CreateMessageBox(
        message, message, header, type ? type.ToString() : YesNoDialog::StandardType, *this, false);
    if (!dialog)
        return nullptr;

    if (const LuaVar handler = GetKeyOrPosition(description, "yes|ok", 4, &LuaVar::IsCallable))
        dialog->SetYesHandler(handler);
    if (const LuaVar handler = GetKeyOrPosition(description, "no", 5, &LuaVar::IsCallable))
        dialog->SetNoHandler(handler);
    return dialog;
}

void MorScene::OnShow()
{
    ListenToApplication();

    // A step of no time gives the level and the animations that were set up beforehand their first state.
    if (const SmartPtr<MorLevel> shown = level)
    {
        shown->Tick(0);
        shown->UpdateMusic();
    }
    const ModifierPtr animations = GetAnimationGroup();
    animations->Tick(0);
    animations->TickChildren(0, Modifier::NoPass);
}

void MorScene::Tick(int /*ms*/)
{
    if (level)
        level->UpdateMusic();
}

void MorScene::OnDeactivated()
{
    const Services& services = GetServices();
    if (services.soundManager)
        services.soundManager->StopLoop("");
    if (services.messageSender)
        services.messageSender->RemoveListener(this);
}

void MorScene::OnMessage(const Message& message)
{
    if (message.id == MessageId::BackRequested && GetApplication())
        GetApplication()->HandleBackButton();
}

bool MorScene::OnCloseRequest()
{
    iGameApplication* application = GetGameApplication();
    if (application)
        application->ShowQuitMessage();
    return application != nullptr;
}

void MorScene::ListenToApplication()
{
    if (MessageSender* sender = GetServices().messageSender)
        sender->AddListener(this);
}

void MorScene::FillWindowWithBlack()
{
    FillWindow(*this);
    SetFlag(eGraphicsSettingsFlag::ColorChildren, false);
}
