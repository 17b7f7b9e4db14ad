#pragma once
// How a coloured shape paints its inside: a solid colour, a gradient (GradientFill.h) or
// nothing. A shape owns its fill; shapes without one answer with the shared empty fill.

#include "framework/properties/PropertyDescriptor.h"
#include "framework/streams/Pobject.h"
#include "platform/win32/Types.h"

#include <cstdint>
#include <string>

class Subject;

namespace FillKinds {
constexpr int Solid = 0;
constexpr int LinearGradient = 1;
constexpr int RadialGradient = 2;
constexpr int None = 3;
} // namespace FillKinds

class FillStyle : public Pobject {
public:
    FillStyle() = default;
    explicit FillStyle(ObjInputStream& in);
    // The copy is not shared: its share count is 0.
    FillStyle(const FillStyle& other);
    FillStyle& operator=(const FillStyle&) = delete;

    Pobject* read(ObjInputStream& in) override;
    ~FillStyle() override;

    // A new heap copy.
    virtual FillStyle* clone() const = 0;
    virtual void setColour(COLORREF colour) = 0;
    virtual const COLORREF& getColour() const = 0;
    virtual int getKind() const = 0;
    // Property-page hooks; the base adds and applies nothing.
    virtual void addProperties(PropertyList& list, const std::string& groupText, int baseIndex, int spare);
    virtual void applyProperty(PropertyDescriptor& descriptor, Subject* subject, int baseIndex);

    // How many shapes of an older file took this fill while it was being read.
    std::int32_t getShareCount() const { return shareCount_; }
    void setShareCount(std::int32_t count) { shareCount_ = count; }

private:
    std::int32_t shareCount_ = 0;
};

class SolidFill : public FillStyle {
public:
    explicit SolidFill(COLORREF colour);
    explicit SolidFill(ObjInputStream& in);
    SolidFill(const SolidFill& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~SolidFill() override;

    FillStyle* clone() const override;
    void setColour(COLORREF colour) override;
    const COLORREF& getColour() const override;
    int getKind() const override;
    // A group headed groupText, then the colour (owner SolidFill, index baseIndex + 1).
    void addProperties(PropertyList& list, const std::string& groupText, int baseIndex, int spare) override;
    void applyProperty(PropertyDescriptor& descriptor, Subject* subject, int baseIndex) override;

private:
    COLORREF colour_ = 0;
};

class NoFill : public FillStyle {
public:
    // What an empty fill answers for its colour, whatever was set.
    static constexpr COLORREF fixedColour = 0x00FF0000;

    NoFill();
    explicit NoFill(ObjInputStream& in);
    NoFill(const NoFill& other);

    ClassId classId() const override;
    ~NoFill() override;

    FillStyle* clone() const override;
    void setColour(COLORREF colour) override;
    const COLORREF& getColour() const override;
    int getKind() const override;
};

// The one empty fill of the program, never owned by a shape.
NoFill& sharedNoFill();

// "立体", "线性变化", "放射变化", "无", or "未知" for another kind (GB2312).
std::string fillKindName(int kind);

// One object record, kept (and owned by the object being read) when it is a fill style;
// else none.
ObjInputStream& readFillRef(ObjInputStream& in, FillStyle*& fill);
