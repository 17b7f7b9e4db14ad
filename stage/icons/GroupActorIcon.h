#pragma once
// The icons of groups, of menus and buttons, and of banners. A menu or banner reopens
// its wizard from "属性..."; a menu's clicks belong to its items.

#include "stage/icons/ContainerActorIcon.h"

class BannerActor;
class GroupActor;
class MenuActor;

class GroupActorIcon : public ContainerActorIcon {
public:
    GroupActorIcon(StageSlateCore* slate, GroupActor* group);
    explicit GroupActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::GroupActorIcon; }
    ~GroupActorIcon() override;
    int onCommand(KrSlateCore* core, int command) override;
    bool childrenSelectable() override { return true; }
    // "组合：" on the top line, the group's name on the bottom line.
    void drawPreview(TDC& dc, const RECT& rect) override;
    std::string getClassName() override { return "GroupActorIcon"; }
};

class MenuActorIcon : public ContainerActorIcon {
public:
    MenuActorIcon(StageSlateCore* slate, MenuActor* menu);
    explicit MenuActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::MenuActorIcon; }
    ~MenuActorIcon() override;
    // "属性...", then the container's items.
    int buildContextMenu(HMENU menu) override;
    // 23001 the button or menu wizard (-1 whatever its end).
    int onCommand(KrSlateCore* core, int command) override;
    bool childrenSelectable() override { return true; }
    bool hasClickActionMenu() override { return false; }
    // "按键" or "菜单：" over the name, in blue.
    void drawPreview(TDC& dc, const RECT& rect) override;
    std::string getClassName() override { return "MenuActorIcon"; }
};

class BannerActorIcon : public ContainerActorIcon {
public:
    BannerActorIcon(StageSlateCore* slate, BannerActor* banner);
    explicit BannerActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::BannerActorIcon; }
    ~BannerActorIcon() override;
    // "属性...", then the container's items.
    int buildContextMenu(HMENU menu) override;
    // 23001 the banner wizard (-1 whatever its end).
    int onCommand(KrSlateCore* core, int command) override;
    // The banner's text in its own colour and font, as high as the row.
    void drawPreview(TDC& dc, const RECT& rect) override;
    std::string getClassName() override { return "BannerActorIcon"; }
};
