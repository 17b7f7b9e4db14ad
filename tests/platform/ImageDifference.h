#pragma once
// Two renderings of the same drawing compared pixel by pixel.

#include <QImage>
#include <QString>

#include <string>

// Empty when the images match; else how many pixels differ and the first that does.
inline std::string difference(const QImage& a, const QImage& b)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " + QString::number(a.pixel(x, y), 16).toStdString()
                    + " against " + QString::number(b.pixel(x, y), 16).toStdString();
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ," + first;
}
