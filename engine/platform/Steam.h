#pragma once

#include <string>

namespace QV
{

/// What the game asks of Steam. This class is the answer of a machine without it; a test may put a subclass in its
/// place.
class Steam
{
public:
    virtual ~Steam() = default;

    static Steam& Get();
    /// Not owned. Null brings the default back.
    static void Replace(Steam* replacement);

    /// Connects to a running Steam client, and tells whether there is one.
    virtual bool Init() { return false; }
    virtual void Shutdown() {}

    /// Whether the API context is initialised.
    virtual bool IsAvailable() const { return false; }
    /// Steam's own name for it, such as "english".
    virtual std::string GetCurrentGameLanguage() const { return {}; }
};

} // namespace QV
