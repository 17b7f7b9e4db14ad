#include "platform/gdi/GdiPlusText.h"

#include "platform/gdi/GdiObjects.h"

namespace Gdiplus {

Font::Font(HDC, HFONT font)
{
    if (HFONT__* object = fontObject(font)) {
        logFont_ = object->logFont;
        available_ = true;
    }
}

} // namespace Gdiplus
