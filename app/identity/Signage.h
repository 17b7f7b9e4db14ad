#pragma once
// The product identity: name, file extensions, help file, file-dialog filter, web
// addresses and credit line. The program has one, built before main (ProductSignage);
// the last one constructed that still lives is the instance.
// Texts are GB2312 bytes. The instance gives the design model its file extensions.

#include <string>

class Signage {
public:
    Signage(std::string designExtension, std::string presentationExtension, std::string homePageAddress,
            std::string productPageAddress, std::string creditLine, std::string helpFileName);
    virtual ~Signage();
    Signage(const Signage&) = delete;
    Signage& operator=(const Signage&) = delete;

    // The instance, or none.
    static Signage* instance();

    virtual std::string productName() = 0;
    // Design files, presentation files and all files, each "label|pattern|".
    virtual std::string fileDialogFilter();
    virtual std::string designExtension();
    virtual std::string presentationExtension();
    virtual std::string creditLine();
    virtual std::string homePageAddress();
    virtual std::string productPageAddress();
    virtual std::string helpFileName();

    // The addresses and the credit line are settings.
    void setHomePageAddress(std::string address) { homePageAddress_ = std::move(address); }
    void setProductPageAddress(std::string address) { productPageAddress_ = std::move(address); }
    void setCreditLine(std::string line) { creditLine_ = std::move(line); }

    // The product's other web pages, each a setting (the home and product pages are the
    // addresses above).
    enum class WebPage { Home, Product, Support, Discussion, Questions, FeatureMap, VersionInfo, BetaInfo };
    std::string webPageAddress(WebPage page);
    void setWebPageAddress(WebPage page, std::string address);

private:
    std::string designExtension_;
    std::string presentationExtension_;
    std::string homePageAddress_;
    std::string productPageAddress_;
    std::string creditLine_;
    std::string helpFileName_;
    std::string otherPages_[6];
};
