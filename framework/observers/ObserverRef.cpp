/*
 * Every change of subject goes through setSubject, which leaves the old subject before it joins
 * the new one; update uses it to let go on Gone.
 */
#include "framework/observers/ObserverRef.h"

#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"

ObserverRef::ObserverRef(Subject* subject)
{
    setSubject(subject);
}

ObserverRef::~ObserverRef()
{
    if (subject_)
        subject_->detach(this);
}

void ObserverRef::update(UpdateData* data)
{
    // Detaches in the middle of the subject's walk, which Subject::detach allows for.
    if (data && data->kind() == UpdateData::Gone && data->subject() == subject_)
        setSubject(nullptr);
}

void ObserverRef::setSubject(Subject* subject)
{
    if (subject_)
        subject_->detach(this);
    subject_ = subject;
    if (subject_)
        subject_->attach(this);
}
