#pragma once

namespace QV
{

class Dialog;

/// What a dialog asks of the current scene.
class iDialogHost
{
public:
    virtual ~iDialogHost() = default;

    /// Hides the dialog, marks it obsolete and forgets it.
    virtual void RemoveDialog(Dialog* dialog) = 0;
};

} // namespace QV
