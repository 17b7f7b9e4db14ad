/*
 * Copies the LOGFONT out of the GDI font at construction, so the drawing font made later on first
 * use needs no handle.
 */
#include "platform/gdi/GdiPlusText.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiPlusPaint.h"
#include "platform/gdi/QtFont.h"

namespace Gdiplus {

Font::Font(HDC, HFONT font)
{
    if (HFONT__* object = fontObject(font)) {
        logFont_ = object->logFont;
        available_ = true;
    }
}

ResolvedFont& Font::resolved() const
{
    if (!resolved_) {
        resolved_ = std::make_shared<ResolvedFont>();
        resolved_->font = keptQFontFor(logFont_);
    }
    return *resolved_;
}

} // namespace Gdiplus
