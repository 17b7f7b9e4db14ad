/*
 * Measures a line of text in a font 1000 pixels high and scales its ink width linearly to the
 * height asked for, so ensureFont must have run and that font be selected in dc first.
 */
#include "stage/icons/TextOutline.h"

#include "framework/helpers/GeometryHelpers.h"
#include "model/actors/TextActor.h"
#include "platform/gdi/GdiOwners.h"
#include "stage/icons/TextActorIcon.h"

std::unique_ptr<TFont> TextOutline::createReferenceFont(const LOGFONT& font)
{
    LOGFONT reference = font;
    reference.lfHeight = textReferenceHeight;
    reference.lfCharSet = DEFAULT_CHARSET;
    return std::make_unique<TFont>(reference);
}

void TextOutline::ensureFont()
{
    if (!getFont())
        if (TextActor* actor = getActor())
            setFont(createReferenceFont(actor->getCurrentFont()));
}

int TextOutline::naturalWidth(HDC dc, const std::string& text, int h)
{
    SIZE ink;
    measureTextLine(dc, text, &ink, nullptr);
    return roundToInt(double(ink.cx) * h / textReferenceHeight);
}

double TextOutline::stretchFactor(HDC dc, const std::string& text, int w, int h)
{
    // With 2500 pixels of ink and h = 40 the natural width is 100, so w = 150 gives 1.5. A width
    // that rounds to 0 gives 0.0 instead of a division by zero.
    const int natural = naturalWidth(dc, text, h);
    return natural == 0 ? 0.0 : double(w) / natural;
}

TFont* TextOutlinePath::getFont() { return icon_->referenceFont(); }

void TextOutlinePath::setFont(std::unique_ptr<TFont> font) { icon_->setReferenceFont(std::move(font)); }

TextActor* TextOutlinePath::getActor() { return icon_->textActor(); }
