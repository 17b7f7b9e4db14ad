#pragma once
// The free-form shape: a closed shape or an open path of nodes joined by straight or
// cubic curve segments. Node n owns three points of the Bézier chain: its anchor 3n and
// the two control points 3n + 1 and 3n + 2 of the segment to the next node (for the
// last node of a closed shape, node 0). Bit 0 of node n's flags marks the segment that
// ends at node n as a curve. Points are kept normalised (0..10000 across the shape in
// each direction) and, derived for the last size asked, in pixels.

#include "model/actors/ColouredShape.h"

#include <cstdint>
#include <vector>

namespace NodeFlags {
constexpr std::uint8_t Curve = 1; // the segment ending at the node is a curve
constexpr std::uint8_t Linked = 2; // stored and reported only
} // namespace NodeFlags

class NodeShapeActor : public ColouredShape {
public:
    // Normalised units across the shape's bounding box.
    static constexpr int Scale = 10000;
    // What the pixel cache holds for "no size yet".
    static constexpr int NoCachedSize = -1000000;

    // No nodes; an open path has no fill and a two-pixel solid line of the colour.
    NodeShapeActor(const COLORREF& colour, int x, int y, int width, int height, bool open);
    explicit NodeShapeActor(ObjInputStream& in);
    NodeShapeActor(const NodeShapeActor& other);

    ClassId classId() const override;
    // Presentation streams hold no flags and, for an open path, not the two unused
    // control points of the last node.
    void write(ObjOutputStream& out) override;
    // A stored shape whose point count is not three per node is a damaged stream.
    Pobject* read(ObjInputStream& in) override;
    ~NodeShapeActor() override;

    // "Polygon %s" with the coloured shape's text.
    void description(std::string& out) override;
    // Also: the next updatePixelPoints recomputes every point.
    void resetScripts() override;
    Actor* clone() const override;

    virtual int getSelectedPoint() const;
    virtual void setSelectedPoint(int point);
    // The node of the selected anchor or curve control point; -1 otherwise.
    virtual int selectedNode() const;
    // A shape with a fill is drawn closed whatever its open flag says.
    virtual bool isOpen() const;
    // Inserts a node with a straight outgoing segment at (x, y) normalised before node
    // (-1 appends; another negative node inserts nothing); with update the points are
    // normalised and the pixels recomputed.
    virtual bool insertNode(int x, int y, int node, bool update);
    // A node at a pixel point; refused (false) while the shape has no width or height.
    virtual bool addNode(const POINT& point, int node);
    // Replaces every node by straight nodes at the pixel points given (nothing without
    // a design size); the points are not normalised again.
    virtual void setPoints(const POINT* points, int count);
    // Refused below two nodes of an open path or three of a closed shape.
    virtual bool deleteNode(int node);
    virtual int pointToNode(int point) const;
    virtual int nodeToPoint(int node) const;
    // 1 for an anchor; 2 for a control point of a curve segment; else 0.
    virtual int pointKind(int point) const;
    virtual void setNodeFlags(int node, std::uint8_t flags);
    virtual int nextNode(int node, bool wrap) const;
    virtual int previousNode(int node, bool wrap) const;
    virtual int nextPoint(int point, bool wrap) const;
    virtual int previousPoint(int point, bool wrap) const;
    virtual const std::vector<std::uint8_t>& nodeFlags() const;
    virtual std::uint8_t getNodeFlags(int node) const;
    // The node whose anchor a control point lies next to; -1 beyond an open path's end.
    virtual int controlPointNode(int point) const;
    virtual bool isPointNearNode(int point, int node) const;
    virtual bool canMakeCurve(int node) const;
    // Curves the segment ending at the node through its quarter and three-quarter points.
    virtual void makeCurve(int node);
    virtual bool canMakeStraight(int node) const;
    virtual void makeStraight(int node);
    virtual bool isLinkedNode(int node) const;
    virtual void setLinkedNode(int node);
    virtual bool isFreeNode(int node) const;
    virtual void setFreeNode(int node);
    // Bounds of the normalised or pixel points without the point skip (-1 for none),
    // enlarged by inflate.
    virtual void getPointBounds(int inflate, RECT* out, bool normalised, int skip) const;
    virtual const std::vector<POINT>& pixelPoints() const;
    virtual const std::vector<POINT>& points() const;
    // Moves a point (an anchor with its control points) by pixels; the actor's rectangle
    // grows or shrinks so the other points stay where they are on the stage. Announces.
    virtual void movePoint(int point, const int* dx, const int* dy);
    // Recomputes the pixel points for a size when it changed, or always with force;
    // fitToBounds scales by the span of the points instead of the full scale. Answers
    // the number of points.
    virtual int updatePixelPoints(int width, int height, bool force, bool fitToBounds);
    virtual void setNodeFlag(int node, std::uint8_t mask);
    virtual void clearNodeFlag(int node, std::uint8_t mask);
    // Shifts the points to the origin and scales each direction with extent to 0..10000.
    virtual void normalisePoints();

    int nodeCount() const { return int(nodeFlags_.size()); }

private:
    int pointCount() const { return int(points_.size()); }
    // Sets a point in both lists to the value each list holds at index from.
    void copyPoint(int to, int from);
    void finishEdit();

    bool open_ = false;
    std::vector<POINT> pixelPoints_;
    std::vector<POINT> points_;
    std::vector<std::uint8_t> nodeFlags_;
    int cachedWidth_ = NoCachedSize;
    int cachedHeight_ = NoCachedSize;
    int selectedPoint_ = -1;
};
