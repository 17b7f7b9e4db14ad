/*
 * Writes and reads an object graph as tagged records: 0 for null, 1 for an object with its body, 2
 * for the number of an object already met. A body can hold further records, so both directions
 * nest, up to maxNesting. IndexRefMgr numbers objects in the order they are registered, while
 * UoidRefMgr uses the id each object carries. When reading, created_ records the objects made and
 * their owners, so claim can refuse a second owner and destroyUnowned can delete what nobody took.
 */
#include "framework/streams/RefMgr.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/LorpException.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Random.h"

#include <cstdio>
#include <ctime>
#include <new>

RefMgr::~RefMgr() = default;

void RefMgr::writeObject(ObjOutputStream* out, Pobject* object)
{
    if (!object) {
        out->writeComment("NullObj");
        out->getStream()->writeByte(0);
        return;
    }
    const std::int32_t number = indexOf(object);
    OutputStream* stream = out->getStream();
    if (number < 0) {
        // A graph the reader would refuse is not written.
        if (writing_ >= maxNesting)
            throw LorpException("Objects nested too deep to write");
        // Registered before its body is written, so a reference back to it from inside finds a
        // number and becomes a tag 2 record instead of endless recursion. With index numbering, A
        // holding B that refers back to A makes A 0, B 1 and the back reference 2, 0. This call
        // may also assign the uoid written below.
        registerObject(object);
        stream->enterObject();
        out->writeComment("{ ");
        stream->writeByte(1);
        stream->writeShort(object->classId());
        if (usesUoids())
            stream->writeLong(object->getUoid());
        ++writing_;
        try {
            object->write(*out);
        } catch (...) {
            --writing_;
            throw;
        }
        --writing_;
        out->writeComment("} ");
        stream->leaveObject();
        return;
    }
    out->writeComment(usesUoids() ? "UOID" : "ObjIdx");
    stream->writeByte(2);
    stream->writeLong(number);
}

Pobject* RefMgr::readObject(ObjInputStream* in)
{
    InputStream* stream = in->getStream();
    const std::int8_t tag = stream->readByte();
    in->check();
    switch (tag) {
    case 0:
        return nullptr;
    case 1: {
        // Refused before it recurses any deeper.
        if (reading_.size() >= maxNesting)
            throw LorpException("Objects nested too deep in stream");
        const ClassId id = stream->readShort();
        std::int32_t uoid = -1;
        if (usesUoids())
            uoid = stream->readLong();
        in->check();
        Pobject* object = createObject(id, in);
        object->streamSlot_ = std::uint32_t(created_.size());
        created_.push_back(Record{object, nullptr, false});
        ++unowned_;
        if (usesUoids())
            object->setUoid(uoid);
        // Done before the body is read, as on the writing side: index numbers then run in the same
        // order, and references to this object from inside its own body resolve.
        registerReadObject(object);
        reading_.push_back(object);
        try {
            object->read(*in);
        } catch (...) {
            reading_.pop_back();
            throw;
        }
        reading_.pop_back();
        in->check();
        return object;
    }
    case 2: {
        const std::int32_t number = stream->readLong();
        in->check();
        Pobject* object = objectAt(number);
        if (!object)
            throw LorpException("Null reference in table");
        if (const Record* record = recordOf(object); record && record->discarded)
            throw LorpException("Reference to a discarded object in stream");
        return object;
    }
    default:
        throw lorpError("Bad Ref while reading database file: %d.", int(tag));
    }
}

Pobject* RefMgr::createObject(ClassId id, ObjInputStream* in)
{
    Pobject* object = ObjectFactory::create(id, *in);
    if (!object) {
        char text[64];
        std::snprintf(text, sizeof text, "Unknown class type: %d", int(id));
        MessageBox(nullptr, text, "LORP data error", MB_OK | MB_TASKMODAL);
        throw LorpException(text);
    }
    return object;
}

void RefMgr::errorBox(const char* text)
{
    MessageBox(nullptr, text, "LORPs Error", MB_OK | MB_TASKMODAL);
}

// A slot may be unset, or copied along with an object, so it counts only if its record points back
// at the same address: a copy of the object in slot 4 also carries 4 but gets null. The pointer
// returned holds only until created_ grows.
RefMgr::Record* RefMgr::recordOf(const Pobject* object) const
{
    if (!object)
        return nullptr;
    const std::uint32_t slot = object->streamSlot_;
    if (slot >= created_.size() || created_[slot].object != object)
        return nullptr;
    return &created_[slot];
}

void RefMgr::claim(Pobject* object)
{
    Record* record = recordOf(object);
    if (!record)
        return; // not made by this stream: its owner is the caller's business
    if (record->owned)
        throw LorpException("Object owned twice in stream");
    Pobject* owner = reading_.empty() ? nullptr : reading_.back();
    // Walks up from the new owner to refuse a ring. If B, while being read inside A, claims A,
    // then A's later claim of B goes from A to its owner B and throws. As no ring is ever
    // recorded, the walk ends.
    for (Pobject* up = owner; up;) {
        if (up == object)
            throw LorpException("Object owns itself in stream");
        const Record* above = recordOf(up);
        up = above ? above->owner : nullptr;
    }
    record->owned = true;
    record->owner = owner;
    --unowned_;
}

