#pragma once

#include <memory>

struct HintDialogDescription;

/// What ShowHintDialog tells the dialog "hint" before showing it. The dialog's node is named "DIALOG_HINT"; it marks
/// the hint seen, and its Layout places the bubble by the description as that is then.
class iHintDialog
{
public:
    virtual ~iHintDialog() = default;

    virtual void SetDescription(std::shared_ptr<HintDialogDescription> description) = 0;
    /// Empty before SetDescription.
    virtual std::shared_ptr<HintDialogDescription> GetDescription() const = 0;
};
