#pragma once
// The converter's tests: a production built in code (a moving rectangle, a fading
// ellipse, a text) held by the converter's own manager, saved as a design when a test
// runs the real program, and its movie read back by the independent reader.

#include "converter/ConverterProductionManager.h"
#include "converter/MovieMaker.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/app/GuiApplication.h"
#include "platform/text/Gb2312.h"
#include "resources/StudioResources.h"
#include "support/SwfReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace convertertest {

namespace fs = std::filesystem;

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of the test's own under the test's temporary folder, removed afterwards.
class Folder {
public:
    Folder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/converter-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder()
    {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ensureWidgetApplication());
        registerStudioResources();
        sceneUsed_ = false;
        manager = std::make_unique<ConverterProductionManager>();
        manager->replaceProduction(manager->newProduction());
    }
    void TearDown() override { manager.reset(); }

    Production* production() { return manager->getProduction(); }
    Scene* scene(int i = 0) { return production()->sceneAt(i); }
    Scene* addScene(std::int32_t duration, std::int16_t interval)
    {
        Scene* s = scene(0);
        if (!sceneUsed_) {
            sceneUsed_ = true;
        } else {
            s = new Scene(production());
            production()->insertScene(s, -1);
        }
        s->setDuration(duration);
        s->setFrameInterval(interval);
        return s;
    }
    // The fixture: a rectangle moving across, an ellipse fading, a text, in the scene.
    void addActors(Scene* s)
    {
        Layer* layer = s->getMainLayer();
        auto* moving = new RectangleActor(RGB(200, 30, 30), 20, 20, 60, 30);
        layer->appendChild(moving);
        auto* path = new WaypointScript(300, 150, 60, 30);
        path->setTarget(moving);
        path->setEndTime(s->getDuration(true));
        moving->addScript(TriggerEvents::SceneStart, path);

        auto* fading = new EllipseActor(RGB(30, 90, 220), 200, 30, 80, 50);
        layer->appendChild(fading);
        auto* fade = new PropertyAnimation(PropertyKinds::Brightness);
        fade->setTarget(fading);
        fade->setEndTime(s->getDuration(true));
        fade->setTargetValue(2000);
        fading->addScript(TriggerEvents::SceneStart, fade);

        layer->appendChild(new TextActor(gbText(u8"你好 Tavu"), RGB(0, 0, 0), 30, 180, 160, 40));
    }
    // The movie of the production as it stands, read back.
    swf::Movie convert(bool patching = true)
    {
        MovieMaker maker(*manager);
        Bytes file;
        EXPECT_TRUE(maker.write(file, patching));
        swf::Movie movie;
        const std::string error = swf::read(std::string(file.begin(), file.end()), movie);
        EXPECT_EQ(error, "");
        return movie;
    }
    // Saves the production as a design in the folder; answers its path.
    std::string saveDesign(const std::string& base)
    {
        const std::string path = folder.file(base);
        EXPECT_TRUE(manager->saveFile(path, DesignMagic));
        return path + ".tvd";
    }

    Folder folder;
    std::unique_ptr<ConverterProductionManager> manager;

private:
    bool sceneUsed_ = false;
};

} // namespace convertertest
