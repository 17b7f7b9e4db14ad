/*
 * Ties an icon's life and look to the subject it observes. Announcements arrive at update and
 * mostly go to reactTo, which repaints, deselects or removes the icon; a group handles the removal
 * of a child's subject itself. Since removal deletes the icon from inside its own update, nothing
 * may touch the icon once reactTo has returned false.
 */
#include "slate/icons/IconObserver.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "slate/core/KrSlateCore.h"

TAVU_REGISTER_CLASS(IconObserver)
TAVU_REGISTER_CLASS(IconGroupObserver)

namespace {

// The icon leaves its owner group, or its slate, and is deleted; one that is in neither
// list stays (it no longer holds the subject).
void removeSelf(Icon& icon)
{
    // The owner group comes first, as its removeChild also deselects and unlists the icon. Both
    // paths can delete the icon.
    if (IconGroup* owner = icon.getOwner()) {
        owner->removeChild(&icon);
        return;
    }
    KrSlateCore* core = icon.getSlateCore();
    if (core && core->icons().contains(&icon))
        core->discardIcon(&icon);
}

// What both observing icons do with an announcement; false once the icon is deleted.
bool reactTo(Icon& icon, ObservedSubject& subject, UpdateData* data, bool ignoresLocking)
{
    switch (data->kind()) {
    case UpdateData::Gone:
        // The subject is let go while the icon still exists; after removeSelf the reference may be
        // gone along with its icon.
        subject.set(nullptr);
        removeSelf(icon);
        return false;
    case UpdateData::Locked:
        if (ignoresLocking)
            return true;
        icon.redraw();
        // A locked element must not stay selected, though its icon remains and is repainted.
        if (KrSlateCore* core = icon.getSlateCore())
            core->selection().select(&icon, false);
        return true;
    default:
        icon.redraw();
        return true;
    }
}

Subject* subjectOfObserver(Icon* icon)
{
    // An icon of neither observing class answers null and so never matches a removed subject.
    if (auto* single = dynamic_cast<IconObserver*>(icon))
        return single->getSubject();
    if (auto* group = dynamic_cast<IconGroupObserver*>(icon))
        return group->getSubject();
    return nullptr;
}

} // namespace

void ObservedSubject::set(Subject* subject)
{
    // Setting the same subject again must not detach and reattach. Otherwise the old one is
    // detached before the new one is attached, and null leaves the icon following nothing.
    if (subject == subject_)
        return;
    if (subject_)
        subject_->detach(observer_);
    subject_ = subject;
    if (subject_)
        subject_->attach(observer_);
}

IconObserver::IconObserver(KrSlateCore* core, Subject* subject, const RECT& bounds, IconGroup* owner)
    : Icon(core, bounds, owner)
{
    subject_.set(subject);
}

IconObserver::IconObserver(ObjInputStream& in)
    : Icon(in)
{
}

void IconObserver::write(ObjOutputStream& out)
{
    Icon::write(out);
    writeObjectRef(out, subject_.get());
}

Pobject* IconObserver::read(ObjInputStream& in)
{
    // The base part comes first, matching write. Setting the subject also attaches the icon, so a
    // loaded icon receives announcements at once.
    Icon::read(in);
    subject_.set(in.readRef<Subject>());
    return this;
}

// The subject_ member detaches the observer as it is destroyed.
IconObserver::~IconObserver() = default;

void IconObserver::update(UpdateData* data)
{
    // Must stay the last statement, because the icon may be deleted when it returns.
    reactTo(*this, subject_, data, false);
}

Subject* IconObserver::setSubject(Subject* subject)
{
    subject_.set(subject);
    return subject;
}

IconGroupObserver::IconGroupObserver(KrSlateCore* core, Subject* subject, const RECT& bounds, IconGroup* owner)
    : IconGroup(core, bounds, owner)
{
    subject_.set(subject);
}

IconGroupObserver::IconGroupObserver(ObjInputStream& in)
    : IconGroup(in)
{
}

void IconGroupObserver::write(ObjOutputStream& out)
{
    IconGroup::write(out);
    writeObjectRef(out, subject_.get());
}

Pobject* IconGroupObserver::read(ObjInputStream& in)
{
    IconGroup::read(in);
    subject_.set(in.readRef<Subject>());
    return this;
}

IconGroupObserver::~IconGroupObserver() = default;

void IconGroupObserver::update(UpdateData* data)
{
    if (data->kind() != UpdateData::Removed) {
        reactTo(*this, subject_, data, ignoresLocking());
        return;
    }
    redraw();
    OwnedPtrVector<Icon>* list = children();
    Subject* removed = data->subject();
    if (!list || !removed)
        return;
    // Walks backwards because removeChild shortens the list, and several children may show the
    // same subject. The bound is checked again in case a removal takes out more than one: if five
    // shrink to three at index 4, index 3 is skipped and the walk goes on at 2.
    for (std::size_t i = list->size(); i-- > 0;) {
        if (i >= list->size())
            continue;
        Icon* child = (*list)[i];
        if (subjectOfObserver(child) == removed)
            removeChild(child);
    }
}

Subject* IconGroupObserver::setSubject(Subject* subject)
{
    subject_.set(subject);
    return subject;
}
