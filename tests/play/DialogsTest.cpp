#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/framework/SceneManager.h"
#include "engine/io/players/PlayerManager.h"
#include "engine/script/GameSettings.h"
#include "engine/script/ObjectFactory.h"
#include "engine/sound/SoundManager.h"
#include "source/cm/world/Character.h"
#include "source/dialogs/CrossPromotionDialog.h"
#include "source/dialogs/DailyDialog.h"
#include "source/dialogs/MapOverlay.h"
#include "source/dialogs/ScreenshotPreviewDialog.h"
#include "source/dialogs/level/HintDialog.h"
#include "source/dialogs/level/LevelDoneDialog.h"
#include "source/game/furniture/Bed.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/EndLevelInfo.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorDailyChallengesManager.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/IngredientButton.h"
#include "source/scenes/MorScene.h"
#include "tests/play/support/GameTest.h"

#include <GLFW/glfw3.h>

#include <filesystem>

namespace
{

using namespace QV;
using testing::ElementsAre;
using testing::IsEmpty;
using enum HintDialogDescription::Flag;
using Pointer = HintDialogDescription::Pointer;

/// Long enough for any dialog to come or go.
constexpr int SettleMs = 400;
constexpr PointF Corner{20, 700};

/// A scene that notes what it is told. Its button "subject" and its button "other" tell it their names.
class Stage : public MorScene
{
public:
    bool HandleCommand(const utf8string& command, BaseObject* /*sender*/) override
    {
        commands.push_back(command.str());
        return true;
    }

    std::vector<std::string> commands;
};

class DialogsTest : public GameTest
{
protected:
    ~DialogsTest() override { setenv("PATH", searchPath.c_str(), 1); }

    void OpenStage()
    {
        Launch();
        GetServices().objectFactory->Register<Stage>("Stage");
        game.Run(R"(scenes.stage = {class = "Stage", components = {
            Widgets.image("background:room1", 1024, 768),
            Widgets.button("subject", "BUTTON_SHOP", "coral", 500, 800, 300),
            Widgets.button("other", "BUTTON_MAP", "teal", 1800, 1400, 300),
        }})");
        GotoScene("stage");
        game.Step(3);
    }

    /// Keeps a real browser from starting.
    void ReplaceBrowser()
    {
        std::filesystem::permissions(overlay.Write("xdg-open", "#!/bin/sh\n"), std::filesystem::perms::owner_all);
        setenv("PATH", overlay.Path().c_str(), 1);
    }

    /// Lua's `dialog` is the new dialog, which `prepare` may fill in before it is shown.
    void Open(const std::string& name, const std::string& prepare = "")
    {
        game.Run("dialog = scene:createDialog('" + name + "') " + prepare + " scene:openDialog(dialog)");
        game.RunFor(SettleMs);
    }

    void Press(const std::string& button)
    {
        ClickButton(button);
        game.RunFor(SettleMs);
    }

    std::shared_ptr<HintDialogDescription> MakeHint(int flags, const char* id = "HELP_TEXT_11")
    {
        const auto hint = std::make_shared<HintDialogDescription>(id);
        hint->PointAt(GetCurrentScene()->FindChild("subject"));
        hint->flags = flags;
        return hint;
    }

    static bool IsOpen(const char* name) { return GetCurrentScene()->HasDialog(name); }
    static RectF ScreenBoxOf(const GameNode& node)
    {
        const PointF start = node.GetScreenTopLeft();
        const PointF size = node.GetScreenBottomRight() - start;
        return RectF(start.x, start.y, size.x, size.y).Normalized();
    }
    /// Whether the open hint, its pointer too, leaves the dialog's panel and title free.
    static bool HintKeepsOff(const char* dialogName)
    {
        const SmartPtr<Dialog> hint = GetCurrentScene()->GetDialog(HintDialog::Name);
        const SmartPtr<Dialog> dialog = GetCurrentScene()->GetDialog(dialogName);
        const GameNode& pointer = *hint->FindChild("pointer");
        const RectF bubble = pointer.IsVisible() ? ScreenBoxOf(*hint).Union(ScreenBoxOf(pointer)) : ScreenBoxOf(*hint);
        return bubble.Intersection(ScreenBoxOf(*dialog)).IsEmpty() &&
               bubble.Intersection(ScreenBoxOf(*dialog->FindChild("header"))).IsEmpty();
    }
    static MorPlayer& Profile() { return *GetCurrentMorPlayer(); }
    static std::vector<std::string> TakeCommands()
    {
        return std::exchange(dynamic_cast<Stage&>(*GetCurrentScene()).commands, {});
    }

    const std::string searchPath = getenv("PATH");
};

