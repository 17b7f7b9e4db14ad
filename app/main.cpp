// The program: the application object and the installation record for the whole run.

#include "app/identity/Installation.h"
#include "app/tavuApp.h"
#include "platform/owl/Application.h"
#include "resources/StudioResources.h"

int OwlMain(int, char**)
{
    registerStudioResources();
    tavuApp app;
    Installation installation("tavu.ini");
    return app.Run();
}

int main(int argc, char** argv) { return runOwlMain(argc, argv, OwlMain); }
