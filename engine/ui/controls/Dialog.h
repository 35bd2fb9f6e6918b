#pragma once

#include "engine/ui/BorderSprite.h"
#include "engine/ui/Layer.h"
#include "engine/ui/input/iInputListener.h"

namespace QV
{

/// The panel for modal content, and the base of scenes. Its content stands in a layer of its own, it may darken what
/// lies beneath it and centre itself, and it tells its script of its life cycle and of the mouse.
///
/// It starts modal, and its children take input only between Show and Close or Hide. These three may be called in any
/// state, and repeat their effects each time.
class Dialog : public BorderSprite, public iInputListener
{
public:
    enum class State
    {
        Created = 0,
        Shown = 2,
        /// For derived dialogs, while their way out is being animated.
        Hiding = 3,
        Closed = 4,
    };

    Dialog();
    ~Dialog() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override;
    /// Leaves it not modal, and keeps the state, the components and the centre offsets.
    void Reset() override;
    void ResetListener() override { Reset(); }

    // Life cycle

    State GetDialogState() const { return dialogState; }
    /// Centres it, calls "onShow" and OnShow, and then lays out every node in it.
    virtual void Show();
    /// Calls "onClose" and OnClosed. The dialog stays in its scene.
    virtual void Close();
    /// Calls "onHide" and OnHidden.
    virtual void Hide();
    /// Asks the current scene, if there is one, to remove this dialog.
    virtual void RemoveFromScene();

    // Content

    Layer* GetComponents() const { return components.Get(); }
    /// With connectCommands, every button in the node that has no click handler sends its name to HandleCommand.
    virtual void AddComponent(const SmartPtr<GameNode>& node, bool connectCommands);
    /// Adds a node for each description in the table.
    void AddComponents(const LuaVar& descriptions, bool connectCommands);

    // Size and place

    void Layout() override;
    /// A size equal to the one that was last given does nothing, whatever the size is now.
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    float GetMinWidth() const { return minWidth; }
    float GetMinHeight() const { return minHeight; }
    /// Only kept for the scripts' "layout" hooks.
    bool IsAutoEnlarge() const { return autoEnlarge; }
    void SetAutoEnlarge(bool value) { autoEnlarge = value; }

    bool IsAutoCenter() const { return autoCenter; }
    /// Takes effect at the next Show or Layout.
    void SetAutoCenter(bool value) { autoCenter = value; }
    void SetCenterOffsetX(float offset);
    void SetCenterOffsetY(float offset);
    /// When it centres automatically: puts the unscaled box in the middle of the screen, plus the centre offsets.
    void ApplyAutoCenter();
    /// Moves it to where the top left of a centred box of that size lies, regardless of parent and anchor.
    void CenterOnScreen(float width, float height);
    /// Scales it evenly until it covers the window.
    void ScaleToFillScreen();

    // Drawing

    const Color& GetCoverColor() const { return coverColor; }
    /// The colour laid over everything beneath the dialog; none while its alpha is 0.
    void SetCoverColor(const Color& value) { coverColor = value; }
    void Render(Graphics& graphics) override;

    // Input. Each event goes to the script; only a left press inside the box is consumed.

    bool IsInputListener() const override { return true; }
    void ResetInputState() override { BorderSprite::ResetInputState(); }
    bool OnMouseMove(const MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const MouseMessageData& mouse) override;
    bool OnMouseRightDown(const MouseMessageData& mouse) override;
    bool OnMouseRightUp(const MouseMessageData& mouse) override;

protected:
    virtual void PreRender() {}
    virtual void OnShow() {}
    virtual void OnClosed() {}
    virtual void OnHidden() {}

    void SetDialogState(State value) { dialogState = value; }
    /// Makes the layer of components the last child, unless it has a parent.
    void AttachComponents();

private:
    static constexpr float NoMinimum = -1;
    static constexpr Color NoCover{0, 0, 0, 0};

    void Leave(const char* hook, void (Dialog::*nativeHook)());
    void SetupCover(const LuaVar& value);
    SmartPtr<GameNode> AddComponentFromLua(const LuaVar& value);
    PointF FindCenteredTopLeft();
    void RenderCover(Graphics& graphics) const;
    void CallMouseHook(const char* hook, const MouseMessageData& mouse);

    State dialogState = State::Created;
    SmartPtr<Layer> components;
    Color coverColor = NoCover;
    float minWidth = NoMinimum;
    float minHeight = NoMinimum;
    PointF dialogCenterOffset;
    bool autoCenter = false;
    bool autoEnlarge = true;
    bool roundAllPositions = false;
};

} // namespace QV
