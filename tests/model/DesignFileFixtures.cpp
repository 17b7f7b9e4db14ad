/*
 * Supplies designs for the tests in two ways. buildRichProduction assembles a live production
 * through the object model, with a wide mix of actors, scripts, styles and layers. OldLayoutWriter
 * instead writes records field by field for a chosen version, and the design functions at the end
 * use it to produce complete streams that the current classes need not be able to write. Those
 * functions share one rule: objects are numbered in the order they are written, and later
 * references use these numbers, so moving a write changes both the layout and what the references
 * mean.
 */
#include "DesignFileFixtures.h"

#include "framework/ClassIds.h"
#include "framework/streams/RefMgr.h"
#include "framework/streams/StreamKinds.h"
#include "framework/streams/VersionManager.h"
#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "model/actors/BannerActor.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/Effect.h"
#include "model/effects/EffectCommands.h"
#include "model/fonts/Fonts.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/WaypointScript.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/Actor.h"
#include "model/tree/ContainerActor.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "model/tree/TimedContainer.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Random.h"
#include "support/StreamRoundTrip.h"

// Replaces the manager's current production and fills the new one in place; the returned pointer
// is the one the manager holds, so it is good only until the manager's production is replaced
// again. Much of the content is attached to its parent first and configured afterwards.
Production* buildRichProduction(ProductionManager& manager)
{
    manager.replaceProduction(manager.newProduction());
    Production* production = manager.getProduction();
    production->setStageSize(640, 480);
    production->setRepeatCount(2);
    production->setGraphicsFolder(gbText(u8"图形"));
    production->setAudioFolder(gbText(u8"音频"));
    production->setQuickStart(true);
    production->setEmbeddingStyle(1);
    production->setTransparentBackground(true);
    production->setAlternativeText(gbText(u8"替代文字"));
    production->backgroundColour = 0x00336699;
    production->foregroundColour = 0x00102030;

    Scene* first = production->sceneAt(0);
    first->setTitle(gbText(u8"开始"));
    first->setUseBackgroundLayer(true);
    first->setUseForegroundLayer(true);
    auto* second = new Scene(production);
    second->setTitle(gbText(u8"结束"));
    second->setDuration(0x7FFFFFFF);
    second->setFrameInterval(80);
    second->setRepeatCount(0);
    second->setTransitionKind(3);
    second->setTransitionSpeed(2);
    second->setTransitionColour(0x00FF00FF);
    production->insertScene(second, -1);
    second->setUseBackgroundLayer(true);

    Layer* main = first->getMainLayer();
    auto* actor = new Actor(10, 20, 30, 40);
    actor->setName(gbText(u8"演员"));
    actor->setBrightness(5000);
    actor->setJitter(3);
    actor->setShadow(4);
    actor->setRotation(45);
    actor->setOriginX(250);
    main->appendChild(actor);

    auto* group = new GroupActor();
    group->setName(gbText(u8"组合"));
    main->appendChild(group);
    group->appendChild(new Actor(100, 100, 20, 20));
    group->appendChild(new Actor(130, 110, 20, 20));

    auto* container = new ContainerActor(0, 0, 0, 0);
    main->appendChild(container);
    container->appendChild(new Actor(5, 5, 5, 5));
    main->appendChild(new CompositeActor(1, 2, 3, 4));

    auto* extra = new Layer();
    extra->setName(gbText(u8"第二层"));
    first->appendChild(extra);
    auto* hidden = new Actor(7, 8, 9, 10);
    extra->appendChild(hidden);
    hidden->setLocked(true);
    hidden->setShown(false);

    production->getCommonForegroundLayer()->appendChild(new Actor(1, 1, 50, 50));
    second->getMainLayer()->appendChild(new Actor(3, 3, 3, 3));

    // The triggers are given as bare codes here. Five scripts go under code 6 of this one actor,
    // so a single table has to keep different script classes in order.
    auto* show = new ActionScript(110, actor);
    show->setStartTime(500);
    actor->addScript(6, show);
    auto* fade = new PropertyAnimation(3);
    fade->setTarget(actor);
    fade->setStartTime(1000);
    fade->setEndTime(3000);
    fade->setTargetValue(2000);
    fade->setPeriodic(true);
    fade->setPeriod(700);
    actor->addScript(6, fade);
    auto* path = new WaypointScript(200, 100, 60, 80);
    path->setTarget(actor);
    path->setStartTime(1000);
    path->setEndTime(2500);
    path->setTimingBytes(3, 5);
    actor->addScript(6, path);
    auto* rawPath = new PathScript(250, 150, 10, 10);
    rawPath->setTarget(actor);
    rawPath->setStartTime(3000);
    rawPath->setEndTime(4000);
    actor->addScript(6, rawPath);
    auto* colour = new ColourAnimation();
    colour->setTargetColour(0x000000FF);
    colour->setStartTime(100);
    colour->setEndTime(900);
    actor->addScript(6, colour);

    auto* goTo = new ActionScript(1, nullptr);
    actor->addScript(0, goTo);
    // The scene index is set after the action has been added to the actor, and the menu link
    // further down follows the same order, so the action already has its place in the tree at that
    // moment.
    goTo->setSceneIndex(1);
    auto* address = new ActionScript(22, nullptr);
    address->setText("http://example.invalid/a?b=1&c=2");
    address->setFrameName("_blank");
    actor->addScript(4, address);
    auto* jump = new ActionScript(4, nullptr);
    jump->setTimeOffset(1230);
    group->addScript(1, jump);
    auto* lines = new ActionScript(32, nullptr);
    lines->setLines({gbText(u8"第一行"), "second"});
    group->addScript(2, lines);
    auto* restart = new ActionScript(57, group);
    // A negative value, so that reading it back as unsigned would be noticed.
    restart->setInteger(-7);
    group->addScript(5, restart);
    // The scene and the production carry scripts of their own, so tables are also stored on
    // elements above the layers. The production's script aims at an actor deep inside the first
    // scene.
    auto* trace = new ActionScript(102, first);
    trace->setOn(true);
    first->addScript(6, trace);
    auto* hide = new ActionScript(111, hidden);
    hide->setStartTime(9000);
    production->addScript(6, hide);

    auto* image = new ImageActor(gbText(u8"图形\\球.jpg"), true, 20, 30, 40, 50);
    image->setFadeMode(3);
    extra->appendChild(image);
    auto* cycle = new ImageCycleActor("electricity", "jpg", 4, 100, true, 60, 70, 80, 90, false);
    cycle->setDesignPlayMode(1);
    extra->appendChild(cycle);
    auto* audio = new ImageCycleActor(gbText(u8"音频\\声音.au"), "", 0, 0, false, 1, 1, 16, 16, true);
    extra->appendChild(audio);
    struct MediaAction {
        Actor* target;
        std::uint8_t kind;
        std::uint8_t flag;
        const char* text;
    };
    // Each row becomes one action, stored on the same actor it targets. Flag and text are set for
    // all rows whether or not the kind uses them; 0xFE and 0xFF are the byte forms of -2 and -1.
    for (const MediaAction& m : {MediaAction{image, 41, 0, "b.jpg"}, MediaAction{cycle, 51, 0, "spark"},
                                 MediaAction{cycle, 52, 0xFE, ""}, MediaAction{cycle, 53, 2, ""},
                                 MediaAction{cycle, 54, 0xFF, ""}, MediaAction{audio, 61, 0, "b.au"},
                                 MediaAction{audio, 63, 1, ""}}) {
        auto* action = new ActionScript(m.kind, m.target);
        action->setFlag(m.flag);
        action->setText(m.text);
        // The product is computed as int, so the 8-bit kind does not overflow: kind 41 starts at
        // 8200 and kind 63 at 12600. The times differ because the kinds do.
        action->setStartTime(200 * m.kind);
        m.target->addScript(6, action);
    }

    auto* title = new TextActor(gbText(u8"标题 Title"), 0x00204080, 30, 40, 120, 24);
    title->setName(gbText(u8"标题"));
    title->storeAlignment(TextAlignments::AutoWidth);
    // The font is changed in a local copy, which has no effect on the actor until setFont hands it
    // back.
    LOGFONT titleFont = title->getFont();
    titleFont.lfHeight = 14;
    applyStyleByte(titleFont, FontStyleBits::Bold | FontStyleBits::Underline);
    title->setFont(titleFont);
    main->appendChild(title);
    auto* paragraph = new MultiLineTextActor(0x00008000, 200, 40, 180, 90);
    paragraph->inner().storeAlignment(TextAlignments::Right);
    LOGFONT paragraphFont = paragraph->inner().getFont();
    gbText(u8"宋体").copy(paragraphFont.lfFaceName, LF_FACESIZE - 1);
    paragraphFont.lfHeight = 12;
    paragraph->inner().setFont(paragraphFont);
    paragraph->lines() = {gbText(u8"第一段\r\n"), "second line of", gbText(u8"the text 文字")};
    paragraph->setRotation(15);
    paragraph->setJitter(2);
    main->appendChild(paragraph);
    auto* setText = new ActionScript(ActionKinds::SetText, title);
    setText->setText(gbText(u8"新标题"));
    setText->setStartTime(1500);
    title->addScript(6, setText);
    auto* titleStyle = new ActionScript(ActionKinds::SetFontStyle, title);
    titleStyle->setFlag(FontStyleBits::Italic);
    title->addScript(1, titleStyle);
    auto* setLines = new ActionScript(ActionKinds::SetMultiLineText, paragraph);
    setLines->setLines({gbText(u8"甲\r\n"), gbText(u8"乙 丙")});
    setLines->setStartTime(2500);
    paragraph->addScript(6, setLines);
    auto* paragraphStyle = new ActionScript(ActionKinds::SetFontStyle, paragraph);
    paragraphStyle->setFlag(FontStyleBits::Bold | FontStyleBits::StrikeOut);
    // Held by the title but aimed at the paragraph, so the owner and the target of this script are
    // different actors.
    title->addScript(0, paragraphStyle);

    // Texts with effects: every letter effect and the slide, each in one phase.
    const struct {
        const char8_t* text;
        int arrival, leaving;
    } effectTexts[] = {{u8"飞 Hi", 23034, 23046}, {u8"Ab", 23032, 23045}, {u8"波x", 23033, 23047}, {u8"s", 23031, 23041}};
    int row = 0;
    for (const auto& e : effectTexts) {
        auto* text = new TextActor(gbText(e.text), 0x00804020, 40, 200 + 30 * row++, 90, 24);
        main->appendChild(text);
        bool made = false;
        // The first call gets the plain text and returns the effects actor, which is added to the
        // layer. The second call gets that effects actor itself and its result is dropped, so the
        // leaving effect is expected in the same actor, next to the arrival effect.
        TextEffectActor* effects = chooseEffect(e.arrival, text, made);
        main->appendChild(effects);
        chooseEffect(e.leaving, effects, made);
    }

    // Menus of the three layouts, built, with their description box and click actions.
    auto* menu = new MenuActor(false);
    menu->setName(gbText(u8"菜单"));
    menu->setPosition(300, 20, Actor::Store, false);
    main->appendChild(menu);
    menu->getBorder()->setEdges(BorderEdges::Left | BorderEdges::Bottom);
    menu->getHighlight()->setRolloverBrightness(5000);
    menu->labelStyle().setBoldOnRollover(true);
    // Items are indexed straight after construction, so this relies on the constructor making at
    // least three of them, and on the button below having at least one.
    menu->items()[0]->setClickAction(new ActionScript(ActionKinds::GoToAddress, nullptr));
    menu->items()[0]->getClickAction()->setText("index.htm");
    auto* menuLink = new ActionScript(ActionKinds::GoToScene, nullptr);
    menu->items()[1]->setClickAction(menuLink);
    menuLink->setSceneIndex(1);
    menu->items()[2]->lines().push_back(gbText(u8"第二行"));
    // Called after the items and styles are set, so that what is built reflects them; the bar and
    // the button below keep the same order.
    menu->rebuild();
    auto* bar = new MenuActor(false);
    bar->setLayout(MenuLayouts::Horizontal);
    bar->setShowDescription(false);
    bar->setMenuColour(0x00C0C0C0);
    bar->getMarker()->setSide(1);
    bar->getMarker()->setMarkerShape(5);
    bar->setBorder(nullptr);
    second->getMainLayer()->appendChild(bar);
    bar->rebuild();
    auto* button = new MenuActor(true);
    button->items()[0]->setClickAction(new ActionScript(ActionKinds::Show, title));
    production->getCommonForegroundLayer()->appendChild(button);
    button->rebuild();

    // Shapes with every fill and line, and the plain bases of the shapes and scenes.
    auto* shapes = new Layer();
    shapes->setName(gbText(u8"图形层"));
    second->appendChild(shapes);
    auto* box = new RectangleActor(0x000000FF, 10, 10, 60, 40);
    auto* linear = new LinearGradientFill(0x0000FF00);
    linear->setAngle(30);
    box->setFill(linear);
    box->setLine(new SolidLine(3, 0x00FF0000));
    shapes->appendChild(box);
    auto* ring = new EllipseActor(0x00808000, 80, 10, 50, 50);
    ring->setFill(new RadialGradientFill(0x00008080));
    ring->setLine(new NoLine());
    shapes->appendChild(ring);
    auto* outline = new ColouredShape(0x00404040, 140, 10, 30, 30);
    outline->setFill(new NoFill());
    shapes->appendChild(outline);
    shapes->appendChild(new TimedContainer(0, 0, 10, 10));

    // A banner of every code, with fixed random places; two effects known only from
    // stored designs.
    auto* banners = new Layer();
    banners->setName(gbText(u8"横幅层"));
    second->appendChild(banners);
    // Must come before the loop: with a fixed seed the places drawn by the banners are the same on
    // each run. Another use of this generator between here and the last rebuild would shift them.
    crtSrand(1);
    // Eleven banners, with the code also spread over timing and size so they can be told apart:
    // code 10 starts at 1000, lasts 3000 and has font height 30.
    for (std::int8_t code = 0; code <= 10; ++code) {
        auto* banner = new BannerActor(gbText(u8"横幅 Go"));
        banner->setEffectCode(code);
        banner->setStartTime(100 * code);
        banner->setDuration(2000 + 100 * code);
        banner->fontStyle().font().lfHeight = 20 + code;
        banners->appendChild(banner);
        banner->rebuild();
    }
    // ObjectFactory::create needs an input stream even though no stored effect is read here, so a
    // stream that holds just a null object serves for it.
    const Bytes empty = writeObjectStream(nullptr, DesignMagic);
    for (ClassId id : {ClassIds::RainbowEffect, ClassIds::WipeEffect}) {
        // The lowest bit of the class id chooses the row, y 300 for an even id and 320 for an odd
        // one.
        auto* text = new TextActor(gbText(u8"旧效果"), 0x00000080, 300, 300 + 20 * (id & 1), 80, 20);
        banners->appendChild(text);
        bool made = false;
        TextEffectActor* effects = chooseEffect(23031, text, made);
        banners->appendChild(effects);
        ObjInputStream in(new MemoryInputStream(empty), DesignMagic, DesignVersionKey);
        // Puts the created effect in phase 1 in place of choosing it by code. The static_cast is
        // unchecked, so the ids in this loop must belong to classes derived from Effect.
        effects->setEffect(1, static_cast<Effect*>(ObjectFactory::create(id, in)));
        effects->rebuild();
    }

    second->setEndAction(new ActionScript(2, nullptr));
    return production;
}

