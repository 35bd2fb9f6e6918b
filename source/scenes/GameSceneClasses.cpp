#include "source/scenes/GameSceneClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/scenes/GameScene.h"
#include "source/scenes/LoadingScene.h"
#include "source/scenes/SplashScene.h"
#include "source/scenes/decoration/MetagameScene.h"
#include "source/scenes/map/MapClasses.h"
#include "source/scenes/shop/ShopScene.h"
#include "source/scenes/trophies/TrophyScene.h"
#include "source/utils/WidgetClasses.h"

void RegisterGameSceneClasses(QV::ObjectFactory& factory)
{
    RegisterWidgetClasses(factory);
    factory.Register<MorScene>("MorScene");
    factory.Register<GameScene>("GameScene");
    factory.Register<LoadingScene>("LoadingScene");
    factory.Register<MetagameScene>("MetagameScene");
    factory.Register<ShopScene>("ShopScene");
    factory.Register<SplashScene>("SplashScene");
    RegisterMapClasses(factory);
    factory.Register<TrophyScene>("TrophyScene");
}
