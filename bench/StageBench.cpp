// The stage in a double-buffered window with a 1000 x 800 client area: 1000 rectangles
// in three layers, a hundred of them in ten groups, every fifth one turned, each drawn by
// an icon that fills its rectangle in the anti-aliased pass. Measured: one full repaint
// (both passes) beside the same window showing an empty page, and one drag step of a
// selected actor (the mouse move with its frame feedback, and the repaint it causes).
//
// Beside them, the actors' own icons: 1000 (and 10,000) rectangles, ellipses, arcs and
// texts with solid, linear and radial fills and shadows, a third turned, in three
// layers: one full repaint, and one drag step of a text's start point.

#include "model/actors/EllipseActor.h"
#include "model/actors/ImageActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/styles/GradientFill.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/app/GuiApplication.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GdiPlusBrush.h"
#include "platform/system/TempFolder.h"
#include "platform/win32/Messages.h"
#include "platform/window/Messaging.h"
#include "platform/window/WindowApi.h"
#include "framework/undo/ChangeManager.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ActorIcon.h"
#include "stage/window/tavuWindow.h"
#include "resources/BitmapFile.h"

#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int clientWidth = 1000;
constexpr int clientHeight = 800;

class FillIcon : public ActorIcon {
public:
    using ActorIcon::ActorIcon;
    void drawContents(Gdiplus::Graphics& graphics, int, int) override
    {
        POINT origin;
        SIZE size;
        getOrigin(origin);
        getSize(size);
        const COLORREF c = static_cast<RectangleActor*>(getActor())->getColour();
        Gdiplus::SolidBrush brush(Gdiplus::Color(BYTE(getEffectiveOpacity()), GetRValue(c), GetGValue(c), GetBValue(c)));
        graphics.FillRectangle(&brush, INT(origin.x), INT(origin.y), INT(size.cx), INT(size.cy));
    }
};

// The scenes whose actors get their own icons.
std::vector<Scene*> ownIconScenes;

class BenchCore : public StageSlateCore {
public:
    Icon* createShapeIcon(Subject* subject, int selectable) override
    {
        auto* rectangle = dynamic_cast<RectangleActor*>(subject);
        const bool own = rectangle && std::find(ownIconScenes.begin(), ownIconScenes.end(), rectangle->findScene()) != ownIconScenes.end();
        if (!rectangle || own)
            return StageSlateCore::createShapeIcon(subject, selectable);
        auto* icon = new FillIcon(this, rectangle);
        icon->setSelectable(selectable != 0);
        return icon;
    }
};

class BenchManager : public StageProductionManager {
public:
    BenchManager()
        : StageProductionManager(new BenchCore)
    {
    }
    void attachStage(Scene* scene, CompositeActor* layer) override
    {
        const bool wasModified = setStage(scene, layer);
        getStageCore()->rebuildFromCurrentScene();
        restoreModified(scene, wasModified, layer);
    }
};

