#include "source/app/MorApp.h"

int main()
{
    MorApp application("script/Application.lua");
    application.Run();
    return application.GetExitCode();
}
