// Writes a starting corpus for DesignFileFuzz into the folder given: a new design, a
// rich design (every class a production holds: texts, images, shapes and their styles,
// effects, menus, banners and every script kind) and designs in older layouts, one of
// them with the records only older files have.

#include "DesignFileFixtures.h"

#include "framework/streams/StreamKinds.h"
#include "model/manager/ProductionManager.h"
#include "platform/win32/MessageBox.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::filesystem::create_directories(folder);
    setMessageBoxHook([](const MessageBoxCall& call) { return defaultMessageBoxAnswer(call.type); });
    ProductionManager manager;
    manager.replaceProduction(manager.newProduction());
    bool saved = manager.saveFile(folder + "/new", DesignMagic);
    buildRichProduction(manager);
    saved = manager.saveFile(folder + "/rich", DesignMagic) && saved;
    writeFileBytes(folder + "/v20.tvd", version20Design());
    writeFileBytes(folder + "/v5f.tvd", version5FDesign());
    writeFileBytes(folder + "/v64.tvd", addressActionDesign(0x64));
    writeFileBytes(folder + "/v65.tvd", addressActionDesign(0x65));
    writeFileBytes(folder + "/legacy.tvd", legacyRecordsDesign());
    return saved ? 0 : 1;
}
