#include "source/dialogs/DialogClasses.h"

#include "engine/script/ObjectFactory.h"
#include "source/dialogs/MenuDialog.h"
#include "source/dialogs/YesNoDialog.h"

void RegisterDialogClasses(QV::ObjectFactory& factory)
{
    factory.Register<MenuDialog>("MenuDialog");
    factory.Register<YesNoDialog>("YesNoDialog");
}
