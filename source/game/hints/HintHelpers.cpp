#include "source/game/hints/HintHelpers.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "source/cm/progress/Player.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/dialogs/iHintDialog.h"

bool ShouldShowHint(const QV::utf8string& hintId)
{
    const Player* player = GetCurrentPlayer();
    return player && player->ShouldShowHint(hintId);
}

void MarkHintSeen(const QV::utf8string& hintId)
{
    if (Player* player = GetCurrentPlayer())
        player->SetNeverShowHint(hintId);
}

bool RunIfHintUnseen(const QV::utf8string& hintId, const std::function<void()>& action)
{
    if (!ShouldShowHint(hintId))
        return false;
    action();
    return true;
}

QV::SmartPtr<QV::Dialog> ShowHintDialog(const std::shared_ptr<HintDialogDescription>& description)
{
    const QV::SmartPtr<QV::Scene> scene = QV::GetCurrentScene();
    const QV::SmartPtr<QV::Dialog> dialog = scene ? scene->CreateDialog(description->dialogName) : nullptr;
    auto* hintDialog = dynamic_cast<iHintDialog*>(dialog.Get());
    if (!hintDialog)
    {
        // Left in the scene's list, a dialog of another class would keep the level paused.
        if (dialog)
            scene->RemoveDialog(dialog.Get());
        return nullptr;
    }

    hintDialog->SetDescription(description);
    scene->AddDialog(dialog);
    scene->HandleCommand(description->hintId, dialog.Get());
    PlaySample("hint_open:sound");
    return dialog;
}

QV::SmartPtr<QV::Dialog> ShowHint(const QV::utf8string& hintId, QV::GameNode* target)
{
    const auto description = std::make_shared<HintDialogDescription>();
    description->LoadFromHintDesc(hintId);
    if (target)
        description->target = target;
    return description->target.IsExpired() ? nullptr : ShowHintDialog(description);
}

std::shared_ptr<HintDialogDescription> GetHintDescription(const QV::Dialog* dialog)
{
    const auto* hintDialog = dynamic_cast<const iHintDialog*>(dialog);
    return hintDialog ? hintDialog->GetDescription() : nullptr;
}

bool ShowTipOnce(const QV::utf8string& hintId, QV::GameNode* target, HintDialogDescription::Pointer pointer,
                 QV::Anchor targetAnchor, QV::PointF targetOffset)
{
    return RunIfHintUnseen(hintId, [&] {
        const auto description = std::make_shared<HintDialogDescription>(hintId);
        description->target = target;
        description->targetAnchor = targetAnchor;
        description->targetOffset = targetOffset;
        description->pointerType = pointer;
        description->flags = HintDialogDescription::TipFlags;
        if (const QV::SmartPtr<QV::Dialog> dialog = ShowHintDialog(description))
            dialog->Layout();
        MarkHintSeen(hintId);
    });
}
