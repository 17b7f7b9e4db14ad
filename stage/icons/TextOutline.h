#pragma once
// The measurer of a single-line text icon: it makes the icon's reference font (the
// actor's current font 1000 pixels high) and measures texts in it, scaled linearly to
// the height wanted. TextOutline holds the measuring; TextOutlinePath reaches the
// font and the actor through the icon it belongs to.

#include "framework/streams/Pobject.h"
#include "platform/gdi/Gdi.h"

#include <memory>
#include <string>

class TFont;
class TextActor;
class TextActorIcon;

// The height every text is measured at.
constexpr LONG textReferenceHeight = 1000;

class TextOutline : public Pobject {
public:
    ClassId classId() const override { return ClassIds::TextOutline; }

    virtual TFont* getFont() = 0;
    // Takes the font (none drops it).
    virtual void setFont(std::unique_ptr<TFont> font) = 0;
    virtual TextActor* getActor() = 0;

    // The font at the reference height, character set DEFAULT_CHARSET.
    virtual std::unique_ptr<TFont> createReferenceFont(const LOGFONT& font);
    // Makes the reference font from the actor's current font when there is none.
    virtual void ensureFont();
    // round(ink width x h / 1000) on a context with the reference font selected.
    virtual int naturalWidth(HDC dc, const std::string& text, int h);
    // w / naturalWidth, or 0.0 when that is 0.
    virtual double stretchFactor(HDC dc, const std::string& text, int w, int h);
};

class TextOutlinePath : public TextOutline {
public:
    explicit TextOutlinePath(TextActorIcon* icon)
        : icon_(icon)
    {
    }
    ClassId classId() const override { return ClassIds::TextOutlinePath; }
    TFont* getFont() override;
    void setFont(std::unique_ptr<TFont> font) override;
    TextActor* getActor() override;

private:
    TextActorIcon* icon_; // the owner, which deletes this first
};
