/*
 * Loads an image actor's file into picture_ and paints it on the stage and in the list. Loading is
 * lazy: the actor raises a reload flag, and update, drawContents or drawPreview calls loadImage
 * when it finds the flag set. loadImage clears the flag, replaces the picture and may resize the
 * actor, so it has to run before position and size are read. When picture_ is empty, both painting
 * methods show a file name in its place.
 */
#include "stage/icons/ImageActorIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "model/actors/ImageActor.h"
#include "model/files/DesignPaths.h"
#include "model/manager/ProductionManager.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/MediaBox.h"

#include <algorithm>

TAVU_REGISTER_CLASS(ImageActorIcon)

namespace {

const std::string& noFileName() { return gbText(u8"没有文件名"); }

} // namespace

std::string mediaFilePath(const std::string& storedName)
{
    std::string path = utf8FromGb2312(storedName);
    // Done after the conversion to UTF-8, where a '\' byte can only be a real backslash, so no
    // multi-byte character is damaged.
    std::replace(path.begin(), path.end(), '\\', '/');
    // An empty name stays empty instead of turning into the bare folder, and a name with a leading
    // '/' is already complete.
    if (path.empty() || path.front() == '/')
        return path;
    ProductionManager* manager = ProductionManager::instance();
    std::string folder = manager ? DesignPaths::split(manager->getFilePath()).folder : std::string();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    // Joined without a separator, so the folder must bring its own trailing slash: "/work/" and
    // "pics\a.png" give "/work/pics/a.png".
    return folder + path;
}

ImageActorIcon::ImageActorIcon(StageSlateCore* slate, ImageActor* actor)
    : VisibleActorIcon(slate, actor)
{
}

ImageActorIcon::ImageActorIcon(ObjInputStream& in)
    : VisibleActorIcon(in)
{
}

Pobject* ImageActorIcon::read(ObjInputStream& in)
{
    VisibleActorIcon::read(in);
    picture_.reset();
    return this;
}

ImageActorIcon::~ImageActorIcon() = default;

ImageActor* ImageActorIcon::imageActor() const { return dynamic_cast<ImageActor*>(getActor()); }

int ImageActorIcon::buildContextMenu(HMENU menu)
{
    appendMenuItem(menu, MediaCommands::Properties, u8"属性...");
    appendMenuSeparator(menu);
    VisibleActorIcon::buildContextMenu(menu);
    return 1;
}

int ImageActorIcon::onDoubleClick(KrSlateCore* core)
{
    Actor* actor = getActor();
    const int result = editImageProperties(core, 0);
    if (result != IconUnchanged && actor)
        actor->notifyChanged();
    return result;
}

int ImageActorIcon::onCommand(KrSlateCore* core, int command)
{
    Actor* actor = getActor();
    // The actor is fetched above, before the command, because this icon cannot be asked for it
    // once the command has deleted it.
    const int result = command == MediaCommands::Properties ? editImageProperties(core, 0) : VisibleActorIcon::onCommand(core, command);
    // A result of -1 means the actor and this icon are gone.
    if (result != IconUnchanged && result != IconDeletedItself && actor)
        actor->notifyChanged();
    return result;
}

int ImageActorIcon::editImageProperties(KrSlateCore*, int value)
{
    ProductionManager* manager = ProductionManager::instance();
    ImageActor* actor = imageActor();
    // Reported as unchanged, so the callers announce nothing when there was nobody to ask or
    // nothing to edit.
    if (!manager || !actor)
        return IconUnchanged;
    return manager->editImageDetails(slateWindow(), actor, value);
}

void ImageActorIcon::update(UpdateData* data)
{
    // Just this actor's own change messages count. The load precedes the base update, so the base
    // class already works with the new picture and size.
    if (data->kind() == UpdateData::Changed && data->subject() == getActor())
        if (ImageActor* actor = imageActor(); actor && actor->needsReload())
            loadImage();
    VisibleActorIcon::update(data);
}

void ImageActorIcon::loadImage()
{
    ImageActor* actor = imageActor();
    if (!actor)
        return;
    // Cleared before anything else: setSize below announces a change, which can come back through
    // update, and a flag still set would load again without end. It also means that a file that
    // fails to load is not tried again at each redraw.
    actor->clearReload();
    // The old picture goes before the early returns, so an empty name or an unreadable file leaves
    // none instead of a stale one.
    picture_.reset();
    const std::string& name = actor->getCurrentFileName();
    if (name.empty())
        return;
    Gdiplus::Bitmap loaded(mediaFilePath(name));
    const INT w = INT(loaded.GetWidth()), h = INT(loaded.GetHeight());
    if (w == 0 || h == 0)
        return;
    auto picture = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    {
        // The scope ends the Graphics before the bitmap it draws on is handed to picture_.
        Gdiplus::Graphics graphics(picture.get());
        graphics.DrawImage(&loaded, 0, 0, w, h);
    }
    // Stored before setSize, so whatever its announcement triggers finds the new picture in place.
    picture_ = std::move(picture);
    int width = 0, height = 0;
    actor->getSize(width, height);
    // The box takes the picture's size; the actor announces it, with the reload done.
    if (!actor->isScaledToFit() && (width != w || height != h))
        actor->setSize(w, h, Actor::Store);
}

