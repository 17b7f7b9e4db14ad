// The converter program drelix: a design file to a movie, or a preview of it.

#include "converter/ConverterProgram.h"
#include "platform/owl/Application.h"
#include "resources/StudioResources.h"

#include <cstdlib>

namespace {

int converterMain(int argc, char** argv)
{
    registerStudioResources();
    return runConverter(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the movie is still made, off screen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return runOwlMain(argc, argv, converterMain);
}
