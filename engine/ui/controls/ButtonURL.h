#pragma once

#include "engine/ui/controls/Button.h"

namespace QV
{

/// A button that opens a page or a file in the user's own application, and then calls "onClick" as any other.
class ButtonURL : public Button
{
public:
    ButtonURL();

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override;
    void Reset() override;

    void FireOnClick() override;

private:
    utf8string url;
};

} // namespace QV
