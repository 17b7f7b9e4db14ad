#pragma once
// The export job for Flash movies. The outside converter (<program folder>/drelix) makes
// the movie from a copy of the design's current state, written into a new hidden file
// beside the design and removed when the converter has ended; the studio waits for it
// with the event loop running and a Cancel button, and reports by its end. The job
// writes the embedding HTML (OBJECT/EMBED or the SWFObject script) between two markers
// of the page B_swf.htm beside the design, opens the page for a browser preview, and
// copies the SWFObject files beside the design when such a preview needs them.
// Modes: 0 the movie B.swf, 1 the converter's own previewer, 2 the movie and the page in
// the browser.

#include "publish/PresentationExporter.h"

#include <vector>

class FlashExporter : public PresentationExporter {
public:
    FlashExporter(ExportHost* owner, Production* production, std::int32_t mode);
    ~FlashExporter() override;

    std::string extension() override { return "swf"; }
    void exportOutput() override;
    std::string actionLabel() override;
    // Mode 2 with the SWFObject script: offers to copy the support files when the
    // design's folder lacks them or holds others; the preview goes on in every case.
    bool ensureSupportFiles() override;
    // The snippet: CR LF separated lines, beginning and ending with a line break.
    void writeEmbedHtml(std::ostream& out) override;
    // Renews the snippet between the page's markers (a new page gets them).
    virtual void writePreviewPage();

    // The converter's argument vector for the copy of the design.
    std::vector<std::string> converterArguments(const std::string& copy);

private:
    // A new hidden copy of the design's current state beside it; empty (after telling
    // the user) when it could not be written.
    std::string writeDesignCopy();
    std::vector<std::string> embedLines();
};
