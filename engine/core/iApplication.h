#pragma once

#include "engine/core/text/utf8string.h"

#include <memory>
#include <optional>

namespace QV
{

class InputLabel;

/// What the layers below the framework ask of the application, through `GetServices().application`.
/// The defaults are the answers of an application that lacks the component concerned.
class iApplication
{
public:
    virtual ~iApplication() = default;

    virtual utf8string GetGameName() const = 0;
    /// The folder of logs, settings and profiles; created when missing.
    virtual utf8string GetSavedDataDir() const = 0;
    /// The content folder found at start-up.
    virtual utf8string GetWorkingDir() const { return {}; }

    /// The entry of the script's `texts` table under exactly this id, when it is a string.
    virtual std::optional<utf8string> FindText(const utf8string& /*id*/) const { return std::nullopt; }

    /// The screen size that the content was made for.
    virtual void SetBuiltFor(int /*width*/, int /*height*/) {}

    /// Asks the renderer to free the pixel memory that it can do without; the resource manager does after unloading.
    virtual void FreeAllPixelMemory() {}

    /// At most one text input has the keyboard; the one that loses it is told so.
    virtual void SetFocusedInput(InputLabel* /*input*/) {}
    virtual void ClearFocusedInput(InputLabel* /*input*/) {}
};

} // namespace QV
