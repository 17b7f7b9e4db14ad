#pragma once
// The navigation element of a production: a vertical menu, a horizontal menu or a single
// button. It holds its items and the look they share (label style, marker, highlight and
// border) and builds from them one group actor per item and, for menus, a multi-line
// description box beside itself in its parent container. Presentation streams carry only
// the built actors.

#include "framework/OwnedPtrVector.h"
#include "model/scripts/ElementWatch.h"
#include "model/tree/ContainerActor.h"

#include <cstdint>
#include <memory>
#include <string>

class BorderAttribute;
class FontStyle;
class HighlightAttribute;
class MarkerAttribute;
class MenuActorItem;
class MultiLineTextActor;
class TextAttribute;

namespace MenuLayouts {
constexpr std::int32_t Vertical = 0;
constexpr std::int32_t Horizontal = 1;
constexpr std::int32_t Button = 2;
} // namespace MenuLayouts

// The page a menu's site map is written to, in the folder the caller names.
constexpr const char* siteMapFileName = "__siteMapFromMenu__.htm";

class MenuActor : public ContainerActor {
public:
    // At (10, 10), 20 x 20, white, items 18 pixels high. A menu gets six sample items, a
    // marker and a description; a button one item, no marker and no description.
    explicit MenuActor(bool button);
    explicit MenuActor(ObjInputStream& in);
    MenuActor(const MenuActor&) = delete;
    MenuActor& operator=(const MenuActor&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~MenuActor() override;

    // "<layout name>: <actor text>".
    void description(std::string& out) override;
    // Also resolves the items' click actions, and moves the description box of an older
    // file out to the parent.
    void relinkScripts() override;
    // With detach the description box is forgotten when it is the element.
    Script* findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach) override;

    // Throws the built actors away and builds them again from the items and the look;
    // makes or deletes the description box in the parent as the layout asks.
    virtual void rebuild();
    // Writes the site map of the items into folder (through a temporary file); false when
    // it could not be written.
    virtual bool writeSiteMap(const std::string& folder);
    // The most any item needs in the part (0 when none needs room).
    virtual int maxItemSpace(int part);
    // The border's width where its edges lie across the item's (forItem) or the menu's
    // rows and columns; 0 without a border.
    virtual void borderInsets(int& horizontal, int& vertical, bool forItem) const;
    // Deletes every click action that goes to a named scene.
    virtual void dropSceneLinks();
    virtual MultiLineTextActor* getDescriptionBox() const;
    // The attributes in build order: highlight, marker, label style, border (those set).
    virtual void collectAttributes();
    virtual bool isButton() const;

    COLORREF menuColour() const { return colour_; }
    void setMenuColour(COLORREF colour) { colour_ = colour; }
    std::int32_t getLayout() const { return layout_; }
    void setLayout(std::int32_t layout) { layout_ = layout; }
    std::int32_t getItemHeight() const { return itemHeight_; }
    void setItemHeight(std::int32_t height) { itemHeight_ = height; }
    bool showsDescription() const { return showDescription_; }
    void setShowDescription(bool show) { showDescription_ = show; }
    // In display order; the menu owns them.
    OwnedPtrVector<MenuActorItem>& items() { return items_; }
    const OwnedPtrVector<MenuActorItem>& items() const { return items_; }
    // The item whose built group actor is actor, or none.
    MenuActorItem* itemBuilding(const DesignElement* actor) const;

    FontStyle& labelStyle() const { return *labelStyle_; }
    MarkerAttribute* getMarker() const { return marker_.get(); }
    HighlightAttribute* getHighlight() const { return highlight_.get(); }
    BorderAttribute* getBorder() const { return border_.get(); }
    // Each takes ownership (none allowed, but for the label style).
    void setLabelStyle(FontStyle* style);
    void setMarker(MarkerAttribute* marker);
    void setHighlight(HighlightAttribute* highlight);
    void setBorder(BorderAttribute* border);
    // As collectAttributes left it.
    const OwnedPtrVector<TextAttribute>& attributes() const { return attributes_; }

private:
    void deleteDescriptionBox();

    COLORREF colour_ = 0x00FFFFFF;
    std::int32_t layout_ = MenuLayouts::Vertical;
    std::int32_t itemHeight_ = 18;
    bool showDescription_ = true;
    // Lives in the parent container; forgotten when it goes away.
    ElementWatch descriptionBox_;
    // An older file's box, taken out of the children and held until relinking hands it to
    // the parent.
    struct Destroy {
        void operator()(MultiLineTextActor* box) const;
    };
    std::unique_ptr<MultiLineTextActor, Destroy> pendingBox_;
    bool moveDescriptionBox_ = false;
    OwnedPtrVector<MenuActorItem> items_{true};
    std::unique_ptr<FontStyle> labelStyle_;
    std::unique_ptr<MarkerAttribute> marker_;
    std::unique_ptr<HighlightAttribute> highlight_;
    std::unique_ptr<BorderAttribute> border_;
    OwnedPtrVector<TextAttribute> attributes_{false};
};

// One object reference, kept when it is a menu actor (not owned); an object of another
// class is discarded and reads as none.
MenuActor* readMenuActorRef(ObjInputStream& in);