TEST_F(DialogsTest, AHintsFlagsDecideWhatAClickClosesAndReaches)
{
    constexpr int Tip = HintDialogDescription::TipFlags;
    constexpr int Default = HintDialogDescription::DefaultFlags;
    const struct
    {
        int flags;
        const char* clicked;
        bool closes;
        bool reaches;
    } cases[] = {
        {Default, "subject", true, true},
        {Default, "other", false, false},
        {Default, "text", false, false},
        {Default | ShowButton, "close", true, false},
        {Tip, "other", true, false},
        {Tip, "subject", true, false},
        {Tip | UnblockInputToSubject, "subject", true, true},
        {BlockInputToLevel | CloseOnClickInside, "text", true, false},
        {BlockInputToLevel | CloseOnClickInside | SubjectCountsForIsInside, "text", false, false},
        {CloseOnClickSubject, "other", false, true},
    };
    OpenStage();

    for (const auto& [flags, clicked, closes, reaches] : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags " << flags << ", click on " << clicked);
        ShowHintDialog(MakeHint(flags));
        game.RunFor(HintDialog::GuardMs + 50);
        TakeCommands();

        game.Click(GetCurrentScene()->FindChild(clicked)->GetScreenCenter());
        EXPECT_EQ(IsOpen(HintDialog::Name), !closes);
        EXPECT_EQ(TakeCommands().size(), reaches ? 1u : 0u);
        GetCurrentScene()->ClearDialogs();
    }
}

TEST_F(DialogsTest, AHintOutlastsAHastyClickIsRememberedAndMakesWayForTheNext)
{
    OpenStage();
    const auto first = MakeHint(HintDialogDescription::TipFlags, "TrayFull");
    first->onClose = [](const utf8string&) { ShowTipOnce("MOUSE_TIP", nullptr, Pointer::None); };
    ShowHintDialog(first);

    game.Click(Corner);
    EXPECT_FALSE(Profile().IsNeverShowHint("MOUSE_TIP"));
    game.RunFor(HintDialog::GuardMs);
    game.Click(Corner);
    EXPECT_TRUE(Profile().IsNeverShowHint("MOUSE_TIP"));
    EXPECT_TRUE(IsOpen(HintDialog::Name));
    EXPECT_TRUE(Profile().IsNeverShowHint("TrayFull"));
}

TEST_F(DialogsTest, AHintStaysOnTheScreenAndOffItsSubject)
{
    OpenStage();
    Sprite& subject = *GetCurrentScene()->FindChild<Sprite>("subject");
    for (const PointF place : {PointF(160, 70), PointF(1890, 70), PointF(160, 1460), PointF(1890, 1460)})
    {
        for (const Pointer pointer : {Pointer::TopLeft, Pointer::BottomRight, Pointer::Auto})
        {
            SCOPED_TRACE(testing::Message() << place.x << ", " << place.y << ", " << static_cast<int>(pointer));
            subject.SetLocation(place.x, place.y);
            const auto hint = MakeHint(HintDialogDescription::DefaultFlags);
            hint->pointerType = pointer;
            const SmartPtr<Dialog> dialog = ShowHintDialog(hint);

            const RectF bubble(dialog->GetLeft(), dialog->GetTop(), dialog->GetWidth(), dialog->GetHeight());
            EXPECT_EQ(bubble.Intersection({0, 0, 2048, 1536}), bubble);
            EXPECT_TRUE(bubble.Intersection({subject.GetLeft(), subject.GetTop(), 300, 120}).IsEmpty());
            GetCurrentScene()->ClearDialogs();
        }
    }

    subject.SetLocation(500, 300);
    ShowHintDialog(MakeHint(HintDialogDescription::DefaultFlags | ShowButton | SubjectHighlight | DoDarkenBackground));
    game.RunFor(SettleMs);
    game.Screenshot("dialog-hint");
}

