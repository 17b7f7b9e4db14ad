#pragma once
// Shared pieces of the design-tree tests: records of older stream layouts written field
// by field, streams headed with any format version, and a manager to play in.

#include "framework/observers/IObserver.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/VersionManager.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "support/MemoryStreams.h"
#include "support/StreamRoundTrip.h"

#include <functional>
#include <memory>
#include <vector>

namespace treetest {

// An object record of any class id whose body a test writes in an older layout.
class OldRecord : public Pobject {
public:
    OldRecord(ClassId id, std::function<void(ObjOutputStream&)> body)
        : id_(id)
        , body_(std::move(body))
    {
    }
    ClassId classId() const override { return id_; }
    void write(ObjOutputStream& out) override { body_(out); }

private:
    ClassId id_;
    std::function<void(ObjOutputStream&)> body_;
};

// A stream of one record under a header of the given format version.
inline Bytes streamAt(std::int16_t version, Pobject* record, std::uint32_t magic = DesignMagic)
{
    Bytes bytes;
    ObjOutputStream out(new MemoryOutputStream(bytes), magic, new VersionManager(DesignVersionKey, version));
    out.writeObject(record);
    return bytes;
}

template <class T>
std::unique_ptr<T> readAt(std::int16_t version, Pobject* record, std::uint32_t magic = DesignMagic)
{
    return readObjectStream<T>(streamAt(version, record, magic), magic);
}

// The element fields of an older layout: the name (from 64), no tables (from 34) and
// the shown and locked flags (from 87).
inline void writeElementFields(ObjOutputStream& out, int version, const std::string& name = "old")
{
    if (version >= 64)
        out << name;
    if (version >= 34)
        out << std::uint16_t(0);
    if (version >= 87)
        out << true << false;
}

// The actor fields of any older layout: visible (from 84), brightness and rectangle
// (32-bit before 50), jitter, shadow (from 35), rotation (from 80), origin (from 105),
// and before 50 two empty script lists.
inline void writeActorFields(ObjOutputStream& out, int version, int x, int y, int width, int height)
{
    if (version >= 84)
        out << true;
    if (version >= 50)
        out << std::int16_t(10000) << std::int16_t(x) << std::int16_t(y) << std::int16_t(width)
            << std::int16_t(height);
    else
        out << std::int32_t(10000) << std::int32_t(x) << std::int32_t(y) << std::int32_t(width)
            << std::int32_t(height);
    out << std::uint8_t(0);
    if (version >= 35)
        out << std::uint8_t(0);
    if (version >= 80)
        out << std::int16_t(0);
    if (version >= 105)
        out << std::int16_t(500) << std::int16_t(500);
    if (version < 50)
        out << std::uint16_t(0) << std::uint16_t(0);
}

// Every announcement a subject makes, in order.
class Recorder : public IObserver {
public:
    explicit Recorder(Subject* subject)
        : subject_(subject)
    {
        subject_->attach(this);
    }
    ~Recorder() override
    {
        if (subject_)
            subject_->detach(this);
    }
    void update(UpdateData* data) override
    {
        kinds.push_back(data->kind());
        subjects.push_back(data->subject());
        if (data->kind() == UpdateData::Gone && data->subject() == subject_)
            subject_ = nullptr;
    }
    Subject* getSubject() override { return subject_; }

    std::vector<int> kinds;
    std::vector<Subject*> subjects;

private:
    Subject* subject_;
};

// A production manager for the test's lifetime, with a fresh undo history.
struct ManagerFixture {
    ManagerFixture() { ChangeManager::discardHistory(); }
    ~ManagerFixture() { ChangeManager::discardHistory(); }
    ProductionManager manager;
};

} // namespace treetest
