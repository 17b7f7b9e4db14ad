/*
 * Runs a publishing job as a fixed sequence whose steps the derived exporters fill in. run derives
 * the names, lets checkDesign question the user and record the modified flag, calls the derived
 * exportOutput and finally puts the flag back. The names come from the owner's design path at each
 * prepareNames call, so they have to be renewed whenever that path may have changed.
 * copyHtmlToClipboard skips the checks and goes from the names straight to the derived
 * writeEmbedHtml.
 */
#include "publish/PresentationExporter.h"

#include "framework/observers/Modified.h"
#include "model/files/DesignPaths.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "model/visitors/LinkCollector.h"
#include "platform/owl/Window.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "publish/ExportHost.h"
#include "publish/HtmlClipboard.h"
#include "publish/HtmlText.h"

#include <sstream>

PresentationExporter::PresentationExporter(ExportHost* owner, Production* production, std::int32_t mode)
    : owner(owner)
    , mode(mode)
    , production(production)
{
}

PresentationExporter::~PresentationExporter() = default;

ProductionManager* PresentationExporter::manager() const { return ProductionManager::instance(); }

std::string PresentationExporter::designPath() { return owner ? owner->designPath() : std::string(); }

std::string PresentationExporter::designFolder() { return DesignPaths::split(designPath()).folder; }

std::string PresentationExporter::productName() { return owner ? owner->productName() : std::string(); }

std::vector<std::string> PresentationExporter::linkLines()
{
    std::vector<std::string> lines;
    if (!production)
        return lines;
    LinkCollector links;
    production->accept(links);
    // The heading is added only when the visitor found a link on its way through the production,
    // so a design without links yields an empty list.
    if (!links.getLines().empty())
        lines.push_back(utf8Literal(u8"<p>要通过搜索引擎来辅助导航，链接列出的影片：</p>"));
    for (const std::string& link : links.getLines())
        lines.push_back(utf8Of(link) + "<br>");
    return lines;
}

int PresentationExporter::box(const std::string& text, const std::string& caption, unsigned type)
{
    TWindow* stage = owner ? owner->stageWindow() : nullptr;
    return ::MessageBox(stage ? stage->GetHandle() : nullptr, text, caption, type);
}

void PresentationExporter::run()
{
    prepareNames();
    if (!checkDesign())
        return;
    // The check may have saved an untitled design: the names follow its path.
    prepareNames();
    exportOutput();
    restoreDesign();
}

void PresentationExporter::prepareNames()
{
    // With folder /work/, name Demo and extension swf, the page is /work/Demo_swf.htm and the
    // insert file /work/Demo_insert_swf.htm.
    const DesignPaths::Parts parts = DesignPaths::split(designPath());
    baseName = parts.name;
    pagePath = parts.folder + parts.name + "_" + extension() + ".htm";
    insertPath = parts.folder + parts.name + "_insert_" + extension() + ".htm";
}

bool PresentationExporter::checkDesign()
{
    bool ok = true;
    ProductionManager* pm = manager();
    Scene* stage = pm ? pm->getStage() : nullptr;
    if (!stage || stage->isEmpty()) {
        box(filledIn(gbText(u8"该设计为空所以你不能%s。它为空是因为没有包含演员。\n通过使用“演员”菜单添加一个或多个演员。"),
                     {actionLabel()}),
            gbText(u8"空的设计"), MB_TASKMODAL | MB_ICONEXCLAMATION);
        ok = false;
    } else if (designPath().empty()) {
        const int answer = box(
            filledIn(gbText(u8"你的设计从未被保存过。在你能%s之前它必须被保存到一个文件。\n你希望现在保存你的设计吗？"),
                     {actionLabel()}),
            gbText(u8"设计未被保存到文件"), MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO);
        if (answer == IDYES && owner)
            owner->saveDesign();
        // The path decides, not the answer: a No and a save that was broken off both leave it
        // empty and refuse the export.
        ok = !designPath().empty();
    }
    if (ok && pm && !pm->checkDesign())
        ok = false;
    // Support files lie beside the design: without a path there is no place for them.
    if (!designPath().empty() && !ensureSupportFiles())
        ok = false;
    // Taken after the possible save, so the flag is the one that save left behind. A refused check
    // leaves nothing to restore.
    savedModified = isModified();
    flagToRestore = ok;
    return ok;
}

void PresentationExporter::restoreDesign()
{
    if (!flagToRestore)
        return;
    setModified(savedModified);
    flagToRestore = false;
}

void PresentationExporter::copyHtmlToClipboard()
{
    // A copy command comes here without run, so the names may still be empty.
    prepareNames();
    std::ostringstream html;
    writeEmbedHtml(html);
    putHtmlOnClipboard(withCrlf(html.str()));
}