TEST_F(DialogsTest, AHintPausesTheShiftAndTheClosingSignDoesNot)
{
    OpenShift(1, 2);
    ASSERT_TRUE(PlayUntil("level.isPlaying and not scene:hasDialog('DIALOG_HINT')"));
    ShowTipOnce("MOUSE_TIP", GetCurrentMorLevel()->GetHero(), Pointer::Auto);
    EXPECT_TRUE(game.IsTrue("level.isPaused"));
    game.RunFor(HintDialog::GuardMs + 50);
    game.Screenshot("dialog-tip");
    game.Click(Corner);
    EXPECT_FALSE(game.IsTrue("level.isPaused"));

    GetCurrentMorLevel()->DefaultOnShiftClose();
    game.RunFor(SettleMs);
    game.Screenshot("dialog-shift-close");
    EXPECT_TRUE(GetCurrentMorLevel()->IsNotPaused());
    EXPECT_TRUE(game.RunUntil("not scene:hasDialog('shift_close')", 3000));
}

TEST_F(DialogsTest, ACoachsWordsThatAreComingInArriveWhollyBeneathATip)
{
    OpenShift(1, 1, 2);
    ASSERT_TRUE(PlayUntil("level:getChild('coach').alpha > 0 and level:getChild('coach').alpha < 0.5"));
    GetCurrentScene()->ClearDialogs();
    ShowTipOnce("MOUSE_TIP", GetCurrentMorLevel()->GetHero(), Pointer::Auto);
    ASSERT_TRUE(game.IsTrue("level.isPaused"));
    game.RunFor(SettleMs);
    EXPECT_EQ(game.Number("level:getChild('coach').alpha"), 1);
}

TEST_F(DialogsTest, TheTipAboutAMadeBedLeavesTheOtherBedsAndTheWorktopFree)
{
    for (const PointI size : {PointI{1024, 768}, PointI{1920, 1080}})
    {
        SCOPED_TRACE(testing::Message() << "in a window " << size.x << " wide");
        Launch();
        game.Resize(size);
        OpenShift(2, 1);
        Profile().RemoveNeverShowHint("STATION_HOSPITAL_BED_TIP");
        ASSERT_TRUE(PlayUntil(
            "scene:hasDialog('DIALOG_HINT') and "
            "scene:getDialog('DIALOG_HINT'):getChild('text').text == QV.getText('STATION_HOSPITAL_BED_TIP')"));
        const SmartPtr<Dialog> hint = GetCurrentScene()->GetDialog(HintDialog::Name);
        const RectF bubble = ScreenBoxOf(*hint).Union(ScreenBoxOf(*hint->FindChild("pointer")));
        const auto beds = GetCurrentMorLevel()->CollectInGameLayer<Bed>();
        ASSERT_GE(beds.size(), 2u);
        for (const SmartPtr<Bed>& bed : beds)
        {
            const bool isItsSubject = bed->GetPlateState() == PlateState::Dirty;
            EXPECT_TRUE(isItsSubject || bubble.Intersection(ScreenBoxOf(*bed)).IsEmpty()) << bed->GetName();
        }
        // It talks about breakfast, which is on the worktop.
        const auto stations = GetCurrentMorLevel()->CollectInGameLayer<IngredientButton>();
        ASSERT_GE(stations.size(), 4u);
        for (const SmartPtr<IngredientButton>& station : stations)
            EXPECT_TRUE(!station->IsVisible() || bubble.Intersection(ScreenBoxOf(*station)).IsEmpty())
                << station->GetName();
        game.Screenshot("dialog-bed-tip-" + std::to_string(size.x));
    }
}

