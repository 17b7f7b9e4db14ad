#pragma once
// How a coloured shape draws its outline: a solid line or none, with a width in
// twentieths of a pixel. A shape owns its line; shapes without one answer with the shared
// empty line.

#include "framework/streams/Pobject.h"
#include "platform/win32/Types.h"

#include <cstdint>
#include <string>

namespace LineKinds {
constexpr int Solid = 0;
constexpr int None = 1;
} // namespace LineKinds

class LineStyle : public Pobject {
public:
    explicit LineStyle(std::int16_t width);
    explicit LineStyle(ObjInputStream& in);
    LineStyle(const LineStyle& other);
    LineStyle& operator=(const LineStyle&) = delete;

    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~LineStyle() override;

    // A new heap copy.
    virtual LineStyle* clone() const = 0;
    virtual int getKind() const = 0;
    virtual void setWidth(std::int16_t width);
    virtual std::int16_t getWidth() const;

private:
    std::int16_t width_ = 0;
};

class NoLine : public LineStyle {
public:
    // Width 0.
    NoLine();
    explicit NoLine(ObjInputStream& in);
    NoLine(const NoLine& other);

    ClassId classId() const override;
    ~NoLine() override;

    LineStyle* clone() const override;
    int getKind() const override;
};

class SolidLine : public LineStyle {
public:
    SolidLine(std::int16_t width, COLORREF colour);
    explicit SolidLine(ObjInputStream& in);
    SolidLine(const SolidLine& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~SolidLine() override;

    LineStyle* clone() const override;
    int getKind() const override;
    virtual const COLORREF& getColour() const;
    virtual void setColour(COLORREF colour);

private:
    COLORREF colour_ = 0;
};

// The one empty line of the program, never owned by a shape.
NoLine& sharedNoLine();

// "立体", "无", or "未知" for another kind (GB2312).
std::string lineKindName(int kind);

// One object record, kept (and owned by the object being read) when it is a line style;
// else none.
ObjInputStream& readLineRef(ObjInputStream& in, LineStyle*& line);
