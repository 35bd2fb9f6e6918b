#pragma once

#include "engine/core/messages/iMessageListener.h"
#include "engine/core/text/utf8string.h"

#include <vector>

/// Shares something by opening the redirector's posting page in the browser. The game never talks to the site itself.
/// A share id names a post's template on the redirector, and the values fill its placeholders.
class FacebookManager : public QV::iMessageListener
{
public:
    /// Joins the application's listeners.
    void Register();
    void OnMessage(const QV::Message& /*message*/) override {}

    void Post(const QV::utf8string& shareId) { PostWithValues(shareId, {}); }
    void PostWithValues(const QV::utf8string& shareId, const std::vector<QV::utf8string>& values);
};