TEST_F(DialogsTest, TheEpisodeTitleClosesOnAClickAndTheResultLetsTheLevelGoOn)
{
    OpenShift(2, 1);
    game.RunFor(SettleMs);
    ASSERT_TRUE(IsOpen("episode"));
    EXPECT_TRUE(game.IsTrue("level.isPaused"));
    game.Screenshot("dialog-episode");
    game.Click(Corner);
    game.RunFor(SettleMs);
    EXPECT_FALSE(IsOpen("episode"));

    ASSERT_TRUE(PlayUntil("level.isPlaying"));
    GetCurrentMorLevel()->AddScore(GetCurrentMorLevel()->GetStarScore(2), true);
    game.Run("level.onWinFinishDay = function() wentOn = true end");
    GetCurrentMorLevel()->FinishShift();
    game.RunFor(2000);
    game.Screenshot("dialog-result");
    EXPECT_EQ(game.Text("scene:getChild('coinsEarned_value').text"), "+" + std::to_string(Profile().GetMoney()));
    EXPECT_TRUE(game.IsTrue("scene:getChild('star2').frame == 1 and scene:getChild('star3').frame == 0"));

    Press("continue");
    EXPECT_FALSE(IsOpen("levelDone"));
    EXPECT_TRUE(game.IsTrue("wentOn"));
}

TEST_F(DialogsTest, EscapeClosesTheDialogOnTopOrOpensTheMenuAboveItButNeverReachesBeneathIt)
{
    const auto topDialog = [] {
        std::string top;
        for (const SmartPtr<GameNode>& child : GetCurrentScene()->GetDialogLayer()->GetChildren())
        {
            if (dynamic_cast<const Dialog*>(child.Get()) && child->IsVisible() && !child->IsObsolete())
                top = child->GetName().str();
        }
        return top;
    };
    const auto hintText = [this] { return game.Text("scene:getDialog('DIALOG_HINT'):getChild('text').text"); };
    const auto enterShop = [] {
        Profile().AddMoney(MorPlayer::Coins, 200);
        Profile().shopEpisode = 1;
        Profile().returnScene = "map";
        GotoScene("shop");
    };
    const struct
    {
        const char* what;
        std::function<void()> open;
        std::function<void()> expectAfterEscape;
    } cases[] = {
        {"the episode's title", [this] { OpenShift(2, 1); },
         [&] {
             EXPECT_EQ(topDialog(), "");
             EXPECT_TRUE(game.IsTrue("not level.isPaused"));
         }},
        {"the closing sign, which the menu opens above",
         [this] {
             OpenShift(1, 2);
             ASSERT_TRUE(PlayUntil("level.isPlaying and not scene:hasDialog('DIALOG_HINT')"));
             GetCurrentMorLevel()->DefaultOnShiftClose();
         },
         [&] {
             EXPECT_EQ(topDialog(), "main_menu");
             game.PressKey(GLFW_KEY_ESCAPE);
             game.RunFor(SettleMs);
             EXPECT_EQ(topDialog(), "shift_close") << "it has waited beneath the menu";
         }},
        {"a hint over the new dish",
         [this] {
             Launch();
             Profile().AddProductCount(1, "drink", 3);
             MarkHintSeen("HELP_TEXT_11");
             OpenShift(1, 4);
         },
         [&] {
             EXPECT_EQ(topDialog(), "DIALOG_HINT");
             EXPECT_EQ(Profile().shopTutorialStage, 2) << "the next hint follows the one that Escape closed";
             EXPECT_TRUE(IsOpen("product_unlocked"));
         }},
        {"the shop's welcome", enterShop,
         [&] { EXPECT_EQ(hintText(), game.Text("QV.getText('SHOP_INTRODUCTION2')")); }},
        {"the shop's hint that waits for its item", [] {},
         [&] {
             EXPECT_TRUE(game.IsTrue("scene.className == 'ShopScene'")) << "Escape left the shop beneath the hint";
             EXPECT_EQ(hintText(), game.Text("QV.getText('SHOP_INTRODUCTION2')"));
         }},
    };

    Launch();
    for (const auto& [what, open, expectAfterEscape] : cases)
    {
        SCOPED_TRACE(what);
        open();
        game.RunFor(SettleMs + HintDialog::GuardMs);
        const std::string before = GetCurrentScene()->GetSourceName().str();
        game.PressKey(GLFW_KEY_ESCAPE);
        game.RunFor(SettleMs);
        ASSERT_EQ(GetCurrentScene()->GetSourceName().str(), before);
        EXPECT_TRUE(topDialog() == "main_menu" || !IsOpen("main_menu")) << "Escape paused the game beneath the dialog";
        expectAfterEscape();
    }
}