// Finds the classes by really writing the production and then asking the reference manager which
// objects it numbered. The bytes are thrown away. An object that the chosen stream kind leaves out
// is not counted, so the result can differ between magics, and the set merges repeated classes.
std::set<ClassId> classesWritten(Production* production, std::uint32_t magic)
{
    Bytes bytes;
    // Declared before the stream that uses it, so it outlives the stream and can still be read
    // after writing.
    IndexRefMgr numbering;
    IndexRefMgr* refs = &numbering;
    ObjOutputStream out(new MemoryOutputStream(bytes), magic, versionsFor(magic), refs);
    out.writeObject(production);
    std::set<ClassId> ids;
    for (std::int32_t i = 0; i < refs->count(); ++i)
        if (Pobject* object = refs->objectAt(i))
            ids.insert(object->classId());
    return ids;
}

Bytes productionRecord(Production* production, std::uint32_t magic)
{
    return objectRecordBytes(production, magic);
}

// Adds the first count bytes as signed values, modulo 2^32: the bytes 0x01 and 0xFF give 0, and a
// single 0x80 gives 0xFFFFFF80. An unsigned sum would differ from the first byte above 0x7F on.
// count must not exceed the size of bytes; a count of 0 gives 0.
std::uint32_t byteSum(const Bytes& bytes, std::size_t count)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += std::uint32_t(std::int32_t(std::int8_t(bytes[i])));
    return sum;
}

