#pragma once
// The program's door to the product's web pages, for the dialogs that link to them; the
// application implements it.

#include <string>

class IProductWebAccess {
public:
    virtual ~IProductWebAccess() = default;
    virtual void homePage() = 0;
    virtual void productPage() = 0;
    // A box on the main window: "还未被执行".
    virtual void notImplemented() = 0;
    virtual void supportPage() = 0;
    // The version-information page with the version text (the beta page for a beta),
    // then the check recorded.
    virtual void checkRelease() = 0;
    // "5.x".
    virtual std::string versionFamily() = 0;
};
