/*
 * Keeps a tree of icons in step with the scene on the stage, draws it and answers for what is
 * selected in it. rebuildFromCurrentScene observes the scene and builds an icon tree for each
 * layer through createShapeIcon; after that, subjectUpdate follows the announcements.
 * createShapeIcon hangs a container's parts below its start point, and selectInIcons relies on
 * that order to find an actor again. Drawing goes over the icons twice, with drawingCurrentState_
 * set while the first pass runs. The production manager may be null, so each user tests it.
 */
#include "stage/core/StageSlateCore.h"

#include "framework/helpers/SettingsHelpers.h"
#include "framework/observers/Modified.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/BannerActor.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/scripts/PathScript.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/WindowServices.h"
#include "stage/core/StageProductionManager.h"
#include "stage/icons/ActorIcon.h"
#include "stage/icons/EllipseActorIcon.h"
#include "stage/icons/GroupActorIcon.h"
#include "stage/icons/ImageActorIcon.h"
#include "stage/icons/ImageCycleActorIcon.h"
#include "stage/icons/MultiLineTextActorIcon.h"
#include "stage/icons/NodeEditIcon.h"
#include "stage/icons/NodeShapeActorIcon.h"
#include "stage/icons/LayerIcon.h"
#include "stage/icons/PathWaypointIcon.h"
#include "stage/icons/RectangleActorIcon.h"
#include "stage/icons/StartPointIcon.h"
#include "stage/icons/TextActorIcon.h"
#include "stage/icons/TextEffectActorIcon.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr const char* settingsFile = "tavu.ini";
constexpr int targetManagerCommand = 23001;
constexpr int centrePageCommand = 23002;
constexpr int deleteActorCommand = 23020;
constexpr int deleteWaypointCommand = 23010;

// A core without its own manager, such as one just read from a stream, falls back to the
// program-wide one. That can be null as well, so the result has to be tested before use.
ProductionManager* managerOf(StageProductionManager* own)
{
    return own ? own : ProductionManager::instance();
}

void appendItem(HMENU menu, int id, const char8_t* text, UINT state = MF_ENABLED)
{
    AppendMenu(menu, MF_STRING | state, UINT_PTR(id), gbText(text).c_str());
}

// The most specific icon built so far for each actor class, in the order that decides
// between classes that share a base: the shapes before the texts, the multi-line text
// before the single line. Classes whose own icons come later take the nearest base.
ActorIcon* makeIcon(StageSlateCore* core, Actor* actor)
{
    if (auto* rectangle = dynamic_cast<RectangleActor*>(actor))
        return new RectangleActorIcon(core, rectangle);
    if (auto* ellipse = dynamic_cast<EllipseActor*>(actor))
        return new EllipseActorIcon(core, ellipse);
    if (auto* image = dynamic_cast<ImageActor*>(actor))
        return new ImageActorIcon(core, image);
    if (auto* cycle = dynamic_cast<ImageCycleActor*>(actor))
        return new ImageCycleActorIcon(core, cycle);
    if (auto* lines = dynamic_cast<MultiLineTextActor*>(actor))
        return new MultiLineTextActorIcon(core, lines);
    if (auto* shape = dynamic_cast<NodeShapeActor*>(actor))
        return new NodeShapeActorIcon(core, shape);
    if (auto* text = dynamic_cast<TextActor*>(actor))
        return new TextActorIcon(core, text);
    if (auto* banner = dynamic_cast<BannerActor*>(actor))
        return new BannerActorIcon(core, banner);
    if (auto* menu = dynamic_cast<MenuActor*>(actor))
        return new MenuActorIcon(core, menu);
    if (auto* group = dynamic_cast<GroupActor*>(actor))
        return new GroupActorIcon(core, group);
    if (auto* effect = dynamic_cast<TextEffectActor*>(actor))
        return new TextEffectActorIcon(core, effect);
    if (auto* layer = dynamic_cast<Layer*>(actor))
        return new LayerIcon(core, layer);
    return nullptr;
}

} // namespace

StageSlateCore::StageSlateCore()
{
    scrollable_ = true;
    pageMode_ = true;
    doubleBuffered_ = true;
    backgroundColour_ = 0;
    subjectLink_ = std::make_unique<SlateObserverRef>(this, nullptr);
    setMinimumPageSize(20, 20);
}

void StageSlateCore::write(ObjOutputStream& out)
{
    KrSlateCore::write(out);
    // The flag must stay last: read takes the toolkit's part, then the icons, then this flag, and
    // another order here would make it take the wrong bytes.
    out << drawingCurrentState_;
}

