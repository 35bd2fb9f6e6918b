#pragma once

#include "engine/ui/controls/Dialog.h"
#include "source/game/hints/HintDialogDescription.h"

// How the game raises its tutorial hints, each normally once for a profile.

/// Player::ShouldShowHint of the current profile; false without one.
bool ShouldShowHint(const QV::utf8string& hintId);
void MarkHintSeen(const QV::utf8string& hintId);
/// Runs the action if the hint may be shown, and says whether it did. It does not mark the hint seen.
bool RunIfHintUnseen(const QV::utf8string& hintId, const std::function<void()>& action);

/// Opens the description's dialog on the current scene, and sends the scene the hint id as a command. Null without a
/// scene or such a dialog. Whoever changes the description afterwards calls the dialog's Layout.
QV::SmartPtr<QV::Dialog> ShowHintDialog(const std::shared_ptr<HintDialogDescription>& description);
/// The same with the hint's entry of "hintDesc"; a target that is given replaces the entry's. Without either target
/// nothing is shown.
QV::SmartPtr<QV::Dialog> ShowHint(const QV::utf8string& hintId, QV::GameNode* target = nullptr);
/// That of a dialog which the two above have opened; empty for null.
std::shared_ptr<HintDialogDescription> GetHintDescription(const QV::Dialog* dialog);

/// Unless it was seen: shows a remark that points at the target and that any click dismisses, and marks it seen.
bool ShowTipOnce(const QV::utf8string& hintId, QV::GameNode* target, HintDialogDescription::Pointer pointer,
                 QV::Anchor targetAnchor = QV::Anchor::Top, QV::PointF targetOffset = {});
