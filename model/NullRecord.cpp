/*
 * Registers NullRecord, a record without fields, with the object factory.
 */
#include "model/NullRecord.h"

#include "framework/ObjectFactory.h"

TAVU_REGISTER_CLASS(NullRecord)
