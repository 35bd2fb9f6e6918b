#pragma once

#include "engine/ui/controls/Button.h"

namespace QV
{

/// The check box and radio button. Its image holds the unchecked state frames followed by the checked ones. Every
/// change calls the script's "checkedChanged". Switches of one group uncheck each other anywhere in their tree.
class Switch : public Button
{
public:
    static constexpr int NoGroup = -1;

    explicit Switch(float x = 0, float y = 0, const std::shared_ptr<Image>& image = nullptr);

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override;
    /// Unchecks it without calling the script, and removes the extra sprite from the tree.
    void Reset() override;

    bool IsChecked() const { return HasState(Checked); }
    /// The rest of the group is unchecked first.
    virtual void SetChecked(bool checked);

    bool IsGrouped() const { return group != NoGroup; }
    int GetGroup() const { return group; }
    /// Checks and unchecks nothing.
    void SetGroup(int number) { group = number; }

    /// A sprite, typically a caption beside the switch, that counts as part of the clickable area.
    const SmartPtr<Sprite>& GetExtraLabel() const { return extraSprite; }
    /// Refuses the switch itself and its ancestors, which would then never be released.
    void SetExtraSprite(const SmartPtr<Sprite>& sprite);

    void UpdateStateFrame() override;
    bool AcceptsState(int candidate) const override;
    bool IsInside(float screenX, float screenY) const override;
    bool OnMouseLeftUp(const MouseMessageData& mouse) override;

private:
    void Toggle();
    void UncheckRestOfGroup();
    void SetExtraLabelFromLua(const LuaVar& value);

    int group = NoGroup;
    /// Whether a checked member of a group still shows its highlight and pressed frames.
    bool reactWhenChecked = false;
    SmartPtr<Sprite> extraSprite;
};

} // namespace QV
