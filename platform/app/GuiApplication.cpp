#include "platform/app/GuiApplication.h"

#include "platform/app/LibraryAllocations.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {

// Loads the font configuration once, now; the font library keeps it for the process.
void loadFontConfiguration()
{
    LibraryAllocations cached;
    QFontDatabase::families();
    QFontDatabase::hasFamily(QStringLiteral("Sans"));
}

} // namespace

bool ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // The application object stays for the life of the process: destroying it among the
    // static destructors would run after Qt's own globals are gone.
    static int argc = 1;
    static char name[] = "tavu";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        auto* app = new QGuiApplication(argc, argv);
        loadFontConfiguration();
        return app;
    }();
    return application != nullptr;
}
