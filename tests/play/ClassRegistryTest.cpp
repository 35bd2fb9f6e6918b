#include "engine/core/Services.h"
#include "engine/scene/GameNode.h"
#include "engine/script/ObjectFactory.h"
#include "tests/play/support/GameTest.h"

#include <iterator>
#include <set>
#include <sstream>

using namespace QV;

namespace
{

// Content may name any of these, whether or not the sample game does.

constexpr const char* NodeClasses = R"(
    Area BalloonDialog Bed BedCustomerGroup BedQueue BorderSprite Button ButtonURL CarerCustomerGroup CastDialog Chair
    ChallengeBar Character Counter CreditsDialog CrossPromotionDialog Customer CustomerGroup DailyDialog DaySprite
    Dialog DropperObject EndGameDialog EpisodeDialog EventObject FishingBoat Focus9Slice FollowCharacter GameNode
    GameScene GestureCustomerGroup Grid Hero HintDialog Hints HowToPlayDialog IngredientButton InputLabel Label Layer
    Level LevelDoneDialog LevelStartDialog LoadingDialog LoadingScene MapOverlay MapScene MenuDialog MetagameScene
    Minigame Moment MorCharacter MorDialog MorLevel MorScene NameInputDialog NoDiamondsDialog Object OnRailsObject
    OnRailsObjectSelector OnRailsTransition OnRailsWaypoint OrderBalloon OrderingQueue ParallaxLayer ParallaxObject
    ParticleEffect PlayerSelectDialog ProductChooser ProductUnlockedDialog QueueStation Room Scene
    ScreenshotPreviewDialog ScrollPanel SettingsDialog ShiftClosedDialog ShopItemDialog ShopScene Slider SoundNode
    SpecialStationTable SplashScene Sprite SpriteExt Station StationaryCharacter SurpriseBoxDialog SurpriseBoxSprite
    SwipeSprite SwipeSpriteLight Switch Table TableQueue TaskSystem TheoraVideo ThresholdSprite ToolTipLabel Tray
    TriggerSystem TrophyScene TypeLabel UntidyCustomerGroup YesNoDialog)";

constexpr const char* SharedClasses = R"(
    AllYouCanEatPartyChallenge AlternateTableAndCounterChallenge AlwaysUseTool AnimTree Animation
    BlockedTraySlotsChallenge BonusManager BreakingAppliancesChallenge BreakingTablesChallenge BrokenTrayChallenge
    CallTask CatchMiceChallenge Challenge ChallengeManager CheckoutInTheEdgeChallenge CleanXTablesInARowChallenge
    ComboOnlyScoresChallenge CombosChainsBonusesChallenge ComplexTask CreateProductOfCategoryChallenge
    CustomerWavesChallenge CustomersChangeOrdersChallenge DeliverXProductsAlreadyOnTrayChallenge DirectionTask
    DontCheckoutOnlyOneChallenge DontDoAnythingForSecondsChallenge DontLetProductsMelt DontMakeXSameProductsInARow
    DontServeCategoryToCustomerTypeChallenge DontServeForSecondsChallenge DontStandStill DontTravelDistanceChallenge
    EarlyStarScoreChallenge EntertainTask EntertainTotalChallenge EntertainerFrenzyChallenge EpisodesConfig Event
    EventChallenge ExitAllCharactersTask ExitTask FirstComeFirstServeChallenge FirstMouseFoundChallenge FlyToTask Font
    FreshProductsChallenge FullOrderOnTrayBeforeOrderChallenge FullyStockedChallenge GameStatistics
    GetFirstStarInFirstHalfOfTheDayChallenge GetTipsChallenge HeroWalkSpeedChallenge Image
    KeepAllCustomersHappyChallenge KeepTablesCleanChallenge LimitedQueueLinesChallenge LimitedTrayChallenge LuaTask
    MakeAllProductsChallenge MakeNumProductsOfCategoryChallenge MakeXChainCombosChallenge MakeXCheckoutCombosChallenge
    MakeXSameProductsInARowChallenge Mask MinimumMoodForScoreChallenge MinimumStockChallenge Modifier ModifierAlpha
    ModifierDelay ModifierFraction ModifierFrame ModifierGroup ModifierNumberSpinner MorDailyChallengesManager MorPlayer
    MorTrophyManager MysteryTrayChallenge NavigateToTask NoDecayOfCategoryChallenge NoMistakesChallenge
    NrOfCategoryOnTrayChallenge OnlyOnePrepareOfIngredients OnlyTablesGiveScore Order
    OrderOnlyProductCategoriesChallenge OrderOnlyStockProductsChallenge ParentingTask PixelShader PlayAnimationTask
    ProductsFallFromTrayChallenge Pyro Queue QueuePosition QueueTask QuickBonusesChallenge QuickBonusesInaRowChallenge
    RecordingFXTask RemoveZoomTask RestockWithinTime ScoreChallenge ServeAngryTotalChallenge
    ServeCustomerOfTypeChallenge ServeCustomerOfTypeInaRowChallenge ServeCustomersInAMinuteChallenge
    ServeEcstaticEachTypeChallenge ServeEcstaticTablesChallenge ServeEcstaticTotalChallenge ServeFullOrderOnlyChallenge
    ServeFullTraysChallenge ServeNextCustomerWithinSeconds ServeProductOfCategoryChallenge
    ServeTwoTablesFromSingleTrayChallenge SetZoomTask Sound StartMoodChallenge Step Stream Task TasksAnimation Timer
    TipOnlyScoresChallenge TiredHeroWalkingChallenge Tooltip TravelDistanceChallenge TripleCombosChallenge VIPChallenge
    VertexShader WalkToTask WorkTask ZoomTask)";

std::vector<std::string> Words(const char* text)
{
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

std::set<std::string> AllWords(std::initializer_list<const char*> texts)
{
    std::set<std::string> words;
    for (const char* text : texts)
    {
        const std::vector<std::string> some = Words(text);
        words.insert(some.begin(), some.end());
    }
    return words;
}

class ClassRegistryTest : public GameTest
{
protected:
    void CreateEachClass()
    {
        std::set<std::string> listed;
        for (const auto& [name, value] : game.Eval("QV.getCppClassNames()"))
            listed.emplace(name.ToStringView());
        EXPECT_THAT(listed, testing::ContainerEq(AllWords({NodeClasses, SharedClasses})));

        ObjectFactory& factory = *GetServices().objectFactory;
        for (const std::string& name : Words(NodeClasses))
        {
            EXPECT_TRUE(factory.CreateObject(name)) << name;
            EXPECT_EQ(game.TakeScriptError(), "") << name;
        }
        for (const std::string& name : Words(SharedClasses))
        {
            EXPECT_TRUE(factory.CreateSharedObject(name)) << name;
            EXPECT_EQ(game.TakeScriptError(), "") << name;
        }
    }
};

TEST_F(ClassRegistryTest, ExactlyTheseClassesAreListedAndEachCanBeMadeFromAnEmptyDescription)
{
    Launch();
    CreateEachClass();

    OpenShift(1, 1, 2);
    EXPECT_TRUE(PlayUntil("level.score > 0"));
}

} // namespace