void RefMgr::adopt(Pobject* object)
{
    Record* record = recordOf(object);
    if (!record)
        return;
    if (record->owned)
        throw LorpException("Object owned twice in stream");
    record->owned = true;
    record->owner = nullptr;
    --unowned_;
}

void RefMgr::discard(Pobject* object)
{
    // Being owned, the object is passed over by destroyUnowned; the flag makes readObject throw on
    // a later reference to it.
    claim(object); // owned by the stream from now on
    if (Record* record = recordOf(object))
        record->discarded = true;
}

bool RefMgr::letGo(Pobject* object)
{
    Record* record = recordOf(object);
    if (!record)
        return false;
    // An object already claimed was taken off unowned_ at that time, so only an unclaimed one
    // lowers the count here.
    if (!record->owned) {
        record->owned = true;
        --unowned_;
    }
    record->owner = nullptr; // the stream's from now on: owning it again is damage
    return true;
}

bool RefMgr::allOwnedExcept(const Pobject* root) const
{
    if (unowned_ == 0)
        return true;
    const Record* record = recordOf(root);
    return unowned_ == 1 && record && !record->owned;
}

void RefMgr::destroyUnowned()
{
    std::vector<Pobject*> unowned;
    if (unowned_ > 0)
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            if (!it->owned)
                unowned.push_back(it->object);
    // The records go first, so none points at a freed object while the deletes run.
    forgetCreated();
    // The latest made first: inner objects of a failed read go before their containers.
    for (Pobject* object : unowned)
        delete object;
}

void RefMgr::forgetCreated()
{
    created_.clear();
    reading_.clear();
    unowned_ = 0;
}

IndexRefMgr::IndexRefMgr()
{
    reset();
}

IndexRefMgr::~IndexRefMgr()
{
    releaseTable();
}

void IndexRefMgr::releaseTable()
{
    std::vector<Pobject*>().swap(table_);
    capacity_ = 0;
}

void IndexRefMgr::reset()
{
    releaseTable();
    count_ = 0;
    capacity_ = initialCapacity;
    table_.reserve(std::size_t(capacity_));
    objectMap_.clear();
}

std::int32_t IndexRefMgr::indexOf(Pobject* object)
{
    auto it = objectMap_.find(object);
    return it == objectMap_.end() ? -1 : it->second;
}

// Grows in fixed steps: room for 3000 objects, then 23000, then 43000. capacity_ is raised only
// after reserve succeeds, so it keeps its value when the allocation fails.
void IndexRefMgr::growIfFull()
{
    if (count_ < capacity_)
        return;
    try {
        table_.reserve(std::size_t(capacity_) + growthStep);
    } catch (const std::bad_alloc&) {
        MessageBox(nullptr, "RefMgr: m", gbText(u8"错误").c_str(), MB_OK | MB_TASKMODAL);
        throw LorpException("Memory allocation failed for table");
    }
    capacity_ += growthStep;
}

std::int32_t IndexRefMgr::registerObject(Pobject* object)
{
    growIfFull();
    table_.push_back(object);
    objectMap_[object] = count_;
    return count_++;
}

std::int32_t IndexRefMgr::registerReadObject(Pobject* object)
{
    growIfFull();
    table_.push_back(object);
    return count_++;
}

Pobject* IndexRefMgr::objectAt(std::int32_t number)
{
    if (number < 0 || number >= count_)
        return nullptr;
    return table_[std::size_t(number)];
}

UoidRefMgr::UoidRefMgr(bool automaticNumbering, std::int64_t nextId)
    : nextId_(nextId)
    , automaticNumbering_(automaticNumbering)
{
    crtSrand(unsigned(std::time(nullptr)));
}

std::int32_t UoidRefMgr::indexOf(Pobject* object)
{
    auto it = objectMap_.find(object->getUoid());
    // The address is compared too, because two objects can carry the same id: with A stored under
    // 7, B with id 7 gets -1 and is not written as a reference to A.
    return it != objectMap_.end() && it->second == object ? object->getUoid() : -1;
}

std::int32_t UoidRefMgr::registerObject(Pobject* object)
{
    // Here -1 means no id yet: with nextId_ at 5 this object gets 5 and the next one 6. An id
    // already set is kept.
    if (automaticNumbering_ && object->getUoid() == -1)
        object->setUoid(std::int32_t(nextId_++));
    objectMap_[object->getUoid()] = object;
    return object->getUoid();
}

Pobject* UoidRefMgr::objectAt(std::int32_t number)
{
    auto it = objectMap_.find(number);
    return it == objectMap_.end() ? nullptr : it->second;
}

void UoidRefMgr::reset()
{
    // nextId_ is left alone, so automatic numbering goes on after a reset instead of starting
    // over.
    objectMap_.clear();
}

void UoidRefMgr::writeHeader(ObjOutputStream* out)
{
    out->getStream()->writeInt64(nextId_);
    out->getStream()->writeUByte(numberingMode_);
}

void UoidRefMgr::readHeader(ObjInputStream* in, std::uint32_t kindWord)
{
    nextId_ = in->getStream()->readInt64();
    // When the low byte of kindWord is 0, the stream is taken to have no mode byte and mode 1 is
    // used; reading one anyway would shift everything after it.
    numberingMode_ = (kindWord & 0xFF) >= 1 ? in->getStream()->readUByte() : 1;
}
