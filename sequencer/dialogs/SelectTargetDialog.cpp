/*
 * Lists the elements of the current stage as an indented tree and lets the user pick one.
 * SetupWindow fills the list through addRow and addElements, which keep two parallel records for
 * each row: the element pointer as the list's item data and the depth in depths_. Painting and
 * selection both read these back by row index, so rows must not be added, removed or reordered in
 * one without the other. selectionChanged stores an accepted row in chosen_, and CmOk copies
 * chosen_ to the caller's variable.
 */
#include "sequencer/dialogs/SelectTargetDialog.h"

#include "model/manager/ProductionManager.h"
#include "model/scripts/Script.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Icons.h"
#include "stage/icons/ActorIcon.h"

#include <string>

namespace {

using namespace SelectTargetIds;

struct ModeTexts {
    const char8_t* caption;
    const char8_t* explanation;
};
// Indexed directly by mode_, so the entries must stay in the order of the Mode values, 0 to 3.
constexpr ModeTexts modeTexts[] = {
    {u8"选择触发演员", u8"选择演员以触发该动作。例如：若事件是“鼠标点击”则动作在该演员被点击时触发。"},
    {u8"演示管理器", u8"选择你想要使之成为当前演员的演员。在定序器窗口中显示的动作将被关联到当前演员。"},
    {u8"选择目标演员", u8"选择将被当前动作影响的演员。该演员被称为“目标演员”。"},
    {u8"选择层以添加演员到", u8"选择层将包含新演员。"},
};

enum : UINT {
    visibleIcon = 1005,
    hiddenIcon = 1006,
    branchIcon = 1008,
    lastBranchIcon = 1009,
    frameIcon = 1010,
};
constexpr int indentStep = 50;
constexpr int textGap = 53;

void drawIconAt(TDC& dc, UINT id, int x, int y)
{
    if (HICON icon = LoadIcon(programInstance(), id))
        DrawIcon(dc, x, y, icon);
}

} // namespace

std::vector<std::int16_t> SelectTargetDialog::depths_;

DEFINE_RESPONSE_TABLE1(SelectTargetDialog, TDialog)
EV_COMMAND(IDOK, CmOk),
EV_CHILD_NOTIFY(List, LBN_SELCHANGE, selectionChanged),
EV_COMMAND(Show, showSelected),
EV_COMMAND(Hide, hideSelected),
EV_COMMAND(ShowAll, showAll),
EV_COMMAND(HideAll, hideAll),
EV_MESSAGE(WM_MEASUREITEM, EvMeasureItem),
EV_MESSAGE(WM_DRAWITEM, EvDrawItem),
END_RESPONSE_TABLE;

// A mode outside 0 to 3 falls back to CurrentElement, which keeps the lookup in modeTexts within
// its bounds: mode 7 becomes 1, for instance. A null variable is allowed; the dialog then starts
// with nothing chosen, and OK has nowhere to write.
SelectTargetDialog::SelectTargetDialog(TWindow* parent, DesignElement** variable, int mode, Script* script)
    : TDialog(parent, Template)
    , variable_(variable)
    , chosen_(variable ? *variable : nullptr)
    , script_(script)
    , mode_(mode < TriggerActor || mode > NewActorLayer ? CurrentElement : mode)
    , list_(new TListBox(this, List))
{
}

bool SelectTargetDialog::acceptsScript(DesignElement* element) const
{
    // Without a script there is nothing to match, so the answer is true even for a null element.
    // With a script, a null element is refused and any other is asked about the script's timing
    // and kind.
    auto* script = static_cast<Script*>(const_cast<ObserverRef&>(script_).getSubject());
    return !script || (element && element->acceptsActionKind(script->isTimed(), script->getKind()));
}

DesignElement* SelectTargetDialog::chosen() const
{
    return static_cast<DesignElement*>(const_cast<ObserverRef&>(chosen_).getSubject());
}

