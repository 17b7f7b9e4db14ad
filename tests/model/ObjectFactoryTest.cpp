#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/NullRecord.h"
#include "support/StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

ClassId expectedClassId(ClassId id)
{
    if (id == ClassIds::LegacyPropertyAnimation)
        return ClassIds::PropertyAnimation;
    if (id == ClassIds::LegacyActionScript)
        return ClassIds::ActionScript;
    return id;
}

TEST(ObjectFactory, EveryRegisteredClassAnswersItsOwnId)
{
    const Bytes header = writeObjectStream(nullptr, DesignMagic);
    const auto ids = ObjectFactory::registeredIds();
    EXPECT_FALSE(ids.empty());
    for (ClassId id : ids) {
        ObjInputStream in(new MemoryInputStream(header), DesignMagic, 2);
        std::unique_ptr<Pobject> object(ObjectFactory::create(id, in));
        ASSERT_NE(object, nullptr) << id;
        EXPECT_EQ(object->classId(), expectedClassId(id)) << id;
        EXPECT_TRUE(ClassIds::isFactoryId(id)) << id;
    }
}

TEST(ObjectFactory, IdsOutsideTheTableMakeNothing)
{
    const Bytes header = writeObjectStream(nullptr, DesignMagic);
    ObjInputStream in(new MemoryInputStream(header), DesignMagic, 2);
    for (ClassId id : {ClassIds::TargetedScript, ClassIds::Script, ClassIds::ShapeActor, ClassIds::ElementList,
                       ClassIds::PositionChange, ClassId(0)}) {
        EXPECT_FALSE(ClassIds::isFactoryId(id)) << id;
        EXPECT_EQ(ObjectFactory::create(id, in), nullptr) << id;
    }
}

TEST(ObjectFactory, NullRecordConsumesOnlyItsRecordHeader)
{
    NullRecord record;
    EXPECT_EQ(hexOf(objectRecordBytes(&record)), "01 1B BD");
}

} // namespace
