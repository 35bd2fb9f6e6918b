#include "engine/ui/controls/ControlClasses.h"

#include "engine/script/ObjectFactory.h"
#include "engine/ui/controls/ButtonURL.h"
#include "engine/ui/controls/Dialog.h"
#include "engine/ui/controls/ScrollPanel.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Switch.h"
#include "engine/ui/controls/ToolTipLabel.h"
#include "engine/ui/controls/Tooltip.h"

namespace QV
{

void RegisterControlClasses(ObjectFactory& factory)
{
    factory.Register<Button>("Button");
    factory.Register<ButtonURL>("ButtonURL");
    factory.Register<Dialog>("Dialog");
    factory.Register<ScrollPanel>("ScrollPanel");
    factory.Register<Slider>("Slider");
    factory.Register<Switch>("Switch");
    factory.Register<Tooltip>("Tooltip");
    factory.Register<ToolTipLabel>("ToolTipLabel");
}

} // namespace QV
