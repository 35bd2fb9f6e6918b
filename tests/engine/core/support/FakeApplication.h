#pragma once

#include "engine/core/iApplication.h"
#include "tests/engine/core/support/ScopedService.h"
#include "tests/engine/core/support/TempFolder.h"

#include <map>

namespace QV::Testing
{

/// The application while it lives, with a saved-data folder of its own. Derive from it for more than this.
class FakeApplication : public iApplication
{
public:
    utf8string GetGameName() const override { return gameName; }
    utf8string GetSavedDataDir() const override { return savedData.Path(); }
    utf8string GetWorkingDir() const override { return workingDir; }

    std::optional<utf8string> FindText(const utf8string& id) const override
    {
        const auto found = texts.find(id);
        return found != texts.end() ? std::optional(found->second) : std::nullopt;
    }

    utf8string gameName = "Test Game";
    utf8string workingDir;
    TempFolder savedData;
    std::map<utf8string, utf8string> texts;

private:
    ScopedService<iApplication> entry{&Services::application, this};
};

} // namespace QV::Testing
