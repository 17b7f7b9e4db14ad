/*
 * Holds the identity texts of the product and a list of live identities, the last of which is in
 * force. Constructing one appends it and passes its extensions to DesignPaths; destroying the last
 * one gives the extensions back to the identity before it. Home and product pages have fields of
 * their own, while the other pages share an array.
 */
#include "app/identity/Signage.h"

#include "model/files/DesignPaths.h"
#include "platform/text/Gb2312.h"

#include <algorithm>
#include <vector>

namespace {

// The live identities, the instance last.
std::vector<Signage*>& identities()
{
    // Built on first use, the list is ready for an identity constructed before main, and it is
    // destroyed after that identity.
    static std::vector<Signage*> live;
    return live;
}

} // namespace

Signage::Signage(std::string designExtension, std::string presentationExtension, std::string homePageAddress,
                 std::string productPageAddress, std::string creditLine, std::string helpFileName)
    : designExtension_(std::move(designExtension))
    , presentationExtension_(std::move(presentationExtension))
    , homePageAddress_(std::move(homePageAddress))
    , productPageAddress_(std::move(productPageAddress))
    , creditLine_(std::move(creditLine))
    , helpFileName_(std::move(helpFileName))
{
    identities().push_back(this);
    DesignPaths::setFileExtensions(designExtension_, presentationExtension_);
}

Signage::~Signage()
{
    std::vector<Signage*>& live = identities();
    // This has to be tested before the erase, after which back() would be another identity.
    const bool wasInstance = !live.empty() && live.back() == this;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (wasInstance && !live.empty())
        DesignPaths::setFileExtensions(live.back()->designExtension_, live.back()->presentationExtension_);
}

Signage* Signage::instance() { return identities().empty() ? nullptr : identities().back(); }

std::string Signage::fileDialogFilter()
{
    // The virtual getters are used, so a subclass that overrides an extension changes the filter
    // as well.
    const std::string name = productName();
    const std::string design = designExtension();
    const std::string presentation = presentationExtension();
    return name + gbText(u8" 工作室文件   (*.") + design + ")|*." + design + "|" + name
        + gbText(u8" 演示文件     (*.") + presentation + ")|*." + presentation + "|"
        + gbText(u8"所有文件 (*.*)|*.*|");
}

std::string Signage::designExtension() { return designExtension_; }
std::string Signage::presentationExtension() { return presentationExtension_; }
std::string Signage::creditLine() { return creditLine_; }
std::string Signage::homePageAddress() { return homePageAddress_; }
std::string Signage::productPageAddress() { return productPageAddress_; }
std::string Signage::helpFileName() { return helpFileName_; }

std::string Signage::webPageAddress(WebPage page)
{
    switch (page) {
    case WebPage::Home: return homePageAddress();
    case WebPage::Product: return productPageAddress();
    // Support is 2 in the enum, so it maps to index 0 and BetaInfo, 7, to index 5. Another page
    // needs a larger array.
    default: return otherPages_[int(page) - int(WebPage::Support)];
    }
}

void Signage::setWebPageAddress(WebPage page, std::string address)
{
    switch (page) {
    case WebPage::Home: setHomePageAddress(std::move(address)); break;
    case WebPage::Product: setProductPageAddress(std::move(address)); break;
    default: otherPages_[int(page) - int(WebPage::Support)] = std::move(address); break;
    }
}
