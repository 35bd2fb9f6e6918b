#pragma once

#include "engine/ui/controls/Dialog.h"

#include <memory>

/// The base of the game's dialogs: it comes and goes with a sound and an animation, darkens what lies beneath it, and
/// leaves its scene when it is closed. Its switches are Lua properties, and so description keys, of the same names.
///
/// Show calls "onShow" and OnShow; the content takes input from OnShowAnimationFinished on.
/// Close, after the animation, calls "onClose" and OnClosed, and then the scene's removal calls "onHide" and OnHidden.
class MorDialog : public QV::Dialog
{
public:
    MorDialog();
    ~MorDialog() override;

    static void RegisterLuaClass(QV::LuaState* state);

    /// Does nothing to a dialog that is closing or closed.
    void Close() override;
    void Hide() override;
    /// Also runs, at the end of Show, for a dialog that has no show animation.
    virtual void OnShowAnimationFinished();
    void Show() override;

    /// The command "close", which a button of that name sends, closes the dialog.
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;

    bool playShowHideSound = true;
    /// A "coverColor" of the description takes the place of the standard shade.
    bool doDarkenBackground = true;
    bool doShowAnimation = true;
    bool doHideAnimation = true;
    bool closeOnClickOutside = false;
    /// The animations grow and shrink the dialog about its centre, as well as fading it.
    bool popup = true;

protected:
    /// An override calls it.
    void OnShow() override;
    /// One that centres itself does so again when the window has changed its shape.
    void PreRender() override;
    /// The end of Close: the hooks, then the removal from the scene.
    virtual void FinishClosing();

private:
    void PlayShowAnimation();
    void PlayHideAnimation();
    void StopAnimation();

    /// The group of the running show or hide animation.
    std::weak_ptr<QV::Modifier> animation;
    QV::PointF centeredInWindow;
};
