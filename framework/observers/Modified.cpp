/*
 * Keeps one flag for the whole process; keepers copy it when made and restore it when destroyed,
 * so they nest.
 */
#include "framework/observers/Modified.h"

namespace {
bool modifiedFlag = false;
}

bool isModified()
{
    return modifiedFlag;
}

void setModified(bool modified)
{
    modifiedFlag = modified;
}

ModifiedFlagKeeper::ModifiedFlagKeeper()
    : saved_(modifiedFlag)
{
}

ModifiedFlagKeeper::~ModifiedFlagKeeper()
{
    modifiedFlag = saved_;
}
