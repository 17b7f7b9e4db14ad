/*
 * Names the control numbers of the menu look dialog so that its template and the code behind it
 * agree. The numbers have gaps but no repeats, so a new control needs an unused one.
 */
#pragma once
// Control ids of the menu dialogs: the menu properties (20).

namespace MenuPropertiesIds {
enum : int {
    Template = 20,
    MouseOverColour = 101,
    MouseOverSwatch = 102,
    ShowDescription = 103,
    BulletLeft = 104,
    BulletRight = 106,
    Fill = 107,
    ItemHeight = 108,
    BulletColour = 110,
    NormalSwatch = 111,
    BulletSwatch = 112,
    NormalColour = 113,
    Bullet = 114,
    Border = 115,
    BorderColour = 116,
    BorderSwatch = 117,
    TopEdge = 118,
    Thickness = 120,
    EdgeFrame = 121,
    BottomEdge = 122,
    LeftEdge = 123,
    RightEdge = 124,
    BulletShape = 125,
    NormalAlpha = 127,
    MouseOverAlpha = 128,
    BorderAlpha = 129,
    Help = 9,
};
}
