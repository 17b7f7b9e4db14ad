/*
 * Lets an object stream contain two kinds of empty record: each class adds only its class id to
 * what Pobject reads.
 */
#include "model/styles/StyleMarkers.h"

#include "framework/ObjectFactory.h"

TAVU_REGISTER_CLASS(StyleMarkerA)
TAVU_REGISTER_CLASS(StyleMarkerB)

StyleMarkerA::StyleMarkerA(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId StyleMarkerA::classId() const { return ClassIds::StyleMarkerA; }
StyleMarkerA::~StyleMarkerA() = default;

StyleMarkerB::StyleMarkerB(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId StyleMarkerB::classId() const { return ClassIds::StyleMarkerB; }
StyleMarkerB::~StyleMarkerB() = default;
