/*
 * Lets slate cores run without real windows: each FakeServices object acts as its own window
 * handle, and a shared list of live objects forms the screen. Constructing one attaches it to its
 * core, and destroying it detaches it again, so the core must outlive it unless detachCore() came
 * first. Messages and mouse gestures are direct calls into a core, finished when the helper
 * returns. TestIcon records the commands and drawing transforms it receives.
 */
#include "support/slate/SlateTestSupport.h"

#include "platform/gdi/GdiPlus.h"
#include "platform/win32/KeyState.h"
#include "slate/core/SelectionBehaviour.h"
#include "slate/core/SlateGlobals.h"
#include "slate/menus/KrMenu.h"

#include <algorithm>

namespace {

// Windows are listed in order of creation, so where two overlap slateWindowAt() finds the older
// one.
std::vector<FakeServices*>& screen()
{
    static std::vector<FakeServices*> windows;
    return windows;
}

} // namespace

BackingDC::BackingDC(int width, int height)
    : bitmap_(CreateCompatibleBitmap(nullptr, width, height))
    , old_(SelectObject(bitmap_))
{
}

BackingDC::~BackingDC()
{
    // GDI does not delete a bitmap that is still selected into a context, so the old object goes
    // back first.
    SelectObject(old_);
    DeleteObject(bitmap_);
}

FakeServices::FakeServices(KrSlateCore& slate, int w, int h, POINT origin)
    : WindowServices(false)
    , core(&slate)
    , width(w)
    , height(h)
    , screenOrigin(origin)
{
    slate.setServices(this);
    screen().push_back(this);
}

FakeServices::~FakeServices()
{
    screen().erase(std::remove(screen().begin(), screen().end(), this), screen().end());
    // Null once detachCore() has run, and then the core is left alone.
    if (core)
        core->setServices(nullptr);
}

bool FakeServices::invalidateAll()
{
    ++invalidatedAll;
    return true;
}

void FakeServices::setSystemCursor(UINT id)
{
    systemCursors.push_back(id);
    WindowServices::setSystemCursor(id);
}

POINT FakeServices::screenToClient(HWND window, POINT s)
{
    // getHandle() gives out the object's address as the handle, so only handles of live fake
    // windows may be passed here.
    auto* other = reinterpret_cast<FakeServices*>(window);
    return {s.x - other->screenOrigin.x, s.y - other->screenOrigin.y};
}

HWND FakeServices::slateWindowAt(POINT s)
{
    // Right and bottom edges are exclusive: windows 400 wide at x 0 and x 400 meet without sharing
    // a point.
    for (FakeServices* w : screen())
        if (s.x >= w->screenOrigin.x && s.x < w->screenOrigin.x + w->width && s.y >= w->screenOrigin.y
            && s.y < w->screenOrigin.y + w->height)
            return w->getHandle();
    return nullptr;
}

LRESULT FakeServices::sendMessage(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    // Recorded before delivery, so a message to a window with no core is still listed, though it
    // answers 0.
    sent.emplace_back(window, message);
    auto* target = reinterpret_cast<FakeServices*>(window);
    return target->core ? target->core->handleDragMessage(message, lParam) : 0;
}

COLORREF FakeServices::devicePixel(int x, int y)
{
    POINT p{x, y};
    // GetPixel takes logical coordinates, so the device point is converted through the context's
    // current mapping.
    dc().DPtoLP(&p);
    return dc().GetPixel(p.x, p.y);
}

std::vector<COLORREF> FakeServices::screenPixels()
{
    std::vector<COLORREF> pixels;
    // Row by row, so pixel (x, y) is at index y * width + x.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(devicePixel(x, y));
    return pixels;
}

void TestIcon::draw(TDC& dc, const RECT*, int)
{
    HBRUSH brush = CreateSolidBrush(colour);
    dc.FillRect(bounds_, brush);
    DeleteObject(brush);
}

void TestIcon::drawContents(Gdiplus::Graphics& graphics, int, int)
{
    Gdiplus::REAL e[6];
    graphics.effectiveTransform().GetElements(e);
    // Replaces the earlier contents, so only the latest call's six elements remain.
    drawnAt.assign(e, e + 6);
}

int TestIcon::onCommand(KrSlateCore*, int command)
{
    // Stored before the hook runs, so the hook already sees this command.
    commands.push_back(command);
    if (onCommandHook)
        onCommandHook();
    return commandAnswer;
}

int TestIcon::buildContextMenu(HMENU menu)
{
    for (std::size_t i = 0; i < menuLabels.size(); ++i)
        AppendMenu(menu, MF_STRING, 23001 + i, menuLabels[i].c_str());
    return menuLabels.empty() ? 0 : 1;
}

int TestIcon::prepareContextMenu(KrMenu* menu)
{
    // Without keyed options the base class prepares the menu.
    if (menuKeys.empty())
        return Icon::prepareContextMenu(menu);
    menu->contextManager()->selectContext("_default");
    for (const auto& [label, key] : menuKeys)
        menu->addOption(label, key, MF_STRING, -1);
    return 1;
}

void press(KrSlateCore& core, int x, int y, UINT flags)
{
    POINT p{x, y};
    core.EvLButtonDown(flags | MK_LBUTTON, p);
}

void moveTo(KrSlateCore& core, int x, int y, UINT flags)
{
    POINT p{x, y};
    core.EvMouseMove(flags, p);
}

void release(KrSlateCore& core, int x, int y, UINT flags)
{
    POINT p{x, y};
    core.EvLButtonUp(flags, p);
}

void dragFromTo(KrSlateCore& core, POINT from, POINT to, UINT flags)
{
    press(core, from.x, from.y, flags);
    // A stop halfway gives the core a move before the one that reaches the target. Both moves
    // carry the held button; the release does not.
    moveTo(core, (from.x + to.x) / 2, (from.y + to.y) / 2, flags | MK_LBUTTON);
    moveTo(core, to.x, to.y, flags | MK_LBUTTON);
    release(core, to.x, to.y, flags);
}

void click(KrSlateCore& core, int x, int y, UINT flags)
{
    press(core, x, y, flags);
    release(core, x, y, flags);
}

RECT boundsOf(Icon* icon)
{
    RECT r;
    icon->getBounds(r);
    return r;
}

void resetSlateGlobals()
{
    // These values outlive any one core, so a test that leaves them set would affect the next.
    activeHandle = 0;
    ctrlClickedIcon = nullptr;
    pageBand = {};
    SelectionBehaviour::setHitReference(nullptr);
    resetKeyStates();
}
