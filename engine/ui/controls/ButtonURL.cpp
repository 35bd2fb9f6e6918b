#include "engine/ui/controls/ButtonURL.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Services.h"
#include "engine/core/SystemServices.h"
#include "engine/script/LuaClass.h"

namespace QV
{

ButtonURL::ButtonURL()
{
    SetLuaClass("ButtonURL");
}

void ButtonURL::RegisterLuaClass(LuaState* state)
{
    LuaClass<ButtonURL, Button>(state, "ButtonURL");
}

void ButtonURL::Setup(const LuaVar& description)
{
    const auto self = KeepAlive(this);
    Button::Setup(description);
    description.Read("url|URL", url);
}

void ButtonURL::Serialize(LuaVar& out) const
{
    Button::Serialize(out);
    if (!url.empty())
        out["URL"] = url;
}

void ButtonURL::Reset()
{
    Button::Reset();
    url.Clear();
}

void ButtonURL::FireOnClick()
{
    ShellOpen(GetServices().window, url);
    Button::FireOnClick();
}

} // namespace QV
