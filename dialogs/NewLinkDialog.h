#pragma once
// What a new click action links to (template 19, "链接到..."): "存在的布景..." (104),
// "新建布景..." (105) and "网页..." (106) close the dialog with their own id, "取消"
// with 2. The caller reads the result of Execute.

#include "platform/owl/Dialog.h"

class NewLinkDialog : public TDialog {
public:
    explicit NewLinkDialog(TWindow* parent, TModule* module = nullptr);

private:
    void choose(UINT id);

    DECLARE_RESPONSE_TABLE(NewLinkDialog);
};
