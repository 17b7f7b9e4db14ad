/*
 * Writes one object to memory under the version table picked by the stream's magic, and gets the
 * bare record by cutting the header off the whole stream.
 */
#include "support/StreamRoundTrip.h"

#include "framework/streams/VersionManager.h"

VersionManager* versionsFor(std::uint32_t magic)
{
    switch (magic) {
    case DesignMagic: return designVersions();
    case PresentationMagic: return presentationVersions();
    case SlateClipboardMagic: return slateClipboardVersions();
    default: return selectionVersions();
    }
}

Bytes writeObjectStream(Pobject* object, std::uint32_t magic)
{
    Bytes bytes;
    ObjOutputStream out(new MemoryOutputStream(bytes), magic, versionsFor(magic));
    out.writeObject(object);
    return bytes;
}

Bytes objectRecordBytes(Pobject* object, std::uint32_t magic)
{
    // A stream given no object yields just the header, whose size is where the record starts in
    // the full stream.
    Bytes header;
    { ObjOutputStream out(new MemoryOutputStream(header), magic, versionsFor(magic)); }
    Bytes all = writeObjectStream(object, magic);
    return Bytes(all.begin() + std::ptrdiff_t(header.size()), all.end());
}
