#pragma once
// Numbering of the objects of one stream: the first reference to an object writes the
// object, later ones refer back to it by number.
//
// On the reading side the manager also keeps who owns each object it created. Owning
// lists and fields claim their objects (ObjInputStream::readOwned); an object can be
// claimed once, and never by itself or one of the objects it owns. Whatever is left
// unclaimed when the stream goes away (a failed read, a stray object in a crafted file)
// is deleted with the stream, so a damaged stream neither leaks nor frees anything twice.
// An object the reader throws away is also deleted with the stream, never before, and a
// later reference to it is damage.

#include "framework/ClassIds.h"

#include <cstdint>
#include <map>
#include <vector>

class Pobject;
class ObjOutputStream;
class ObjInputStream;

class RefMgr {
public:
    // Objects nest at most this deep in a stream (an object record inside another's body
    // is one level deeper); reading and writing refuse deeper graphs.
    static constexpr std::size_t maxNesting = 1000;

    RefMgr() = default;
    virtual ~RefMgr();
    RefMgr(const RefMgr&) = delete;
    RefMgr& operator=(const RefMgr&) = delete;

    virtual void writeObject(ObjOutputStream* out, Pobject* object);
    virtual Pobject* readObject(ObjInputStream* in);
    virtual std::int32_t indexOf(Pobject* object) = 0;
    virtual std::int32_t registerObject(Pobject* object) = 0;
    virtual Pobject* objectAt(std::int32_t number) = 0;
    virtual Pobject* createObject(ClassId id, ObjInputStream* in);
    virtual void errorBox(const char* text);
    virtual void reset() = 0;
    virtual bool usesUoids() const = 0;
    virtual bool kindByte() const = 0;
    virtual bool headerVersionByte() const { return false; }
    virtual void writeHeader(ObjOutputStream*) {}
    virtual void readHeader(ObjInputStream*, std::uint32_t) {}
    // Numbers an object made by the reader; the reader never asks indexOf.
    virtual std::int32_t registerReadObject(Pobject* object) { return registerObject(object); }

    // Reading side: ownership of the objects this manager created.
    void claim(Pobject* object);         // the object currently being read owns it
    void adopt(Pobject* object);         // owned from outside the stream (a root the caller takes)
    void discard(Pobject* object);       // thrown away by the reader: a later reference is damage
    bool letGo(Pobject* object);         // given back by its owner; false when not made here
    bool isCreated(Pobject* object) const { return recordOf(object) != nullptr; }
    bool allOwnedExcept(const Pobject* root) const;
    // Deletes every created object nobody owns (each deletes what it owns).
    void destroyUnowned();
    // Forgets the created objects without deleting any.
    void forgetCreated();

private:
    struct Record {
        Pobject* object = nullptr;
        Pobject* owner = nullptr;
        bool owned = false;
        bool discarded = false;
    };
    Record* recordOf(const Pobject* object) const;

    mutable std::vector<Record> created_; // in the order the objects were made
    std::size_t unowned_ = 0;             // created objects not yet claimed
    std::vector<Pobject*> reading_;       // objects whose read is running, innermost last
    std::size_t writing_ = 0;             // objects whose write is running
};

class IndexRefMgr : public RefMgr {
public:
    static constexpr std::int32_t initialCapacity = 3000;
    static constexpr std::int32_t growthStep = 20000;

    IndexRefMgr();
    ~IndexRefMgr() override;

    std::int32_t indexOf(Pobject* object) override;
    std::int32_t registerObject(Pobject* object) override;
    std::int32_t registerReadObject(Pobject* object) override;
    Pobject* objectAt(std::int32_t number) override;
    void reset() override;
    bool usesUoids() const override { return false; }
    bool kindByte() const override { return false; }
    virtual void releaseTable();

    std::int32_t capacity() const { return capacity_; }
    std::int32_t count() const { return count_; }

private:
    void growIfFull();

    std::int32_t count_ = 0;
    std::vector<Pobject*> table_;
    std::int32_t capacity_ = 0;
    std::map<Pobject*, std::int32_t> objectMap_;
};

class UoidRefMgr : public RefMgr {
public:
    UoidRefMgr(bool automaticNumbering = false, std::int64_t nextId = 0);

    std::int32_t indexOf(Pobject* object) override;
    std::int32_t registerObject(Pobject* object) override;
    Pobject* objectAt(std::int32_t number) override;
    void reset() override;
    bool usesUoids() const override { return true; }
    bool kindByte() const override { return true; }
    bool headerVersionByte() const override { return true; }
    void writeHeader(ObjOutputStream* out) override;
    void readHeader(ObjInputStream* in, std::uint32_t kindWord) override;

    std::uint8_t numberingMode() const { return numberingMode_; }

private:
    std::int64_t nextId_;
    std::map<std::int32_t, Pobject*> objectMap_;
    bool automaticNumbering_;
    std::uint8_t numberingMode_ = 1;
};