// The version is used twice: the stream gets it through its VersionManager, and version_ decides
// which fields the methods below write. The stream writes into bytes_, so bytes_ has to be
// constructed before it.
OldLayoutWriter::OldLayoutWriter(std::int16_t version)
    : version_(version)
    , stream_(new MemoryOutputStream(bytes_), DesignMagic, new VersionManager(DesignVersionKey, version))
{
}

// Starts a record with tag 1 and the class id, and returns the object's number for later use in
// ref(). The caller must write the fields that belong to the class right after it. Numbers follow
// the order of these calls, which has to be the order in which a reader meets the objects.
int OldLayoutWriter::object(std::int16_t classId)
{
    out().writeByte(1);
    out().writeShort(classId);
    return next_++;
}

// Tag 0 stands alone and takes no number, so added nulls do not shift later references.
void OldLayoutWriter::null() { out().writeByte(0); }

// Points back to an object already started. The number may belong to a record whose fields are
// still being written, as when an action refers to the actor that contains it.
void OldLayoutWriter::ref(int number)
{
    out().writeByte(2);
    out().writeLong(number);
}

// The first word is the header word. Left at zero it carries no writer's mark, so the design is
// read like one from an older writer. It must be written before the first object.
void OldLayoutWriter::designHeader()
{
    out().writeULong(0);
    out().writeLong(0);
    out().writeShort(7);
}

