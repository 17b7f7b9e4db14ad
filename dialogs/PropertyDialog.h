#pragma once
// What the property dialogs share: the help button (id 9) that opens the dialog's help
// topic, and colour swatches (owner-drawn statics filled with their colour) whose
// "颜色..." buttons ask the production manager's colour chooser.

#include "platform/owl/Dialog.h"
#include "platform/shell/Help.h"
#include "platform/win32/Menu.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

enum : int { IDHELP = 9 };
// A numeric edit of the dialog with its range (TRangeValidator) and, unless 0, a limit
// of characters.
TEdit* makeRangedEdit(TWindow* dialog, int id, long min, long max, UINT limit = 0);

// The help topics of the property dialogs.
namespace HelpTopics {
enum : int {
    AudioDetails = 101,
    Transition = 102,
    UrlLink = 103,
    SelectScene = 104,
    ImageCycler = 105,
    ImageDetails = 106,
    SceneDetails = 107,
    BannerWizard = 111,
    InteractiveWizard = 112,
    MenuProperties = 114,
    Wizard = 115,
    TextProperties = 116,
    ProductionProperties = 118,
    LoadMovieLink = 121,
};
}

// The program's help (command, data), installed by the application; without one a
// help request does nothing. Answers the old handler.
using DialogHelpHandler = std::function<void(UINT command, DWORD data)>;
DialogHelpHandler setDialogHelpHandler(DialogHelpHandler handler);
void showDialogHelp(UINT command, DWORD data);

class PropertyDialog : public TDialog {
public:
    // helpTopic 0: the template's help button is hidden and command 9 does nothing.
    PropertyDialog(TWindow* parent, int resourceId, int helpTopic = 0, TModule* module = nullptr);

    int helpTopic() const { return helpTopic_; }
    void setHelpTopic(int topic) { helpTopic_ = topic; }
    // Command 9: the help topic (HELP_CONTEXT).
    void CmHelp();

    // The owner-drawn static of the template with this id shows the colour (model
    // colours: red in the low byte, as COLORREF). Call in the constructor.
    void addSwatch(int staticId, COLORREF colour);
    COLORREF swatchColour(int staticId) const;
    // Stores the colour and repaints the swatch.
    void setSwatchColour(int staticId, COLORREF colour);
    // The colour button beside the swatch: the production manager's chooser starts with
    // the swatch's colour; its answer 1 stores the choice and repaints the swatch.
    // Answers the chooser's result (2 without a production manager).
    int chooseSwatchColour(int staticId);
    // The production manager's chooser on a colour of the dialog's own: changed on 1.
    int askColour(COLORREF& colour);

    // The item's text, at most maxBytes bytes, cut between characters.
    std::string itemText(int id, std::size_t maxBytes) const;
    // Enables or disables the items.
    void enableItems(std::initializer_list<int> ids, bool enable);

    // The base first, then a swatch's item rectangle filled with its colour.
    void EvDrawItem(UINT controlId, DRAWITEMSTRUCT& draw);

private:
    struct Swatch {
        int id;
        COLORREF colour;
        TStatic* control;
    };
    Swatch* findSwatch(int staticId);
    const Swatch* findSwatch(int staticId) const;

    int helpTopic_;
    std::vector<Swatch> swatches_;

    DECLARE_RESPONSE_TABLE(PropertyDialog);
};
