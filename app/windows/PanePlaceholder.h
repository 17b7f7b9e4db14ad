#pragma once
// An empty pane standing where a working pane of the main window will be.

#include "platform/owl/Window.h"

class PanePlaceholder : public TWindow {
public:
    // title: GB2312.
    explicit PanePlaceholder(const char* title);
};
