#pragma once
// The images of bitmap resources, read once and kept for the program's run.

#include <QImage>

// ARGB32; a null image when there is no such bitmap.
const QImage& bitmapResourceImage(int id);
