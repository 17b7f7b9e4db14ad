#pragma once
// The elements the stage is copying. While a list is current, writers of references to
// other elements write them only when the list contains them, so a copied selection
// refers only to elements inside it.

#include "framework/OwnedPtrVector.h"
#include "framework/streams/Pobject.h"

#include <unordered_set>

class DesignElement;

class ElementList : public Pobject {
public:
    // Becomes the current list.
    ElementList();
    explicit ElementList(ObjInputStream& in);
    ElementList(const ElementList&) = delete;
    ElementList& operator=(const ElementList&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    // Becomes the current list when the stream says so.
    Pobject* read(ObjInputStream& in) override;
    // Leaves no current list (whichever list was current).
    ~ElementList() override;

    // Appends (not owned, no duplicate check).
    virtual void add(DesignElement* element);
    // True when a listed element is the element or holds it. The first question after
    // the list changed gathers everything inside the listed elements once: a copy does
    // not change the tree while it writes.
    virtual bool contains(const DesignElement* element) const;
    virtual int count() const;

    // The current list, or none.
    static ElementList* current();

    const OwnedPtrVector<DesignElement>& elements() const { return elements_; }

private:
    OwnedPtrVector<DesignElement> elements_{false};
    mutable std::unordered_set<const DesignElement*> inside_;
    mutable bool gathered_ = false;
};