struct Stage {
    Stage()
    {
        manager.replaceProduction(manager.newProduction());
        Production* production = manager.getProduction();
        production->setStageSize(clientWidth - 100, clientHeight - 100);
        full = production->sceneAt(0);
        empty = new Scene(production);
        production->insertScene(empty, 1);
        full->appendChild(new Layer());
        full->appendChild(new Layer());
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % unsigned(range));
        };
        auto makeRectangle = [&](int n, int x, int y) {
            auto* actor = new RectangleActor(RGB(next(256), next(256), next(256)), x, y, 20 + next(60), 15 + next(40));
            if (n % 5 == 0)
                actor->setRotation(std::int16_t(15 + next(60)));
            return actor;
        };
        int made = 0;
        for (int g = 0; g < 10; ++g) {
            auto* group = new GroupActor();
            for (int i = 0; i < 10; ++i, ++made)
                group->appendChild(makeRectangle(made, next(120), next(90)));
            static_cast<CompositeActor*>(full->children()[std::size_t(g % 3)])->appendChild(group);
            group->setPosition(next(clientWidth - 300), next(clientHeight - 250), Actor::Store, false);
        }
        for (; made < 1000; ++made)
            static_cast<CompositeActor*>(full->children()[std::size_t(made % 3)])
                ->appendChild(makeRectangle(made, next(clientWidth - 200), next(clientHeight - 200)));
        for (int count : {1000, 10000}) {
            Scene* shapes = new Scene(production);
            production->insertScene(shapes, production->sceneCount());
            shapes->appendChild(new Layer());
            shapes->appendChild(new Layer());
            ownIconScenes.push_back(shapes);
            fillWithShapes(shapes, count, next);
            (count == 1000 ? shapes1000 : shapes10000) = shapes;
        }

        frame.Attr.W = clientWidth + 40;
        frame.Attr.H = clientHeight + 40;
        window = new tavuWindow(&frame, "stage", nullptr);
        // The client area inside the one-pixel border.
        window->Attr.W = clientWidth + 2;
        window->Attr.H = clientHeight + 2;
        frame.Create();
        frame.ShowWindow(SW_SHOW);
        PumpWaitingMessages();
    }
    // Rectangles, ellipses, arcs and texts in turn, the fills solid, linear and radial in
    // turn, every other one with a shadow, every third one turned; the last is a text
    // in front at a known place, whose start point the drag takes.
    template <class Next>
    void fillWithShapes(Scene* scene, int count, Next& next)
    {
        for (int n = 0; n < count; ++n) {
            const COLORREF colour = RGB(next(256), next(256), next(256));
            const int x = next(clientWidth - 200), y = next(clientHeight - 200), w = 30 + next(80), h = 20 + next(50);
            Actor* actor = nullptr;
            ColouredShape* shape = nullptr;
            switch (n % 4) {
            case 0: actor = shape = new RectangleActor(colour, x, y, w, h); break;
            case 1:
            case 2: {
                auto* ellipse = new EllipseActor(colour, x, y, w, h);
                if (n % 4 == 2)
                    ellipse->setSweepAngle(std::int16_t(90 + next(200)));
                actor = shape = ellipse;
                break;
            }
            default: actor = new TextActor("Tavu text", colour, x, y, w, h); break;
            }
            if (shape && n % 3 == 1)
                shape->setFill(new LinearGradientFill(colour));
            else if (shape && n % 3 == 2)
                shape->setFill(new RadialGradientFill(colour));
            if (n % 2 == 0)
                actor->setShadow(std::uint8_t(5 + next(20)));
            if (n % 3 == 0)
                actor->setRotation(std::int16_t(15 + next(60)));
            actor->resetScripts();
            static_cast<CompositeActor*>(scene->children()[std::size_t(n % 3)])->appendChild(actor);
        }
        auto* front = new TextActor("Tavu", RGB(0, 0, 0), textAt.x, textAt.y, 120, 40);
        front->resetScripts();
        static_cast<CompositeActor*>(scene->children()[2])->appendChild(front);
    }

    void show(Scene* scene)
    {
        if (manager.getStage() != scene)
            manager.attachStage(scene, nullptr);
        window->Invalidate(false);
        window->UpdateWindow();
        PumpWaitingMessages();
    }

    BenchManager manager;
    Scene* full = nullptr;
    Scene* empty = nullptr;
    Scene* shapes1000 = nullptr;
    Scene* shapes10000 = nullptr;
    static constexpr POINT textAt{440, 360};
    TWindow frame{nullptr, "frame"};
    tavuWindow* window = nullptr;
};

Stage& stage()
{
    static Stage* s = new Stage;
    return *s;
}

void repaint(benchmark::State& state, Scene* scene)
{
    Stage& s = stage();
    s.show(scene);
    for (auto _ : state) {
        s.window->Invalidate(false);
        s.window->UpdateWindow();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
    const TRect client = s.window->GetClientRect();
    state.counters["client_w"] = client.Width();
    state.counters["client_h"] = client.Height();
}

void BM_EmptyPageRepaint(benchmark::State& state) { repaint(state, stage().empty); }
BENCHMARK(BM_EmptyPageRepaint)->Unit(benchmark::kMillisecond);

void BM_StageRepaint(benchmark::State& state) { repaint(state, stage().full); }
BENCHMARK(BM_StageRepaint)->Unit(benchmark::kMillisecond);

// Presses at the device point, then each step moves the mouse there and back (the frame
// feedback and whatever repaint follows); releases at the end. Answers the class of the
// icon the press selected.
std::string dragBackAndForth(benchmark::State& state, Stage& s, POINT at)
{
    SendMessage(*s.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(at.x), WORD(at.y)));
    SendMessage(*s.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(at.x + 1), WORD(at.y + 1)));
    Icon* selected = s.manager.getStageCore()->firstSelectedIcon();
    const std::string pressed = selected ? selected->getClassName() : std::string();
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2 == 0) ? 12 : 2;
        SendMessage(*s.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(at.x + dx), WORD(at.y + dx)));
        s.window->UpdateWindow();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
    SendMessage(*s.window, WM_LBUTTONUP, 0, MAKELPARAM(WORD(at.x + 2), WORD(at.y + 2)));
    PumpWaitingMessages();
    return pressed;
}

