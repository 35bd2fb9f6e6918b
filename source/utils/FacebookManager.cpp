#include "source/utils/FacebookManager.h"

#include "engine/framework/Application.h"

void FacebookManager::Register()
{
    if (QV::Application* application = QV::GetApplication())
        application->AddListener(this);
}

void FacebookManager::PostWithValues(const QV::utf8string& shareId, const std::vector<QV::utf8string>& values)
{
    if (QV::Application* application = QV::GetApplication())
        application->OpenUrlWithParameters("redirectorURL", "fbpost", shareId, values);
}
