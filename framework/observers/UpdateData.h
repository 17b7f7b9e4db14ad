#pragma once
// The record a subject hands to its observers with each announcement.

#include <cstdint>

class Subject;

class UpdateData {
public:
    // Kinds of announcement; subclasses of the model carry the larger kinds.
    static constexpr std::int32_t Gone = 1;
    static constexpr std::int32_t Changed = 2;
    static constexpr std::int32_t Added = 3;
    static constexpr std::int32_t Removed = 4;
    static constexpr std::int32_t Locked = 5;
    static constexpr std::int32_t Unlocked = 6;

    UpdateData(Subject* subject, std::int32_t kind)
        : kind_(kind)
        , subject_(subject)
    {
    }
    virtual ~UpdateData() = default;
    virtual std::int32_t kind() const { return kind_; }
    // The announcing subject.
    virtual Subject* subject() const { return subject_; }

private:
    std::int32_t kind_;
    Subject* subject_;
};