void ImageActorIcon::drawContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    VisibleActorIcon::drawContents(graphics, flag, value);
    ImageActor* actor = imageActor();
    StageSlateCore* core = stageCore();
    // Hidden or fully dark images leave here before the reload test, so drawing does not decode a
    // file that would not be seen.
    if (!actor || !core || !core->isDrawingCurrentState() || actor->getCurrentProperty(ActorProperties::Visibility) == 0
        || actor->getCurrentProperty(ActorProperties::Brightness) == 0)
        return;
    // Must precede the size query below, since loading can give the actor a new size.
    if (actor->needsReload())
        loadImage();
    float x = 0, y = 0, w = 0, h = 0;
    actor->getCurrentPosition(x, y);
    actor->getCurrentSize(w, h);
    if (!picture_) {
        const std::string& name = actor->getCurrentFileName();
        drawMediaBox(graphics, currentMediaBox(*actor), [&](TDC& dc, RECT& inside) {
            dc.DrawText((name.empty() ? noFileName() : name).c_str(), -1, inside, 0);
        });
        return;
    }
    // An identity matrix keeps the colours; the entry at [3][3] scales alpha. An opacity of 255
    // gives 1.0 and 128 gives about 0.5.
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    matrix.m[3][3] = float(getEffectiveOpacity()) * (1.0f / 255.0f);
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    const INT pw = INT(picture_->GetWidth()), ph = INT(picture_->GetHeight());
    // Scaling to fit stretches the picture over the box, cut to whole pixels (10.7 becomes 10),
    // without keeping its proportions. Otherwise it is drawn at its own pixel size from the exact
    // position.
    if (actor->isScaledToFit())
        graphics.DrawImage(picture_.get(), Gdiplus::Rect{INT(x), INT(y), INT(w), INT(h)}, 0, 0, pw, ph, Gdiplus::UnitPixel, &attributes);
    else
        graphics.DrawImage(picture_.get(), Gdiplus::RectF{x, y, Gdiplus::REAL(pw), Gdiplus::REAL(ph)}, 0, 0, Gdiplus::REAL(pw),
                           Gdiplus::REAL(ph), Gdiplus::UnitPixel, &attributes);
}

void ImageActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    ImageActor* actor = imageActor();
    if (!actor)
        return;
    if (actor->needsReload())
        loadImage();
    // Read after the possible reload, which replaces the bitmap and would leave an earlier pointer
    // dangling.
    Gdiplus::Bitmap* shown = picture_.get();
    std::string name;
    actor->getFileName(name);
    paintMediaBox(dc, rect, [&](TDC& box, RECT& inside) {
        if (!shown) {
            box.DrawText((name.empty() ? noFileName() : name).c_str(), -1, inside, DT_RIGHT | DT_NOPREFIX);
            return;
        }
        Gdiplus::Graphics graphics(box.GetHDC());
        // The lower limit of 1 here and on rh keeps the divisions below from dividing by zero.
        const int pw = std::max(1, INT(shown->GetWidth())), ph = std::max(1, INT(shown->GetHeight()));
        const int rw = inside.right - inside.left;
        const int rh = std::max(1, int(inside.bottom - inside.top));
        Gdiplus::Rect to;
        // A picture relatively wider than the box takes the full width: 400 by 100 in 80 by 40
        // becomes 80 by 20, set 10 down. Otherwise it takes the full height: 100 by 200 in the
        // same box becomes 20 by 40, set 30 in.
        if (double(pw) / ph > double(rw) / rh) {
            const int fitted = rw * ph / pw;
            to = {inside.left, inside.top + (rh - fitted) / 2, rw, fitted};
        } else {
            const int fitted = rh * pw / ph;
            to = {inside.left + (rw - fitted) / 2, inside.top, fitted, rh};
        }
        graphics.DrawImage(shown, to, 0, 0, INT(shown->GetWidth()), INT(shown->GetHeight()), Gdiplus::UnitPixel);
    });
}
