/*
 * Keeps the observers in two lists, one told of everything and one told only of Gone, and walks
 * both as one sequence ordered by attachment number. notify and visitObservers share
 * walkObservers, which links a record on its stack into walks_; detach corrects the positions in
 * all linked records, so observers may come and go during a walk or one nested in it. Each notify
 * ends by setting the modified flag, even with no observers.
 */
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
    // A plain delete gets here too. After destroy, observers still attached hear Gone a second
    // time; the derived parts no longer exist by now, so they may use the subject only as a
    // Subject.
    UpdateData gone(this, UpdateData::Gone);
    Subject::notify(&gone);
}

void Subject::destroy()
{
    // Announced while the object is still whole, so overrides of notifyGone and notify take part.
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
    if (!lists_)
        return;
    // The lists stay where they are once made, whatever the observers do meanwhile.
    const std::vector<Entry>& observers = lists_->observers;
    const std::vector<Entry>& goneOnly = lists_->goneOnly;
    // Starting from the present sizes leaves out observers attached during the walk, as they are
    // appended at or above the positions.
    Walk walk{observers.size(), everyone ? goneOnly.size() : 0, walks_};
    walks_ = &walk;
    // Takes the walk off the chain on every way out, an exception included; the subject must still
    // exist then.
    struct Unlink {
        Subject* subject;
        Walk* walk;
        ~Unlink() { subject->walks_ = walk->outer; }
    } unlink{this, &walk};
    for (;;) {
        const std::size_t below = std::min(walk.position, observers.size());
        const std::size_t goneOnlyBelow = std::min(walk.goneOnlyPosition, goneOnly.size());
        if (below == 0 && goneOnlyBelow == 0)
            break;
        // The higher order goes first: with orders 1 and 4 in observers and 2 and 3 in goneOnly,
        // the walk goes 4, 3, 2, 1.
        const bool fromGoneOnly =
            below == 0 || (goneOnlyBelow > 0 && goneOnly[goneOnlyBelow - 1].order > observers[below - 1].order);
        IObserver* observer = nullptr;
        if (fromGoneOnly) {
            // Lowered before the visit: an observer that detaches itself then sits at the
            // position, not below it, and detach leaves the position alone.
            walk.goneOnlyPosition = goneOnlyBelow - 1;
            observer = goneOnly[walk.goneOnlyPosition].observer;
        } else {
            walk.position = below - 1;
            observer = observers[walk.position].observer;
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
    if (!lists_)
        lists_ = std::make_unique<Lists>();
    const Entry entry{observer, ++lists_->attachments};
    if (observer->hearsOnlyGone())
        lists_->goneOnly.push_back(entry);
    else
        lists_->observers.push_back(entry);
}

void Subject::detach(IObserver* observer)
{
    if (!lists_)
        return;
    std::vector<Entry>& observers = lists_->observers;
    std::vector<Entry>& goneOnly = lists_->goneOnly;
    auto same = [observer](const Entry& entry) { return entry.observer == observer; };
    auto it = std::find_if(observers.begin(), observers.end(), same);
    if (it != observers.end()) {
        const std::size_t index = std::size_t(it - observers.begin());
        observers.erase(it);
        // With the position at 3, erasing index 1 shifts the untold entries down, so it becomes 2;
        // erasing index 3 or above changes nothing.
        for (Walk* walk = walks_; walk; walk = walk->outer)
            if (index < walk->position)
                --walk->position;
        return;
    }
    // Attached once, and mostly detached in the reverse order: looked for from the end.
    auto back = std::find_if(goneOnly.rbegin(), goneOnly.rend(), same);
    if (back == goneOnly.rend())
        return;
    const std::size_t index = std::size_t(goneOnly.rend() - back) - 1;
    goneOnly.erase(goneOnly.begin() + std::ptrdiff_t(index));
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
