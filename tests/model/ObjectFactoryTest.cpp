/*
 * Holds the object factory to a hand-written table of class ids and the classes they make. The
 * table is compared with the ids the factory has registered and with the list in ClassIds, and
 * then an object is made for each row and asked for its type and its id. Ids outside the table
 * must make nothing. The last test fixes the bytes of the smallest record. A class added to the
 * factory therefore needs a row in the table as well.
 */
#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/NullRecord.h"
#include "model/actors/BannerActor.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/CompressEffect.h"
#include "model/effects/ExImplodeEffect.h"
#include "model/effects/FadeEffect.h"
#include "model/effects/FlyInEffect.h"
#include "model/effects/InertLetterEffects.h"
#include "model/effects/NoEffect.h"
#include "model/effects/RotateEffect.h"
#include "model/effects/SlideEffect.h"
#include "model/effects/SpinExpandEffect.h"
#include "model/effects/SplitSettings.h"
#include "model/effects/TextSplitters.h"
#include "model/effects/TimeRefs.h"
#include "model/effects/TypewriterEffect.h"
#include "model/effects/WaveEffect.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/LegacyActionScript.h"
#include "model/scripts/LegacyPropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/GradientStop.h"
#include "model/styles/LineStyle.h"
#include "model/styles/StyleMarkers.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "support/StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// The two legacy classes answer the id of the class that took their place, so an object made for
// 1103 reports 1147 and one made for 1118 reports 1132. For other ids the answer is the id itself.
ClassId expectedClassId(ClassId id)
{
    if (id == ClassIds::LegacyPropertyAnimation)
        return ClassIds::PropertyAnimation;
    if (id == ClassIds::LegacyActionScript)
        return ClassIds::ActionScript;
    return id;
}

// One expected pairing of id and class.
struct TableRow {
    ClassId id;
    // A reference is enough, as type_info objects live until the program ends.
    const std::type_info& made;
};

// The factory's table: the id an object record carries and the class it makes.
const TableRow factoryTable[] = {
    {1100, typeid(Actor)},
    {1102, typeid(TextActor)},
    {1103, typeid(LegacyPropertyAnimation)},
    {1107, typeid(ImageActor)},
    {1108, typeid(ImageCycleActor)},
    {1109, typeid(PathScript)},
    {1111, typeid(WaypointScript)},
    {1115, typeid(RectangleActor)},
    {1116, typeid(EllipseActor)},
    {1118, typeid(LegacyActionScript)},
    {1120, typeid(Production)},
    {1121, typeid(Scene)},
    {1123, typeid(ColouredShape)},
    {1130, typeid(DesignElement)},
    {1132, typeid(ActionScript)},
    {1134, typeid(ScriptTable)},
    {1135, typeid(CompositeActor)},
    {1138, typeid(TimedContainer)},
    {1140, typeid(MultiLineTextActor)},
    {1147, typeid(PropertyAnimation)},
    {1148, typeid(ColourAnimation)},
    {1149, typeid(ScriptGroup)},
    {1157, typeid(NodeShapeActor)},
    {3302, typeid(TextEffectActor)},
    {3303, typeid(EffectScript)},
    {3308, typeid(RotateEffect)},
    {3312, typeid(FadeEffect)},
    {3313, typeid(WipeEffect)},
    {3314, typeid(SlideEffect)},
    {3315, typeid(RainbowEffect)},
    {3321, typeid(NoEffect)},
    {3323, typeid(SplitSettings)},
    {3701, typeid(FixedTimeRef)},
    {3702, typeid(TimeRefHolder)},
    {3703, typeid(OffsetTimeRef)},
    {3900, typeid(TextSplitter)},
    {3901, typeid(CharacterSplitter)},
    {4106, typeid(ExImplodeEffect)},
    {4309, typeid(TypewriterEffect)},
    {4511, typeid(CompressEffect)},
    {4712, typeid(WaveEffect)},
    {4913, typeid(FlyInEffect)},
    {5114, typeid(SpinExpandEffect)},
    {5301, typeid(SolidFill)},
    {5303, typeid(LinearGradientFill)},
    {5304, typeid(RadialGradientFill)},
    {5305, typeid(GradientStop)},
    {5308, typeid(StyleMarkerA)},
    {5310, typeid(NoFill)},
    {5311, typeid(NoLine)},
    {5312, typeid(SolidLine)},
    {5313, typeid(StyleMarkerB)},
    {7101, typeid(NullRecord)},
    {7102, typeid(MenuActor)},
    {7103, typeid(MenuActorItem)},
    {7104, typeid(FontStyle)},
    {7110, typeid(BannerActor)},
    {7111, typeid(ContainerActor)},
    {7115, typeid(GroupActor)},
    {7116, typeid(Layer)},
    {7118, typeid(MarkerAttribute)},
    {7119, typeid(HighlightAttribute)},
    {7120, typeid(BorderAttribute)},
};

