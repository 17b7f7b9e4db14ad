#pragma once
// Reads a graph of persistent objects written by ObjOutputStream. Every read error of
// the object layer throws LorpException; objects read before the error that nobody
// owns are deleted with the stream.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/InputStream.h"
#include "framework/streams/LorpException.h"
#include "framework/streams/Pobject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class RefMgr;
class VersionManager;

class ObjInputStream {
public:
    // Takes ownership of in. Reads and checks the header.
    ObjInputStream(InputStream* in, std::uint32_t expectedMagic, std::int32_t versionKey = 2);
    virtual ~ObjInputStream();
    ObjInputStream(const ObjInputStream&) = delete;
    ObjInputStream& operator=(const ObjInputStream&) = delete;

    virtual std::int16_t getVersion(std::int32_t key = -1) const;
    virtual std::uint32_t getMagic() const;
    virtual std::int32_t checksum() const;
    virtual int nextTokenKind();
    virtual InputStream* getStream() const;
    virtual RefMgr* releaseRefMgr();
    virtual void ungetToken();
    virtual bool isTextMode() const;
    virtual bool ok() const;
    virtual void readBytes(void* buffer, std::size_t count);
    virtual Pobject* readObject();
    virtual std::unique_ptr<char[]> readString(std::size_t* length = nullptr);
    // Copies at most size - 1 bytes into buffer and terminates it.
    virtual void readString(char* buffer, std::size_t size);
    virtual std::unique_ptr<char16_t[]> readWString(std::size_t* length = nullptr);
    virtual std::unique_ptr<std::uint8_t[]> readBlob(std::uint32_t& length);

    std::int16_t versionWord() const { return versionWord_; }
    RefMgr* refMgr() const { return refMgr_; }
    VersionManager* versions() const { return versions_; }

    // Throws the stream error when the primitive stream went bad (truncated or damaged data).
    void check() const;

    // A reference that does not own: an object of another class reads as none.
    template <class T>
    T* readRef()
    {
        return dynamic_cast<T*>(readObject());
    }

    // A reference that owns its object (a field or a list element): the object is claimed
    // by the object being read. An object of another class is a damaged stream.
    template <class T>
    T* readOwned()
    {
        Pobject* object = readObject();
        if (!object)
            return nullptr;
        T* typed = dynamic_cast<T*>(object);
        if (!typed)
            throw lorpError("Unexpected class in stream: %d", int(object->classId()));
        claim(object);
        return typed;
    }

    // An owning reference where the format counts an object of another class as none:
    // the stray object is discarded (deleted with the stream).
    template <class T>
    T* readOwnedOrNone()
    {
        Pobject* object = readObject();
        T* typed = dynamic_cast<T*>(object);
        if (!typed) {
            discard(object);
            return nullptr;
        }
        claim(object);
        return typed;
    }

    // A non-owning reference that keeps only objects of class T; an object of another
    // class is discarded, so it neither stays outside the graph nor leaks.
    template <class T>
    T* readRefOrDiscard()
    {
        Pobject* object = readObject();
        T* typed = dynamic_cast<T*>(object);
        if (object && !typed)
            discard(object);
        return typed;
    }

    // The top object of a stream, taken by the caller. Every other object read must be
    // owned inside the graph; otherwise the stream is damaged.
    template <class T>
    std::unique_ptr<T> readRoot()
    {
        Pobject* object = readObject();
        T* typed = dynamic_cast<T*>(object);
        if (!typed)
            throw LorpException("Unexpected root object");
        requireAllOwnedExcept(object);
        adopt(object);
        return std::unique_ptr<T>(typed);
    }

    // An object read in passing that the reader does not keep: deleted with the stream
    // (never while it is open), and a later reference to it is damage.
    void discard(Pobject* object);

    // An object the reader took and no longer keeps (an older file's style replaced while
    // reading): deleted with the stream, as later records may still refer to it in passing
    // (to copy it); owning it again is damage. False for an object this stream did not
    // make, which stays the caller's to delete.
    bool letGo(Pobject* object);

    // Repairs that readers make to damaged data are told to the user once per read, not
    // one by one: the stream counts them by kind (the reader's own numbers) and, when it
    // closes after a read that was not given up, hands the counts to the reporter named
    // with the first repair. A read is given up by an exception leaving the stream or by
    // dropRepairs (a reader that refuses what it read reports the damage instead).
    using RepairReporter = void (*)(const std::map<int, int>& counts);
    void noteRepair(RepairReporter reporter, int kind);
    void dropRepairs();

    void claim(Pobject* object);
    void adopt(Pobject* object);

private:
    void requireAllOwnedExcept(const Pobject* root) const;

    InputStream* in_ = nullptr;
    std::int16_t versionWord_ = 0;
    bool headerAccepted_ = false;
    std::uint32_t magic_ = 0;
    RefMgr* refMgr_ = nullptr;
    VersionManager* versions_ = nullptr;
    std::vector<Pobject*> discarded_;
    RepairReporter repairReporter_ = nullptr;
    std::map<int, int> repairs_;
    int exceptionsAtOpen_ = 0;
};

ObjInputStream& operator>>(ObjInputStream& in, std::uint32_t& value);
ObjInputStream& operator>>(ObjInputStream& in, std::uint64_t& value);
ObjInputStream& operator>>(ObjInputStream& in, bool& value);
ObjInputStream& operator>>(ObjInputStream& in, std::uint8_t& value);
ObjInputStream& operator>>(ObjInputStream& in, std::int8_t& value);
ObjInputStream& operator>>(ObjInputStream& in, std::uint16_t& value);
ObjInputStream& operator>>(ObjInputStream& in, std::int16_t& value);
ObjInputStream& operator>>(ObjInputStream& in, std::int32_t& value);
ObjInputStream& operator>>(ObjInputStream& in, std::int64_t& value);
ObjInputStream& operator>>(ObjInputStream& in, std::string& value);
ObjInputStream& operator>>(ObjInputStream& in, Pobject*& object);
ObjInputStream& readStdString(ObjInputStream& in, std::string& value);

// Reads a pointer list into list (or a new owning list when none is given and the count
// is not 0). Elements must be of class T; the elements of an owning list are claimed by
// the object being read.
template <class T>
OwnedPtrVector<T>* readPointerArray(ObjInputStream& in, OwnedPtrVector<T>* list)
{
    std::uint16_t count = 0;
    in >> count;
    in.check();
    if (count == 0)
        return list;
    std::unique_ptr<OwnedPtrVector<T>> created;
    if (!list) {
        created = std::make_unique<OwnedPtrVector<T>>(true);
        list = created.get();
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        T* element = list->owns() ? in.readOwned<T>() : in.readRef<T>();
        if (element)
            list->push_back(element);
    }
    created.release();
    return list;
}
