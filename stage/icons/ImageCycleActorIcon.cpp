/*
 * Represents an image cycle on the stage by a media box with text, without loading its pictures.
 * The same actor type can be a sound, and isAudio then switches the menu, the stage drawing and
 * the visibility during playback. Editing goes from the menu or a double click through
 * editCycleProperties to the production manager, and the actor announces the result.
 */
#include "stage/icons/ImageCycleActorIcon.h"

#include "framework/ObjectFactory.h"
#include "model/actors/ImageCycleActor.h"
#include "model/manager/ProductionManager.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win32/Cursor.h"
#include "platform/window/Icons.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ImageActorIcon.h"
#include "stage/icons/MediaBox.h"

#include <cstdio>
#include <map>

TAVU_REGISTER_CLASS(ImageCycleActorIcon)

namespace {

// The loudspeaker of a sound, loaded once for each bitmap id the manager names.
struct SoundBitmap {
    // Null when the bitmap could not be loaded; width and height then stay 0.
    HBITMAP handle = nullptr;
    int width = 0;
    int height = 0;
};

const SoundBitmap& soundBitmap(int id)
{
    // The handles are kept until the program ends. A failed load is remembered too, so it is not
    // repeated at each redraw. Map entries do not move when others are added, so a returned
    // reference stays valid.
    static std::map<int, SoundBitmap> loaded;
    auto found = loaded.find(id);
    if (found != loaded.end())
        return found->second;
    SoundBitmap bitmap;
    bitmap.handle = LoadBitmap(programInstance(), UINT(id));
    if (bitmap.handle) {
        // A temporary used just to read the size; the cached HBITMAP itself is what gets drawn
        // later.
        const Gdiplus::Bitmap measured(bitmap.handle);
        bitmap.width = int(measured.GetWidth());
        bitmap.height = int(measured.GetHeight());
    }
    return loaded.emplace(id, bitmap).first->second;
}

std::string cycleText(const ImageCycleActor& actor)
{
    const std::string& prefix = actor.getCurrentPrefix();
    const std::string shown = prefix.empty() ? "noname" : prefix;
    // The first call writes nothing and returns the length: prefix "walk" at frame 7 gives "walk
    // [7] ", 9 characters. The second call needs one more for the terminating null, which the
    // string already has room for.
    const int n = std::snprintf(nullptr, 0, "%s [%d] ", shown.c_str(), int(actor.getCurrentFrame()));
    std::string text(std::size_t(n), '\0');
    std::snprintf(text.data(), text.size() + 1, "%s [%d] ", shown.c_str(), int(actor.getCurrentFrame()));
    return text;
}

} // namespace

ImageCycleActorIcon::ImageCycleActorIcon(StageSlateCore* slate, ImageCycleActor* actor)
    : VisibleActorIcon(slate, actor)
{
}

ImageCycleActorIcon::ImageCycleActorIcon(ObjInputStream& in)
    : VisibleActorIcon(in)
{
}

ImageCycleActorIcon::~ImageCycleActorIcon() = default;

ImageCycleActor* ImageCycleActorIcon::cycleActor() const { return dynamic_cast<ImageCycleActor*>(getActor()); }

int ImageCycleActorIcon::buildContextMenu(HMENU menu)
{
    appendMenuItem(menu, MediaCommands::Properties, u8"属性...");
    ImageCycleActor* actor = cycleActor();
    // A sound, or an icon without a cycle actor, gets the properties entry alone, with neither
    // separator nor the general actor items.
    if (actor && !actor->isAudio()) {
        appendMenuSeparator(menu);
        VisibleActorIcon::buildContextMenu(menu);
    }
    return 1;
}

int ImageCycleActorIcon::onDoubleClick(KrSlateCore* core)
{
    Actor* actor = getActor();
    const int result = editCycleProperties(core);
    if (result != IconUnchanged && actor)
        actor->notifyChanged();
    return result;
}

int ImageCycleActorIcon::onCommand(KrSlateCore* core, int command)
{
    // Held from before the command, since the icon may no longer exist when the result is tested.
    Actor* actor = getActor();
    const int result = command == MediaCommands::Properties ? editCycleProperties(core) : VisibleActorIcon::onCommand(core, command);
    // A result of -1 means the actor and this icon are gone.
    if (result != IconUnchanged && result != IconDeletedItself && actor)
        actor->notifyChanged();
    return result;
}

int ImageCycleActorIcon::editCycleProperties(KrSlateCore*)
{
    ProductionManager* manager = ProductionManager::instance();
    ImageCycleActor* actor = cycleActor();
    // Counts as unchanged, so neither caller makes the actor announce anything.
    if (!manager || !actor)
        return IconUnchanged;
    return manager->newImageCycler(slateWindow(), actor);
}

void ImageCycleActorIcon::drawContents(Gdiplus::Graphics& graphics, int, int)
{
    ImageCycleActor* actor = cycleActor();
    StageSlateCore* core = stageCore();
    ProductionManager* manager = ProductionManager::instance();
    if (!actor || !core || !core->isDrawingCurrentState() || actor->getCurrentProperty(ActorProperties::Visibility) == 0
        || actor->getCurrentProperty(ActorProperties::Brightness) == 0)
        return;
    // A sound's box is a design aid and disappears while the production plays; the box of a
    // picture cycle is still drawn.
    if (actor->isAudio() && manager && manager->isPlaying())
        return;
    // The manager is asked which loudspeaker to show for sounds only, once per drawing.
    const int soundId = actor->isAudio() && manager ? manager->imageCycleQuery() : 0;
    drawMediaBox(graphics, currentMediaBox(*actor), [&](TDC& dc, RECT& inside) {
        if (!actor->isAudio()) {
            dc.DrawText(cycleText(*actor).c_str(), -1, inside, DT_VCENTER);
            return;
        }
        const SoundBitmap& speaker = soundBitmap(soundId);
        if (speaker.handle) {
            TMemoryDC source(dc);
            // Destroyed before the memory DC, so the selection ends first. That matters because
            // the cached bitmap is used again and can be selected into just one device context at
            // a time.
            GdiSelection selected(source, speaker.handle);
            dc.BitBlt(inside.left, inside.top, speaker.width, speaker.height, source, 0, 0, SRCCOPY);
            // Moves the text past the loudspeaker: a left edge of 10 and a bitmap 16 wide start
            // the name at 26. Without a bitmap the name starts at the edge.
            inside.left += speaker.width;
        }
        dc.DrawText(actor->getCurrentPrefix().c_str(), -1, inside, 0);
    });
}

void ImageCycleActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    ImageCycleActor* actor = cycleActor();
    if (!actor)
        return;
    const std::string& prefix = actor->getCurrentPrefix();
    // Sounds and picture cycles look the same in the list: the prefix alone, with no frame number
    // or loudspeaker, and "noname" when it is empty.
    paintMediaBox(dc, rect, [&](TDC& box, RECT& inside) { box.DrawText((prefix.empty() ? "noname" : prefix.c_str()), -1, inside, 0); });
}
