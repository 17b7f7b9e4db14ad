#pragma once
// The looks of a menu's items: the label's font style, a marker beside the label, a
// highlight behind it and a border round it. Each tells the horizontal room it needs and
// builds ordinary actors for one item, with the rollover scripts that change them while
// the mouse is over the item.

#include "framework/streams/Pobject.h"
#include "platform/win32/Types.h"

#include <cstdint>

class Actor;
class ColourAnimation;
class DesignElement;
class MenuActorItem;
class PropertyAnimation;
class TextActor;

// The rollover looks of menu items and their description box take this long.
constexpr std::int32_t rolloverEnterTime = 250;
constexpr std::int32_t rolloverExitTime = 250;

// The parts of an item's row: the room before the label, the label, the room after it.
namespace ItemParts {
constexpr int Before = 0;
constexpr int Label = 1;
constexpr int After = 2;
} // namespace ItemParts

// New animations of a target's colour and of its brightness between two times.
ColourAnimation* newColourChange(DesignElement* target, COLORREF colour, std::int32_t start, std::int32_t end);
PropertyAnimation* newBrightnessChange(DesignElement* target, std::int16_t value, std::int32_t start, std::int32_t end);

class TextAttribute : public Pobject {
public:
    TextAttribute() = default;
    explicit TextAttribute(ObjInputStream& in);

    ClassId classId() const override;
    ~TextAttribute() override;

    // The horizontal room the attribute needs in one part of the item's row.
    virtual int space(const MenuActorItem& item, int part) const = 0;
    // The attribute's actor for an item whose box is (left, top, width, height), the label
    // lying between textLeft and textRight; none when it makes nothing. Its rollover
    // scripts go to the item's group actor.
    virtual Actor* buildActor(MenuActorItem& item, int left, int textLeft, int textRight, int top, int width,
                              int height) = 0;
    virtual bool isSame(const TextAttribute* other) const;
};

class FontStyle : public TextAttribute {
public:
    // Arial of the height in points, regular; light blue, grey on rollover, never bold.
    explicit FontStyle(int height);
    // The look of a text actor and of its mouse-enter scripts: the colour of its first
    // colour animation there, bold when its first font-style action there sets bold.
    explicit FontStyle(const TextActor& label);
    explicit FontStyle(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~FontStyle() override;

    // The label's width in the font at its pixel height, with a margin of 10 each side.
    int space(const MenuActorItem& item, int part) const override;
    // A left-aligned text actor of the label, centred vertically in the box.
    Actor* buildActor(MenuActorItem& item, int left, int textLeft, int textRight, int top, int width,
                      int height) override;
    // Gives the label this colour and font, and adds to holder (the label itself when
    // none, replacing its earlier rollover) the colour change, and with boldOnRollover the
    // bold style, on mouse enter, and their way back on mouse exit.
    virtual void buildRolloverScripts(TextActor* label, DesignElement* holder);

    COLORREF getColour() const { return colour_; }
    void setColour(COLORREF colour) { colour_ = colour; }
    COLORREF getRolloverColour() const { return rolloverColour_; }
    void setRolloverColour(COLORREF colour) { rolloverColour_ = colour; }
    const LOGFONT& getFont() const { return font_; }
    LOGFONT& font() { return font_; }
    bool isBoldOnRollover() const { return boldOnRollover_; }
    void setBoldOnRollover(bool bold) { boldOnRollover_ = bold; }

private:
    COLORREF colour_ = 0x00FF8080;
    COLORREF rolloverColour_ = 0x00808080;
    LOGFONT font_;
    bool boldOnRollover_ = false;
};

class MarkerAttribute : public TextAttribute {
public:
    // Side 0 left of the label, 1 right of it; the first marker shape.
    MarkerAttribute(COLORREF colour, std::uint8_t side);
    explicit MarkerAttribute(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~MarkerAttribute() override;

    // The marker's size (0.35 of the label's pixel height) and a 10-pixel gap, on the
    // marker's side.
    int space(const MenuActorItem& item, int part) const override;
    // A copy of the production manager's marker shape; none for an index it lacks.
    Actor* buildActor(MenuActorItem& item, int left, int textLeft, int textRight, int top, int width,
                      int height) override;

    std::uint8_t getSide() const { return side_; }
    void setSide(std::uint8_t side) { side_ = side; }
    COLORREF getColour() const { return colour_; }
    void setColour(COLORREF colour) { colour_ = colour; }
    std::int16_t getMarkerShape() const { return markerShape_; }
    void setMarkerShape(std::int16_t index) { markerShape_ = index; }

private:
    std::uint8_t side_ = 0;
    COLORREF colour_ = 0;
    std::int16_t markerShape_ = 0;
};

class HighlightAttribute : public TextAttribute {
public:
    // White, light blue on rollover, both fully bright.
    HighlightAttribute();
    explicit HighlightAttribute(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~HighlightAttribute() override;

    int space(const MenuActorItem& item, int part) const override;
    // A rectangle filling the box; its colour, and its brightness when the two differ,
    // change on mouse enter and back on mouse exit.
    Actor* buildActor(MenuActorItem& item, int left, int textLeft, int textRight, int top, int width,
                      int height) override;
    virtual std::int32_t getBrightness() const;
    virtual void setBrightness(std::int32_t value);
    virtual std::int32_t getRolloverBrightness() const;
    virtual void setRolloverBrightness(std::int32_t value);

    COLORREF getColour() const { return colour_; }
    void setColour(COLORREF colour) { colour_ = colour; }
    COLORREF getRolloverColour() const { return rolloverColour_; }
    void setRolloverColour(COLORREF colour) { rolloverColour_ = colour; }

private:
    COLORREF colour_ = 0x00FFFFFF;
    COLORREF rolloverColour_ = 0x00F2DED7;
    std::int32_t brightness_ = 10000;
    std::int32_t rolloverBrightness_ = 10000;
};

// Edge bits of a border.
namespace BorderEdges {
constexpr std::uint8_t Left = 1;
constexpr std::uint8_t Right = 2;
constexpr std::uint8_t Top = 4;
constexpr std::uint8_t Bottom = 8;
constexpr std::uint8_t All = 15;
} // namespace BorderEdges

class BorderAttribute : public TextAttribute {
public:
    // Orange, one pixel wide, every edge, fully bright.
    BorderAttribute();
    explicit BorderAttribute(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~BorderAttribute() override;

    int space(const MenuActorItem& item, int part) const override;
    // An outline round the box with every edge; otherwise a group of one bar per edge
    // with an invisible anchor at its origin.
    Actor* buildActor(MenuActorItem& item, int left, int textLeft, int textRight, int top, int width,
                      int height) override;
    virtual std::int32_t getBrightness() const;
    virtual void setBrightness(std::int32_t value);

    COLORREF getColour() const { return colour_; }
    void setColour(COLORREF colour) { colour_ = colour; }
    std::int32_t getWidth() const { return width_; }
    void setWidth(std::int32_t width) { width_ = width; }
    std::uint8_t getEdges() const { return edges_; }
    void setEdges(std::uint8_t edges) { edges_ = edges; }

private:
    COLORREF colour_ = 0x000080FF;
    std::int32_t width_ = 1;
    std::uint8_t edges_ = 255;
    std::int32_t brightness_ = 10000;
};
