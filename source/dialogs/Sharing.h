#pragma once

#include "source/utils/FacebookManager.h"
#include "source/utils/iGameApplication.h"

/// Posts through the application's sharing manager, if there is one.
inline void SharePost(const QV::utf8string& shareId, const std::vector<QV::utf8string>& values = {})
{
    if (iGameApplication* application = GetGameApplication(); application && application->GetFacebookManager())
        application->GetFacebookManager()->PostWithValues(shareId, values);
}
