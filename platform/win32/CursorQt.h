#pragma once
// For the window layer: the Qt cursor that shows a cursor handle on a widget (needs a
// GUI application for resource cursors). A null handle hides the cursor.

#include "platform/win32/Cursor.h"

#include <QCursor>

QCursor qCursorFor(HCURSOR cursor);
