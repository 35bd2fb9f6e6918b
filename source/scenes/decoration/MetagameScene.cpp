#include "source/scenes/decoration/MetagameScene.h"

#include "engine/core/BindWeakly.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/DataManager.h"
#include "engine/script/Configuration.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "source/cm/level/LevelScript.h"
#include "source/cm/progress/Player.h"
#include "source/dialogs/ScreenshotPreviewDialog.h"
#include "source/game/level/WindowSize.h"
#include "source/scenes/common/HudCounters.h"
#include "source/scenes/decoration/DecorationParts.h"

using namespace QV;

namespace
{

constexpr const char* StoryLevel = "script/levels/story_metagameroom_1.lua";
constexpr const char* StoryAnimations = "script/animations/story_metagameroom_1_animations.lua";

} // namespace

MetagameScene::MetagameScene()
{
    SetLuaClass("MetagameScene");
}

MetagameScene::~MetagameScene()
{
    UnloadLevel();
}

void MetagameScene::RegisterLuaClass(LuaState* state)
{
    LuaClass<MetagameScene, MorScene>(state, "MetagameScene")
        .Setter("slotSpacing", &MetagameScene::slotSpacing)
        .Setter("productsSpacing", &MetagameScene::productsSpacing)
        .Setter("productsMargin", &MetagameScene::productsMargin)
        .Setter("colorSpacing", &MetagameScene::colorSpacing)
        .Setter("colorMargin", &MetagameScene::colorMargin)
        .Setter("numVisibleSlots", &MetagameScene::numVisibleSlots);
}

void MetagameScene::OnCreate()
{
    catalog.LoadObjectDescriptions();
}

void MetagameScene::LoadLevel()
{
    UnloadLevel();
    ListenToApplication();
    if (const Player* player = GetCurrentPlayer(); player && !player->GetLevelFile().empty())
        LoadLevelScript(StoryLevel, StoryAnimations);
    MorScene::LoadLevel();
    catalog.BindRoomObjects(*this);
}

void MetagameScene::OnShow()
{
    LoadLevel();
    MorScene::OnShow();

    slotPanel = FindChild("hud_slot");
    productPanel = FindChild("hud_product");
    hudCounters = FindChild(HudCounterGroupName);
    backButton = ConnectButton("back", &MetagameScene::OnBackClicked);
    okButton = ConnectButton("button_ok", &MetagameScene::OnOkClicked);
    closeButton = ConnectButton("button_close", &MetagameScene::OnCloseClicked);
    screenshotButton = ConnectButton("take_screenshot", &MetagameScene::OnScreenshotClicked);
    SetPartVisible(screenshotButton.Get(), true);
    ConnectDiamondButtons(hudCounters.Get());
    if (Label* link = FindChild<Label>("link"))
        link->SetText(GetLuaGlobal("morsellaNiceURL").ToString());

    BuildSlots();
    ConnectStrip();
    RefreshSlots();
    MoveSlotPanel(eDirection::In);
    UpdateHud();
    isBuilt = true;

    StartTutorial();
    StartDiamondAttention(*this, hudCounters.Get(), Easing::EaseIn);
}

Button* MetagameScene::ConnectButton(const char* buttonName, void (MetagameScene::*handler)())
{
    Button* button = FindChild<Button>(buttonName);
    if (button)
        button->GetOnClick() = BindWeakly(this, handler);
    return button;
}

void MetagameScene::Layout()
{
    MorScene::Layout();
    if (!isBuilt)
        return;

    const float middle = GetWindowSize().x / 2;
    for (GameNode* centered : {hudCounters.Get(), slotPanel.Get()})
    {
        if (centered)
            centered->SetX(middle);
    }
    if (const Sprite* row = FindPart<Sprite>(productPanel.Get(), "product_selector"))
        productPanel.Get()->SetX(middle - row->GetScaledSize().x / 2);
    LayoutSlots();
}

bool MetagameScene::HandleCommand(const utf8string& command, BaseObject* /*sender*/)
{
    if (command == "update_diamonds")
    {
        UpdateHud();
        if (const SmartPtr<ScreenshotPreviewDialog> preview = screenshotPreview.Lock())
            preview->DropExtraDiamondOffer();
    }
    return command == "facebook_login_success" && IsFacebookEnabled();
}

void MetagameScene::UpdateHud()
{
    UpdateHudCounters(hudCounters.Get());
}

void MetagameScene::OnBackClicked()
{
    // The back key clicks it even while the tutorial holds it, and the tutorial's story must end in the room.
    if (const Button* button = backButton.Get(); button && button->IsSelfInputActive() && button->GetAlpha() >= 1)
        GotoScene("map");
}

void MetagameScene::OnScreenshotClicked()
{
    SetBrandingVisible(true);
    Layout();
    if (const SmartPtr<ScreenshotPreviewDialog> preview =
            CreateDialog<ScreenshotPreviewDialog>(ScreenshotPreviewDialog::Name))
    {
        SetScreenshotPreview(preview.Get());
        preview->ShowWithScreenshot("metagame", "overview", LookUpText("SHARE_METAGAME"),
                                    GetLuaGlobal("share_metagame").AsString());
    }
    SetBrandingVisible(false);
}

void MetagameScene::SetBrandingVisible(bool visible)
{
    SetPartVisible(FindChild("link"), visible);
    SetPartVisible(FindChild("logo"), visible);
}

void MetagameScene::SetScreenshotPreview(QV::Dialog* preview)
{
    screenshotPreview = dynamic_cast<ScreenshotPreviewDialog*>(preview);
}