void OldLayoutWriter::trailer() { out().writeULong(0); }

// Name from version 64, tables from 34, flags from 87: version 32 writes nothing at all, version
// 40 only the table count, version 90 all three. The callback must write exactly tableCount
// entries, as the count is not derived from it; below version 34 it is not called.
void OldLayoutWriter::elementFields(const std::string& name, int tableCount, const std::function<void()>& tables)
{
    if (version_ >= 64)
        out().writeString(name);
    if (version_ >= 34) {
        out().writeUShort(std::uint16_t(tableCount));
        if (tables)
            tables();
    }
    if (version_ >= 87) {
        out().writeUByte(1);
        out().writeUByte(0);
    }
}

void OldLayoutWriter::actorFields(const std::string& name, int x, int y, int width, int height, int tableCount,
                                  const std::function<void()>& tables)
{
    elementFields(name, tableCount, tables);
    if (version_ >= 84)
        out().writeUByte(1);
    // The five values are 16 bits wide from version 50 and 32 bits before. In the narrow form the
    // cast would wrap values above 32767; the layer size of 32000 used below still fits.
    for (int value : {10000, x, y, width, height}) {
        if (version_ >= 50)
            out().writeShort(std::int16_t(value));
        else
            out().writeLong(value);
    }
    out().writeUByte(0);
    if (version_ >= 35)
        out().writeUByte(0);
    if (version_ >= 80)
        out().writeShort(0);
    if (version_ >= 105) {
        out().writeShort(500);
        out().writeShort(500);
    }
    if (version_ < 50) {
        out().writeUShort(0);
        out().writeUShort(0);
    }
}

