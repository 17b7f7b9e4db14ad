/*
 * Keeps the list of selected icons in step with each icon's own selected flag and announces
 * changes to the owning core and the observers. clear, select and selectAllIn work between
 * beginUpdate and endUpdate, which nest, so several of them inside an outer pair give one
 * announcement. suspendCount_ is a separate counter: while it is not 0, clear does nothing.
 */
#include "slate/core/IconManager.h"

#include "framework/observers/Modified.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "platform/win32/Clipboard.h"
#include "slate/core/KrSlateCore.h"
#include "slate/icons/IconGroup.h"

#include <algorithm>

namespace {

bool listed(const std::vector<Icon*>& icons, const Icon* icon)
{
    return std::find(icons.begin(), icons.end(), icon) != icons.end();
}

} // namespace

IconManager::IconManager()
    : clipboardFormat_(RegisterClipboardFormat("Vantor Object"))
{
}

IconManager::IconManager(ObjInputStream& in)
    : Subject(in)
{
}

void IconManager::write(ObjOutputStream& out)
{
    out << std::uint32_t(clipboardFormat_) << suspendCount_;
    writeObjectRef(out, owner_);
    out << std::uint16_t(selected_.size());
    for (Icon* icon : selected_)
        out.writeObject(icon);
}

Pobject* IconManager::read(ObjInputStream& in)
{
    updateDepth_ = 0;
    std::uint32_t format = 0;
    in >> format >> suspendCount_;
    in.check();
    clipboardFormat_ = format;
    owner_ = readCoreRef(in);
    std::uint16_t count = 0;
    in >> count;
    in.check();
    selected_.clear();
    // A reference that yields no icon is skipped, so the list may end up shorter than count.
    for (std::uint16_t i = 0; i < count; ++i)
        if (Icon* icon = in.readRef<Icon>())
            selected_.push_back(icon);
    return this;
}

IconManager::~IconManager()
{
    selected_.clear();
}

void IconManager::beginUpdate()
{
    ++updateDepth_;
}

void IconManager::endUpdate()
{
    if (updateDepth_ > 0)
        --updateDepth_;
    // Only the outermost end gets past here, and it then announces even if nothing changed.
    // Without an owner it stays silent, toward the observers too.
    if (updateDepth_ != 0 || !owner_)
        return;
    ModifiedFlagKeeper keep;
    owner_->selectionChanged();
    notifyChanged();
}

UINT IconManager::getClipboardFormat()
{
    return clipboardFormat_;
}

void IconManager::selectAllIn(const std::vector<Icon*>& icons)
{
    beginUpdate();
    for (Icon* icon : icons)
        if (icon->isActive())
            select(icon, true);
    endUpdate();
}

void IconManager::clear(const std::vector<Icon*>* keep)
{
    if (suspendCount_ != 0)
        return;
    beginUpdate();
    const std::vector<Icon*> current = selected_;
    for (Icon* icon : current)
        if (!keep || !listed(*keep, icon)) {
            icon->redraw();
            icon->setSelected(false);
        }
    if (keep) {
        // Counting down keeps the indexes still to be visited valid after an erase.
        for (std::size_t i = selected_.size(); i-- > 0;)
            if (!listed(*keep, selected_[i]))
                selected_.erase(selected_.begin() + std::ptrdiff_t(i));
    } else {
        selected_.clear();
    }
    endUpdate();
}

bool IconManager::select(Icon* icon, bool state)
{
    beginUpdate();
    const bool old = icon->isSelected();
    // An icon without IconSelectable is left as it is, though its flag is still returned.
    // Selecting also needs isSelectable; deselecting does not, so an icon that has become
    // unselectable can still be let go.
    if (icon->getCapabilities() & IconSelectable) {
        if (old != state && (!state || icon->isSelectable())) {
            icon->setSelected(state);
            if (state) {
                selected_.push_back(icon);
            } else {
                auto it = std::find(selected_.begin(), selected_.end(), icon);
                if (it != selected_.end())
                    selected_.erase(it);
            }
        }
        // Deselecting a group passes on to its children, even if the group itself was not
        // selected; the recursion nests its updates, so there is still one announcement.
        if (!state)
            if (auto* group = dynamic_cast<IconGroup*>(icon); group && group->children())
                for (Icon* child : *group->children())
                    select(child, false);
    }
    endUpdate();
    return old;
}

void IconManager::suspend()
{
    // clear returns at once when the count is not 0, so it has to come before the increment.
    if (suspendCount_ == 0)
        clear(nullptr);
    ++suspendCount_;
}

void IconManager::resume()
{
    if (suspendCount_ > 0)
        --suspendCount_;
}

bool IconManager::isSuspended()
{
    return suspendCount_ != 0;
}

void IconManager::hideIcon(Icon* icon, bool keepSelection)
{
    if (!keepSelection)
        clear(nullptr);
    icon->setVisible(false);
}

bool IconManager::toggle(Icon* icon)
{
    // The flag is read again afterwards, since select may have refused the change.
    select(icon, !icon->isSelected());
    return icon->isSelected();
}

bool IconManager::anySelectedAccepts()
{
    // Every icon of the system accepts.
    return !selected_.empty();
}

Icon* IconManager::singleSelection() const
{
    return selected_.size() == 1 ? selected_.front() : nullptr;
}

bool IconManager::contains(const Icon* icon) const
{
    return listed(selected_, icon);
}

void IconManager::forget(Icon* icon)
{
    // Works on the list alone: the icon's flag stays as it is and no observer hears of it.
    selected_.erase(std::remove(selected_.begin(), selected_.end(), icon), selected_.end());
}

SlateObserverRef::SlateObserverRef(KrSlateCore* core, Subject* subject)
    : ObserverRef(subject)
    , core_(core)
{
}

void SlateObserverRef::update(UpdateData* data)
{
    ObserverRef::update(data);
    core_->subjectUpdate(data); // may delete the core and this link: nothing after it
}
