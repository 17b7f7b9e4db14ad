/*
 * Supplies the Signage base with this product's extensions, main addresses, credit line and help
 * file, then sets its six other web pages. Constructing it also makes it the current identity and
 * passes its extensions to DesignPaths.
 */
#include "app/identity/ProductSignage.h"

ProductSignage::ProductSignage()
    : Signage("tvd", "tvp", "https://www.norvale.example/", "https://www.norvale.example/tavu/",
              "Tavu (c) 2005 Norvale Software", "tavu.hlp")
{
    setWebPageAddress(WebPage::Support, "https://www.norvale.example/tavu/support/");
    setWebPageAddress(WebPage::Discussion, "https://www.norvale.example/tavu/forum/");
    setWebPageAddress(WebPage::Questions, "https://www.norvale.example/tavu/faq/");
    setWebPageAddress(WebPage::FeatureMap, "https://www.norvale.example/tavu/features/");
    setWebPageAddress(WebPage::VersionInfo, "https://www.norvale.example/tavu/version");
    setWebPageAddress(WebPage::BetaInfo, "https://www.norvale.example/tavu/beta/");
}

std::string ProductSignage::productName() { return "Tavu"; }
