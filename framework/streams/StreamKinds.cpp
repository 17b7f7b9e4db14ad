/*
 * Builds the version table for each kind of object stream. Every call allocates a new table, so
 * changing one never affects another stream's.
 */
#include "framework/streams/StreamKinds.h"

#include "framework/streams/VersionManager.h"

VersionManager* designVersions()
{
    return new VersionManager(DesignVersionKey, DesignFormatVersion);
}

VersionManager* presentationVersions()
{
    auto* versions = new VersionManager(-1, PresentationFormatVersion);
    versions->setSingleVersion();
    return versions;
}

VersionManager* selectionVersions()
{
    auto* versions = new VersionManager();
    versions->setLatest();
    return versions;
}

VersionManager* slateClipboardVersions()
{
    return selectionVersions();
}