void BM_DragStep(benchmark::State& state)
{
    Stage& s = stage();
    s.show(s.full);
    // The topmost actor under the point, pressed and dragged back and forth.
    const POINT at{clientWidth / 2, clientHeight / 2};
    POINT logical = at;
    HDC dc = GetDC(s.window->GetHandle());
    DPtoLP(dc, &logical, 1);
    ReleaseDC(s.window->GetHandle(), dc);
    Icon* pressed = s.manager.getStageCore()->iconAt(logical);
    dragBackAndForth(state, s, at);
    state.counters["hit"] = pressed ? 1 : 0;
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

// A whole short drag of the actor: press, move, release (the move recorded for undo and
// announced), and the repaint that follows.
void BM_DragGesture(benchmark::State& state)
{
    Stage& s = stage();
    s.show(s.full);
    const POINT at{clientWidth / 2, clientHeight / 2};
    int step = 0;
    for (auto _ : state) {
        const int d = (step++ % 2 == 0) ? 6 : -6;
        SendMessage(*s.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(at.x), WORD(at.y)));
        SendMessage(*s.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(at.x + d), WORD(at.y + d)));
        SendMessage(*s.window, WM_LBUTTONUP, 0, MAKELPARAM(WORD(at.x + d), WORD(at.y + d)));
        s.window->UpdateWindow();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DragGesture)->Unit(benchmark::kMillisecond);

