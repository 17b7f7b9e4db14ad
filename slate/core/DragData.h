#pragma once
// The record of a drag from one slate to another window of the program. It lives in
// memory only, passed by pointer with the two registered messages; the receiver answers
// through its fields.

#include "framework/streams/Pobject.h"
#include "platform/win32/Cursor.h"
#include "slate/core/CursorChoice.h"

#include <cstdint>

class DragData : public Pobject {
public:
    // Kinds of notification.
    static constexpr std::int32_t NotSent = 0;
    static constexpr std::int32_t Entered = 1;
    static constexpr std::int32_t Moving = 2;
    static constexpr std::int32_t Left = 3;

    explicit DragData(Pobject* payload);

    ClassId classId() const override { return ClassIds::DragData; }
    // Never stored: write writes nothing, read only resets the record.
    void write(ObjOutputStream&) override {}
    Pobject* read(ObjInputStream& in) override;
    ~DragData() override;
    DragData(const DragData&) = delete;
    DragData& operator=(const DragData&) = delete;

    // The dragged object (an icon), none once it has gone away.
    virtual Pobject* getPayload() { return payload; }

    // The one record of a drag in progress, or none; a message carrying anything else is
    // not a drag of this program.
    static DragData* live();

    bool accepted = false;
    POINT point;
    POINT previousPoint;
    HWND targetWindow = nullptr;
    std::int32_t kind = NotSent;
    CursorChoice cursor{true, IDC_CROSS};
    Pobject* payload;
};
