#pragma once
// One entry of a menu actor: a label, a few lines of description and an optional click
// action. A rebuild of the menu makes a group actor for the item, filled by the menu's
// look attributes, that carries a copy of the click action and the scripts that show the
// item's description in the menu's description box.

#include "framework/streams/Pobject.h"
#include "model/scripts/ElementWatch.h"

#include <string>
#include <vector>

class ActionScript;
class GroupActor;
class MenuActor;
class MultiLineTextActor;

class MenuActorItem : public Pobject {
public:
    // No lines, no click action, not built.
    MenuActorItem(MenuActor* menu, const std::string& label);
    explicit MenuActorItem(ObjInputStream& in);
    MenuActorItem(const MenuActorItem&) = delete;
    MenuActorItem& operator=(const MenuActorItem&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Destroys the click action.
    ~MenuActorItem() override;

    virtual int totalSpace() const;
    // The most any of the menu's attributes needs in the part (0 when none needs room).
    virtual int space(int part) const;
    virtual bool isSame(const MenuActorItem* other) const;
    // Makes the item's group actor at (x, y) with the attributes' actors, moved so that
    // the first starts at (0, 0), and appends it to the menu.
    virtual void buildActors(MultiLineTextActor* box, int x, int labelX, int labelEnd, int y, int width, int height);
    // On mouse enter the box fades out, takes the item's lines and fades in; nothing
    // without a box.
    virtual void buildDescriptionScripts(MultiLineTextActor* box);
    // A copy of the click action under the click event of the group actor, aimed at the
    // group when its kind acts on an actor.
    virtual void attachClickAction();
    virtual GroupActor* getActor() const;
    // The menu's item height ÷ 8.
    virtual int spacingUnit() const;
    virtual void resolveClickLinks();
    // The item's lines of the site-map page (HTML-escaped) when its click action goes to
    // an address; nothing otherwise.
    virtual void writeSiteMap(std::string& out) const;

    const std::string& getLabel() const { return label_; }
    void setLabel(const std::string& label) { label_ = label; }
    MenuActor* getMenu() const { return menu_; }
    // The menu that owns the item.
    void setMenu(MenuActor* menu) { menu_ = menu; }
    const std::vector<std::string>& getLines() const { return lines_; }
    std::vector<std::string>& lines() { return lines_; }
    ActionScript* getClickAction() const { return clickAction_; }
    // Destroys the current action and takes this one (none allowed).
    void setClickAction(ActionScript* action);

private:
    std::string label_;
    // Belongs to the menu's children; forgotten when it goes away.
    ElementWatch actor_;
    MenuActor* menu_ = nullptr;
    std::vector<std::string> lines_;
    ActionScript* clickAction_ = nullptr;
};

// One object reference, kept when it is a menu item; the item is owned by the object
// being read. An object of another class is discarded and reads as none.
MenuActorItem* readMenuActorItemRef(ObjInputStream& in);
