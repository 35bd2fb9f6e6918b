#pragma once

#include "source/game/dialogs/MorDialog.h"
#include "source/game/dialogs/iHintDialog.h"
#include "source/game/hints/HintDialogDescription.h"

class Level;

/// The tutorial's speech bubble; HintHelpers.h opens it. One that blocks the input also pauses the shift.
///
/// Its description is anchored at the centre and has the label "text". It may have a button "close", a button "back"
/// for the back key, a "highlight" that is stretched over the subjects, and a "pointer" that hangs down from its
/// anchor. The hook "layout" sizes the bubble.
class HintDialog : public MorDialog, public iHintDialog
{
public:
    static constexpr const char* Name = "DIALOG_HINT";
    /// For so long a click anywhere does not close it: that click was aimed at the game.
    static constexpr int GuardMs = 500;

    HintDialog();
    ~HintDialog() override;

    void SetDescription(std::shared_ptr<HintDialogDescription> newDescription) override;
    std::shared_ptr<HintDialogDescription> GetDescription() const override { return description; }

    /// Keeps the bubble on the screen. Without a target, or with "autoCenter", it stands in the middle.
    void Layout() override;
    void Tick(int ms) override;

    /// The command "back", which the back key sends through the button of that name, closes it as a click anywhere
    /// would, and otherwise does nothing.
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    bool OnMouseRightDown(const QV::MouseMessageData& mouse) override;
    bool OnMouseWheel(const QV::ScrollMessageData& wheel) override;

protected:
    void OnShow() override;
    void OnHidden() override;
    void FinishClosing() override;

private:
    bool HasFlag(HintDialogDescription::Flag flag) const { return description && description->HasFlag(flag); }
    /// Those that are still there. A hint that names none is about its target.
    std::vector<QV::SmartPtr<QV::GameNode>> GetSubjects() const;
    bool IsOnSubject(const QV::PointF& point) const;
    bool IsBlocked(const QV::PointF& point) const;
    bool IsClosedByClickAt(const QV::PointF& point) const;
    bool IsClosedByAnyClick() const;
    /// Where the level's or the map's menu can open above it, the back key opens that menu; elsewhere it stops here.
    void UpdateBackButton();

    void Place();
    void PlaceHighlight();
    /// In the frame that the bubble stands in.
    QV::RectF GetBoxOf(const QV::GameNode& node) const;
    /// That of the dialog which the node belongs to, with what stands out of it; the node's own where there is none.
    QV::RectF GetBoxOfHolder(const QV::GameNode& node) const;
    void ResumeLevel();

    std::shared_ptr<HintDialogDescription> description;
    QV::WeakPtr<Level> pausedLevel;
    /// The level whose running shift it was opened in.
    QV::WeakPtr<Level> playedLevel;
    int shownMs = 0;
};