// The children are passed as functions and not as finished bytes, so each one runs at its place in
// the stream and its objects get their numbers in that order. Below version 34 none of them runs,
// so a number that a child would have stored is not set.
void OldLayoutWriter::compositeFields(const std::string& name, int x, int y, int width, int height,
                                      const std::vector<std::function<void()>>& children)
{
    actorFields(name, x, y, width, height);
    if (version_ >= 34) {
        out().writeUShort(std::uint16_t(children.size()));
        for (const auto& child : children)
            child();
    }
}

// The 10000 is written in one of two places: before the frame interval from version 38, after the
// title in older ones. The references to the production and the layers are not written here;
// callers add them directly afterwards.
void OldLayoutWriter::sceneFields(const std::string& title)
{
    if (version_ >= 38)
        out().writeLong(10000);
    out().writeShort(40);
    out().writeString(title);
    if (version_ < 38)
        out().writeLong(10000);
    out().writeULong(0xFFFFFF);
    out().writeUByte(1);
    if (version_ >= 40) {
        out().writeUByte(0);
        out().writeUByte(1);
    }
    if (version_ >= 49)
        out().writeULong(0xFFFFFF);
}

void OldLayoutWriter::productionOptions(const std::string& graphicsFolder, const std::string& audioFolder,
                                        int sceneCount)
{
    out().writeUByte(0); // repeat count
    out().writeUByte(0); // quick start
    out().writeUByte(0); // locked to the stage window
    out().writeString(graphicsFolder);
    out().writeString(audioFolder);
    out().writeUByte(0);
    out().writeULong(0xFFFFFF);
    out().writeULong(0);
    out().writeULong(0xFFFFFF);
    out().writeUByte(0);
    out().writeString("");
    if (version_ >= 113) {
        out().writeUByte(0); // embedding style
        out().writeUByte(0); // transparent background
    }
    if (version_ >= 114)
        out().writeString(""); // alternative text
    // The count ends the options, so the caller must write exactly this many scenes next, followed
    // by the two common layers.
    out().writeUShort(std::uint16_t(sceneCount));
}

