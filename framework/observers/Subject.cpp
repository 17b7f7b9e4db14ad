#include "framework/observers/Subject.h"

#include "framework/observers/IObserver.h"
#include "framework/observers/Modified.h"
#include "framework/observers/ObserverVisitor.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "platform/text/Gb2312.h"

#include <algorithm>

// A walk over the observers in progress. detach moves its position so that removing an
// entry below it neither repeats nor skips anyone.
struct Subject::Walk {
    std::size_t position; // the entry being told; the walk goes down from here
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
void Subject::walkObservers(Visit&& visit)
{
    Walk walk{observers_.size(), walks_};
    walks_ = &walk;
    struct Unlink {
        Subject* subject;
        Walk* walk;
        ~Unlink() { subject->walks_ = walk->outer; }
    } unlink{this, &walk};
    while (walk.position > 0) {
        --walk.position;
        if (walk.position < observers_.size() && observers_[walk.position]) {
            if (!visit(observers_[walk.position]))
                break;
        }
    }
}

void Subject::notify(UpdateData* data)
{
    walkObservers([data](IObserver* observer) {
        observer->update(data);
        return true;
    });
    setModified(true);
}

void Subject::visitObservers(ObserverVisitor* visitor)
{
    if (!visitor)
        return;
    walkObservers([visitor](IObserver* observer) {
        visitor->visit(observer);
        return !visitor->isDone();
    });
}

void Subject::attach(IObserver* observer)
{
    if (observer)
        observers_.push_back(observer);
}

void Subject::detach(IObserver* observer)
{
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end())
        return;
    const std::size_t index = std::size_t(it - observers_.begin());
    observers_.erase(it);
    for (Walk* walk = walks_; walk; walk = walk->outer)
        if (index < walk->position)
            --walk->position;
}

void Subject::description(std::string& out)
{
    out = gbText(u8"无描述");
}

Subject* readSubject(ObjInputStream& in)
{
    return in.readRef<Subject>();
}