void SelectTargetDialog::SetupWindow()
{
    TDialog::SetupWindow();
    const ModeTexts& texts = modeTexts[mode_];
    SetCaption(gbText(texts.caption).c_str());
    if (TWindow* explanation = ChildWithId(Explanation))
        explanation->SetWindowText(gbText(texts.explanation).c_str());
    if (TWindow* properties = ChildWithId(Properties))
        properties->ShowWindow(SW_HIDE);

    // depths_ is static and still holds the rows of the previous chooser. It has to be emptied
    // together with the list, or each new row would be drawn with an old depth.
    depths_.clear();
    list_->ClearList();
    ProductionManager* manager = ProductionManager::instance();
    Scene* scene = manager ? manager->getStage() : nullptr;
    // Stays -1, meaning no selection, unless addRow meets the element that is already chosen.
    int initial = -1;
    if (scene) {
        int depth = 0;
        // A scene that refuses the script gets no row, and its children then start at depth 0
        // instead of 1, so they are drawn without a branch to a missing parent.
        if (acceptsScript(scene)) {
            addRow(scene, 0, initial);
            depth = 1;
        }
        addElements(scene, depth, initial);
    }
    list_->SetSelIndex(initial);
}

void SelectTargetDialog::addRow(DesignElement* element, int depth, int& initial)
{
    // The text is empty because drawing takes everything from the element pointer. The depth is
    // appended at the end of depths_, so the two records match only while AddString also puts new
    // rows at the end.
    const int index = list_->AddString("");
    list_->SetItemData(index, reinterpret_cast<LPARAM>(element));
    depths_.push_back(std::int16_t(depth));
    if (element == chosen())
        initial = index;
}

void SelectTargetDialog::addElements(DesignElement* container, int depth, int& initial)
{
    // The recursion ends here for an element that cannot have children.
    auto* composite = dynamic_cast<CompositeActor*>(container);
    if (!composite)
        return;
    for (Actor* child : composite->children()) {
        const bool layer = dynamic_cast<Layer*>(child) != nullptr;
        // A layer is listed even when it refuses the script, because actors inside it may accept
        // it; selectionChanged turns the layer itself down later. Only layers are descended into,
        // so another composite actor stays a single row. With the scene at depth 0, a layer is at
        // 1 and its actors at 2.
        if (mode_ == ScriptTarget && !layer && !acceptsScript(child))
            continue;
        addRow(child, depth, initial);
        if (layer)
            addElements(child, depth + 1, initial);
    }
}

int SelectTargetDialog::rowCount() const { return list_->GetCount(); }

DesignElement* SelectTargetDialog::elementAt(int row) const
{
    // The lower bound also covers the -1 that a list box reports when nothing is selected, so
    // callers can pass the selection index unchecked.
    if (row < 0 || row >= list_->GetCount())
        return nullptr;
    return reinterpret_cast<DesignElement*>(list_->GetItemData(row));
}

void SelectTargetDialog::selectChosen()
{
    // An element that is not in the list leaves -1, which clears the selection.
    int index = -1;
    for (int i = 0; i < rowCount(); ++i)
        if (elementAt(i) == chosen())
            index = i;
    list_->SetSelIndex(index);
}

void SelectTargetDialog::selectionChanged()
{
    DesignElement* element = elementAt(list_->GetSelIndex());
    // The target is checked when it is picked, not at OK. chosen_ has not been touched yet, so
    // selectChosen can put the highlight back on the last accepted element.
    if (mode_ == ScriptTarget && script_.getSubject() && !acceptsScript(element)) {
        MessageBox(gbText(u8"你选择的演员对该动作不是一个有效的目标。\n\n请选择一个不同的演员，或着如果没有有效的演员可用且你不再"
                          u8"需要该动作，则点击“关闭”关闭这个和其他对话框然后：\n\n1. 选择有动作的演员；\n2. "
                          u8"在事件下拉列表中选择时间并使其触发；\n3. 在定序器中定位动作并删除它。")
                       .c_str(),
                   gbText(u8"无效的选择").c_str(), MB_ICONWARNING);
        selectChosen();
        return;
    }
    chosen_.setSubject(element);
}

void SelectTargetDialog::CmOk()
{
    // The cast of a null choice is null too, so this refuses both an empty choice and an element
    // that is not a layer. The dialog stays open and the caller's variable keeps its value.
    if (mode_ == NewActorLayer && !dynamic_cast<Layer*>(chosen())) {
        MessageBox(gbText(u8"你必须选择一个层。").c_str(), gbText(u8"没有选择层").c_str(), MB_ICONWARNING);
        return;
    }
    if (variable_)
        *variable_ = chosen();
    CloseWindow(IDOK);
}

DesignElement* SelectTargetDialog::selectedElement(bool refuseScene)
{
    DesignElement* element = elementAt(list_->GetSelIndex());
    if (!element) {
        MessageBox(gbText(u8"选择一个项目并重试。").c_str(), gbText(u8"没有选择演员").c_str(), MB_OK);
        return nullptr;
    }
    // Show and hide both pass true, so neither can be applied to the scene itself.
    if (refuseScene && dynamic_cast<Scene*>(element)) {
        MessageBox(gbText(u8"布景对该操作不是一个有效的项目。").c_str(), gbText(u8"布景不被允许").c_str(), MB_OK);
        return nullptr;
    }
    return element;
}

