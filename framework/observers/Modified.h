#pragma once
// The program-wide flag telling whether the design has changes that are not saved.

bool isModified();
void setModified(bool modified);

// Saves the flag and puts it back when it goes out of scope: for operations that
// announce changes but are no user edit.
class ModifiedFlagKeeper {
public:
    ModifiedFlagKeeper();
    ~ModifiedFlagKeeper();
    ModifiedFlagKeeper(const ModifiedFlagKeeper&) = delete;
    ModifiedFlagKeeper& operator=(const ModifiedFlagKeeper&) = delete;

private:
    bool saved_;
};