Pobject* StageSlateCore::read(ObjInputStream& in)
{
    KrSlateCore::read(in);
    // The icons the toolkit's part wrote come first.
    resetIconList(icons_);
    readPointerArray(in, &icons_);
    attachIcons();
    in >> drawingCurrentState_;
    productionManager_ = nullptr;
    return this;
}

StageSlateCore::~StageSlateCore()
{
    // Clears the manager's pointer so that it does not use a core that is gone. When the manager
    // itself is deleting this core, the pointer is already null and nothing changes.
    if (productionManager_)
        productionManager_->forgetStageCore(this);
}

bool StageSlateCore::buildContextMenu(HMENU menu, int, int)
{
    appendItem(menu, centrePageCommand, u8"移动布景到中间");
    appendItem(menu, targetManagerCommand, u8"演示管理器...");
    appendItem(menu, 25600, u8"网格选项...");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, 11862, u8"作品属性...");
    appendItem(menu, 11849, u8"布景属性...");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, 25000, u8"新建文字演员");
    appendItem(menu, 25001, u8"新建多行文字演员");
    appendItem(menu, 25005, u8"新建矩形演员");
    appendItem(menu, 25006, u8"新建椭圆/弓形演员");
    appendItem(menu, 25008, u8"新建垂直直线演员");
    appendItem(menu, 25007, u8"新建水平直线演员");
    appendItem(menu, 11861, u8"新建音频演员");
    appendItem(menu, 25002, u8"新建图形演员");
    appendItem(menu, 25003, u8"新建图形周期演员");
    return true;
}

// Works in two ways. A layer or a text effect gets its children directly below its icon, with no
// start point or waypoints. Another actor gets a start point as first child, a container's parts
// below that, and its waypoint icons last. The caller still has to add the result to the list.
Icon* StageSlateCore::createShapeIcon(Subject* subject, int selectable)
{
    auto* actor = dynamic_cast<Actor*>(subject);
    ActorIcon* icon = actor ? makeIcon(this, actor) : nullptr;
    if (!icon)
        return nullptr;
    if (!selectable)
        icon->setSelectable(false);
    auto* container = dynamic_cast<ContainerActorIcon*>(icon);
    if (dynamic_cast<LayerIcon*>(icon) || dynamic_cast<TextEffectActor*>(actor)) {
        // This branch needs a non-null container, so LayerIcon and the icon makeIcon gives a
        // TextEffectActor must both derive from ContainerActorIcon. The children's selectability
        // comes from the container, not from the argument.
        container->buildChildIcons(container, container->childrenSelectable());
        return icon;
    }
    // The start point comes first; a container's parts hang below it.
    auto* shape = dynamic_cast<NodeShapeActor*>(actor);
    StartPointIcon* start = shape ? new NodeEditIcon(this, shape, icon) : new StartPointIcon(this, actor, icon);
    // selectInIcons looks for a container's parts only below the first child, so the start point
    // has to keep this place ahead of the waypoint icons.
    icon->addChild(start, false, 0);
    if (container)
        container->buildChildIcons(start, selectable != 0);
    icon->buildWaypointIcons();
    return icon;
}

void StageSlateCore::deleteSelection()
{
    Icon* only = selection_.count() == 1 ? firstSelectedIcon() : nullptr;
    // A layer is no actor: the stage never deletes one.
    if (!only || dynamic_cast<LayerIcon*>(only)) {
        messageBox(gbText(u8"请选择一个要删除的演员或路点。要选择整个演员按下 Ctrl 键并在演员上点击。").c_str(),
                   gbText(u8"一次只能删除一个对象。").c_str(), MB_OK);
        return;
    }
    // A path waypoint deletes itself; a start point passes the delete to its actor.
    only->onCommand(this, dynamic_cast<PathWaypointIcon*>(only) ? deleteWaypointCommand : deleteActorCommand);
}

void StageSlateCore::handleMenuCommand(int command, int, int)
{
    if (command == targetManagerCommand) {
        if (ProductionManager* manager = managerOf(productionManager_))
            manager->showPresentationManager();
    } else if (command == centrePageCommand && services_) {
        services_->centreView();
    }
}

