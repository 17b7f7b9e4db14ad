/*
 * Class ids are plain 16-bit constants, and two lists pick out those that may appear in streams:
 * one for design objects, one for the slate clipboard's icons. The two constexpr checks search
 * those lists, so defining a constant does not by itself make its id acceptable to either. The
 * constants share their names with classes, and the namespace keeps the two apart; importing it
 * wholesale would make such names ambiguous. A new id must differ from every other here, whatever
 * its section, and fit in a signed 16-bit value.
 */
#pragma once
// The one table of class ids. Every persistent class takes its id from here; the
// factory ids are the ones object records may carry in streams.

#include <cstdint>
#include <initializer_list>

using ClassId = std::int16_t;

namespace ClassIds {

// Object framework.
constexpr ClassId ChangeManager = 101;
constexpr ClassId Change = 102;
constexpr ClassId SubjectChange = 103;
// The numbers in between are not all free: 104 belongs to DesignManagerSlateCore, far below.
constexpr ClassId ChangeGroup = 106;
constexpr ClassId Visitor = 28660;
// The largest value of the type is 32767, so the ids around 30000 leave limited room above them.
constexpr ClassId Subject = 30132;

// Design model: classes the factory creates.
constexpr ClassId Actor = 1100;
constexpr ClassId TextActor = 1102;
// This id and PropertyAnimation (1147) are separate entries, and both are in the factory's list.
// Neither stands in for the other in isFactoryId.
constexpr ClassId LegacyPropertyAnimation = 1103;
constexpr ClassId ImageActor = 1107;
constexpr ClassId ImageCycleActor = 1108;
constexpr ClassId PathScript = 1109;
constexpr ClassId WaypointScript = 1111;
constexpr ClassId RectangleActor = 1115;
constexpr ClassId EllipseActor = 1116;
// As with the property animations, this id and ActionScript (1132) are both accepted, each under
// its own number.
constexpr ClassId LegacyActionScript = 1118;
constexpr ClassId Production = 1120;
constexpr ClassId Scene = 1121;
// The step from 1121 to 1123 is not a free number: 1122 is TargetedScript, which is kept out of
// the streams.
constexpr ClassId ColouredShape = 1123;
constexpr ClassId DesignElement = 1130;
constexpr ClassId ActionScript = 1132;
constexpr ClassId ScriptTable = 1134;
constexpr ClassId CompositeActor = 1135;
constexpr ClassId TimedContainer = 1138;
constexpr ClassId MultiLineTextActor = 1140;
constexpr ClassId PropertyAnimation = 1147;
constexpr ClassId ColourAnimation = 1148;
constexpr ClassId ScriptGroup = 1149;
constexpr ClassId NodeShapeActor = 1157;
// The effect ids have gaps that are partly in use: 3300, 3318 and 3319 are defined below among the
// classes that are not streamed.
constexpr ClassId TextEffectActor = 3302;
constexpr ClassId EffectScript = 3303;
constexpr ClassId RotateEffect = 3308;
constexpr ClassId FadeEffect = 3312;
constexpr ClassId WipeEffect = 3313;
constexpr ClassId SlideEffect = 3314;
constexpr ClassId RainbowEffect = 3315;
constexpr ClassId NoEffect = 3321;
constexpr ClassId SplitSettings = 3323;
// The streamed time references start at 3701; 3700 is TimeRef, which isFactoryId refuses.
constexpr ClassId FixedTimeRef = 3701;
constexpr ClassId TimeRefHolder = 3702;
constexpr ClassId OffsetTimeRef = 3703;
constexpr ClassId TextSplitter = 3900;
constexpr ClassId CharacterSplitter = 3901;
constexpr ClassId ExImplodeEffect = 4106;
constexpr ClassId TypewriterEffect = 4309;
constexpr ClassId CompressEffect = 4511;
constexpr ClassId WaveEffect = 4712;
constexpr ClassId FlyInEffect = 4913;
constexpr ClassId SpinExpandEffect = 5114;
constexpr ClassId SolidFill = 5301;
constexpr ClassId LinearGradientFill = 5303;
constexpr ClassId RadialGradientFill = 5304;
constexpr ClassId GradientStop = 5305;
constexpr ClassId StyleMarkerA = 5308;
constexpr ClassId NoFill = 5310;
constexpr ClassId NoLine = 5311;
constexpr ClassId SolidLine = 5312;
constexpr ClassId StyleMarkerB = 5313;
// NullRecord is an ordinary member of the factory's list, so isFactoryId(7101) is true.
constexpr ClassId NullRecord = 7101;
constexpr ClassId MenuActor = 7102;
constexpr ClassId MenuActorItem = 7103;
constexpr ClassId FontStyle = 7104;
constexpr ClassId BannerActor = 7110;
constexpr ClassId ContainerActor = 7111;
constexpr ClassId GroupActor = 7115;
constexpr ClassId Layer = 7116;
// 7117, just below this number, is TextAttribute and is not in the factory's list, while 7118 to
// 7120 are.
constexpr ClassId MarkerAttribute = 7118;
constexpr ClassId HighlightAttribute = 7119;
constexpr ClassId BorderAttribute = 7120;

// Design model: classes that never occur in streams.
constexpr ClassId TargetedScript = 1122;
// An id from this section gets false from isFactoryId: 1163 is compared with the whole list and
// matches nothing. Moving a class into streams therefore takes an entry in the list, not just a
// constant.
constexpr ClassId Script = 1163;
constexpr ClassId ShapeActor = 1166;
constexpr ClassId DesignVisitor = 2700;
constexpr ClassId LocatingVisitor = 2703;
constexpr ClassId GroupActionCheck = 2704;
constexpr ClassId UntargetedActionCheck = 2705;
constexpr ClassId MediaAssetSummary = 2707;
constexpr ClassId ElementSearchVisitor = 2708;
constexpr ClassId ScriptQueryVisitor = 2716;
constexpr ClassId OldFileFixVisitor = 2718;
constexpr ClassId MoveOffsetVisitor = 2719;
constexpr ClassId LinkRepairVisitor = 2720;
constexpr ClassId LinkCollector = 2721;
// The wizards' finishing pass over the multi-line text actions.
constexpr ClassId WizardFinishVisitor = 20503;
constexpr ClassId ElementList = 2832;
// Being persistent is not enough for the list: isFactoryId(2837) is false, and the same holds for
// RateCurveSettings (7900).
constexpr ClassId MarkerShapes = 2837; // persistent, but not made by the factory
constexpr ClassId PositionChange = 3102;
constexpr ClassId SizeChange = 3103;
constexpr ClassId TimeSpanChange = 3104;
constexpr ClassId Effect = 3300;
constexpr ClassId InOutEffect = 3318;
constexpr ClassId LetterEffect = 3319;
constexpr ClassId TimeRef = 3700;
constexpr ClassId TextAttribute = 7117;
constexpr ClassId RateCurveSettings = 7900; // persistent, but not made by the factory

// Slate toolkit: the icons its clipboard stream carries, and classes that never occur in
// streams.
constexpr ClassId Icon = 29102;
constexpr ClassId IconGroup = 29105;
// The observer ids lie beside Subject (30132) and not with the other icon ids, so the numbers
// alone do not show which group an id belongs to.
constexpr ClassId IconObserver = 30131;
constexpr ClassId IconGroupObserver = 30144;
// From here to DragData the ids are in neither list; the four icon and observer ids above are in
// slateStreamIds.
constexpr ClassId IconManager = 29106;
constexpr ClassId KrSlateCore = 29128;
constexpr ClassId BrushMaker = 29130;
constexpr ClassId PenMaker = 29131;
constexpr ClassId DragData = 29143;

// Sequencer: the timeline's icons (carried by the slate clipboard) and its core.
constexpr ClassId ScriptIcon = 20800;
constexpr ClassId TargetedScriptIcon = 20806;
constexpr ClassId ActionScriptIcon = 20828;
constexpr ClassId PathScriptIcon = 20817;
constexpr ClassId ColourScriptIcon = 20827;
constexpr ClassId EffectScriptIcon = 20832;
// The six sequencer icons above are in slateStreamIds, but this core is not.
constexpr ClassId ScriptSlateCore = 21020;

// Stage: the actor icons (carried by the slate clipboard) and the stage's core.
constexpr ClassId ActorIcon = 20014;
constexpr ClassId ContainerActorIcon = 20301;
constexpr ClassId BannerActorIcon = 20302;
constexpr ClassId GroupActorIcon = 20304;
constexpr ClassId MenuActorIcon = 20305;
constexpr ClassId LayerIcon = 20306;
constexpr ClassId WaypointIcon = 20009;
constexpr ClassId StartPointIcon = 20010;
constexpr ClassId PathWaypointIcon = 20011;
constexpr ClassId OutlinedActorIcon = 20029;
constexpr ClassId RectangleActorIcon = 20030;
constexpr ClassId EllipseActorIcon = 20031;
constexpr ClassId TextActorIcon = 20032;
constexpr ClassId MultiLineTextActorIcon = 20033;
constexpr ClassId ImageActorIcon = 20034;
constexpr ClassId ImageCycleActorIcon = 20035;
constexpr ClassId VisibleActorIcon = 20037;
constexpr ClassId NodeShapeActorIcon = 20039;
constexpr ClassId NodeEditIcon = 20040;
// The stage's streamed icons end with NodeEditIcon. This id and the four after it are in neither
// list, although 20042 and 20043 continue the icons' numbering.
constexpr ClassId TextOutline = 20042;
constexpr ClassId TextOutlinePath = 20043;
constexpr ClassId StageSlateCore = 21019;
// This number lies in the object framework's range, between SubjectChange (103) and ChangeGroup
// (106), so it has to be kept in mind when an id is added there.
constexpr ClassId DesignManagerSlateCore = 104;
constexpr ClassId DesignManagerSlate = 21032;

// The ids that object records may carry: the factory's table.
constexpr std::initializer_list<ClassId> factoryIds = {
    Actor, TextActor, LegacyPropertyAnimation, ImageActor, ImageCycleActor, PathScript, WaypointScript,
    RectangleActor, EllipseActor, LegacyActionScript, Production, Scene, ColouredShape, DesignElement,
    ActionScript, ScriptTable, CompositeActor, TimedContainer, MultiLineTextActor, PropertyAnimation,
    ColourAnimation, ScriptGroup, NodeShapeActor, TextEffectActor, EffectScript, RotateEffect, FadeEffect,
    WipeEffect, SlideEffect, RainbowEffect, NoEffect, SplitSettings, FixedTimeRef, TimeRefHolder,
    OffsetTimeRef, TextSplitter, CharacterSplitter, ExImplodeEffect, TypewriterEffect, CompressEffect, WaveEffect,
    FlyInEffect, SpinExpandEffect, SolidFill, LinearGradientFill, RadialGradientFill, GradientStop,
    StyleMarkerA, NoFill, NoLine, SolidLine, StyleMarkerB, NullRecord, MenuActor, MenuActorItem, FontStyle,
    BannerActor, ContainerActor, GroupActor, Layer, MarkerAttribute, HighlightAttribute, BorderAttribute,
};

// Tells whether an id is in factoryIds. The list holds the 63 constants of the factory section one
// for one, so a class added to that section needs its entry in the list as well, or this check
// refuses its id.
constexpr bool isFactoryId(ClassId id)
{
    // The search is linear and the order of the list does not matter: 1100 matches at the first
    // entry, while 1122 runs to the end and gives false.
    for (ClassId known : factoryIds)
        if (known == id)
            return true;
    return false;
}

// The slate clipboard's icon classes, which the same factory makes.
constexpr std::initializer_list<ClassId> slateStreamIds = {
    Icon, IconGroup, IconObserver, IconGroupObserver, ScriptIcon, TargetedScriptIcon, ActionScriptIcon,
    PathScriptIcon, ColourScriptIcon, EffectScriptIcon,
    ActorIcon, ContainerActorIcon, BannerActorIcon, GroupActorIcon, MenuActorIcon, LayerIcon,
    WaypointIcon, StartPointIcon, PathWaypointIcon, VisibleActorIcon, OutlinedActorIcon, RectangleActorIcon,
    EllipseActorIcon, TextActorIcon, ImageActorIcon, ImageCycleActorIcon,
    MultiLineTextActorIcon,
    NodeShapeActorIcon, NodeEditIcon,
};

// The same search over the 29 icon ids. The two lists share no id, so an id accepted here is
// refused by isFactoryId: 20014 passes only this check, 1100 only the other.
constexpr bool isSlateStreamId(ClassId id)
{
    for (ClassId known : slateStreamIds)
        if (known == id)
            return true;
    // Reached for the slate and stage cores too, since only the icons and their observers are
    // listed.
    return false;
}

} // namespace ClassIds