TEST_F(DialogsTest, ACompletedDailyChallengeCountsOnceInItsWindow)
{
    OpenStage();
    const auto showResult = [this](int shift, bool completed) {
        GetCurrentScene()->ClearDialogs();
        auto* dialog = GetCurrentScene()->CreateDialog<LevelDoneDialog>("levelDone");
        EndLevelInfo result;
        result.episode = 1;
        result.shift = shift;
        result.challengeCompleted = completed;
        dialog->SetResult(std::make_shared<EndLevelInfo>(result), false);
        GetCurrentScene()->AddDialog(dialog);
        game.RunFor(SettleMs);
        return Profile().GetCompletedDailyChallenges();
    };
    constexpr int Daily = 6;

    EXPECT_EQ(showResult(2, true), 0);
    EXPECT_EQ(showResult(Daily, false), 0);
    game.Screenshot("dialog-result-lost");
    EXPECT_EQ(showResult(Daily, true), 1);
    EXPECT_EQ(showResult(Daily, true), 1);
    Profile().SetPlayedChallengeFinishTime("1969-06-01 00:00:00.0");
    EXPECT_EQ(showResult(Daily, true), 2);
}

TEST_F(DialogsTest, TheGuestHouseAnnouncesNoDishThatTheCafeHasUnlocked)
{
    Launch();
    MarkHintSeen("HELP_TEXT_11");
    Profile().AddProductCount(1, "drink", 3);
    Profile().AddProductCount(2, "drink", 4);
    OpenShift(2, 3);
    game.RunFor(SettleMs);
    game.Screenshot("dialog-house-menu");
    EXPECT_FALSE(IsOpen("product_unlocked"));
}

TEST_F(DialogsTest, AnUnlockedDishIsExplainedAndAPickIsKept)
{
    Launch();
    Profile().AddProductCount(1, "drink", 3);
    MarkHintSeen("HELP_TEXT_11");
    OpenShift(1, 4);
    ASSERT_TRUE(IsOpen("product_unlocked"));
    for (int stage = 1; stage <= 3; ++stage)
    {
        game.RunFor(SettleMs + HintDialog::GuardMs);
        EXPECT_EQ(Profile().shopTutorialStage, stage);
        EXPECT_TRUE(HintKeepsOff("product_unlocked")) << "stage " << stage;
        if (stage == 1)
            game.Screenshot("dialog-unlocked");
        game.Click(Corner);
    }
    Press("close");

    const auto treatAt = [](int place) -> Object& {
        const auto objects = GetCurrentMorLevel()->CollectInGameLayer<Object>();
        return **std::ranges::find_if(objects, [&](const auto& object) {
            return object->GetProductGroup() == "treat" && object->productPlace == place;
        });
    };
    game.Click(treatAt(1).GetScreenCenter());
    game.RunFor(SettleMs + HintDialog::GuardMs);
    EXPECT_EQ(Profile().shopTutorialStage, 4);
    EXPECT_TRUE(HintKeepsOff("product_chooser"));
    game.Screenshot("dialog-chooser");
    game.Click(Corner);

    game.Run("chooser = scene:getDialog('product_chooser') chooser:pick(3)");
    EXPECT_EQ(treatAt(1).GetProductChoice(), 1) << "the third is locked";
    ClickButton("choice2");
    EXPECT_TRUE(game.IsTrue("chooser.closed"));
    game.RunFor(SettleMs);
    EXPECT_THAT(GetCurrentScene()->GetDialogs(), IsEmpty());

    Launch();
    OpenShift(1, 4);
    EXPECT_EQ(treatAt(1).GetProductChoice(), 2);
    EXPECT_EQ(treatAt(2).GetProductChoice(), 1);
}

TEST_F(DialogsTest, WinningTheLastDayLeadsThroughTheEndingAndTheCreditsToTheMap)
{
    Launch();
    GetServices().settings->SetUseHints(false);
    OpenShift(2, 5);
    Press("choice_continue");
    ASSERT_TRUE(PlayUntil("level.isPlaying"));
    GetCurrentMorLevel()->AddScore(GetCurrentMorLevel()->GetStarScore(1), true);
    GetCurrentMorLevel()->FinishShift();
    Press("continue");

    ASSERT_TRUE(PlayUntil("scene:hasDialog('endgame')"));
    Press("close");
    EXPECT_TRUE(game.IsTrue("scene:getDialog('credits').endOfGame"));
    game.Screenshot("dialog-credits-ending");
    Press("close");
    EXPECT_TRUE(game.RunUntil("scene.className == 'MapScene'"));
}