void BM_OwnIconsRepaint(benchmark::State& state)
{
    repaint(state, state.range(0) == 1000 ? stage().shapes1000 : stage().shapes10000);
}
BENCHMARK(BM_OwnIconsRepaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The texts alone: the same scene with everything but the texts hidden.
void BM_OwnIconsTextsOnly(benchmark::State& state)
{
    Scene* scene = state.range(0) == 1000 ? stage().shapes1000 : stage().shapes10000;
    auto showNonTexts = [&](bool shown) {
        for (Actor* layer : scene->children())
            for (Actor* actor : static_cast<CompositeActor*>(layer)->children())
                if (!dynamic_cast<TextActor*>(actor))
                    actor->setShown(shown);
    };
    stage().show(scene);
    showNonTexts(false);
    repaint(state, scene);
    showNonTexts(true);
}
BENCHMARK(BM_OwnIconsTextsOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One drag step of the front text's start point: the move with its frame feedback and
// the repaint it causes.
void BM_TextStartPointDragStep(benchmark::State& state)
{
    Stage& s = stage();
    s.show(state.range(0) == 1000 ? s.shapes1000 : s.shapes10000);
    HDC dc = GetDC(s.window->GetHandle());
    POINT at = {Stage::textAt.x + 20, Stage::textAt.y + 20};
    LPtoDP(dc, &at, 1);
    ReleaseDC(s.window->GetHandle(), dc);
    const std::string pressed = dragBackAndForth(state, s, at);
    ChangeManager::instance()->undo();
    state.counters["start_point"] = pressed == "StartPointIcon" ? 1 : 0;
}
BENCHMARK(BM_TextStartPointDragStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A whole short drag of the front text's start point: press, move, release (the move
// recorded for undo and announced), and the repaint that follows.
void BM_TextStartPointDragGesture(benchmark::State& state)
{
    Stage& s = stage();
    s.show(state.range(0) == 1000 ? s.shapes1000 : s.shapes10000);
    HDC dc = GetDC(s.window->GetHandle());
    POINT at = {Stage::textAt.x + 20, Stage::textAt.y + 20};
    LPtoDP(dc, &at, 1);
    ReleaseDC(s.window->GetHandle(), dc);
    int step = 0;
    for (auto _ : state) {
        const int d = (step++ % 2 == 0) ? 10 : -10;
        SendMessage(*s.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(at.x), WORD(at.y)));
        SendMessage(*s.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(at.x + d), WORD(at.y + d)));
        SendMessage(*s.window, WM_LBUTTONUP, 0, MAKELPARAM(WORD(at.x + d), WORD(at.y + d)));
        at = {at.x + d, at.y + d};
        s.window->UpdateWindow();
        state.PauseTiming();
        PumpWaitingMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextStartPointDragGesture)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A closed shape of 500 nodes in node-edit mode, its node handle selected (so the handle
// draws it by inverting), beside 100 half-faded 256 x 256 pictures: one drag step of a
// node (the band erased and drawn again) and one full repaint. Their baselines, in the
// same run: BM_EmptyPageRepaint and BM_DragStep.
struct NodeEditScene {
    explicit NodeEditScene(Stage& s)
    {
        Production* production = s.manager.getProduction();
        scene = new Scene(production);
        production->insertScene(scene, production->sceneCount());
        const std::string picture = privateTempFolder() + "stage-bench-picture.bmp";
        const std::vector<unsigned char> bytes = bitmapFile(256, 256, [](double x, double y) {
            return 0xFF000000u | (std::uint32_t(x) << 16) | (std::uint32_t(y) << 8) | 0x80u;
        });
        std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        Layer* layer = scene->getMainLayer();
        for (int i = 0; i < 100; ++i) {
            auto* image = new ImageActor(picture, true, (i % 10) * 64, (i / 10) * 44, 256, 256);
            image->setBrightness(5000);
            image->resetScripts();
            layer->appendChild(image);
        }
        shape = new NodeShapeActor(RGB(40, 120, 200), 150, 40, 620, 620, false);
        std::vector<POINT> nodes;
        for (int k = 0; k < 500; ++k) {
            const double angle = 2 * 3.14159265358979 * k / 500, radius = k % 2 ? 310 : 250;
            nodes.push_back({LONG(std::lround(310 + radius * std::cos(angle))), LONG(std::lround(310 + radius * std::sin(angle)))});
        }
        shape->setPoints(nodes.data(), int(nodes.size()));
        shape->resetScripts();
        layer->appendChild(shape);
    }
    // Shows the scene in node-edit mode with the shape's node handle alone selected, or
    // nothing selected (the shape then drawn by its own icon).
    void show(Stage& s, bool handleSelected = true)
    {
        s.show(scene);
        s.manager.setNodeEditMode(true);
        StageSlateCore* core = s.manager.getStageCore();
        Icon* handle = (*findActorIcon(shape)->children())[0];
        core->selection().clear(nullptr);
        if (handleSelected)
            core->selection().select(handle, true);
        s.show(scene);
    }
    Scene* scene = nullptr;
    NodeShapeActor* shape = nullptr;
};

NodeEditScene& nodeEditScene()
{
    static NodeEditScene* n = new NodeEditScene(stage());
    return *n;
}

// Arg 1: the handle selected (the shape drawn by the handle); 0: the shape's own icon.
void BM_NodeEditRepaint(benchmark::State& state)
{
    nodeEditScene().show(stage(), state.range(0) == 1);
    repaint(state, nodeEditScene().scene);
}
BENCHMARK(BM_NodeEditRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_NodeDragStep(benchmark::State& state)
{
    Stage& s = stage();
    NodeEditScene& n = nodeEditScene();
    n.show(s);
    // Node 250, on the shape's left, as the handle lays it out.
    int w = 0, h = 0, x = 0, y = 0;
    n.shape->getSize(w, h);
    n.shape->getPosition(x, y);
    n.shape->updatePixelPoints(w, h, false, true);
    const POINT node = n.shape->pixelPoints()[750];
    POINT at{x + node.x, y + node.y};
    HDC dc = GetDC(s.window->GetHandle());
    LPtoDP(dc, &at, 1);
    ReleaseDC(s.window->GetHandle(), dc);
    const std::string pressed = dragBackAndForth(state, s, at);
    state.counters["node_handle"] = pressed == "NodeEditIcon" && n.shape->getSelectedPoint() == 750 ? 1 : 0;
}
BENCHMARK(BM_NodeDragStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