// Version 0x20: no names, tables or layers; 32-bit stage size; the scene's duration
// among its own fields and its children in the old place.
Bytes version20Design()
{
    OldLayoutWriter w(0x20);
    w.designHeader();
    const int production = w.object(ClassIds::Production);
    // Version 0x20 is 32, below the first threshold of 34, so this call and the one for the scene
    // write no bytes. They only mark where the element's part would stand.
    w.elementFields("");
    w.out().writeLong(600);
    w.out().writeLong(400);
    w.out().writeUByte(3); // repeat count
    w.out().writeUShort(1);
    w.object(ClassIds::Scene);
    w.elementFields("");
    w.out().writeShort(40);
    w.out().writeString(gbText(u8"旧布景"));
    w.out().writeLong(5000);
    w.out().writeULong(0xFFFFFF);
    w.out().writeUByte(2); // repeat count
    w.ref(production);
    w.out().writeUShort(0); // children of old scenes
    w.out().writeUShort(0); // old script list of the production
    w.trailer();
    return w.bytes();
}

// Version 0x5F: positions in stage coordinates. Two scenes include one common
// background layer; it must be converted once.
Bytes version5FDesign()
{
    OldLayoutWriter w(0x5F);
    const auto actor = [&w](int x, int y) {
        // The inner lambda runs later, when compositeFields reaches it, so x and y are captured by
        // value; a reference to them would be dangling by then. The group does the same with its
        // child.
        return [&w, x, y] {
            w.object(ClassIds::Actor);
            w.actorFields("", x, y, 10, 10);
        };
    };
    const auto group = [&w](int x, int y, std::function<void()> child) {
        return [&w, x, y, child] {
            w.object(ClassIds::GroupActor);
            w.compositeFields("", x, y, 50, 50, {child});
        };
    };
    // Both numbers are filled in while compositeFields runs the children and are read by
    // sceneFields afterwards, through references. The initial -1 is therefore replaced before it
    // could be written, and the second scene overwrites mainLayer with its own.
    int commonLayer = -1;
    int mainLayer = -1;
    const auto sceneFields = [&](const char8_t* title, int production) {
        w.sceneFields(gbText(title));
        w.ref(production);
        w.null();             // end action
        w.ref(mainLayer);
        w.null();             // foreground layer
        w.ref(commonLayer);
    };

    w.designHeader();
    const int production = w.object(ClassIds::Production);
    w.elementFields(gbText(u8"作品"));
    w.out().writeShort(500);
    w.out().writeShort(260);
    w.productionOptions(gbText(u8"图形"), gbText(u8"音频"), 2);

    w.object(ClassIds::Scene);
    w.compositeFields(gbText(u8"一"), 0, 0, 32000, 32000,
                      {[&] {
                           commonLayer = w.object(ClassIds::Layer);
                           // The actor's 30, 30 is measured from the stage and not from its group
                           // at 10, 10.
                           w.compositeFields(gbText(u8"普通背景层"), 0, 0, 32000, 32000, {group(10, 10, actor(30, 30))});
                       },
                       [&] {
                           mainLayer = w.object(ClassIds::Layer);
                           w.compositeFields(gbText(u8"主层"), 0, 0, 32000, 32000, {group(100, 100, actor(120, 130))});
                       }});
    sceneFields(u8"一", production);

    w.object(ClassIds::Scene);
    // The second scene stores a reference where the first stored the layer itself. Counting from
    // the production as n, the first scene is n+1 and the common layer n+2, and that number
    // appears again here, in both scenes' own fields and at the end of the production.
    w.compositeFields(gbText(u8"二"), 0, 0, 32000, 32000,
                      {[&] { w.ref(commonLayer); },
                       [&] {
                           mainLayer = w.object(ClassIds::Layer);
                           w.compositeFields(gbText(u8"主层"), 0, 0, 32000, 32000, {});
                       }});
    sceneFields(u8"二", production);

    w.ref(commonLayer);
    w.null();
    w.trailer();
    return w.bytes();
}