TEST_F(DialogsTest, PlainDialogsCallOnCloseAndLeaveTheScene)
{
    OpenStage();
    for (const std::string name : {"endgame", "credits", "how_to_play", "no_diamonds", "surprise_box_closed"})
    {
        Open(name, "closed = false dialog.onClose = function() closed = true end");
        game.Screenshot("dialog-" + name);
        if (name == "how_to_play")
        {
            Press("next");
            game.Screenshot("dialog-how_to_play-2");
        }
        Press("close");
        EXPECT_TRUE(game.IsTrue("closed")) << name;
        EXPECT_FALSE(IsOpen(name.c_str())) << name;
    }
}

TEST_F(DialogsTest, SettingsTakeEffectAtOnceAndAreKept)
{
    OpenStage();
    Open("settings");
    ClickButton("usehints");
    EXPECT_FALSE(ShouldShowHint("TrayFull"));

    const PointF track = game.CenterOf("dialog:getChild('musicvolume')");
    game.Drag(track + PointF(190, 0), track);
    EXPECT_FLOAT_EQ(GetServices().soundManager->GetMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(GetServices().soundManager->GetSoundVolume(), 1);
    for (const bool fullScreen : {true, false})
    {
        Press("fullscreen");
        EXPECT_EQ(GetServices().window->IsFullScreen(), fullScreen);
    }
    game.Resize({1280, 720});
    game.Screenshot("dialog-settings");
    EXPECT_NEAR(game.CenterOf("dialog").x, GetServices().window->GetUnitWidth() / 2, 1);

    Launch();
    EXPECT_FALSE(GetServices().settings->GetUseHints());
    EXPECT_FLOAT_EQ(GetServices().soundManager->GetMusicVolume(), 0.5f);
}

TEST_F(DialogsTest, ProfilesAreAddedSwitchedAndDeleted)
{
    OpenStage();
    const PlayerManager& players = *GetServices().playerManager;
    Open("player_select");
    Press("new_player");
    for (const char* refused : {" ", "Tamsa"})
    {
        game.Type(refused);
        Press("ok");
        EXPECT_TRUE(IsOpen("new_player")) << refused;
    }
    game.Screenshot("dialog-new-player");
    EXPECT_NE(game.Text("scene:getDialog('new_player'):getChild('problem').text"), "");
    game.Type("ë");
    EXPECT_EQ(game.Text("scene:getDialog('new_player'):getChild('problem').text"), "") << "the name has changed";
    game.Type("lin");
    game.PressKey(GLFW_KEY_ENTER);
    game.RunFor(SettleMs);
    EXPECT_EQ(Profile().GetName(), "Tamsaëlin");
    EXPECT_THAT(TakeCommands(), ElementsAre("new_player"));

    GetCurrentScene()->ClearDialogs();
    Open("player_select");
    game.Screenshot("dialog-players");
    Press("player1");
    EXPECT_EQ(Profile().GetName(), "Tamsa");
    EXPECT_THAT(TakeCommands(), ElementsAre("player_changed"));

    Open("player_select");
    Press("delete2");
    game.Screenshot("dialog-delete-player");
    EXPECT_TRUE(players.HasPlayer("Tamsaëlin"));
    Press("yes");
    EXPECT_FALSE(players.HasPlayer("Tamsaëlin"));
}

TEST_F(DialogsTest, AnUpgradeIsSoldOnceAndOnlyForItsFullPrice)
{
    OpenStage();
    game.Run("scene.lamp = {image = 'plant:room1'} texts.UPGRADE_lamp = 'Fern' texts.UPGRADE_lamp_DESC = 'It calms.'");
    const auto tryToBuy = [this] {
        GetCurrentScene()->ClearDialogs();
        Open("shop_item", "dialog.upgradeGroup, dialog.price = 'lamp', 100");
        // Whatever the layout does to the button, the dialog checks for itself.
        game.Run("dialog:getChild('buy').enabled = true");
        ClickButton("buy");
    };

    Profile().AddMoney(MorPlayer::Coins, 99);
    tryToBuy();
    game.Screenshot("dialog-shop-item");
    EXPECT_FALSE(Profile().HasUpgrade("lamp"));

    Profile().AddMoney(MorPlayer::Coins, 101);
    tryToBuy();
    tryToBuy();
    EXPECT_TRUE(Profile().HasUpgrade("lamp"));
    EXPECT_EQ(Profile().GetMoney(), 100);
    EXPECT_THAT(TakeCommands(), ElementsAre("buy"));
}

TEST_F(DialogsTest, TheMapsDialogsReportToTheScene)
{
    OpenStage();
    Open("levelStart");
    game.Screenshot("dialog-level-start");
    ClickButton("other");
    ClickButton("start");
    EXPECT_THAT(TakeCommands(), ElementsAre("other", "start_game"));
    ClickButton("close");
    EXPECT_FALSE(IsOpen("levelStart"));

    Open("map_overlay");
    auto& overlayMenu = *game.Get<MapOverlay>("scene:getDialog('MapOverlay')");
    overlayMenu.SetAlpha(0);
    overlayMenu.SetInputActive(false);
    overlayMenu.PlayShowTransition();
    game.RunFor(SettleMs);
    EXPECT_FLOAT_EQ(overlayMenu.GetAlpha(), 1);
    game.Screenshot("dialog-map-overlay");
    Press("close");
    EXPECT_THAT(TakeCommands(), ElementsAre("close_overlay"));

    Open("surprise_box_available", "box = {} dialog.fromSurpriseBox = box");
    game.Screenshot("dialog-surprise");
    Press("close");
    EXPECT_EQ(game.Text("box.state"), "spent");
    EXPECT_GT(Profile().GetMoney(), 0);
}

TEST_F(DialogsTest, TheDailyDialogCallsBackOrStartsTheDailyShift)
{
    OpenStage();
    Profile().GetShiftStatistics(1, 3).SetCompletionLevel(1);
    Profile().GetDailyChallengesManager()->Refresh();
    int closings = 0;
    Open(DailyDialog::Name);
    game.Screenshot("dialog-daily");
    game.Get<DailyDialog>("dialog")->SetCloseCallback([&] { ++closings; });
    Press("close");
    EXPECT_EQ(closings, 1);

    Open(DailyDialog::Name);
    ClickButton("start");
    EXPECT_EQ(Profile().GetShift(), 6);
    EXPECT_TRUE(game.RunUntil("scene.className == 'GameScene'"));
}

TEST_F(DialogsTest, APromotionAndAShareEachPayOnce)
{
    OpenStage();
    ReplaceBrowser();
    for (const char* answer : {"close", "visit", "visit"})
    {
        Open(CrossPromotionDialog::Name, "dialog.rewardCoins = 7");
        game.Screenshot("dialog-promotion");
        Press(answer);
    }
    EXPECT_EQ(Profile().GetMoney(), 7);

    game.Run("scene:newChild(Widgets.image('gift:ui', 1024, 768, {name = 'secret', SkipScreenshot = true}))");
    for (int round = 0; round < 2; ++round)
    {
        auto* preview = GetCurrentScene()->CreateDialog<ScreenshotPreviewDialog>(ScreenshotPreviewDialog::Name);
        const Color seen = game.PixelAt({1024, 768});
        preview->ShowWithScreenshot("metagame", "overview", "Look at my room!", "room");
        game.Run("scene:getChild('secret').visible = false");
        game.RunFor(SettleMs);
        const Color captured = game.PixelAt(preview->FindChild("screenshot")->GetScreenCenter());
        EXPECT_EQ(captured == seen, round == 1) << "the box is left out of the picture";
        if (round == 0)
            game.Screenshot("dialog-screenshot");
        Press("send_share");
        Press("close");
    }
    EXPECT_EQ(Profile().GetMoney(MorPlayer::ChallengeTokens), 1);
    EXPECT_THAT(TakeCommands(), ElementsAre("update_diamonds", "closeScreenshotPreview", "closeScreenshotPreview"));
}

} // namespace
