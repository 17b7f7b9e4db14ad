/*
 * Counts every beep request but sounds it only when a QApplication is running.
 */
#include "platform/win32/Beep.h"

#include <QApplication>

namespace {
int beeps = 0;
}

void MessageBeep(UINT)
{
    ++beeps;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

int messageBeepCount() { return beeps; }
