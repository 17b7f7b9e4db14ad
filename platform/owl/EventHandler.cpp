/*
 * Builds response tables and searches them for the row that takes a message, command, enabler or
 * child notification. Each lookup goes through find, which tries the table's own rows and then
 * asks its bases. For commands and enablers, TEventHandler calls the found row's dispatch function
 * on itself. A lookup without a match gives null.
 */
#include "platform/owl/EventHandler.h"

#include "platform/window/Messaging.h"

// Both ends are included: 100 to 102 makes three rows, and a first above last makes none.
std::vector<TResponseRow> TResponseRow::forCommandRange(UINT first, UINT last, Dispatch d)
{
    std::vector<TResponseRow> rows;
    for (UINT id = first; id <= last; ++id)
        rows.push_back(forCommand(id, d));
    return rows;
}

std::vector<TResponseRow> TResponseRow::forEnablerRange(UINT first, UINT last, Dispatch d)
{
    std::vector<TResponseRow> rows;
    for (UINT id = first; id <= last; ++id)
        rows.push_back(forEnabler(id, d));
    return rows;
}

// Ranges are flattened into single rows at their written place, so the first match follows the
// order of the table's entries.
TResponseTable::TResponseTable(std::initializer_list<Base> bases, std::initializer_list<Rows> rows)
    : bases_(bases)
{
    for (const Rows& group : rows)
        rows_.insert(rows_.end(), group.rows.begin(), group.rows.end());
}

template <class Match>
const TResponseRow* TResponseTable::find(const Match& match) const
{
    for (const TResponseRow& row : rows_)
        if (match(row))
            return &row;
    // Bases are kept as functions, so constructing this table does not need theirs to exist yet.
    for (Base base : bases_)
        if (const TResponseRow* row = base().find(match))
            return row;
    return nullptr;
}

const TResponseRow* TResponseTable::findMessage(UINT message) const
{
    return find([message](const TResponseRow& r) { return r.kind == TResponseRow::Kind::Message && r.message == message; });
}

const TResponseRow* TResponseTable::findCommand(UINT id) const
{
    return find([id](const TResponseRow& r) { return r.kind == TResponseRow::Kind::Command && r.id == id; });
}

const TResponseRow* TResponseTable::findEnabler(UINT id) const
{
    return find([id](const TResponseRow& r) { return r.kind == TResponseRow::Kind::CommandEnable && r.id == id; });
}

// The exact code is tried through all the bases before a catch-all row is considered, so a base's
// exact row wins over the class's own catch-all.
const TResponseRow* TResponseTable::findNotify(UINT id, UINT code) const
{
    if (const TResponseRow* row = find([id, code](const TResponseRow& r) {
            return r.kind == TResponseRow::Kind::ChildNotify && r.id == id && r.code == code;
        }))
        return row;
    return find([id](const TResponseRow& r) { return r.kind == TResponseRow::Kind::ChildNotifyAnyCode && r.id == id; });
}

const TResponseTable& TEventHandler::ResponseTable()
{
    static const TResponseTable table{{}, {}};
    return table;
}

bool TEventHandler::DispatchCommand(UINT id)
{
    const TResponseRow* row = GetResponseTable().findCommand(id);
    if (!row)
        return false;
    row->dispatch(*this, MAKEWPARAM(WORD(id), 0), 0);
    return true;
}

void TEventHandler::DispatchEnabler(TCommandEnabler& enabler)
{
    const TResponseTable& table = GetResponseTable();
    // Noted whether or not an enabler row exists, since default enabling depends on it.
    if (table.findCommand(enabler.GetId()))
        enabler.NoteCommandHandler();
    if (const TResponseRow* row = table.findEnabler(enabler.GetId()))
        row->dispatch(*this, enabler.GetId(), reinterpret_cast<LPARAM>(&enabler));
}

UINT owl_detail::registeredMessage(const char* name) { return RegisterWindowMessageA(name); }
