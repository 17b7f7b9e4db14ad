#include "platform/app/GuiApplication.h"

#include "platform/app/LibraryAllocations.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Loads the font configuration once, now; the font library keeps it for the process.
void loadFontConfiguration()
{
    LibraryAllocations cached;
    QFontDatabase::families();
    QFontDatabase::hasFamily(QStringLiteral("Sans"));
}

int storedArgc = 1;
char defaultName[] = "tavu";
char* defaultArgv[] = {defaultName, nullptr};
char** storedArgv = defaultArgv;

// The toolkit's own texts (the file dialogs' labels and buttons, the standard buttons)
// in Simplified Chinese, as the rest of the interface; English where the catalogue is missing.
// Its numbers, dates and type names follow the Chinese locale whatever the environment's.
void loadToolkitTranslation(QApplication* app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    static QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app->installTranslator(&translator);
}

} // namespace

void setApplicationArguments(int argc, char** argv)
{
    if (argc > 0 && argv) {
        storedArgc = argc;
        storedArgv = argv;
    }
}

bool ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // The application object stays for the life of the process: destroying it among the
    // static destructors would run after Qt's own globals are gone.
    static QApplication* application = [] {
        auto* app = new QApplication(storedArgc, storedArgv);
        loadFontConfiguration();
        loadToolkitTranslation(app);
        return app;
    }();
    return application != nullptr;
}

bool ensureWidgetApplication()
{
    return ensureGuiApplication() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
