/*
 * The log attaches itself when constructed and detaches when destroyed, and each update adds one
 * entry to both lists, so equal indices belong together.
 */
#pragma once
// Records every announcement one subject makes, in order.

#include "framework/observers/IObserver.h"
#include "framework/observers/Subject.h"
#include "framework/observers/UpdateData.h"

#include <vector>

class AnnouncementLog : public IObserver {
public:
    explicit AnnouncementLog(Subject* subject)
        : subject_(subject)
    {
        subject_->attach(this);
    }
    ~AnnouncementLog() override
    {
        if (subject_)
            subject_->detach(this);
    }
    AnnouncementLog(const AnnouncementLog&) = delete;
    AnnouncementLog& operator=(const AnnouncementLog&) = delete;

    void update(UpdateData* data) override
    {
        kinds.push_back(data->kind());
        subjects.push_back(data->subject());
        // Once its own subject is gone the log lets go of it, so the destructor does not touch a
        // dead object.
        if (data->kind() == UpdateData::Gone && data->subject() == subject_) {
            subject_->detach(this);
            subject_ = nullptr;
        }
    }
    Subject* getSubject() override { return subject_; }

    std::vector<int> kinds;
    std::vector<Subject*> subjects;

private:
    Subject* subject_;
};
