#pragma once
// Shared pieces of the design-file tests: a production that uses every class of the
// tree and the scripts, and a writer of the layouts that older files have.

#include "framework/ClassIds.h"
#include "framework/streams/ObjOutputStream.h"
#include "support/MemoryStreams.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class ProductionManager;
class Production;

// Makes a new production current in the manager and fills it: two scenes, common
// layers, groups, containers and actors, and scripts of every kind built.
Production* buildRichProduction(ProductionManager& manager);

// The class ids of the objects a stream of the given kind writes for the production.
std::set<ClassId> classesWritten(Production* production, std::uint32_t magic);

// The production's object record as the given kind of stream writes it.
Bytes productionRecord(Production* production, std::uint32_t magic);

// Byte sum of the signed bytes, as the streams' running checksum counts.
std::uint32_t byteSum(const Bytes& bytes, std::size_t count);

// Designs in older layouts: version 0x20 (repeat counts to raise), version 0x5F (stage
// positions; one common layer in two scenes) and a go-to-address action aimed at its
// own actor (before 0x65 such actions are aimed at the production), listed in its table
// after nullEntries invalid entries.
Bytes version20Design();
Bytes version5FDesign();
Bytes addressActionDesign(std::int16_t version, int nullEntries = 0);
// A design of version 0x5A whose actor holds the records only older files have: an empty
// record in its list of tables, and an action and a brightness script of the old classes.
Bytes legacyRecordsDesign();

// A current design whose production holds a chain of nested composites, each the only
// child of the one before: the production's record nests depth + 1 objects deep.
Bytes nestedDesign(int depth);

// Writes design files in the layout of an older format version, object by object.
class OldLayoutWriter {
public:
    explicit OldLayoutWriter(std::int16_t version);

    std::int16_t version() const { return version_; }
    OutputStream& out() { return *stream_.getStream(); }

    // A new object record: its tag and class id; answers its reference number.
    int object(std::int16_t classId);
    void null();
    void ref(int number);
    void designHeader();
    void trailer();

    // Name and tables of an element (tables write their own entries).
    void elementFields(const std::string& name, int tableCount = 0, const std::function<void()>& tables = {});
    // The element fields, then the actor's own.
    void actorFields(const std::string& name, int x, int y, int width, int height, int tableCount = 0,
                     const std::function<void()>& tables = {});
    // The actor fields, then the children.
    void compositeFields(const std::string& name, int x, int y, int width, int height,
                         const std::vector<std::function<void()>>& children);

    // A scene's fields after its composite part, up to its production reference: 10 s,
    // 40 ms frames, white, played once, no transition.
    void sceneFields(const std::string& title);

    // The production's options after its size: no repeat, no quick start, not locked, the
    // two media folders, the colours and flags at their defaults, then the count of scenes
    // that follow.
    void productionOptions(const std::string& graphicsFolder, const std::string& audioFolder, int sceneCount);

    const Bytes& bytes() const { return bytes_; }

private:
    std::int16_t version_;
    Bytes bytes_;
    ObjOutputStream stream_;
    int next_ = 0;
};
