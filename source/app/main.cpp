#include "engine/framework/Application.h"

int main()
{
    QV::Application application("script/Application.lua");
    application.Run();
    return application.GetExitCode();
}
