#pragma once
// Collects one HTML anchor per go-to-address action, for the pages that publishing writes.

#include "model/visitors/DesignVisitor.h"

#include <string>
#include <vector>

class LinkCollector : public DesignVisitor {
public:
    LinkCollector() = default;
    explicit LinkCollector(ObjInputStream& in);

    ClassId classId() const override;
    Pobject* read(ObjInputStream& in) override;
    ~LinkCollector() override;

    void visitScript(Script* script) override;

    // GB2312 lines, each one anchor with its address and text escaped for HTML.
    const std::vector<std::string>& getLines() const { return lines; }

private:
    std::vector<std::string> lines;
};

// The text with & < > and " replaced by their HTML entities.
std::string escapeHtml(const std::string& text);
// An anchor that links the address with the text, both escaped.
std::string htmlAnchor(const std::string& address, const std::string& text);