// One go-to-address action on an actor, aimed at that actor: files before 0x65 aim
// such actions at the production.
Bytes addressActionDesign(std::int16_t version, int nullEntries)
{
    OldLayoutWriter w(version);
    w.designHeader();
    const int production = w.object(ClassIds::Production);
    // From version 101 the production is written as a composite with its size in the actor fields,
    // here with no children; before that it has element fields and two separate numbers for the
    // stage size.
    if (version >= 101) {
        w.compositeFields(gbText(u8"作品"), 0, 0, 500, 260, {});
    } else {
        w.elementFields(gbText(u8"作品"));
        w.out().writeShort(500);
        w.out().writeShort(260);
    }
    w.productionOptions("", "", 1);
    w.object(ClassIds::Scene);
    int mainLayer = -1;
    w.compositeFields("", 0, 0, 32000, 32000, {[&] {
                          mainLayer = w.object(ClassIds::Layer);
                          w.compositeFields(gbText(u8"主层"), 0, 0, 32000, 32000, {[&] {
                                                const int actor = w.object(ClassIds::Actor);
                                                w.actorFields(gbText(u8"甲"), 0, 0, 10, 10, 1, [&] {
                                                    w.out().writeUByte(0); // click
                                                    w.object(ClassIds::ScriptTable);
                                                    // The count includes the null entries, so 5000 of
                                                    // them give 5001. It is stored in 16 bits, which
                                                    // limits nullEntries to 65534. The real action comes
                                                    // last and is reached only if the reader gets
                                                    // through all the nulls.
                                                    w.out().writeUShort(std::uint16_t(1 + nullEntries));
                                                    for (int i = 0; i < nullEntries; ++i)
                                                        w.null();
                                                    w.object(ClassIds::ActionScript);
                                                    w.out().writeLong(0); // start time
                                                    // The actor's record is still open at this point,
                                                    // but its number was assigned when it began, so the
                                                    // action can already refer to it.
                                                    w.ref(actor);
                                                    // The go-to-address kind as stored in this layout,
                                                    // one below the 22 that buildRichProduction uses for
                                                    // the same action.
                                                    w.out().writeUByte(21);
                                                    w.out().writeString("x.htm");
                                                });
                                            }});
                      }});
    w.sceneFields(gbText(u8"一"));
    w.ref(production);
    w.null();
    w.ref(mainLayer);
    // Four nulls with two owners: the first two are the scene's missing foreground and background
    // layers, the other two the production's common layers.
    w.null();
    w.null();
    w.null();
    w.null();
    w.trailer();
    return w.bytes();
}

