/*
 * Hands out cursor handles, tracks the current cursor and turns a handle into a Qt cursor or a
 * mask bitmap. Loading looks the cursor up by kind and id and creates it on first request; system
 * cursors map to Qt shapes, the program's own are drawn from character art. All state sits in one
 * service object, whose cursors live until the process ends. Setting a cursor records it and calls
 * the hook, through which other code can show it, for example with the Qt cursor made here.
 * Handles passed in are checked against the known cursors before they are read.
 */
#include "platform/win32/Cursor.h"

#include "platform/win32/CursorQt.h"
#include "platform/gdi/GdiObjects.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <map>
#include <memory>

// What a cursor handle points to. A null art marks a system cursor, which is known only by its id;
// with art set, the cursor is drawn from those rows and the hot spot counts from their top left
// corner.
struct HCURSOR__ {
    bool system = true;
    UINT id = 0;
    const char* const* art = nullptr; // resource cursors: 32 rows of 32 characters
    POINT hotSpot;
};

// Holds nothing, because an instance handle is only ever compared by address.
struct HINSTANCE__ {};

namespace {

// Side of every art table in pixels. The drawing loops read art[y][x] for the full 32 by 32
// without checking lengths, so each table needs 32 rows of at least 32 characters.
constexpr int cursorSide = 32;

// 'X' black, '.' white, ' ' transparent.
constexpr const char* moveArt[cursorSide] = {
    "X                               ",
    "XX                              ",
    "X.X                             ",
    "X..X                            ",
    "X...X                           ",
    "X....X                          ",
    "X.....X                         ",
    "X......X                        ",
    "X.......X                       ",
    "X........X                      ",
    "X.....XXXXX                     ",
    "X..X..X                         ",
    "X.X X..X                        ",
    "XX  X..X         XX XX XX       ",
    "X    X..X       X..X..X..XX     ",
    "     X..X       X..X..X..X.X    ",
    "      XX      XXX..........X    ",
    "              X.X..........X    ",
    "              X............X    ",
    "              X............X    ",
    "               X...........X    ",
    "               X..........X     ",
    "                X.........X     ",
    "                X........X      ",
    "                 X.......X      ",
    "                 X.......X      ",
    "                 XXXXXXXXX      ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// An arrow pointing left from a vertical bar. The bar fills columns 20 and 21, and the hot spot
// (20, 16) lies on its left column, level with the arrow's tip in row 16.
constexpr const char* leftEdgeArt[cursorSide] = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                    XX          ",
    "                    XX          ",
    "                    XX          ",
    "                    XX          ",
    "                    XX          ",
    "        X           XX          ",
    "       XX           XX          ",
    "      X.X           XX          ",
    "     X..XXXXXXXXXXX XX          ",
    "    X.............X XX          ",
    "   X..............X XX          ",
    "    X.............X XX          ",
    "     X..XXXXXXXXXXX XX          ",
    "      X.X           XX          ",
    "       XX           XX          ",
    "        X           XX          ",
    "                    XX          ",
    "                    XX          ",
    "                    XX          ",
    "                    XX          ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// The mirror image: the bar fills columns 10 and 11 and the arrow points right. The hot spot (11,
// 16) is on the bar's right column, the side facing the arrow.
constexpr const char* rightEdgeArt[cursorSide] = {
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "          XX                    ",
    "          XX                    ",
    "          XX                    ",
    "          XX                    ",
    "          XX                    ",
    "          XX           X        ",
    "          XX           XX       ",
    "          XX           X.X      ",
    "          XX XXXXXXXXXXX..X     ",
    "          XX X.............X    ",
    "          XX X..............X   ",
    "          XX X.............X    ",
    "          XX XXXXXXXXXXX..X     ",
    "          XX           X.X      ",
    "          XX           XX       ",
    "          XX           X        ",
    "          XX                    ",
    "          XX                    ",
    "          XX                    ",
    "          XX                    ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// An arrow over a scene frame: a scene row dropped on another.
constexpr const char* sceneDropArt[cursorSide] = {
    "X                               ",
    "XX                              ",
    "X.X                             ",
    "X..X                            ",
    "X...X                           ",
    "X....X                          ",
    "X.....X                         ",
    "X......X                        ",
    "X.......X                       ",
    "X........X                      ",
    "X.....XXXXX                     ",
    "X..X..X                         ",
    "X.X X..X                        ",
    "XX  X..X                        ",
    "     X..X                       ",
    "     X..X                       ",
    "      XX                        ",
    "                                ",
    "            XXXXXXXXXXXXXXXXX   ",
    "            X...............X   ",
    "            X...............X   ",
    "            X.X.X.X.X.X.X.X.X   ",
    "            X...............X   ",
    "            X...............X   ",
    "            X...............X   ",
    "            X...............X   ",
    "            X...............X   ",
    "            X...............X   ",
    "            XXXXXXXXXXXXXXXXX   ",
    "                                ",
    "                                ",
    "                                ",
};

// An arrow over two sheets: a layer row dropped on a sibling.
constexpr const char* layerDropArt[cursorSide] = {
    "X                               ",
    "XX                              ",
    "X.X                             ",
    "X..X                            ",
    "X...X                           ",
    "X....X                          ",
    "X.....X                         ",
    "X......X                        ",
    "X.......X                       ",
    "X........X                      ",
    "X.....XXXXX                     ",
    "X..X..X                         ",
    "X.X X..X                        ",
    "XX  X..X                        ",
    "     X..X                       ",
    "     X..X                       ",
    "      XX                        ",
    "            XXXXXXXXXXXXXX      ",
    "            X............X      ",
    "            X............X      ",
    "            X..XXXXXXXXXXXXXX   ",
    "            X..X............X   ",
    "            X..X............X   ",
    "            X..X............X   ",
    "            X..X............X   ",
    "            XXXX............X   ",
    "               X............X   ",
    "               X............X   ",
    "               XXXXXXXXXXXXXX   ",
    "                                ",
    "                                ",
    "                                ",
};

// Ties a cursor id to its art and hot spot. The art pointer is copied into the cursor, so it must
// stay valid as long as the process runs; the constant tables do.
struct Resource {
    UINT id;
    const char* const* art;
    POINT hotSpot;
};

// Context help: the arrow with a question mark beside it.
constexpr const char* contextHelpArt[cursorSide] = {
    "X                               ",
    "XX                              ",
    "X.X                             ",
    "X..X                            ",
    "X...X            XXXXX          ",
    "X....X          XX...XX         ",
    "X.....X        XX.....XX        ",
    "X......X       X...XX..X        ",
    "X.......X      XXXX X..X        ",
    "X........X         XX..X        ",
    "X.....XXXXX       XX..XX        ",
    "X..X..X          XX..XX         ",
    "X.X X..X         X..XX          ",
    "XX  X..X         X..X           ",
    "X    X..X        XXXX           ",
    "     X..X        X..X           ",
    "      XX         X..X           ",
    "                 XXXX           ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// An arrow with a small square node at its lower right: a node to pick and drag.
constexpr const char* nodeArt[cursorSide] = {
    "X                               ",
    "XX                              ",
    "X.X                             ",
    "X..X                            ",
    "X...X                           ",
    "X....X                          ",
    "X.....X                         ",
    "X......X                        ",
    "X.......X                       ",
    "X........X                      ",
    "X.....XXXXX                     ",
    "X..X..X                         ",
    "X.X X..X                        ",
    "XX  X..X   XXXXXXX              ",
    "X    X..X  X.....X              ",
    "     X..X  X.XXX.X              ",
    "      XX   X.XXX.X              ",
    "           X.XXX.X              ",
    "           X.....X              ",
    "           XXXXXXX              ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// The only place where the program's own ids are looked up: an id without a row here cannot be
// loaded. The arrow-shaped cursors have their tip in the top left corner, hence {0, 0}; the two
// edge cursors point with their bar instead.
constexpr Resource resources[] = {
    {IDC_SLATE_MOVE, moveArt, {0, 0}},
    {IDC_SLATE_LEFT_EDGE, leftEdgeArt, {20, 16}},
    {IDC_SLATE_RIGHT_EDGE, rightEdgeArt, {11, 16}},
    {IDC_CONTEXT_HELP, contextHelpArt, {0, 0}},
    {IDC_LAYER_DROP, layerDropArt, {0, 0}},
    {IDC_SCENE_DROP, sceneDropArt, {0, 0}},
    {IDC_NODE_EDIT, nodeArt, {0, 0}},
};

// The system ids that may be loaded. An id added here also needs a case in qtShape, or it will
// show as the plain arrow.
constexpr UINT systemIds[] = {IDC_ARROW,   IDC_IBEAM,   IDC_WAIT,   IDC_CROSS, IDC_UPARROW,
                              IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL,
                              IDC_NO,      IDC_HAND,    IDC_APPSTARTING, IDC_HELP};

struct Service {
    // The key pairs the kind with the id, so a system cursor and a program cursor with the same
    // number stay apart. The objects are held by pointer and never erased, which keeps handles
    // valid however the map grows.
    std::map<std::pair<bool, UINT>, std::unique_ptr<HCURSOR__>> cursors;
    // Null is a proper value here: it means that no cursor is shown.
    HCURSOR current = nullptr;
    CursorHook hook;
};

Service& service()
{
    static Service s;
    return s;
}

// Answers the same handle for the same kind and id each time, so handles can be compared and
// callers have nothing to free. An unknown id gives null and is not stored, so asking again
// repeats the search.
HCURSOR cursorFor(bool system, UINT id)
{
    auto& cursors = service().cursors;
    auto it = cursors.find({system, id});
    if (it != cursors.end())
        return it->second.get();
    // Built before the id is checked; on the early returns below the unique_ptr deletes it again.
    auto cursor = std::make_unique<HCURSOR__>();
    cursor->system = system;
    cursor->id = id;
    if (system) {
        if (std::find(std::begin(systemIds), std::end(systemIds), id) == std::end(systemIds))
            return nullptr;
    } else {
        const Resource* found = nullptr;
        for (const Resource& r : resources)
            if (r.id == id)
                found = &r;
        if (!found)
            return nullptr;
        cursor->art = found->art;
        cursor->hotSpot = found->hotSpot;
    }
    return cursors.emplace(std::make_pair(system, id), std::move(cursor)).first->second.get();
}

// Compares the address only and never reads through it, so it can be asked about any pointer
// value. Functions that take a handle call this before they use its fields.
bool isLive(HCURSOR cursor)
{
    if (!cursor)
        return false;
    // A plain search is enough: the map can hold no more than the 14 system and 7 program cursors.
    for (const auto& entry : service().cursors)
        if (entry.second.get() == cursor)
            return true;
    return false;
}

// Makes a bitmap of the image's size and then replaces its pixels with the image, converted to
// RGB32. No reference to the handle is kept here, so it passes to the caller.
HBITMAP bitmapFrom(const QImage& image)
{
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, image.width(), image.height());
    if (auto* object = static_cast<HBITMAP__*>(gdiObject(bitmap)))
        object->image = image.convertToFormat(QImage::Format_RGB32);
    return bitmap;
}

// IDC_ARROW has no case of its own and takes the default. Other ids outside the list do not get
// this far, since cursorFor refuses them.
Qt::CursorShape qtShape(UINT id)
{
    switch (id) {
    case IDC_IBEAM: return Qt::IBeamCursor;
    case IDC_WAIT: return Qt::WaitCursor;
    case IDC_CROSS: return Qt::CrossCursor;
    case IDC_UPARROW: return Qt::UpArrowCursor;
    case IDC_SIZENWSE: return Qt::SizeFDiagCursor;
    case IDC_SIZENESW: return Qt::SizeBDiagCursor;
    case IDC_SIZEWE: return Qt::SizeHorCursor;
    case IDC_SIZENS: return Qt::SizeVerCursor;
    case IDC_SIZEALL: return Qt::SizeAllCursor;
    case IDC_NO: return Qt::ForbiddenCursor;
    case IDC_HAND: return Qt::PointingHandCursor;
    case IDC_APPSTARTING: return Qt::BusyCursor;
    case IDC_HELP: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// Turns art into an image with alpha: 'X' is opaque black, '.' opaque white, and any other
// character fully transparent. The format must have an alpha channel, or the blank area would show
// as a black square.
QImage artImage(const char* const* art)
{
    QImage image(cursorSide, cursorSide, QImage::Format_ARGB32);
    for (int y = 0; y < cursorSide; ++y)
        for (int x = 0; x < cursorSide; ++x) {
            const char c = art[y][x];
            image.setPixel(x, y, c == 'X' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0x00000000u);
        }
    return image;
}

} // namespace

// The address of one static object, the same on every call, which is how LoadCursorA recognises
// the program's own instance.
HINSTANCE programInstance()
{
    static HINSTANCE__ instance;
    return &instance;
}

// The instance selects the set: null means system cursors, the program's instance means the art
// cursors, and any other value is refused. An id from one set therefore does not load with the
// other's instance.
HCURSOR LoadCursorA(HINSTANCE instance, UINT id)
{
    if (instance && instance != programInstance())
        return nullptr;
    return cursorFor(instance == nullptr, id);
}

// Answers the cursor that was current before, so a caller can put it back later. An unknown handle
// changes nothing, does not reach the hook, and gets the current cursor as the answer.
HCURSOR SetCursor(HCURSOR cursor)
{
    Service& s = service();
    if (cursor && !isLive(cursor))
        return s.current;
    HCURSOR previous = s.current;
    // Stored before the hook runs, so a hook that calls GetCursor sees the new cursor. The hook is
    // also called for null and when the same cursor is set again.
    s.current = cursor;
    if (s.hook)
        s.hook(cursor);
    return previous;
}

HCURSOR GetCursor()
{
    return service().current;
}

// Fills in the hot spot and, for art cursors, a new mask bitmap on each call. With a null info or
// an unknown handle it fails and leaves info as it was.
BOOL GetIconInfo(HCURSOR cursor, ICONINFO* info)
{
    if (!info || !isLive(cursor))
        return FALSE;
    *info = ICONINFO{};
    info->xHotspot = DWORD(cursor->hotSpot.x);
    info->yHotspot = DWORD(cursor->hotSpot.y);
    // System cursors have no art to draw masks from, so the call succeeds with the mask field as
    // the reset above left it.
    if (!cursor->art)
        return TRUE;
    // AND mask: white where the screen shows through; XOR mask: white where the cursor
    // is white.
    QImage masks(cursorSide, 2 * cursorSide, QImage::Format_RGB32);
    // Both masks go into one image 32 wide and 64 high: art row y is written to row y for the AND
    // mask and to row y + 32 for the XOR mask.
    for (int y = 0; y < cursorSide; ++y)
        for (int x = 0; x < cursorSide; ++x) {
            const char c = cursor->art[y][x];
            // The screen is ANDed with the first mask, then XORed with the second. 'X' gives black
            // and black, so black; '.' gives black and white, so white; ' ' gives white and black,
            // which leaves the screen as it is.
            masks.setPixel(x, y, c == ' ' ? 0xFFFFFFFFu : 0xFF000000u);
            masks.setPixel(x, y + cursorSide, c == '.' ? 0xFFFFFFFFu : 0xFF000000u);
        }
    info->hbmMask = bitmapFrom(masks);
    return TRUE;
}

// Answers the hook it replaces, so a caller can restore it later. The new hook is not told of the
// current cursor; its first call comes with the next SetCursor. An empty hook turns the calls off.
CursorHook setCursorHook(CursorHook hook)
{
    CursorHook old = std::move(service().hook);
    service().hook = std::move(hook);
    return old;
}

// A null or unknown handle gives the blank cursor, so setting null hides the pointer instead of
// showing an arrow.
QCursor qCursorFor(HCURSOR cursor)
{
    if (!isLive(cursor))
        return QCursor(Qt::BlankCursor);
    if (cursor->system)
        return QCursor(qtShape(cursor->id));
    // Art cursors are drawn anew on each call, and the hot spot is passed in the same pixel units
    // as the art.
    return QCursor(QPixmap::fromImage(artImage(cursor->art)), cursor->hotSpot.x, cursor->hotSpot.y);
}
