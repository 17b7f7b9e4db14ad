#pragma once
// Writes a graph of persistent objects over a primitive stream, after a header naming
// the kind of stream (magic), the format versions and the reference manager.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/OutputStream.h"
#include "framework/streams/Pobject.h"

#include <cstdint>
#include <string>
#include <utility>

class RefMgr;
class VersionManager;

class ObjOutputStream {
public:
    // Takes ownership of out and versions; a refMgr handed in is reset and not owned.
    ObjOutputStream(OutputStream* out, std::uint32_t magic, VersionManager* versions, RefMgr* refMgr = nullptr);
    virtual ~ObjOutputStream();
    ObjOutputStream(const ObjOutputStream&) = delete;
    ObjOutputStream& operator=(const ObjOutputStream&) = delete;

    virtual void init(OutputStream* out, std::uint32_t magic, VersionManager* versions, RefMgr* refMgr);
    virtual std::uint32_t getMagic() const;
    virtual bool isOpen() const;
    virtual std::int32_t checksum() const;
    virtual int depth() const;
    virtual OutputStream* getStream() const;
    virtual bool isTextMode() const;
    virtual void writeBytes(const void* bytes, std::size_t count);
    virtual void writeComment(const char* text);
    virtual void newline();
    virtual void block(bool open);
    virtual void writeObject(Pobject* object);
    virtual void writeWString(const char16_t* text, std::size_t length);
    virtual void writeString(const char* text, std::size_t length);
    virtual void writeBlob(const void* bytes, std::uint32_t length);

    void writeString(const std::string& text) { writeString(text.data(), text.size()); }
    void writeString(const char* text);
    RefMgr* refMgr() const { return refMgr_; }
    VersionManager* versions() const { return versions_; }
    // A short write, a failed flush or close, or a value that did not fit its field.
    bool hasError() const { return failed_ || !out_ || out_->hasError(); }

    // A value (a count or an index) for a field of type Field. One that does not fit is a
    // write error: a reader could not find what follows it.
    template <class Field, class Value>
    Field fitted(Value value)
    {
        if (!std::in_range<Field>(value))
            failed_ = true;
        return Field(value);
    }

private:
    OutputStream* out_ = nullptr;
    bool failed_ = false;
    std::uint32_t magic_ = 0;
    bool ownsRefMgr_ = false;
    RefMgr* refMgr_ = nullptr;
    VersionManager* versions_ = nullptr;
};

ObjOutputStream& operator<<(ObjOutputStream& out, std::uint32_t value);
ObjOutputStream& operator<<(ObjOutputStream& out, std::uint64_t value);
ObjOutputStream& operator<<(ObjOutputStream& out, bool value);
ObjOutputStream& operator<<(ObjOutputStream& out, std::uint8_t value);
ObjOutputStream& operator<<(ObjOutputStream& out, std::int8_t value);
ObjOutputStream& operator<<(ObjOutputStream& out, std::uint16_t value);
ObjOutputStream& operator<<(ObjOutputStream& out, std::int16_t value);
ObjOutputStream& operator<<(ObjOutputStream& out, std::int32_t value);
ObjOutputStream& operator<<(ObjOutputStream& out, std::int64_t value);
ObjOutputStream& operator<<(ObjOutputStream& out, const std::string& value);
ObjOutputStream& operator<<(ObjOutputStream& out, Pobject* object);
ObjOutputStream& writeObjectRef(ObjOutputStream& out, Pobject* object);

// The element count (unsigned 16-bit), then one object record per element; none is count 0.
// A longer list is a write error of the stream.
template <class T>
void writePointerArray(ObjOutputStream& out, const OwnedPtrVector<T>* list)
{
    const std::size_t count = list ? list->size() : 0;
    out << out.fitted<std::uint16_t>(count);
    for (std::size_t i = 0; i < count; ++i)
        out.writeObject((*list)[i]);
}
