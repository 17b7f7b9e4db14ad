#pragma once
// For as long as it exists, shifts a device context's window origin into a group icon's
// own coordinates, so that the group's children draw and react at their stored
// positions; the origin is put back when it is destroyed. Translators nest, and must be
// destroyed in the reverse order of their creation.

#include "platform/win32/Types.h"

class IconGroup;
class TDC;

class SpaceTranslator {
public:
    // absolute: the group's origin in slate coordinates (its own plus its ancestors');
    // otherwise its origin relative to its parent. Without a group nothing changes.
    SpaceTranslator(TDC& dc, IconGroup* group, bool absolute);
    virtual ~SpaceTranslator();
    SpaceTranslator(const SpaceTranslator&) = delete;
    SpaceTranslator& operator=(const SpaceTranslator&) = delete;

private:
    TDC& dc_;
    bool absolute_;
    IconGroup* group_;
    POINT savedOrigin_;
    POINT shiftedOrigin_;
};
