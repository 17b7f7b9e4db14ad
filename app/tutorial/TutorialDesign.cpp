// Writes the tutorial design "tavutimes.tvd" into the folder given (beside the program):
// one scene with a headline and two shapes that move and change colour over four seconds.

#include "framework/streams/StreamKinds.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <cstdio>
#include <string>

namespace {

// Gives the actor a waypoint script that ends at x, y; the script passes to the actor by raw
// pointer and is not deleted here.
void addMove(Actor* actor, int x, int y, int start, int end)
{
    // The script takes a size as well as a place, so the actor's present size is passed on and the
    // move does not ask for another one.
    int width = 0, height = 0;
    actor->getSize(width, height);
    auto* move = new WaypointScript(x, y, width, height);
    move->setTarget(actor);
    move->setStartTime(start);
    move->setEndTime(end);
    actor->addScript(6, move);
}

void addColour(Actor* actor, COLORREF colour, int start, int end)
{
    auto* change = new ColourAnimation();
    change->setTarget(actor);
    change->setTargetColour(colour);
    change->setStartTime(start);
    change->setEndTime(end);
    actor->addScript(6, change);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    // Every message box is answered with its type's default, so the run does not wait for a user;
    // the hook is set before the manager exists.
    setMessageBoxHook([](const MessageBoxCall& call) { return defaultMessageBoxAnswer(call.type); });
    ProductionManager manager;
    // The new production must become the current one first, because the scene at index 0 is
    // fetched from it below.
    manager.replaceProduction(manager.newProduction());
    Production* production = manager.getProduction();
    Scene* scene = production->sceneAt(0);
    scene->setTitle(gbText(u8"Tavu 时报"));
    scene->setDuration(5000);
    Layer* layer = scene->getMainLayer();

    auto* headline = new TextActor(gbText(u8"Tavu 时报：动画上网"), 0x00202060, 110, 30, 280, 30);
    headline->setName(gbText(u8"标题"));
    layer->appendChild(headline);

    auto* box = new RectangleActor(0x000080FF, 30, 120, 60, 60);
    box->setName(gbText(u8"方块"));
    layer->appendChild(box);
    // From x 30 to x 400 at an unchanged y of 120: 370 to the right in 4000 ms.
    addMove(box, 400, 120, 0, 4000);
    addColour(box, 0x00FF8000, 0, 4000);

    auto* ball = new EllipseActor(0x0000A000, 400, 190, 50, 50);
    ball->setName(gbText(u8"圆球"));
    layer->appendChild(ball);
    addMove(ball, 40, 190, 500, 4500);
    // As a COLORREF holds red in its low byte, 0x000000C0 is red 192; the change ends at 4500,
    // within the scene's 5000.
    addColour(ball, 0x000000C0, 500, 4500);

    // The path goes in without an extension, so folder "out" gives "out/tavutimes"; the exit code
    // is 0 when saved, 1 when saving failed.
    return manager.saveFile(std::string(argv[1]) + "/tavutimes", DesignMagic) ? 0 : 1;
}
