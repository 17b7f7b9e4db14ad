/*
 * Opens an object stream by checking its header, then reads values through the primitive stream
 * and objects through the reference manager that the header selects. String and blob reads check
 * the stream and throw on damage, while the >> operators for numbers leave a bad state to be found
 * by check(). Objects given up during the read are collected in discarded_ and deleted when the
 * stream closes. A rejected header does not throw here; ok() answers false instead.
 */
#include "framework/streams/ObjInputStream.h"

#include "framework/streams/RefMgr.h"
#include "framework/streams/VersionManager.h"

#include <cstring>
#include <exception>

ObjInputStream::ObjInputStream(InputStream* in, std::uint32_t expectedMagic, std::int32_t versionKey)
    : in_(in)
    , versions_(new VersionManager())
    , exceptionsAtOpen_(std::uncaught_exceptions())
{
    if (!in_ || !in_->good())
        return;
    magic_ = in_->readULong();
    // magic_ is stored before this test, so getMagic() still answers the number found after a
    // mismatch. As no manager has been created, readObject() then throws.
    if (!in_->good() || magic_ != expectedMagic)
        return;
    headerAccepted_ = true;
    versionWord_ = in_->readShort();
    // 0x7FFE marks a version table; any other word is itself the version, filed under versionKey.
    if (versionWord_ == 0x7FFE) {
        versions_->readTable(*in_);
    } else {
        versions_->add(versionKey, versionWord_);
        versions_->setDefaultKey(versionKey);
    }
    std::uint32_t kind = in_->readULong();
    // A word with its top byte set is handled as kind 0. Otherwise the second-lowest byte chooses
    // the manager: 0x0100 selects UoidRefMgr and 0x0200 is refused.
    if (kind & 0xFF000000u)
        kind = 0;
    switch (std::int8_t((kind >> 8) & 0xFF)) {
    case 0:
        refMgr_ = new IndexRefMgr();
        break;
    case 1:
        refMgr_ = new UoidRefMgr(false, 0);
        break;
    default:
        headerAccepted_ = false;
        return;
    }
    refMgr_->readHeader(this, kind);
}

ObjInputStream::~ObjInputStream()
{
    // Comparing with the count at opening, not with 0, lets a stream that is opened and closed
    // during another exception's unwinding still report: 1 at opening and 1 now is a normal close,
    // 2 now is a read given up.
    if (repairReporter_ && !repairs_.empty() && std::uncaught_exceptions() <= exceptionsAtOpen_) {
        try {
            repairReporter_(repairs_);
        } catch (...) {
            // Telling the user must not end the program; the repairs stand.
        }
    }
    if (refMgr_)
        refMgr_->destroyUnowned();
    for (Pobject* object : discarded_)
        delete object;
    delete refMgr_;
    delete versions_;
    delete in_;
}

std::int16_t ObjInputStream::getVersion(std::int32_t key) const { return versions_->getVersion(key); }
std::uint32_t ObjInputStream::getMagic() const { return magic_; }
std::int32_t ObjInputStream::checksum() const { return in_ ? in_->checksum() : 0; }
int ObjInputStream::nextTokenKind() { return in_->nextTokenKind(); }
InputStream* ObjInputStream::getStream() const { return in_; }

// Hands the manager to the caller, who must delete it. From then on this stream cannot read
// objects, and its destructor no longer destroys unowned ones.
RefMgr* ObjInputStream::releaseRefMgr()
{
    RefMgr* manager = refMgr_;
    if (manager) {
        manager->forgetCreated();
        manager->reset();
    }
    refMgr_ = nullptr;
    return manager;
}

void ObjInputStream::ungetToken()
{
    if (isTextMode())
        in_->ungetToken();
}

bool ObjInputStream::isTextMode() const { return in_ && in_->isTextMode(); }
bool ObjInputStream::ok() const { return headerAccepted_ && in_ && in_->good(); }

