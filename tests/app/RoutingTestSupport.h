#pragma once
// What both routing tests (the recording panes and the real ones) share: the menu's
// command ids, the commands not built yet, and an undo step that does nothing.

#include "framework/undo/Change.h"
#include "platform/text/Gb2312.h"
#include "platform/window/Resources.h"

#include <set>
#include <string>
#include <vector>

namespace routing {

class Moved : public Change {
public:
    std::int32_t undo() override { return 0; }
    std::int32_t redo() override { return 0; }
    void description(std::string& out) override { out = gbText(u8"移动"); }
};

inline void collectIds(const std::vector<MenuItemTemplate>& items, std::set<UINT>& ids)
{
    for (const MenuItemTemplate& item : items) {
        if (item.flags & MF_POPUP)
            collectIds(item.items, ids);
        else if (!(item.flags & MF_SEPARATOR))
            ids.insert(item.id);
    }
}

// The two accelerators that have no command.
inline const std::set<UINT> laterCommands = {24326, 24353};

// The document commands, whose work their own tests follow; here only that they come.
inline const std::set<UINT> documentCommands = {24331, 24332, 24333, 24334, 11868};

} // namespace routing