// Takes the larger overhang of the icons, adds the minimum page size and applies the sum to both
// sides, so the page stays in the middle. With a page from 0 to 600, icons reaching from -30 to
// 650 and a minimum width of 20, growX is max(50, 30, 0) + 20 = 70 and the width is 600 + 140 =
// 740.
void StageSlateCore::getExtent(SIZE& size)
{
    const RECT page = pageMode_ ? pageRect_ : RECT{0, 0, 0, 0};
    RECT all = page;
    if (!icons_.empty())
        getIconsBounds(all);
    const LONG growX = std::max({all.right - page.right, -all.left, LONG(0)}) + minPageWidth_;
    const LONG growY = std::max({all.bottom - page.bottom, -all.top, LONG(0)}) + minPageHeight_;
    size = {page.right - page.left + 2 * growX, page.bottom - page.top + 2 * growY};
}

void StageSlateCore::drawIcons(TDC& dc, bool erase, const RECT& clip)
{
    const POINT windowOrigin = dc.GetWindowOrg();
    const POINT viewportOrigin = dc.GetViewportOrg();
    drawingCurrentState_ = true;
    Gdiplus::Graphics graphics(dc.GetHDC());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    // Icons whose cover misses the update area are skipped; the clip is compared where
    // both land, on the surface.
    Gdiplus::PointF corners[2] = {{Gdiplus::REAL(clip.left), Gdiplus::REAL(clip.top)},
                                  {Gdiplus::REAL(clip.right), Gdiplus::REAL(clip.bottom)}};
    graphics.effectiveTransform().TransformPoints(corners, 2);
    // The transform can swap the corners, hence the min and max; rounding goes outward so that a
    // partly covered pixel still counts. An edge pair of 10.4 and 20.2 becomes 10 and 21.
    const RECT device{LONG(std::floor(std::min(corners[0].X, corners[1].X))), LONG(std::floor(std::min(corners[0].Y, corners[1].Y))),
                      LONG(std::ceil(std::max(corners[0].X, corners[1].X))), LONG(std::ceil(std::max(corners[0].Y, corners[1].Y)))};
    // An area that holds all the context can draw skips no icon: none is tested.
    RECT drawable;
    // If GetClipBox fails, whole is false and the icons are tested against the clip. Both
    // rectangles compared here are in logical units, not in the device units computed above.
    const bool whole = dc.GetClipBox(drawable) != ERROR && clip.left <= drawable.left && clip.top <= drawable.top
        && clip.right >= drawable.right && clip.bottom >= drawable.bottom;
    setContentsClip(whole ? nullptr : &device);
    drawIconContents(graphics, 0, 0);
    setContentsClip(nullptr);
    dc.SetWindowOrg(windowOrigin);
    dc.SetViewportOrg(viewportOrigin);
    drawingCurrentState_ = false;

    ProductionManager* manager = managerOf(productionManager_);
    if (manager && manager->waypointOutlineHidden() != 0)
        return;
    const COLORREF oldColour = dc.SetTextColor(RGB(128, 128, 128));
    LOGFONT labels;
    labels.lfHeight = -10;
    labels.lfWeight = FW_NORMAL;
    labels.lfCharSet = 1;
    std::strcpy(labels.lfFaceName, "Arial");
    HFONT font = CreateFontIndirect(&labels);
    HGDIOBJ oldFont = dc.SelectObject(font);
    KrSlateCore::drawIcons(dc, erase, clip);
    // The old font goes back first, since a GDI font must not be deleted while a device context
    // still has it selected.
    dc.SelectObject(oldFont);
    dc.SetTextColor(oldColour);
    DeleteObject(font);
}

void StageSlateCore::setupWindow()
{
    KrSlateCore::setupWindow();
    setScrollUnits(5, 5);
    repaint();
}

// The grid is treated as square: only its width is saved, and loading uses that one number for
// both sides, so a stored 25 gives a grid of 25 x 25.
void StageSlateCore::loadSaveGridSettings(bool save)
{
    const std::string& section = gbText(u8"网格");
    const std::string& sizeKey = gbText(u8"大小");
    if (save) {
        SIZE grid;
        getGridSize(grid);
        WritePrivateProfileString(section.c_str(), sizeKey.c_str(), std::to_string(grid.cx).c_str(), settingsFile);
        WritePrivateProfileString(section.c_str(), "snap", isSnapOn() ? "1" : "0", settingsFile);
        WritePrivateProfileString(section.c_str(), "visible", isGridVisible() ? "1" : "0", settingsFile);
        return;
    }
    // The grid options dialog's ranges: a size of 1 to 400, the switches 0 or 1.
    const LONG step = readSettingInRange(section.c_str(), sizeKey.c_str(), 10, 1, 400, settingsFile);
    setGridSize(SIZE{step, step});
    setSnap(readSettingInRange(section.c_str(), "snap", 1, 0, 1, settingsFile) != 0);
    setGridVisible(readSettingInRange(section.c_str(), "visible", 1, 0, 1, settingsFile) != 0);
}

