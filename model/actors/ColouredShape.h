#pragma once
// A shape with an animated current colour and its own fill and line styles. The design
// colour is the fill's, or the solid line's for an outline-only shape. A shape always
// keeps a fill or a line.

#include "model/actors/ShapeActor.h"

#include <memory>

class FillStyle;
class LineStyle;

class ColouredShape : public ShapeActor {
public:
    // A solid fill of colour, no line.
    ColouredShape(const COLORREF& colour, int x, int y, int width, int height);
    explicit ColouredShape(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ColouredShape() override;

    // "%s 颜色：（%d, %d, %d）" with the actor's text and the current colour.
    void description(std::string& out) override;
    // Also: the current colour becomes the design colour.
    void resetScripts() override;
    // The actor's, the colour and, with a line, the outline-width choice.
    void appendProperties(PropertyList& list) override;
    void applyProperty(PropertyDescriptor& descriptor) override;
    // Gives the colour to the fill and announces; without a fill nothing happens.
    void setColour(COLORREF colour) override;
    // A solid line and no fill, or no line and a solid fill.
    bool hasSingleColour() const override;

    COLORREF currentColourRef(const COLORREF* colour) const override;
    // The fill's colour, else the solid line's, else (a shape left with neither) the
    // current colour.
    const COLORREF& getColour() const override;
    void setCurrentColour(const COLORREF& colour) override;
    COLORREF& currentColour() override;

    // Older layouts keep an outline width byte: a non-zero one turns the shape into an
    // outline of that width (× 20) in its colour, without fill.
    virtual void readLegacyOutline(ObjInputStream& in);
    virtual bool hasFill() const;
    // Deletes the current fill and takes this one (none allowed). Announces nothing.
    virtual void setFill(FillStyle* fill);
    virtual bool hasLine() const;
    // The line, or the shared empty line.
    virtual LineStyle& getLine() const;
    // Deletes the current line and takes this one (none allowed). Announces nothing.
    virtual void setLine(LineStyle* line);

    // The fill, or the shared empty fill.
    FillStyle& effectiveStyle() const;

protected:
    // The actor part copied, the styles cloned, the current colour copied.
    ColouredShape(const ColouredShape& other);

    COLORREF currentColour_ = 0;

    // Reading an older layout: the fill (or line) gives way to the other style. One that
    // the stream made stays with it until it closes, since a later record may refer to it.
    void dropReadFill(ObjInputStream& in);
    void dropReadLine(ObjInputStream& in);

private:
    std::unique_ptr<FillStyle> fill_;
    std::unique_ptr<LineStyle> line_;
};
