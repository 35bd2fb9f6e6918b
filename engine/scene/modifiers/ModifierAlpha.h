#pragma once

#include "engine/scene/modifiers/ModifierTween.h"

namespace QV
{

/// Fades a node. Alone among the tweens, it borrows an enclosing group's client when it has none.
class ModifierAlpha : public ModifierTween<float>
{
public:
    ModifierAlpha();
    /// From the alpha that the client has when the step starts; a relative end is added to that.
    ModifierAlpha(float endAlpha, int durationMs, bool relative, Easing easing);
    ModifierAlpha(float startAlpha, float endAlpha, int durationMs);

    static std::shared_ptr<ModifierAlpha> CreateTo(NodeArg node, float endAlpha, int durationMs, bool relative = false,
                                                   Easing easing = {});
    static std::shared_ptr<ModifierAlpha> CreateFromTo(NodeArg node, float startAlpha, float endAlpha, int durationMs);

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;

protected:
    float Read(GameNode& node) const override;
    void Write(GameNode& node, const float& value) const override;
    float GetAbsoluteEnd() const override;
    bool InheritsClient() const override { return true; }
    void SyncToCurrentValue() override;
    float GetRemainingDistance() const override;
};

} // namespace QV