void StageSlateCore::setPageRect(RECT& rect, bool atOrigin)
{
    KrSlateCore::setPageRect(rect, atOrigin);
    // The size is taken from pageRect_ after the toolkit's call, not from the argument. Each side
    // must fit a signed 16-bit number, at most 32767.
    if (ProductionManager* manager = managerOf(productionManager_))
        manager->setStageSize(std::int16_t(pageRect_.right - pageRect_.left), std::int16_t(pageRect_.bottom - pageRect_.top));
}

// Sorts updates by their subject. News of the observed scene itself either drops the link (Gone)
// or brings background and title up to date (Changed). For another actor, Removed looks only
// through the top-level icons, and Added puts a new icon there.
void StageSlateCore::subjectUpdate(UpdateData* data)
{
    Subject* subject = data ? data->subject() : nullptr;
    if (!subject)
        return;
    auto* scene = dynamic_cast<Scene*>(subjectLink_ ? subjectLink_->getSubject() : nullptr);
    if (scene && subject == scene) {
        if (data->kind() == UpdateData::Gone) {
            observeSubject(nullptr);
        } else if (data->kind() == UpdateData::Changed) {
            setBackgroundColour(scene->getBackgroundColour());
            if (services_) {
                const std::string name = scene->getName();
                setTitle(name);
                services_->setTitle(name);
                refresh();
            }
        }
        return;
    }
    auto* element = dynamic_cast<Actor*>(subject);
    if (!element)
        return;
    if (data->kind() == UpdateData::Removed) {
        // Runs backwards and checks the index again, because the list can shrink by more than one
        // while an icon is discarded. If two of five icons go at i = 4, three are left and i = 3
        // is skipped.
        for (std::size_t i = icons_.size(); i-- > 0;) {
            if (i >= icons_.size())
                continue;
            auto* icon = dynamic_cast<ActorIcon*>(icons_[i]);
            if (icon && icon->getActor() == element) {
                clearSelection();
                discardIcon(icon);
                refresh();
            }
        }
    } else if (data->kind() == UpdateData::Added) {
        if (Icon* icon = createShapeIcon(element, true)) {
            addIcon(icon, true);
            sortIcons();
        }
    }
}

std::int32_t StageSlateCore::hitPageHandle(const POINT& point)
{
    ProductionManager* manager = managerOf(productionManager_);
    Production* production = manager ? manager->getProduction() : nullptr;
    if (production && production->isLockedToStageWindow())
        return 0;
    return KrSlateCore::hitPageHandle(point);
}

void StageSlateCore::rebuildFromCurrentScene()
{
    // Rebuilding the icons is no edit: the flag is saved here and put back after the scene's
    // announcement, whatever the steps between did to it.
    const bool wasModified = isModified();
    ProductionManager* manager = managerOf(productionManager_);
    Scene* scene = manager ? manager->getStage() : nullptr;
    observeSubject(scene);
    clearAll();
    if (scene) {
        for (Actor* layer : std::vector<Actor*>(scene->children().begin(), scene->children().end())) {
            // The layer's actors are built without the window, so that they cost no
            // paint each; the stage repaints once.
            WindowServices* window = std::exchange(services_, nullptr);
            Icon* icon = createShapeIcon(layer, true);
            services_ = window;
            if (icon)
                addIcon(icon, true);
        }
        // Colour and title are not set in this method; subjectUpdate takes them from the scene
        // when this announcement arrives. The scene must therefore be observed before this call.
        scene->notifyChanged();
    }
    setModified(wasModified);
    if (services_) {
        services_->centreView();
        refresh();
    }
}