void ObjInputStream::check() const
{
    if (!ok())
        throw LorpException("Unexpected end of stream or damaged data");
}

void ObjInputStream::readBytes(void* buffer, std::size_t count)
{
    in_->readBytes(buffer, count);
}

Pobject* ObjInputStream::readObject()
{
    if (!refMgr_)
        throw LorpException("No reference manager");
    return refMgr_->readObject(this);
}

std::unique_ptr<char[]> ObjInputStream::readString(std::size_t* length)
{
    auto text = in_->readString(length);
    check();
    return text;
}

void ObjInputStream::readString(char* buffer, std::size_t size)
{
    // A size of 0 has no room even for the terminator, and the string is left unread.
    if (size == 0)
        return;
    std::size_t length = 0;
    auto text = readString(&length);
    // One place is kept for the terminator: a size of 4 takes 3 bytes of "Hello".
    const std::size_t copied = std::min(length, size - 1);
    std::memcpy(buffer, text.get(), copied);
    buffer[copied] = '\0';
}

std::unique_ptr<char16_t[]> ObjInputStream::readWString(std::size_t* length)
{
    auto text = in_->readWString(length);
    check();
    return text;
}

std::unique_ptr<std::uint8_t[]> ObjInputStream::readBlob(std::uint32_t& length)
{
    auto bytes = in_->readBlob(length);
    check();
    return bytes;
}

void ObjInputStream::discard(Pobject* object)
{
    if (!object)
        return;
    if (refMgr_)
        refMgr_->discard(object);
    discarded_.push_back(object);
}

bool ObjInputStream::letGo(Pobject* object)
{
    if (!object || !refMgr_ || !refMgr_->letGo(object))
        return false;
    discarded_.push_back(object);
    return true;
}

// The first reporter given stays for the whole stream; later calls add only to the counts.
void ObjInputStream::noteRepair(RepairReporter reporter, int kind)
{
    if (!repairReporter_)
        repairReporter_ = reporter;
    ++repairs_[kind];
}

void ObjInputStream::dropRepairs() { repairs_.clear(); }

void ObjInputStream::claim(Pobject* object)
{
    if (refMgr_)
        refMgr_->claim(object);
}

void ObjInputStream::adopt(Pobject* object)
{
    if (refMgr_)
        refMgr_->adopt(object);
}

// readRoot() calls this before adopt(), so on a throw the root has not yet passed to the caller.
void ObjInputStream::requireAllOwnedExcept(const Pobject* root) const
{
    if (refMgr_ && !refMgr_->allOwnedExcept(root))
        throw LorpException("Object outside the graph in stream");
}

ObjInputStream& operator>>(ObjInputStream& in, std::uint32_t& value)
{
    value = in.getStream()->readULong();
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, std::uint64_t& value)
{
    // The high half needs its own statement, as the two operands of | may be evaluated in either
    // order.
    const std::uint64_t high = in.getStream()->readULong();
    value = (high << 32) | in.getStream()->readULong();
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, bool& value)
{
    value = in.getStream()->readUByte() != 0;
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, std::uint8_t& value)
{
    value = in.getStream()->readUByte();
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, std::int8_t& value)
{
    value = in.getStream()->readByte();
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, std::uint16_t& value)
{
    value = in.getStream()->readUShort();
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, std::int16_t& value)
{
    value = in.getStream()->readShort();
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, std::int32_t& value)
{
    value = in.getStream()->readLong();
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, std::int64_t& value)
{
    value = in.getStream()->readInt64();
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, std::string& value)
{
    return readStdString(in, value);
}

ObjInputStream& readStdString(ObjInputStream& in, std::string& value)
{
    std::size_t length = 0;
    auto text = in.readString(&length);
    // The explicit length keeps zero bytes inside the text.
    if (text)
        value.assign(text.get(), length);
    return in;
}

ObjInputStream& operator>>(ObjInputStream& in, Pobject*& object)
{
    object = in.readObject();
    return in;
}