// Takes its list by value, so the caller's order is untouched. Duplicates are kept, so an id
// registered twice makes the comparison fail just as a missing one does.
std::vector<ClassId> sorted(std::vector<ClassId> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The factory knows every id of the table and no other, makes its class for each, and
// each answers its own id but for the two read from older files only.
TEST(ObjectFactory, EveryRegisteredClassAnswersItsOwnId)
{
    std::vector<ClassId> tableIds;
    for (const TableRow& row : factoryTable)
        tableIds.push_back(row.id);
    // Two separate lists have to agree with the table: what the factory has registered, and
    // factoryIds, the list kept in ClassIds. Sorting makes the order of registration irrelevant.
    EXPECT_EQ(sorted(ObjectFactory::registeredIds()), sorted(tableIds));
    EXPECT_EQ(sorted(std::vector<ClassId>(ClassIds::factoryIds)), sorted(tableIds));

    // Creating an object needs an input stream, and an input stream needs a valid header. Writing
    // a null object gives the shortest stream that can be opened.
    const Bytes header = writeObjectStream(nullptr, DesignMagic);
    for (const TableRow& row : factoryTable) {
        // Each row gets a new stream over the same bytes, so nothing consumed for one class can
        // affect the next.
        ObjInputStream in(new MemoryInputStream(header), DesignMagic, 2);
        std::unique_ptr<Pobject> object(ObjectFactory::create(row.id, in));
        // Stops the test on null, because the lines below use the object.
        ASSERT_NE(object, nullptr) << row.id;
        // typeid gives the class of the object itself when applied to a reference to a polymorphic
        // type; applied to the pointer it would give the pointer's type.
        const Pobject& made = *object;
        // The match is exact: a factory entry that made a derived class would fail here, where a
        // dynamic_cast would let it pass.
        EXPECT_EQ(typeid(made), row.made) << row.id;
        EXPECT_EQ(object->classId(), expectedClassId(row.id)) << row.id;
        EXPECT_TRUE(ClassIds::isFactoryId(row.id)) << row.id;
    }
}

TEST(ObjectFactory, IdsOutsideTheTableMakeNothing)
{
    const Bytes header = writeObjectStream(nullptr, DesignMagic);
    ObjInputStream in(new MemoryInputStream(header), DesignMagic, 2);
    // Apart from 0, these ids have names in ClassIds but no entry in the factory. The 0 is cast so
    // that the list has a single element type.
    for (ClassId id : {ClassIds::TargetedScript, ClassIds::Script, ClassIds::ShapeActor, ClassIds::ElementList,
                       ClassIds::PositionChange, ClassId(0)}) {
        // The predicate and the factory are asked separately, since they could drift apart. For an
        // unknown id the factory returns null and does not throw.
        EXPECT_FALSE(ClassIds::isFactoryId(id)) << id;
        EXPECT_EQ(ObjectFactory::create(id, in), nullptr) << id;
    }
}

TEST(ObjectFactory, NullRecordConsumesOnlyItsRecordHeader)
{
    NullRecord record;
    // The last two bytes are the class id, high byte first: 0x1BBD is 7101, the id of NullRecord
    // in the table. Nothing follows them, so the record has no content of its own, and a field
    // added to it would change these bytes.
    EXPECT_EQ(hexOf(objectRecordBytes(&record)), "01 1B BD");
}

} // namespace
