#pragma once
// The element chooser (dialog resource 12): the shown scene as a tree of its layers and
// actors, one 32-pixel row each with its visibility, its preview and its name. Four modes
// pick a script's trigger actor (0), the sequencer's current element (1), a script's
// target (2: only layers and the actors that accept the script's kind are listed, and a
// layer that does not accept it is refused) or the layer for new actors (3: OK accepts
// only a layer). The show and hide buttons change the elements' visibility at once. OK
// writes the choice into the caller's variable.

#include "framework/observers/ObserverRef.h"
#include "platform/owl/Dialog.h"
#include "resources/dialogs/SelectTargetIds.h"

#include <cstdint>
#include <vector>

class DesignElement;
class Script;
class TListBox;
struct DRAWITEMSTRUCT;

class SelectTargetDialog : public TDialog {
public:
    enum Mode : int { TriggerActor = 0, CurrentElement = 1, ScriptTarget = 2, NewActorLayer = 3 };
    static constexpr int RowHeight = 32;
    static constexpr int RowWidth = 2400;

    SelectTargetDialog(TWindow* parent, DesignElement** variable, int mode, Script* script);

    void SetupWindow() override;
    void CmOk() override;

    void selectionChanged();
    void showSelected();
    void hideSelected();
    void showAll();
    void hideAll();
    TResult EvMeasureItem(WPARAM control, LPARAM item);
    TResult EvDrawItem(WPARAM control, LPARAM item);
    void drawElementItem(DRAWITEMSTRUCT& item);

    // The listed elements and their depths, in list order.
    int rowCount() const;
    DesignElement* elementAt(int row) const;
    static const std::vector<std::int16_t>& depths() { return depths_; }
    DesignElement* chosen() const;

private:
    void addElements(DesignElement* container, int depth, int& initial);
    void addRow(DesignElement* element, int depth, int& initial);
    // The selected element, or none after the message that says why.
    DesignElement* selectedElement(bool refuseScene);
    void setLayersShown(bool shown);
    void selectChosen();
    bool acceptsScript(DesignElement* element) const;

    // Process-wide, parallel to the rows of the chooser last set up.
    static std::vector<std::int16_t> depths_;

    DesignElement** variable_;
    ObserverRef chosen_;
    ObserverRef script_;
    int mode_;
    TListBox* list_;

    DECLARE_RESPONSE_TABLE(SelectTargetDialog);
};
