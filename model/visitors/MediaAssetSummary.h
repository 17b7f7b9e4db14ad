#pragma once
// Lists, scene by scene and layer by layer, the image and audio files that a design
// uses: those of its media actors and those that actions load into them. Walks the
// whole production (never done).

#include "model/visitors/DesignVisitor.h"

#include <string>
#include <vector>

class MediaAssetSummary : public DesignVisitor {
public:
    MediaAssetSummary() = default;
    explicit MediaAssetSummary(ObjInputStream& in);

    ClassId classId() const override;
    Pobject* read(ObjInputStream& in) override;
    ~MediaAssetSummary() override;

    void visitElement(DesignElement* element) override;
    void visitScript(Script* script) override;

    // GB2312 lines in walk order.
    const std::vector<std::string>& getLines() const { return lines; }

private:
    std::vector<std::string> lines;
};
