#pragma once
// The common frame of a publishing job. A command makes a job with the application, the
// current production and a mode (0 export, 1 the converter's own previewer, 2 the web
// browser), calls run or copyHtmlToClipboard, and destroys it.
//
// run: the output names, the checks before an export (an empty stage, a never-saved
// design, the design rules, the support files), the export, then the modified flag as it
// was. A job never moves, deletes or rewrites the design file: what it needs of the
// current state it writes under names of its own, and the flag, the path, the caption
// and the recent files stay as they were.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class ExportHost;
class Production;
class ProductionManager;

class PresentationExporter {
public:
    PresentationExporter(ExportHost* owner, Production* production, std::int32_t mode);
    virtual ~PresentationExporter();
    PresentationExporter(const PresentationExporter&) = delete;
    PresentationExporter& operator=(const PresentationExporter&) = delete;

    virtual void run();
    // The embedding HTML of the job's kind on the clipboard (UTF-8, CR LF line breaks),
    // naming the files an export would write; no check, no save.
    virtual void copyHtmlToClipboard();
    // "tvp" or "swf".
    virtual std::string extension() = 0;
    // Writes the output (after a passed check).
    virtual void exportOutput() = 0;
    // The operation's name by mode, for the check's boxes (GB2312).
    virtual std::string actionLabel() = 0;
    // baseName, pagePath and insertPath from the design path.
    virtual void prepareNames();
    // The checks, each refusal with its box; answers whether the export may go on.
    virtual bool checkDesign();
    virtual bool ensureSupportFiles() { return true; }
    // The modified flag as it was when the design was checked; only the first call after
    // the check acts.
    virtual void restoreDesign();
    // UTF-8.
    virtual void writeEmbedHtml(std::ostream& out) = 0;

    const std::string& getBaseName() const { return baseName; }
    const std::string& getPagePath() const { return pagePath; }
    const std::string& getInsertPath() const { return insertPath; }

protected:
    // The stage window's box (texts GB2312).
    int box(const std::string& text, const std::string& caption, unsigned type);
    // The design's folder with its separator (native); empty while untitled.
    std::string designFolder();
    std::string designPath();
    ProductionManager* manager() const;
    // The product name, GB2312.
    std::string productName();
    // The production's go-to-address links for search engines: a heading and one line
    // per link, UTF-8; none without links.
    std::vector<std::string> linkLines();

    ExportHost* owner;
    std::int32_t mode;
    bool flagToRestore = false;
    bool savedModified = false;
    Production* production;
    std::string baseName;   // native
    std::string pagePath;   // native
    std::string insertPath; // native
};
