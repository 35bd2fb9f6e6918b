#pragma once

#include "engine/core/Lockable.h"
#include "engine/ui/BorderSprite.h"
#include "engine/ui/controls/FireKey.h"
#include "engine/ui/controls/iHitMask.h"
#include "engine/ui/input/CursorRequest.h"
#include "engine/ui/input/iInputListener.h"

#include <optional>
#include <vector>

namespace QV
{

class Label;

/// The push button, and the base of every clickable control. A click calls the script's onClick(self, self.target);
/// native code stores a function there: `button->GetOnClick() = [] { ... };`.
///
/// Its image holds a frame for each look, in the order normal, highlight, pressed, disabled; the has...Frame switches
/// say which are left out. Its caption is restyled from the caption's own tables "normal", "highlight", "pressed" and
/// "disabled". The caption hangs from the anchor point, so a button with one wants the anchor "center".
class Button : public BorderSprite, public iInputListener, public iHitMask
{
public:
    enum StateFlag
    {
        Over = 1,
        Down = 2,
        Disabled = 4,
        /// Only a Switch sets this.
        Checked = 8,
    };

    static constexpr int NoFlash = -1;
    static constexpr int DefaultFlashMs = 372;

    explicit Button(float x = 0, float y = 0, const std::shared_ptr<Image>& image = nullptr);
    /// Shares the table of sounds. The caption, the highlight image and the hit mask are not copied.
    Button(const Button& other);
    ~Button() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override;
    /// Keeps the caption, the highlight image and the switches for following the state and the caption's size.
    void Reset() override;
    void ResetListener() override { Reset(); }
    virtual void DebugPrint() const;

    // State

    /// Whether every bit of the mask is set.
    bool HasState(int mask) const { return (state & mask) == mask; }
    virtual void SetStateFlag(int mask, bool on);
    /// Shows the state: cursor, frame, feedback and caption style.
    virtual void UpdateStateFrame();
    virtual bool AcceptsState(int /*candidate*/) const { return true; }
    bool IsEnabled() const { return !HasState(Disabled); }
    virtual void SetEnabled(bool enabled) { SetStateFlag(Disabled, !enabled); }

    // Clicking

    /// Plays the click sound and fires, at once or when the flash is over. Returns true.
    virtual bool Click(float screenX, float screenY);
    /// Ends the feedback and calls "onClick".
    virtual void FireOnClick();
    LuaTableRef GetOnClick() override;
    /// The press clicks, instead of the release.
    virtual void SetFireOnDown(bool value) { fireOnDown = value; }
    void AddFireKey(const FireKey& key) { fireKeys.push_back(key); }

    // Sounds. The kinds are "click", "over" and "disabled"; the "section" is appended to each of their ids.

    /// An empty id removes the sound.
    void SetSoundId(const utf8string& kind, const utf8string& id);
    virtual void PlaySound(const utf8string& kind);

    // Looks

    void SetImage(const std::shared_ptr<Image>& newImage) override;
    /// Replaces the button's own scale while it is drawn pressed.
    float GetDownScale() const { return downScale; }
    void SetDownScale(float factor) { downScale = factor; }
    /// The strength of the additive pass over the button: now, and whenever it is hovered.
    float GetFeedbackAlpha() const { return feedbackAlpha; }
    void SetFeedbackAlpha(float alpha) { feedbackAlpha = alpha; }
    void SetHighlightAlpha(float alpha) { highlightAlpha = alpha; }

    // Caption

    const SmartPtr<Label>& GetLabel() const { return label; }
    /// The old caption is removed from the tree.
    void SetLabel(const SmartPtr<Label>& newLabel);
    /// These two do nothing without a caption.
    void SetCaption(const utf8string& text);
    utf8string GetCaption() const;
    /// Shrinks the caption's text until it fits between the borders.
    void FitLabel();
    void MatchSizeToLabel();

    // The node

    void Tick(int ms) override;
    void Render(Graphics& graphics) override;
    void RenderPost(Graphics& graphics) override;
    /// The caption's area always counts; elsewhere the box and the hit mask decide.
    bool IsInside(float screenX, float screenY) const override;
    std::shared_ptr<ImageFrame> GetMaskSourceFrame() const override;

    // Input

    bool IsInputListener() const override { return true; }
    /// A flash goes on and still clicks, but no longer blocks the input.
    void ResetInputState() override;
    bool OnMouseMove(const MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const MouseMessageData& mouse) override;
    bool OnKeyDown(const KeyboardMessageData& key) override;
    bool OnKeyUp(const KeyboardMessageData& key) override;
    bool OnChar(const KeyboardMessageData& key) override;

protected:
    void ReadAnimationKeys(AnimationStep& step) override;

private:
    struct StateFrames
    {
        bool highlight = true;
        bool pressed = true;
        bool disabled = true;
    };

    struct Placement
    {
        PointF location;
        PointF scale;
    };

    int GetStateFrame() const;
    void UpdateFeedbackAlpha();
    void RestyleLabel();
    bool IsClearlyVisible() const;
    bool IsFiredBy(const KeyboardMessageData& key) const;
    bool ClickByKey();

    void ApplyDownScale();
    void RestoreDownScale();
    void RenderHighlightImage(Graphics& graphics);
    void RenderFeedback(Graphics& graphics);

    void SetupBaseAnimation(const LuaVar& description);
    void SetupSwitches(const LuaVar& description);
    void SetupSounds(const LuaVar& description);
    void SetupFlash(const LuaVar& flash);
    void SetupFireKeys(const LuaVar& keys);
    void SetupOnClick(const LuaVar& handler);
    void SetupHighlightImage(const LuaVar& description);
    void SetupLabel(const LuaVar& description);
    void SetLabelFromLua(const LuaVar& value);

    int state = 0;
    CursorRequest cursor{CursorKind::PointHand};
    LuaVar sounds;
    std::vector<FireKey> fireKeys;
    bool fireOnDown = false;

    StateFrames hasFrame;
    bool frameFollowsState = true;
    std::shared_ptr<Image> highlightImage;
    float highlightAlpha = 0;
    float feedbackAlpha = 0;
    float downScale = 1;
    /// Set only between Render and RenderPost, while the button is drawn pressed.
    std::optional<Placement> unpressedPlacement;

    int flashDuration = NoFlash;
    int flashTimeLeft = 0;
    bool blockInputDuringFlash = true;
    LockHandle inputLock;

    SmartPtr<Label> label;
    bool matchSizeToLabel = false;
};

} // namespace QV
