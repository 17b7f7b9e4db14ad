#include "framework/observers/Subject.h"

#include "framework/observers/IObserver.h"
#include "framework/observers/Modified.h"
#include "framework/observers/ObserverVisitor.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "platform/text/Gb2312.h"

#include <algorithm>

// A walk over the observers in progress, one position per list: the entries below a
// position are still to be told. detach moves the positions so that removing an entry
// below them neither repeats nor skips anyone.
struct Subject::Walk {
    std::size_t position;
    std::size_t goneOnlyPosition;
    Walk* outer;
};

Subject::Subject(const Subject& other)
    : Pobject(other)
{
}

Subject& Subject::operator=(const Subject& other)
{
    Pobject::operator=(other); // the observers stay those of this subject
    return *this;
}

Subject::Subject(ObjInputStream& in)
    : Pobject(in)
{
}

void Subject::write(ObjOutputStream&) {}

Pobject* Subject::read(ObjInputStream&)
{
    return this;
}

Subject::~Subject()
{
    UpdateData gone(this, UpdateData::Gone);
    Subject::notify(&gone);
}

void Subject::destroy()
{
    notifyGone();
    delete this;
}

void Subject::notifyGone()
{
    UpdateData data(this, UpdateData::Gone);
    notify(&data);
}

void Subject::notifyChanged()
{
    UpdateData data(this, UpdateData::Changed);
    notify(&data);
}

template <class Visit>
void Subject::walkObservers(bool everyone, Visit&& visit)
{
    Walk walk{observers_.size(), everyone ? goneOnly_.size() : 0, walks_};
    walks_ = &walk;
    struct Unlink {
        Subject* subject;
        Walk* walk;
        ~Unlink() { subject->walks_ = walk->outer; }
    } unlink{this, &walk};
    for (;;) {
        const std::size_t below = std::min(walk.position, observers_.size());
        const std::size_t goneOnlyBelow = std::min(walk.goneOnlyPosition, goneOnly_.size());
        if (below == 0 && goneOnlyBelow == 0)
            break;
        const bool fromGoneOnly =
            below == 0 || (goneOnlyBelow > 0 && goneOnly_[goneOnlyBelow - 1].order > observers_[below - 1].order);
        IObserver* observer = nullptr;
        if (fromGoneOnly) {
            walk.goneOnlyPosition = goneOnlyBelow - 1;
            observer = goneOnly_[walk.goneOnlyPosition].observer;
        } else {
            walk.position = below - 1;
            observer = observers_[walk.position].observer;
        }
        if (!visit(observer))
            break;
    }
}

void Subject::notify(UpdateData* data)
{
    const bool gone = data && data->kind() == UpdateData::Gone;
    walkObservers(gone, [data](IObserver* observer) {
        observer->update(data);
        return true;
    });
    setModified(true);
}

void Subject::visitObservers(ObserverVisitor* visitor)
{
    if (!visitor)
        return;
    walkObservers(true, [visitor](IObserver* observer) {
        visitor->visit(observer);
        return !visitor->isDone();
    });
}

void Subject::attach(IObserver* observer)
{
    if (!observer)
        return;
    const Entry entry{observer, ++attachments_};
    if (observer->hearsOnlyGone())
        goneOnly_.push_back(entry);
    else
        observers_.push_back(entry);
}

void Subject::detach(IObserver* observer)
{
    auto same = [observer](const Entry& entry) { return entry.observer == observer; };
    auto it = std::find_if(observers_.begin(), observers_.end(), same);
    if (it != observers_.end()) {
        const std::size_t index = std::size_t(it - observers_.begin());
        observers_.erase(it);
        for (Walk* walk = walks_; walk; walk = walk->outer)
            if (index < walk->position)
                --walk->position;
        return;
    }
    // Attached once, and mostly detached in the reverse order: looked for from the end.
    auto back = std::find_if(goneOnly_.rbegin(), goneOnly_.rend(), same);
    if (back == goneOnly_.rend())
        return;
    const std::size_t index = std::size_t(goneOnly_.rend() - back) - 1;
    goneOnly_.erase(goneOnly_.begin() + std::ptrdiff_t(index));
    for (Walk* walk = walks_; walk; walk = walk->outer)
        if (index < walk->goneOnlyPosition)
            --walk->goneOnlyPosition;
}

void Subject::description(std::string& out)
{
    out = gbText(u8"无描述");
}

Subject* readSubject(ObjInputStream& in)
{
    return in.readRef<Subject>();
}
