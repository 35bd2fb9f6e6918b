#include "source/scenes/SplashScene.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/framework/SceneManager.h"
#include "engine/graphics/resources/ResourceImage.h"
#include "engine/io/FileSystem.h"
#include "engine/io/archives/ArchiveManager.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/platform/Screen.h"
#include "engine/scene/AnimTree.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/sound/SoundManager.h"
#include "source/cm/progress/Player.h"

using namespace QV;

namespace
{

/// Desktops up to this width get the pictures of half the size.
constexpr int SmallDesktopWidth = 1400;
constexpr int FadeMs = 1500;
/// The first day starts at its second level entry; the first is seen only when the day is played again.
constexpr int FirstPlayedLevel = 2;

/// Empty when the file is missing or does not load.
std::shared_ptr<Image> LoadImageFile(const utf8string& path)
{
    const Services& services = GetServices();
    if (!services.archiveManager->ContainsFile(path))
        return nullptr;

    ResourceImage resource(services.renderer, path);
    resource.Setup(NewLuaTable());
    resource.Load(services.resourceManager);
    return resource.HasError() ? nullptr : resource.GetImage();
}

} // namespace

SplashScene::SplashScene()
{
    FillWindowWithBlack();
}

void SplashScene::OnCreate()
{
    GetLuaGlobals().Read("SPLASH_DISPLAY_TIME", displayTime);

    const bool isSmall = GetScreenWidth() <= SmallDesktopWidth;
    imageScale = isSmall ? 2 : 1;
    for (const auto& [key, name] : GetLuaGlobal("splashScreenOrder"))
        imageQueue.push_back("branding/" + name.ToString() + (isSmall ? "_1024.png" : ".png"));
    ShowNextSplash();

    const Services& services = GetServices();
    if (services.soundManager && services.resourceManager)
        services.soundManager->SwitchStream(services.resourceManager->GetStream("MUSIC_menu:music"));
}

void SplashScene::ShowNextSplash()
{
    while (!imageQueue.empty())
    {
        const utf8string path = imageQueue.front();
        imageQueue.pop_front();
        if (const std::shared_ptr<Image> image = LoadImageFile(path))
        {
            ShowSplash(image, LoadImageFile(RemoveExtension(path) + "_sub.png"));
            return;
        }
    }
    finished = true;
}

void SplashScene::ShowSplash(const std::shared_ptr<Image>& image, const std::shared_ptr<Image>& subImage)
{
    const auto holder = MakeSmart<Sprite>();
    AddComponent(holder, true);

    const auto picture = MakeSmart<Sprite>(0, 0, image);
    picture->SetAnchorType(Anchor::Center);
    picture->SetScale(imageScale);
    holder->AddChildShared(picture);

    if (const iGameWindow* window = GetServices().window; subImage && window)
    {
        const auto sub = MakeSmart<Sprite>(window->GetUnitWidth() / 2 / GetScaleX(),
                                           window->GetUnitHeight() / 2 / GetScaleY(), subImage);
        sub->SetName("sub");
        sub->SetAnchorType(Anchor::BottomRight);
        sub->SetScale(imageScale);
        holder->AddChildShared(sub);
    }

    // The pictures are opaque from the start, and inherit the holder's fade.
    AnimTree::AddGroupToScene(this)
        ->Add(ModifierDelay::Create(FadeMs + displayTime))
        ->Add(ModifierAlpha::CreateTo(holder, 0, FadeMs))
        ->Add(ModifierObsolete::Create(holder))
        ->Add(ModifierFunction::CreateBound(this, &SplashScene::ShowNextSplash));
}

void SplashScene::Tick(int ms)
{
    MorScene::Tick(ms);
    if (!finished || !std::exchange(pending, false))
        return;

    if (const PlayerManager* players = GetServices().playerManager; players && players->GetPlayers().empty())
        AddDialog(CreateDialog("new_player"));
    else
        Proceed();
}

bool SplashScene::HandleCommand(const utf8string& command, BaseObject* /*sender*/)
{
    if (command != "new_player")
        return false;
    Proceed();
    return true;
}

void SplashScene::Proceed()
{
    Player* player = GetCurrentPlayer();
    const bool isNew = player && player->GetUnlockedEpisode() == 1 && player->GetUnlockedShift() == 1;
    if (isNew)
        player->SetCurrentLevel(1, 1, FirstPlayedLevel);
    GotoScene(isNew ? "game" : "map");
}