// Puts record classes found only in old designs into an otherwise plain version 0x5A (90) design:
// a null record where a table is expected, and a table with a legacy action and a legacy
// animation, both aimed at the actor that holds them.
Bytes legacyRecordsDesign()
{
    OldLayoutWriter w(0x5A);
    w.designHeader();
    const int production = w.object(ClassIds::Production);
    w.elementFields(gbText(u8"作品"));
    w.out().writeShort(500);
    w.out().writeShort(260);
    w.productionOptions("", "", 1);
    w.object(ClassIds::Scene);
    int mainLayer = -1;
    w.compositeFields("", 0, 0, 32000, 32000, {[&] {
                          mainLayer = w.object(ClassIds::Layer);
                          w.compositeFields(gbText(u8"主层"), 0, 0, 32000, 32000, {[&] {
                                                const int actor = w.object(ClassIds::Actor);
                                                w.actorFields(gbText(u8"甲"), 0, 0, 10, 10, 2, [&] {
                                                    w.out().writeUByte(6);
                                                    // Unlike null(), this is an object with an empty
                                                    // body: it takes a number, so a reader that skips it
                                                    // must still count it for later references to match.
                                                    w.object(ClassIds::NullRecord);
                                                    w.out().writeUByte(0); // click
                                                    w.object(ClassIds::ScriptTable);
                                                    w.out().writeUShort(2);
                                                    w.object(ClassIds::LegacyActionScript);
                                                    w.out().writeLong(0); // start time
                                                    w.ref(actor);
                                                    w.out().writeUByte(21);
                                                    w.out().writeString("x.htm");
                                                    w.object(ClassIds::LegacyPropertyAnimation);
                                                    w.out().writeLong(100); // start time
                                                    w.ref(actor);
                                                    w.out().writeLong(0);
                                                    // Has 1 in the upper 16 bits and 2500 in the lower,
                                                    // 68036 in all, so it only fits a 32-bit field.
                                                    w.out().writeLong(0x10000 + 2500);
                                                    w.out().writeLong(900); // end time
                                                    w.out().writeUByte(0);
                                                });
                                            }});
                      }});
    w.sceneFields(gbText(u8"一"));
    w.ref(production);
    w.null();
    w.ref(mainLayer);
    w.null();
    w.null();
    w.null();
    w.null();
    w.trailer();
    return w.bytes();
}

// Writes depth composites, each the only child of the one before, under a production without
// scenes. Depth 0 gives a production with no children. With an empty name a level takes 29 bytes,
// so 37000 levels come to 1073000 bytes, just over a megabyte.
Bytes nestedDesign(int depth)
{
    OldLayoutWriter w(DesignFormatVersion);
    w.designHeader();
    w.object(ClassIds::Production);
    // compositeFields is not used for the production, because the loop writes the child count in
    // front of each new level.
    w.actorFields("", 0, 0, 500, 260);
    // A composite's children end its record, so the chain is written without recursion.
    for (int i = 0; i < depth; ++i) {
        w.out().writeUShort(1);
        w.object(ClassIds::CompositeActor);
        w.actorFields("", 0, 0, 10, 10);
    }
    // Ends the innermost composite, or the production itself at depth 0. As the records above it
    // end with their last child, this one count closes the whole chain and the production's
    // options can follow.
    w.out().writeUShort(0);
    w.productionOptions("", "", 0);
    w.null(); // common background layer
    w.null(); // common foreground layer
    w.trailer();
    return w.bytes();
}