void SelectTargetDialog::showSelected()
{
    if (DesignElement* element = selectedElement(true))
        element->setShown(true);
    list_->Invalidate(true);
}

void SelectTargetDialog::hideSelected()
{
    if (DesignElement* element = selectedElement(true))
        element->setShown(false);
    list_->Invalidate(true);
}

void SelectTargetDialog::setLayersShown(bool shown)
{
    ProductionManager* manager = ProductionManager::instance();
    // Goes through the direct children of the stage, whatever row is selected. Elements deeper in
    // the tree are not set here.
    if (Scene* scene = manager ? manager->getStage() : nullptr)
        for (Actor* layer : scene->children())
            layer->setShown(shown);
    list_->Invalidate(true);
}

void SelectTargetDialog::showAll() { setLayersShown(true); }

void SelectTargetDialog::hideAll() { setLayersShown(false); }

TResult SelectTargetDialog::EvMeasureItem(WPARAM, LPARAM item)
{
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(item);
    // Uses constants only, because Windows can ask for the row size before SetupWindow has filled
    // the list.
    if (!measure || measure->CtlID != UINT(List))
        return 0;
    measure->itemHeight = RowHeight;
    measure->itemWidth = RowWidth;
    return TRUE;
}

TResult SelectTargetDialog::EvDrawItem(WPARAM, LPARAM item)
{
    auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(item);
    if (!draw || draw->CtlID != UINT(List))
        return 0;
    drawElementItem(*draw);
    return TRUE;
}

void SelectTargetDialog::drawElementItem(DRAWITEMSTRUCT& item)
{
    const int index = int(item.itemID);
    DesignElement* element = elementAt(index);
    // Windows sends item -1 to draw the focus of an empty list; elementAt answers null for it and
    // nothing is painted.
    if (!element)
        return;
    TDC dc(item.hDC);
    const RECT& r = item.rcItem;
    const bool selected = item.itemState & ODS_SELECTED;
    dc.FillRect(r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF oldColour = dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const int oldMode = dc.SetBkMode(TRANSPARENT);

    drawIconAt(dc, visibleIcon, r.left + 3, r.top);
    // Painted over the visible icon at the same place, so this order matters.
    if (!element->isShown())
        drawIconAt(dc, hiddenIcon, r.left + 3, r.top);

    const int depth = index < int(depths_.size()) ? depths_[std::size_t(index)] : 0;
    // At depth 2 with r.left 0, x is 0 + 38 + 100 = 138: the branch icon goes to 95, the preview
    // spans 138 to 188 and the text starts at 191.
    const int x = r.left + 38 + indentStep * depth;
    if (depth > 0) {
        // The last row is the last of its level.
        const bool more = index + 1 < int(depths_.size()) && depths_[std::size_t(index) + 1] == depth;
        drawIconAt(dc, more ? branchIcon : lastBranchIcon, x - 43, r.top);
    }
    if (ActorIcon* icon = findActorIcon(element)) {
        icon->drawPreview(dc, RECT{x, r.top + 3, x + indentStep, r.bottom - 3});
        drawIconAt(dc, frameIcon, x + 9, r.top + 2);
    }

    RECT text{x + textGap, r.top, r.right, r.bottom};
    // DT_NOPREFIX prints an ampersand in a name as it is instead of underlining the next letter.
    constexpr UINT line = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT;
    std::string description;
    // The scene shows its description and a layer its name, each centred on one line. Any other
    // actor uses both halves of the row, with the name at the top and the description at the
    // bottom.
    if (dynamic_cast<Scene*>(element)) {
        element->description(description);
        dc.DrawText(description.c_str(), int(description.size()), text, line | DT_VCENTER);
    } else if (dynamic_cast<Layer*>(element)) {
        const std::string name = element->getName();
        dc.DrawText(name.c_str(), int(name.size()), text, line | DT_VCENTER);
    } else {
        const std::string name = element->getName();
        dc.DrawText(name.c_str(), int(name.size()), text, line | DT_TOP);
        element->description(description);
        dc.DrawText(description.c_str(), int(description.size()), text, line | DT_BOTTOM);
    }
    // The device context belongs to the list box and is used again for other rows, so its mode and
    // colour are put back.
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
}
