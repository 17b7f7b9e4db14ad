#pragma once
// The empty pane where the stage will be. It is the application's stage window while it
// lives, and it answers the question whether the design may be closed.

#include "app/windows/PanePlaceholder.h"

class StagePlaceholder : public PanePlaceholder, public StagePane {
public:
    explicit StagePlaceholder(const char* title);
    ~StagePlaceholder() override;

    // The production manager's save question; yes without a manager.
    bool CanClose() override;
    TWindow& paneWindow() override { return *this; }
};
