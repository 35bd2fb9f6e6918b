#include "source/dialogs/DialogClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/dialogs/CrossPromotionDialog.h"
#include "source/dialogs/DailyDialog.h"
#include "source/dialogs/EpisodeDialog.h"
#include "source/dialogs/HowToPlayDialog.h"
#include "source/dialogs/LoadingDialog.h"
#include "source/dialogs/MapOverlay.h"
#include "source/dialogs/MenuDialog.h"
#include "source/dialogs/NameInputDialog.h"
#include "source/dialogs/NoDiamondsDialog.h"
#include "source/dialogs/PlayerSelectDialog.h"
#include "source/dialogs/ScreenshotPreviewDialog.h"
#include "source/dialogs/SettingsDialog.h"
#include "source/dialogs/ShopItemDialog.h"
#include "source/dialogs/SurpriseBoxDialog.h"
#include "source/dialogs/YesNoDialog.h"
#include "source/dialogs/level/CastDialog.h"
#include "source/dialogs/level/CreditsDialog.h"
#include "source/dialogs/level/EndGameDialog.h"
#include "source/dialogs/level/HintDialog.h"
#include "source/dialogs/level/LevelDoneDialog.h"
#include "source/dialogs/level/LevelStartDialog.h"
#include "source/dialogs/level/ProductChooser.h"
#include "source/dialogs/level/ProductUnlockedDialog.h"
#include "source/dialogs/level/ShiftClosedDialog.h"

void RegisterDialogClasses(QV::ObjectFactory& factory)
{
    factory.Register<CastDialog>("CastDialog");
    factory.Register<CreditsDialog>("CreditsDialog");
    factory.Register<CrossPromotionDialog>("CrossPromotionDialog");
    factory.Register<DailyDialog>("DailyDialog");
    factory.Register<EndGameDialog>("EndGameDialog");
    factory.Register<EpisodeDialog>("EpisodeDialog");
    factory.Register<HintDialog>("HintDialog");
    factory.Register<HowToPlayDialog>("HowToPlayDialog");
    factory.Register<LevelDoneDialog>("LevelDoneDialog");
    factory.Register<LevelStartDialog>("LevelStartDialog");
    factory.Register<LoadingDialog>("LoadingDialog");
    factory.Register<MapOverlay>("MapOverlay");
    factory.Register<MenuDialog>("MenuDialog");
    factory.Register<NameInputDialog>("NameInputDialog");
    factory.Register<NoDiamondsDialog>("NoDiamondsDialog");
    factory.Register<PlayerSelectDialog>("PlayerSelectDialog");
    factory.Register<ProductChooser>("ProductChooser");
    factory.Register<ProductUnlockedDialog>("ProductUnlockedDialog");
    factory.Register<ScreenshotPreviewDialog>("ScreenshotPreviewDialog");
    factory.Register<SettingsDialog>("SettingsDialog");
    factory.Register<ShiftClosedDialog>("ShiftClosedDialog");
    factory.Register<ShopItemDialog>("ShopItemDialog");
    factory.Register<SurpriseBoxDialog>("SurpriseBoxDialog");
    factory.Register<YesNoDialog>("YesNoDialog");
}
