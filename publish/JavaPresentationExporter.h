#pragma once
// The export job for the Java player: the presentation file (B.tvp, or B.cab for a free
// web server) written from the design's current state, the applet tag, the preview page
// B_tvp.htm and the insert file B_insert_tvp.htm (the tag alone) beside the design, the
// tag on the clipboard, and the page opened in the browser. The player archives are
// copied beside the design only when the program's folder holds them.

#include "publish/PresentationExporter.h"

#include <vector>

class JavaPresentationExporter : public PresentationExporter {
public:
    JavaPresentationExporter(ExportHost* owner, Production* production, std::int32_t mode);
    ~JavaPresentationExporter() override;

    std::string extension() override { return "tvp"; }
    void exportOutput() override;
    std::string actionLabel() override;
    bool ensureSupportFiles() override;
    // The applet tag, lines ended by LF.
    void writeEmbedHtml(std::ostream& out) override;
    // The page and the insert file, the tag on the clipboard, the notice. False, after
    // telling the user, when the page or the insert file could not be written.
    virtual bool writePreviewPage();

    // The tag's lines (UTF-8).
    std::vector<std::string> embedLines();
};
