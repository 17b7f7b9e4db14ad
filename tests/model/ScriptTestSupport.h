#pragma once
// Shared pieces of the script tests: a production to act in, a coloured test shape,
// and streams of older format versions written byte by byte.

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/VersionManager.h"
#include "model/actors/ShapeActor.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "support/MemoryStreams.h"
#include "support/OldLayouts.h"
#include "support/StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A shape with a plain current colour, standing in for the coloured shapes.
class TestShape : public ShapeActor {
public:
    TestShape(COLORREF colour, int x, int y, int width, int height)
        : ShapeActor(x, y, width, height)
        , colour_(colour)
        , current_(colour)
    {
    }
    COLORREF currentColourRef(const COLORREF* colour) const override { return colour ? *colour : current_; }
    const COLORREF& getColour() const override { return colour_; }
    void setCurrentColour(const COLORREF& colour) override { current_ = colour; }
    COLORREF& currentColour() override { return current_; }

private:
    COLORREF colour_;
    COLORREF current_;
};

// Reads the first object of a stream and keeps it; whatever else the stream made and
// nobody owns goes with the stream.
template <class T>
std::unique_ptr<T> readFirst(const Bytes& bytes, std::uint32_t magic = DesignMagic)
{
    ObjInputStream in(new MemoryInputStream(bytes), magic, DesignVersionKey);
    in.check();
    Pobject* object = in.readObject();
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        return nullptr;
    in.adopt(object);
    return std::unique_ptr<T>(typed);
}

// A manager with a production of one scene; actors go into the scene's main layer.
class ScriptFixture : public ::testing::Test {
protected:
    ScriptFixture()
    {
        manager.replaceProduction(manager.newProduction());
        manager.attachStage(scene(), nullptr);
    }

    Production* production() { return manager.getProduction(); }
    Scene* scene() { return production()->sceneAt(0); }
    template <class T>
    T* place(T* actor)
    {
        scene()->getMainLayer()->appendChild(actor);
        return actor;
    }

    ProductionManager manager;
};
