/*
 * Writes the stream header when constructed, then sends plain values to the output stream and
 * object references to the reference manager. The header holds the magic number, a version or
 * version table, the manager's kind and the manager's own header, in the order ObjInputStream
 * reads them. Comments, line breaks and blocks are passed on in text mode only, so the binary form
 * holds none of them.
 */
#include "framework/streams/ObjOutputStream.h"

#include "framework/streams/RefMgr.h"
#include "framework/streams/VersionManager.h"

#include <cstring>

ObjOutputStream::ObjOutputStream(OutputStream* out, std::uint32_t magic, VersionManager* versions, RefMgr* refMgr)
{
    init(out, magic, versions, refMgr);
}

// The output and the version manager are deleted even when the caller passed them in; a reference
// manager passed in stays the caller's.
ObjOutputStream::~ObjOutputStream()
{
    delete out_;
    if (ownsRefMgr_)
        delete refMgr_;
    delete versions_;
}

void ObjOutputStream::init(OutputStream* out, std::uint32_t magic, VersionManager* versions, RefMgr* refMgr)
{
    out_ = out;
    failed_ = false;
    if (refMgr) {
        refMgr_ = refMgr;
        // A manager from the caller may have served another stream, so it is reset before it
        // writes its header.
        refMgr_->reset();
        ownsRefMgr_ = false;
    } else {
        refMgr_ = new IndexRefMgr();
        ownsRefMgr_ = true;
    }
    versions_ = versions ? versions : new VersionManager();
    magic_ = magic;
    // With no open output the members are still set up, but no header is written.
    if (!isOpen())
        return;
    out_->writeULong(magic_);
    // 0x7FFE tells the reader that a table follows, so a single version must not have this value.
    if (versions_->isFullTable()) {
        out_->writeShort(0x7FFE);
        versions_->writeTable(*out_);
    } else {
        out_->writeShort(versions_->getVersion(-1));
    }
    // For kind byte 1 and header version 0 the word is 0x0100. The top byte has to stay 0, or the
    // reader takes the manager for kind 0.
    const std::uint32_t kind = (std::uint32_t(refMgr_->kindByte()) << 8) | std::uint32_t(refMgr_->headerVersionByte());
    out_->writeULong(kind);
    refMgr_->writeHeader(this);
}

std::uint32_t ObjOutputStream::getMagic() const { return magic_; }
// The queries here also answer for a missing output, while the write methods need one.
bool ObjOutputStream::isOpen() const { return out_ && out_->isOpen(); }
std::int32_t ObjOutputStream::checksum() const { return out_ ? out_->checksum() : 0; }
int ObjOutputStream::depth() const { return out_ ? out_->depth() : 0; }
OutputStream* ObjOutputStream::getStream() const { return out_; }
bool ObjOutputStream::isTextMode() const { return out_ && out_->isTextMode(); }
void ObjOutputStream::writeBytes(const void* bytes, std::size_t count) { out_->writeBytes(bytes, count); }

void ObjOutputStream::writeComment(const char* text)
{
    if (isTextMode())
        out_->writeComment(text);
}

void ObjOutputStream::newline()
{
    if (isTextMode())
        out_->newline();
}

void ObjOutputStream::block(bool open)
{
    if (isTextMode())
        out_->block(open);
}

void ObjOutputStream::writeObject(Pobject* object) { refMgr_->writeObject(this, object); }
void ObjOutputStream::writeWString(const char16_t* text, std::size_t length) { out_->writeWString(text, length); }
void ObjOutputStream::writeString(const char* text, std::size_t length) { out_->writeString(text, length); }
void ObjOutputStream::writeString(const char* text) { out_->writeString(text); }
void ObjOutputStream::writeBlob(const void* bytes, std::uint32_t length) { out_->writeBlob(bytes, length); }

ObjOutputStream& operator<<(ObjOutputStream& out, std::uint32_t value)
{
    out.getStream()->writeULong(value);
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, std::uint64_t value)
{
    // High half first, as the reader expects: 0x100000002 goes out as 1, then 2.
    out.getStream()->writeULong(std::uint32_t(value >> 32));
    out.getStream()->writeULong(std::uint32_t(value & 0xFFFFFFFFu));
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, bool value)
{
    out.getStream()->writeUByte(value ? 1 : 0);
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, std::uint8_t value)
{
    out.getStream()->writeUByte(value);
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, std::int8_t value)
{
    out.getStream()->writeByte(value);
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, std::uint16_t value)
{
    out.getStream()->writeUShort(value);
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, std::int16_t value)
{
    out.getStream()->writeShort(value);
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, std::int32_t value)
{
    out.getStream()->writeLong(value);
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, std::int64_t value)
{
    out.getStream()->writeInt64(value);
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, const std::string& value)
{
    // Passing the size avoids relying on a terminator, as a std::string may contain zero bytes.
    out.writeString(value.data(), value.size());
    return out;
}

ObjOutputStream& operator<<(ObjOutputStream& out, Pobject* object)
{
    return writeObjectRef(out, object);
}

ObjOutputStream& writeObjectRef(ObjOutputStream& out, Pobject* object)
{
    out.writeObject(object);
    return out;
}