// Searches depth first over copies of the child lists and selects the first match. An actor in a
// group is reached as layer icon, group icon, start point, part, with this same method called for
// each deeper list.
bool StageSlateCore::selectInIcons(const std::vector<Icon*>& icons, int kind, Actor* actor, Script* script)
{
    for (Icon* icon : icons) {
        if (auto* layer = dynamic_cast<LayerIcon*>(icon); layer && layer->children()) {
            const std::vector<Icon*> inside(layer->children()->begin(), layer->children()->end());
            if (selectInIcons(inside, kind, actor, script))
                return true;
        }
        // A LayerIcon is an ActorIcon as well, so a layer whose contents gave no match is now
        // tried as the wanted actor itself.
        auto* actorIcon = dynamic_cast<ActorIcon*>(icon);
        if (!actorIcon || !actorIcon->children())
            continue;
        const std::vector<Icon*> handles(actorIcon->children()->begin(), actorIcon->children()->end());
        if (actorIcon->getActor() != actor) {
            // A container's parts hang below its start point.
            if (auto* start = handles.empty() ? nullptr : dynamic_cast<StartPointIcon*>(handles.front()); start && start->children())
                if (selectInIcons(std::vector<Icon*>(start->children()->begin(), start->children()->end()), kind, actor, script))
                    return true;
            continue;
        }
        if (kind == SelectionActor) {
            selection_.select(actorIcon, true);
            return true;
        }
        for (Icon* handle : handles) {
            // A waypoint is matched by its script alone, so the first waypoint icon of that script
            // is taken, whichever of its points was selected before.
            auto* path = dynamic_cast<PathWaypointIcon*>(handle);
            if ((kind == SelectionStartPoint && dynamic_cast<StartPointIcon*>(handle))
                || (kind == SelectionWaypoint && path && path->getScript() == script)) {
                selection_.select(handle, true);
                return true;
            }
        }
        // The actor's icon was found but has no such handle, so this list is finished; calling
        // levels still go on with their remaining icons.
        return false;
    }
    return false;
}

// Takes the three values getSelectionKind gives. None and several name no single icon, so the
// current selection stays; for the other kinds it is cleared first, and nothing is selected when
// no icon matches.
void StageSlateCore::restoreSelection(int kind, Actor* actor, Script* script)
{
    if (kind == SelectionNone || kind == SelectionSeveral)
        return;
    clearSelection();
    selectInIcons(std::vector<Icon*>(icons_.begin(), icons_.end()), kind, actor, script);
}

namespace {

// A step of the history with the stage stepped once after it; the selected actor's
// status line then tells its state at the current time.
template <class Step>
int stepOfHistory(StageSlateCore& core, Step&& step)
{
    ProductionManager* manager = ProductionManager::instance();
    int result = 0;
    {
        StageStepHold hold;
        result = step();
        if (manager)
            manager->stepStage();
    }
    // The icon is asked for only now, since the step may have removed or replaced what was
    // selected before. A selected handle or an empty selection shows no text.
    if (auto* icon = dynamic_cast<ActorIcon*>(core.firstSelectedIcon()); icon && manager && icon->getActor()) {
        std::string description;
        icon->getActor()->description(description);
        manager->showStatusText(description);
    }
    return result;
}

} // namespace

int StageSlateCore::undo()
{
    // The qualified name is needed: a plain undo() would come back to this override and never end.
    return stepOfHistory(*this, [this] { return KrSlateCore::undo(); });
}

int StageSlateCore::redo()
{
    return stepOfHistory(*this, [this] { return KrSlateCore::redo(); });
}

// Fills the three values that restoreSelection takes. A layer's icon is an ActorIcon and so
// reports SelectionActor; a NodeEditIcon is a StartPointIcon and reports SelectionStartPoint.
void StageSlateCore::getSelectionKind(int& kind, DesignElement*& element, Script*& script)
{
    const std::size_t count = selection_.count();
    if (count == 0 || count > 1) {
        kind = count == 0 ? SelectionNone : SelectionSeveral;
        element = nullptr;
        script = nullptr;
        return;
    }
    Icon* only = firstSelectedIcon();
    if (auto* icon = dynamic_cast<ActorIcon*>(only)) {
        kind = SelectionActor;
        element = icon->getActor();
        script = nullptr;
    } else if (auto* start = dynamic_cast<StartPointIcon*>(only)) {
        kind = SelectionStartPoint;
        element = start->getActor();
        script = nullptr;
    } else if (auto* path = dynamic_cast<PathWaypointIcon*>(only)) {
        kind = SelectionWaypoint;
        element = path->getScript() ? dynamic_cast<DesignElement*>(path->getScript()->getTarget()) : nullptr;
        script = path->getScript();
    }
}

// Can only switch on: with nothing selected the enabler keeps the state it came with.
void StageSlateCore::enableIfSelection(TCommandEnabler& enabler)
{
    if (selection_.count() != 0)
        enabler.Enable(true);
}

// Null when there is no manager, when the manager is not a StageProductionManager, or after its
// core has gone and forgetStageCore cleared the pointer.
StageSlateCore* currentStageCore()
{
    auto* manager = dynamic_cast<StageProductionManager*>(ProductionManager::instance());
    return manager ? manager->getStageCore() : nullptr;
}
